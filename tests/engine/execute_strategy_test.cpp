// The Execute driver: its refusals, the reload rule and the short-trading inverse series.
#include "engine/execute_strategy.h"
#include "engine/sim_prices.h"
#include "engine_context_fixture.h"
#include "indicators/trendline_tables.h"
#include "marketdata/price_rows.h"
#include "platform/runtime/runtime_error.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <new>

namespace kv {
namespace {

struct ExecuteFixture : ::testing::Test {
    test::EngineFixture f;
    int fundLoads = 0;

    ExecuteFixture() {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        auto load = f.loaders.LoadSelectedListFunds;
        f.loaders.LoadSelectedListFunds = [this, load](const std::vector<std::string>& lines) {
            // The money-market fund's load is not a load of the chosen funds.
            if (lines != f.frmTab.lstIndex.SelectedLines()) ++fundLoads;
            load(lines);
        };
    }
    // Stops every Execute right after the data step, before a run.
    void StopAfterLoading() {
        f.frmTab.chkUseSigFile.SetValue(1);
        f.frmTab.txtSigfile.SetText(f.folder.File("NONE.SIG"));
    }
    void ExpectRefused(const std::string& message) {
        ASSERT_EQ(f.Messages(), std::vector<std::string>{message});
        EXPECT_EQ(f.frmTab.tabMain.Tab(), 0);
        EXPECT_EQ(f.frmTab.Pointer(), MousePointer::Default);
        EXPECT_FALSE(f.frmMain.pnlAction.Visible());
        EXPECT_FALSE(f.frmMain.pnlMeter.Visible());
        EXPECT_FALSE(f.control.SummaryGridLoaded);
        EXPECT_FALSE(f.control.DetailGridLoaded);
        EXPECT_FALSE(std::filesystem::exists(f.frmTab.txtSummaryFile.Text()));
    }
};

TEST_F(ExecuteFixture, NoFundsSelected) {
    f.control.DetailGridLoaded = true;
    f.frmTab.tabMain.SetTab(3);
    for (int i = 0; i < f.frmTab.lstNames.ListCount(); ++i) f.frmTab.lstNames.SetSelected(i, false);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ExpectRefused("Please select one or more funds");
}

TEST_F(ExecuteFixture, NoFamilySelected) {
    f.frmTab.optSelect[0].SetValue(true);
    for (int i = 0; i < f.frmTab.lstNames.ListCount(); ++i) f.frmTab.lstNames.SetSelected(i, false);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ExpectRefused("Please select a Family");
}

TEST_F(ExecuteFixture, NoMoneyMarketFund) {
    f.frmTab.lstIndex.SetListIndex(-1);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ExpectRefused("Please select a money market fund");
}

// A failure that is not a run-time error (memory, a file system fault) still leaves the
// status panels hidden for the main window to report it.
TEST_F(ExecuteFixture, FailureOutsideTheRunHidesTheStatusPanels) {
    f.loaders.LoadSelectedListFunds = [this](const std::vector<std::string>&) {
        f.frmMain.pnlAction.SetCaption("Loading Funds...");
        f.frmMain.pnlMeter.SetVisible(true);
        throw std::bad_alloc();
    };
    EXPECT_THROW(ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab)), std::bad_alloc);
    EXPECT_FALSE(f.frmMain.pnlAction.Visible());
    EXPECT_FALSE(f.frmMain.pnlMeter.Visible());
    EXPECT_EQ(f.frmTab.Pointer(), MousePointer::Default);
}

TEST_F(ExecuteFixture, EvaluationsShareOneCompleteLoad) {
    StopAfterLoading();
    f.control.NormalRun = false;
    f.control.EvaluationCount = 1;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(fundLoads, 1);
    EXPECT_EQ(f.market.NumLoadedFunds, 4);
    f.control.EvaluationCount = 2;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(fundLoads, 1);
    f.control.OptimizingFamily = 1;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(fundLoads, 2);
}

TEST_F(ExecuteFixture, EveryExecuteThePersonStartsReloads) {
    StopAfterLoading();
    f.control.NormalRun = true;
    f.control.EvaluationCount = 5; // left by an optimizer run; the menu's Execute keeps it
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(fundLoads, 2);
}

TEST_F(ExecuteFixture, HalfLoadIsNeverReused) {
    f.frmTab.lstIndex.SetListIndex(-1);
    f.control.NormalRun = false;
    f.control.EvaluationCount = 1;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab)); // refused after the funds were loaded
    EXPECT_EQ(fundLoads, 1);
    StopAfterLoading();
    f.control.EvaluationCount = 2;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(fundLoads, 2);
}

// An optimizer evaluation reads the trendline table its own "Use Log Trendline" names, as
// the strategy it lists runs when executed, whichever evaluation loaded the market.
TEST_F(ExecuteFixture, EvaluationsReadTheTrendlineTableOfTheirOwnLogChoice) {
    struct Case {
        const char* name;
        TrendlineLogChoice choice;
        bool loadWithLog;     // chkLogTL of the evaluation that loads
        bool evaluateWithLog; // chkLogTL of the later evaluation
    };
    const Case cases[] = {
        {"optimized, price lines after a log load", TrendlineLogChoice::Optimize, true, false},
        {"optimized, price lines after a price load", TrendlineLogChoice::Optimize, false, false},
        {"optimized, log lines after a price load", TrendlineLogChoice::Optimize, false, true},
        {"optimized, log lines after a log load", TrendlineLogChoice::Optimize, true, true},
        {"always log lines", TrendlineLogChoice::Yes, true, true},
        {"never log lines", TrendlineLogChoice::No, false, false},
    };
    StopAfterLoading();
    f.control.NormalRun = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.loaders.OptimizerTrendlineSizes = [&c] {
            TrendlineOptimizerSizes sizes;
            sizes.BuyFilter = {true, 1, 3};
            sizes.LogChoice = static_cast<Integer>(c.choice);
            return sizes;
        };
        f.control.EvaluationCount = 1;
        f.frmTab.chkLogTL.SetValue(c.loadWithLog ? 1 : 0);
        ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
        EXPECT_EQ(f.useLogTrendline, c.loadWithLog ? -1 : 0);
        f.control.EvaluationCount = 2;
        f.frmTab.chkLogTL.SetValue(c.evaluateWithLog ? 1 : 0);
        ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
        EXPECT_EQ(f.useLogTrendline, c.evaluateWithLog ? -1 : 0);
        // The table it names was built for every size of the range.
        const TrendlineArray& table = ActiveTrendlineTable(f.trendlines, f.useLogTrendline);
        EXPECT_EQ(table.LastSize(), 3);
        EXPECT_EQ(table.LastFund(), f.market.NumLoadedFunds);
    }
}

// Prices of days 1..4 per fund; the last fund is the money-market fund.
MarketData ShortMarket(const std::vector<std::vector<Single>>& funds) {
    MarketData md;
    md.NumDays = 4;
    md.NumLoadedFunds = static_cast<Integer>(funds.size());
    md.PriceTable.resize(funds.size() + 1);
    for (std::size_t f = 0; f < funds.size(); ++f) {
        md.PriceTable[f + 1].Price.assign(MaxPriceDays + 1, 0.0f);
        for (std::size_t d = 0; d < 4; ++d) md.PriceTable[f + 1].Price[d + 1] = funds[f][d];
    }
    return md;
}

TEST(InverseSeriesTest, NegatedReturnsCompoundedFromTwoHundred) {
    MarketData md = ShortMarket({{-1, 10, 11, 22},  // doubles on the last day
                                 {-1, -1, 50, 55},  // first price the day before the last
                                 {-1, -1, -1, -1},  // no price
                                 {-1, -1, -1, 7},   // first price on the last day
                                 {1, 1.5f, 2, 3}}); // money market
    InvertPriceSeries(md);
    auto price = [&](int f, int d) { return md.PriceTable[f].Price[d]; };
    EXPECT_EQ(price(1, 1), -1.0f);
    EXPECT_EQ(price(1, 2), 200.0f);
    EXPECT_EQ(price(1, 3), 180.0f);                 // r = -0.1
    EXPECT_EQ(price(1, 4), -0.000171661376953125f); // r = -1.000001: tiny, not zero
    EXPECT_EQ(price(2, 3), 200.0f);
    EXPECT_EQ(price(2, 4), 180.0f);
    EXPECT_EQ(price(3, 4), -1.0f);
    EXPECT_EQ(price(4, 4), 7.0f);
    EXPECT_EQ(price(5, 2), 1.5f);
    EXPECT_EQ(price(5, 4), 3.0f);
}

TEST(FundPriceTest, ADayPastTheCalendarIsError9NotAPriceOfZero) {
    MarketData md = ShortMarket({{-1, 10, 11, 22}, {1, 1.5f, 2, 3}});
    LayOutPriceRows(md); // as a load leaves them: the calendar's days 0..4 per fund
    EXPECT_EQ(FundPrice(md, 1, 4), 22.0f);
    EXPECT_EQ(md.PriceTable[1].Price.size(), 5u);
    for (int d : {-1, 5, MaxPriceDays}) {
        try {
            FundPrice(md, 1, d);
            ADD_FAILURE() << "day " << d << " read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::SubscriptOutOfRange) << d;
        }
    }
}

TEST(InverseSeriesTest, InvertingACopyLeavesTheOriginalsPrices) {
    MarketData md = ShortMarket({{-1, 10, 11, 22}, {1, 1.5f, 2, 3}});
    LayOutPriceRows(md);
    MarketData copy = md; // as a worker thread copies the market
    InvertPriceSeries(copy);
    EXPECT_EQ(copy.PriceTable[1].Price[3], 180.0f);
    EXPECT_EQ(md.PriceTable[1].Price[3], 11.0f);
    EXPECT_EQ(md.Rows.At(1, 3), 11.0f);
}

TEST_F(ExecuteFixture, ShortTradingInvertsOnlyFreshPrices) {
    StopAfterLoading();
    f.frmTab.chkShorttrading.SetValue(1);
    f.control.NormalRun = false;
    f.control.EvaluationCount = 1;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    const std::vector<Single> first = f.market.PriceTable[1].Price.ToVector();
    EXPECT_EQ(first[1], 200.0f);
    f.control.EvaluationCount = 2;
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.market.PriceTable[1].Price, first);
    EXPECT_EQ(f.market.PriceTable[4].Price[1], f.service.issues[3].prices[1]); // money market
}

} // namespace
} // namespace kv
