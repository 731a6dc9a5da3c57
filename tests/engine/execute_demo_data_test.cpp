// Execute over the generated demo data, through the real data service and loaders: the
// first family with the demo money-market fund fills the summary grid and the file.
#include "engine/engine_state.h"
#include "engine/execute_strategy.h"
#include "engine/market_loaders.h"
#include "engine/run_end.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine_context_fixture.h"
#include "marketdata/calendar.h"
#include "marketdata/fund_lists.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/demo_data_generator.h"
#include "results/screen_run_report.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ExecuteDemoDataTest, FirstFamilyFillsTheGridAndTheSummaryFile) {
    test::TempFolder folder;
    const auto data = folder.path / "demo";
    DemoDataOptions options;
    options.fundCount = 16;
    options.dayCount = 400;
    GenerateDemoData(data, options);
    // The folder is fresh and nothing here writes none.ini, so the service has to find its data
    // through the demo folder passed beside it.
    DataService service(DataServiceSource{folder.path / "none.ini", data});
    ASSERT_EQ(service.FTopen(), 0);

    FakeUserInterface ui;
    MarketData market;
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunControl control;
    MarketContext mc{market,           service, ui,  frmTab, frmMain.pnlAction,
                     frmMain.pnlMeter, control, data};
    EngineState state;
    // The loaders work through mc, which refers to the same market, screen and control as ctx
    // below, so what they load is what the engine reads.
    BindMarketLoaders(state.Loaders, mc);
    ScreenRunReport report{frmTab, frmMain, control, ui};
    EngineContext ctx = MakeEngineContext(state, market, service, ui, report, control);
    WireRunCancel(frmTab, frmMain, control);

    // The calendar comes first because the last day typed into the screen below is read from
    // market.NumDays.
    LoadCalendar(market, service, ui);
    ASSERT_TRUE(LoadFamilyList(mc, true));
    ASSERT_GT(frmTab.lstNames.ListCount(), 0);
    frmTab.optSelect[0].SetValue(true);
    frmTab.lstNames.SetSelected(0, true);
    // Matches on the start of the line, since the symbol comes before the name; with no line
    // chosen, Execute would refuse the run.
    for (int i = 0; i < frmTab.lstIndex.ListCount(); ++i)
        if (frmTab.lstIndex.List(i).rfind(DemoMoneyMarket, 0) == 0) frmTab.lstIndex.SetListIndex(i);
    for (int i = 0; i < 13; ++i) frmTab.cboStrategy.AddItem("s" + std::to_string(i));
    frmTab.cboStrategy.SetListIndex(0);
    // Buy periods 20, 40 and 60, with the sell period following the buy period, make three test
    // cases.
    frmTab.txtBuymin.SetText("20");
    frmTab.txtBuymax.SetText("60");
    frmTab.txtBuyDelta.SetText("20");
    frmTab.chkBuysel.SetValue(1);
    frmTab.txtDayone2.SetText("100");
    frmTab.TxtDayend2.SetText(std::to_string(market.NumDays));
    frmTab.txtSummaryFile.SetText(folder.File("DEMO.SUM"));

    ExecuteStrategy(ctx, TakeRunSetUpValues(frmTab));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    // The money-market fund is counted too, so more than 2 means at least two funds of the family
    // were loaded.
    EXPECT_GT(market.NumLoadedFunds, 2);
    EXPECT_EQ(frmTab.grdSummary.Rows(), 3 + 3);
    // One 119-byte record per test case, 357 bytes in all.
    EXPECT_EQ(std::filesystem::file_size(folder.File("DEMO.SUM")), 3u * 119u);
    EXPECT_TRUE(control.SummaryGridLoaded);
}

} // namespace
} // namespace kv
