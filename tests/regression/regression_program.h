// The program as the person runs it, over the fixed market of tests/fixtures/regression:
// the real data service and loaders, both windows' controls, the program's runs and the
// main window's handlers, every dialog answered by the fake. A scenario sets the strategy
// screen, presses Execute and reads what the run left: files, grid and fund-rank lists.
#pragma once

#include "app/frm_main.h"
#include "app/program_runs.h"
#include "engine/engine_context_fixture.h"
#include "engine/engine_state.h"
#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/calendar.h"
#include "marketdata/fund_lists.h"
#include "marketdata/market_context.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "results/frm_order.h"
#include "results/frm_order_handlers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::regression {

/// The fixed market's funds, in symbol order.
inline const std::vector<std::string> Funds = {"FUNDA", "FUNDB", "FUNDC", "FUNDD", "FUNDE"};

/// A temporary folder with a copy of the fixed market in "data"; removed with the object.
struct WorkFolder : test::TempFolder {
    WorkFolder() {
        std::filesystem::copy(std::filesystem::path(KV_FIXTURES_DIR) / "regression" / "market",
                              path / "data", std::filesystem::copy_options::recursive);
    }
};

/// The summary grid's rows, cells joined by "|".
inline std::vector<std::string> GridLinesOf(const FrmTab& frmTab) {
    std::vector<std::string> lines;
    const Grid& g = frmTab.grdSummary;
    for (int r = 0; r < g.Rows(); ++r) {
        std::string line;
        for (int c = 0; c < g.Cols(); ++c) line += (c ? "|" : "") + g.TextMatrix(r, c);
        lines.push_back(line);
    }
    return lines;
}

/// The fund-rank window's lists after the last run: its end date, the buy list, the sell list.
inline std::vector<std::string> RankLinesOf(FrmTab& frmTab, ProgramRuns& runs, MarketData& market,
                                            DataServiceApi& service, UserInterface& ui) {
    EngineState& engine = runs.Engine();
    FrmOrder order;
    FrmOrderHandlers handlers(
        order,
        FundRankContext{frmTab, market, service, ui,
                        FundRankSource{engine.Ranking.SellRankOrder, engine.Ranking.BuyRankOrder,
                                       engine.Simulation.Holdings, engine.Params.NumHoldingSlots,
                                       engine.Simulation.TopCount, engine.Params.TopHoldFraction}},
        FrmOrderHooks{});
    handlers.BuildLists();
    std::vector<std::string> lines{"end " + order.lblDate.Caption(), "buy:"};
    for (const std::string& l : ListLines(order.lstBuy)) lines.push_back(l);
    lines.push_back("sell:");
    for (const std::string& l : ListLines(order.lstSell)) lines.push_back(l);
    return lines;
}

/// The program state of one scenario.
struct RegressionProgram {
    WorkFolder folder;
    DataService service{DataServiceSource{folder.path / "none.ini", folder.path / "data"}};
    FakeUserInterface ui;
    MarketData market;
    FrmTab frmTab;
    FrmMainForm form;
    RunControl run;
    AppSettings settings;
    MarketContext lists{market,         service,       ui,  frmTab,
                        form.pnlAction, form.pnlMeter, run, folder.path / "data"};
    ProgramRuns runs{market, service, ui, frmTab, form, run, settings};
    std::unique_ptr<FrmMain> main;

    /// Opens the service, loads the calendar and the fund lists, and sets the screen for
    /// individual funds FUNDA..FUNDE with MMKT as the money-market fund: RankRank, buy
    /// periods 20..40 step 10, sell = buy, days 60 to the last, summary, detail and signal
    /// files in the work folder. `prepare` may change the data folder before the open.
    explicit RegressionProgram(
        const std::function<void(const std::filesystem::path& data)>& prepare = {}) {
        if (prepare) prepare(folder.path / "data");
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        settings.DataDirectory = (folder.path / "data").string();
        settings.ProgramDirectory = (folder.path / "prog").string();
        std::filesystem::create_directories(settings.ProgramDirectory);
        FrmMainHooks hooks;
        hooks.Runner = &runs;
        hooks.tabMain = &frmTab.tabMain;
        hooks.chkPrintDetail = &frmTab.chkPrintDetail;
        hooks.lblDefault = &frmTab.lblDefault;
        hooks.CurrentDefaultsFile = &settings.CurrentDefaultsFile;
        main = std::make_unique<FrmMain>(form, run, ui, hooks);

        EXPECT_EQ(service.FTopen(), 0);
        LoadCalendar(market, service, ui);
        LoadFundList(lists);
        frmTab.optSelect[1].SetValue(true);
        for (int i = 0; i < frmTab.lstNames.ListCount(); ++i)
            frmTab.lstNames.SetSelected(i, frmTab.lstNames.List(i).rfind("FUND", 0) == 0);
        for (int i = 0; i < frmTab.lstIndex.ListCount(); ++i)
            if (frmTab.lstIndex.List(i).rfind("MMKT", 0) == 0) frmTab.lstIndex.SetListIndex(i);
        for (const char* caption : StrategyListCaptions) frmTab.cboStrategy.AddItem(caption);
        frmTab.cboStrategy.SetListIndex(0);
        frmTab.txtBuymin.SetText("20");
        frmTab.txtBuymax.SetText("40");
        frmTab.txtBuyDelta.SetText("10");
        frmTab.chkBuysel.SetValue(1);
        frmTab.txtDayone2.SetText("60");
        frmTab.TxtDayend2.SetText(std::to_string(market.NumDays));
        frmTab.txtSummaryFile.SetText(folder.File("RUN.SUM"));
        frmTab.chkPrintDetail.SetValue(1);
        frmTab.txtPrintdetail.SetText(folder.File("RUN.DET"));
        frmTab.chkMakeSig.SetValue(1);
        frmTab.txtMakeSig.SetText(folder.File("RUN.SIG"));
        frmTab.txtMakeSigDesc.SetText("Pinned run");
    }

    /// The tool bar's Execute, as the person presses it.
    void Execute() { form.cmdExecute.Press(); }

    /// The summary grid's rows, cells joined by "|".
    std::vector<std::string> GridLines() const { return GridLinesOf(frmTab); }

    /// The fund-rank window's lists after the run: its end date, the buy list, the sell list.
    std::vector<std::string> RankLines() { return RankLinesOf(frmTab, runs, market, service, ui); }
};

} // namespace kv::regression
