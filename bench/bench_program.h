// The program as the person runs it, without windows, over a data folder: the real data
// service and loaders, both windows' controls, the program's runs and the main window's
// handlers, every dialog answered Ok by the fake. Files the runs write go to a scratch
// folder.
#pragma once

#include "app/form/frm_main_form.h"
#include "app/frm_main.h"
#include "app/program_runs.h"
#include "engine/run_control.h"
#include "generated_folder.h"
#include "marketdata/calendar.h"
#include "marketdata/fund_lists.h"
#include "marketdata/market_context.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/form/frm_tab.h"
#include "ui/strategy_screen/form/frm_tab_design.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kv::bench {

struct BenchProgram {
    ScratchFolder work;
    DataService service;
    FakeUserInterface ui;
    MarketData market;
    FrmTab frmTab;
    FrmMainForm form;
    RunControl run;
    AppSettings settings;
    MarketContext lists;
    ProgramRuns runs{market, service, ui, frmTab, form, run, settings};
    std::unique_ptr<FrmMain> main;

    /// Opens the service on `data`, loads the calendar and the fund list, and sets the
    /// screen for RankRank over every fund of the list (indexes and the money-market fund
    /// left out) with the demo money-market fund, from the day after the longest period
    /// to the last day, the summary file in the scratch folder.
    explicit BenchProgram(const std::filesystem::path& data)
        : work("bench-program"),
          service(FolderSource(data)), lists{market,         service,       ui,  frmTab,
                                             form.pnlAction, form.pnlMeter, run, data} {
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        settings.DataDirectory = data.string();
        settings.ProgramDirectory = (work.Path() / "prog").string();
        std::filesystem::create_directories(settings.ProgramDirectory);
        FrmMainHooks hooks;
        hooks.ExecuteStrategy = [this] { runs.ExecuteStrategy(); };
        hooks.tabMain = &frmTab.tabMain;
        hooks.chkPrintDetail = &frmTab.chkPrintDetail;
        main = std::make_unique<FrmMain>(form, run, ui, hooks);

        service.FTopen();
        LoadCalendar(market, service, ui);
        LoadFundList(lists);
        frmTab.optSelect[1].SetValue(true);
        for (int i = 0; i < frmTab.lstNames.ListCount(); ++i) {
            const std::string line = frmTab.lstNames.List(i);
            frmTab.lstNames.SetSelected(i, IsDemoFundLine(line));
            if (line.rfind(DemoMoneyMarket, 0) == 0) frmTab.lstIndex.SetListIndex(i);
        }
        for (const char* caption : StrategyListCaptions) frmTab.cboStrategy.AddItem(caption);
        frmTab.cboStrategy.SetListIndex(0);
        frmTab.txtDayone2.SetText("101");
        frmTab.TxtDayend2.SetText(std::to_string(market.NumDays));
        frmTab.txtSummaryFile.SetText(File("RUN.SUM"));
    }

    /// A file in the scratch folder.
    std::string File(const std::string& name) const { return (work.Path() / name).string(); }

    /// The tool bar's Execute, as the person presses it.
    void Execute() { form.cmdExecute.Press(); }
};

} // namespace kv::bench
