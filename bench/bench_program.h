// The program as the person runs it, without windows, over a data folder: the real data
// service and loaders, the strategy screen wired with its handlers as the program wires it,
// the main window's controls and handlers, the program's runs and start-up, every dialog
// answered Ok by the fake. Files the program writes go to a scratch folder.
#pragma once

#include "app/frm_main.h"
#include "app/program_runs.h"
#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "generated_folder.h"
#include "marketdata/day_index.h"
#include "marketdata/family_file.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/strategy_record.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/screen_services.h"
#include "ui/strategy_screen/startup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kv::bench {

/// Writes a family file of every generated fund in `data`, named EVERYFND, to its FTDEF.
inline void WriteEveryFundFamily(const std::filesystem::path& data) {
    std::vector<std::string> symbols;
    for (const auto& e : std::filesystem::directory_iterator(data / "issues")) {
        const std::string symbol = e.path().stem().string();
        if (IsDemoFundLine(symbol)) symbols.push_back(symbol);
    }
    std::sort(symbols.begin(), symbols.end());
    FamilyFileBuffers b;
    b.FamilyHeader.FamilyName = "EVERYFND";
    b.FamilyHeader.FamilyTitle = std::string(72, ' ');
    b.FamilyHeader.MemberCount = static_cast<Integer>(symbols.size());
    std::ofstream out(data / "FTDEF" / "EVERYFND.FAM", std::ios::binary);
    WriteFamilyHeader(out, b);
    for (const std::string& s : symbols) {
        b.FamilyMember.MemberSymbol = s;
        WriteFamilyMember(out, b);
    }
}

struct BenchProgram {
    // A short name: a strategy file keeps 40 characters of the summary file's path, and a
    // long test program's count of folders (and a seven-digit process id) must still fit.
    ScratchFolder work{"run"};
    DataService service;
    FakeUserInterface ui;
    MarketData market;
    FrmTab frmTab;
    FrmTabHandlers frmTabHandlers{frmTab, market, ui};
    FrmMainForm form;
    RunControl run;
    AppSettings settings;
    StrategyRecord record;
    ProgramRuns runs{market, service, ui, frmTab, form, run, settings};
    std::unique_ptr<FrmMain> main;
    StartupContext startup{
        frmTab, form, market, run, settings, service, ui, record, (work.Path() / "prog").string(),
        {},     {}};

    /// The program before its start-up, its service pointed at `data`.
    explicit BenchProgram(const std::filesystem::path& data) : service(FolderSource(data)) {
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        std::filesystem::create_directories(startup.programDirectory);
        WireScreenServices(
            frmTab, ScreenServices{market, service, ui, settings, run, form, nullptr, nullptr});
        FrmMainHooks hooks;
        hooks.Runner = &runs;
        hooks.tabMain = &frmTab.tabMain;
        hooks.chkPrintDetail = &frmTab.chkPrintDetail;
        main = std::make_unique<FrmMain>(form, run, ui, hooks);
    }

    /// The program's start-up as the strategy screen loads: the service opens, the calendar
    /// is built and the lists fill. False when the program is ending.
    bool Start() { return FrmTabFormLoad(startup); }

    /// The person's pick on the started screen: individual funds, every generated fund, the
    /// demo money-market fund.
    void SelectEveryFund() {
        frmTab.optSelect[1].SetValue(true);
        for (int i = 0; i < frmTab.lstNames.ListCount(); ++i) {
            const std::string line = frmTab.lstNames.List(i);
            frmTab.lstNames.SetSelected(i, IsDemoFundLine(line));
            if (line.rfind(DemoMoneyMarket, 0) == 0) frmTab.lstIndex.SetListIndex(i);
        }
    }

    /// Periods min..max in steps of step.
    struct Periods {
        int min = 0;
        int max = 0;
        int step = 1;
    };

    /// RankRank with these buy and sell periods and `slots` funds held, from day index
    /// `firstDay` to the last, with a summary file.
    void SetRankRank(Periods buy, Periods sell, int slots, int firstDay) {
        FrmTab& t = frmTab;
        t.cboStrategy.SetListIndex(0);
        t.txtBuymin.SetText(std::to_string(buy.min));
        t.txtBuymax.SetText(std::to_string(buy.max));
        t.txtBuyDelta.SetText(std::to_string(buy.step));
        t.chkBuysel.SetValue(0);
        t.txtSelmin.SetText(std::to_string(sell.min));
        t.txtSelmax.SetText(std::to_string(sell.max));
        t.txtSelDelta.SetText(std::to_string(sell.step));
        t.txtMany.SetText(std::to_string(slots));
        t.txtDayone2.SetText(std::to_string(firstDay));
        t.TxtDayend2.SetText(std::to_string(market.NumDays));
        // The date boxes show the same days: Execute takes the dates they show.
        StepDayIndex(market, t.txtDayone, t.txtDayone2, 0);
        StepDayIndex(market, t.txtDayend, t.TxtDayend2, 0);
        t.txtSummaryFile.SetText(File("RUN.SUM"));
    }

    /// A file in the scratch folder.
    std::string File(const std::string& name) const { return (work.Path() / name).string(); }

    /// The tool bar's Execute, as the person presses it.
    void Execute() { form.cmdExecute.Press(); }
};

} // namespace kv::bench
