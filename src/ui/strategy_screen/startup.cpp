#include "ui/strategy_screen/startup.h"

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/calendar.h"
#include "marketdata/day_index.h"
#include "marketdata/fast_track_error.h"
#include "marketdata/fund_lists.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_context.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "strategy/apply_defaults.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/strategy_record.h"

#include <filesystem>
#include <optional>

namespace kv {

namespace {

// Errors of the program itself (not of the run time) are reported under this number.
constexpr int InternalErrorNumber = 51;

class Startup {
public:
    explicit Startup(StartupContext& c) : c_(c) {}

    bool Run() {
        return Step(startup_step::Resize, [&] { OpenService(); }) &&
               Step(startup_step::Registry4,
                    [&] {
                        c_.settings.StartupDefaultsFile = BlankIsNone(Setting(DefaultFileKey));
                    }) &&
               Step(startup_step::Registry5, [&] { c_.settings.DataDrive = Setting(DriveKey); }) &&
               Step(startup_step::Registry6,
                    [&] { c_.settings.DataDirectory = Setting(DirectoryKey); }) &&
               Step(startup_step::Registry9, [&] { TakeDataDirectory(); }) &&
               Step(startup_step::FtInfo, [&] { BuildCalendar(); }) &&
               Step(startup_step::Dates, [&] { SetDefaultDays(); }) &&
               Step(startup_step::FormStep, [&] { FillStrategyList(); }) &&
               Step(startup_step::LoadData, [&] { LoadData(); });
    }

private:
    // Runs one step under its label; a run-time error in it is reported and ends the
    // program. False when the program is ending.
    template <class F> bool Step(const char* label, F&& body) {
        c_.run.StartupStep = label;
        try {
            body();
        } catch (const RuntimeError& e) {
            c_.ui.MsgBox(StartupErrorText(label, e.Number(), e.Description()));
            End();
        } catch (const std::exception& e) {
            c_.ui.MsgBox(StartupErrorText(label, InternalErrorNumber, e.what()));
            End();
        }
        if (!c_.ui.ProgramEnding()) return true;
        // A step that ended the program itself (a missing family folder) left the service
        // open: close it before the program goes.
        CloseService();
        return false;
    }

    // The data service goes before the program does.
    void End() {
        CloseService();
        c_.ui.EndProgram(1);
    }

    void CloseService() {
        if (closed_) return;
        closed_ = true;
        c_.service.FTclose();
    }

    // A setting of blanks (typed, or left by an editor) names no file.
    static std::string BlankIsNone(std::string value) {
        if (value.find_first_not_of(" \t\r\n") == std::string::npos) value.clear();
        return value;
    }

    std::string Setting(const char* key) {
        return c_.ui.GetSetting(SettingsApplication, SettingsSection, key);
    }

    void OpenService() {
        for (;;) {
            c_.market.FTStatus = c_.service.FTopen();
            if (c_.market.FTStatus == -4) c_.market.FTStatus = c_.service.FTrebuildSymbols();
            if (c_.market.FTStatus >= 0) break;
            if (c_.dataFolderMissing) {
                // The person is told where the data was looked for and may point elsewhere.
                if (c_.dataFolderMissing(c_.market.FTStatus)) continue;
            } else {
                const std::string problem = c_.service.OpenProblem();
                ShowFastTrackError(c_.ui, c_.market.FTStatus,
                                   "Unable to open FastTrack DLL" +
                                       (problem.empty() ? std::string() : "\r" + problem),
                                   false);
            }
            End();
            return;
        }
        // Lines the calendar does not take are named once, as the program starts.
        const std::string leftOut = c_.service.OpenLeftOut();
        if (!leftOut.empty()) c_.ui.MsgBox(leftOut, MessageButtons::Ok, MessageIcon::Exclamation);
        c_.settings.ProgramDirectory = c_.programDirectory;
    }

    void TakeDataDirectory() {
        const Long size = c_.service.FTgetPathSize();
        if (size < 0) RaiseError(err::InvalidProcedureCall);
        std::string buffer(static_cast<std::size_t>(size), ' ');
        c_.market.FTStatus = c_.service.FTgetFTDir(buffer);
        ShowFastTrackError(c_.ui, c_.market.FTStatus, "Unable to get FastTrack directory", false);
        // The path is followed by one character that is not part of it.
        const std::string path = TrimBlanks(buffer);
        if (path.empty()) RaiseError(err::InvalidProcedureCall);
        c_.settings.DataDirectory = path.substr(0, path.size() - 1);
        c_.settings.DataDrive = DriveOf(c_.settings.DataDirectory);
        c_.ui.SaveSetting(SettingsApplication, SettingsSection, DriveKey, c_.settings.DataDrive);
        c_.ui.SaveSetting(SettingsApplication, SettingsSection, DirectoryKey,
                          c_.settings.DataDirectory);
    }

    void BuildCalendar() {
        if (c_.showScreen) c_.showScreen();
        c_.tab.SetPointer(MousePointer::Hourglass);
        c_.market.FamilyBuffers.FamilyMemberLength = 19;
        LoadCalendar(c_.market, c_.service, c_.ui);
        // A day the service cannot date keeps the failure status in its entry.
        for (std::size_t i = 1; i < c_.market.DateTable.size(); ++i)
            ShowFastTrackError(c_.ui, c_.market.DateTable[i],
                               "Unable to get Julian day " + std::to_string(i), false);
        c_.market.FTStatus = c_.market.NumDays;
        // A failed day count cannot size the calendar.
        if (c_.market.MaxDays < 0) RaiseError(err::SubscriptOutOfRange);
    }

    void SetDefaultDays() {
        FrmTab& t = c_.tab;
        t.TxtDayend2.SetText(std::to_string(c_.market.NumDays));
        t.txtDayone2.SetText(GeneralText(StrictNumber(t.txtBuymax.Text()) + 1));
        StepDayIndex(c_.market, t.txtDayone, t.txtDayone2, 0);
        StepDayIndex(c_.market, t.txtDayend, t.TxtDayend2, 0);
    }

    std::string DefaultSummaryFile() const {
        return (std::filesystem::path(TrimBlanks(c_.settings.ProgramDirectory)) / "KELVDOR.SUM")
            .string();
    }

    void FillStrategyList() {
        FrmTab& t = c_.tab;
        t.cboStrategy.Clear();
        for (const char* caption : StrategyListCaptions) t.cboStrategy.AddItem(caption);
        t.cboStrategy.SetListIndex(0); // lays the screen out for strategy 0
        c_.frmMain.mnuFunctionRank.SetEnabled(false);
        c_.frmMain.cmdRank.SetEnabled(false);
        t.txtSummaryFile.SetText(DefaultSummaryFile());
        t.chkUseTradeSig.SetVisible(true);
        t.chkUseDravenhold.SetVisible(true);
    }

    void LoadData() {
        FrmTab& t = c_.tab;
        MarketContext lists{c_.market,
                            c_.service,
                            c_.ui,
                            t,
                            c_.frmMain.pnlAction,
                            c_.frmMain.pnlMeter,
                            c_.run,
                            c_.settings.DataDirectory};
        if (t.optSelect[0].Value()) {
            if (!LoadFamilyList(lists, true)) return; // the program is ending
        } else {
            LoadFundList(lists);
        }

        std::string& file = c_.settings.StartupDefaultsFile;
        if (file > " ") LoadDefaultsFile(file, c_.record, c_.ui, t);
        if (file > " " && ApplyStartupFile(file)) {
            c_.settings.CurrentDefaultsFile = file;
            t.lblDefault.SetCaption(DefaultsCaption(file));
        } else {
            c_.settings.CurrentDefaultsFile = " ";
            c_.frmMain.mnuFilePrintDetail.SetEnabled(false);
            c_.frmMain.cmdPrintDetail.SetEnabled(false);
            t.tabMain.SetTabEnabled(DetailGridTab, false);
            t.lblDefault.SetCaption("");
        }

        c_.run.SummaryGridLoaded = false;
        c_.run.DetailGridLoaded = false;
        c_.frmMain.cmdSort.SetEnabled(false);
        c_.frmMain.mnuFunctionSort.SetEnabled(false);
        c_.run.NormalRun = true;
        t.SetPointer(MousePointer::Default);
    }

    // Applies the start-up strategy file. A file that cannot be applied is reported and the
    // screen goes back to what it showed before, so the program still starts.
    bool ApplyStartupFile(std::string& file) {
        ApplyDefaultsTarget target{c_.tab, &c_.frmMain, c_.market, c_.settings.DataDirectory,
                                   c_.settings.ProgramDirectory};
        std::optional<StrategyRecord> before;
        try {
            StrategyRecord r;
            CollectDefaults(r, c_.tab);
            before = r;
        } catch (const RuntimeError&) {
        }
        try {
            ApplyStrategyFile(c_.record, file, c_.ui, target);
            return true;
        } catch (const RuntimeError& e) {
            c_.ui.MsgBox("Default file - " + file + " could not be applied: " + e.Description() +
                             ". Defaults not loaded.",
                         MessageButtons::Ok, MessageIcon::Exclamation);
        }
        file.clear();
        if (before) {
            try {
                ApplyDefaultsForLength(*before, StrategyRecordSize, target);
            } catch (const RuntimeError&) {
            }
        }
        // The record holds the summary file's name cut to its field: show it whole.
        c_.tab.txtSummaryFile.SetText(DefaultSummaryFile());
        c_.tab.lblDefault.SetCaption("");
        return false;
    }

    StartupContext& c_;
    bool closed_ = false;
};

} // namespace

std::string StartupErrorText(const std::string& step, int number, const std::string& text) {
    return step + std::to_string(number) + " " + text;
}

bool FrmTabFormLoad(StartupContext& context) {
    return Startup(context).Run();
}

} // namespace kv
