/*
 * Checks which fund a free slot buys on day 8 of a small flat-priced market. Each test adjusts the
 * bench's prices, scores, tables, screen boxes or run parameters and then calls Pick, which turns
 * the screen into filter settings, runs the picker and returns the fund written into the slot's
 * holding. The picker walks the rank order from position 1, so the expected fund shows which
 * candidates were passed over. Everything a test changes has to be set before Pick.
 */
#include "engine/buy_picker.h"
#include "engine/run_parameters.h"
#include "engine/run_screen_values.h"
#include "engine/simulation_state.h"
#include "forms/frm_tab/frm_tab.h"
#include "indicators/indicator_tables.h"
#include "indicators/ranking_state.h"
#include "indicators/trendline_tables.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

// Funds 1..3 and the money market 4 over 10 days; the rank order 1, 2, 3, 4 unless a
// test says otherwise, each with a usable score.
struct PickerBench {
    MarketData md;
    RunParameters p;
    IndicatorTables tables;
    TrendlineTables trendlines;
    RankingState ranking;
    FrmTab frmTab;
    BuyFilterSettings filters;
    SimulationState st;
    // Element 0 is unused: funds, slots, days and rank positions all count from 1.
    std::vector<Integer> order{0, 1, 2, 3, 4};
    Integer useLogTrendline = 0;

    PickerBench() {
        md.PriceTable.assign(5, {});
        // Eleven elements let days 1 to 10 index directly. Flat prices give every look-back a
        // ratio of exactly 1, so a test moves only the prices it needs.
        for (int f = 1; f <= 4; ++f) md.PriceTable[f].Price.assign(11, 10.0f);
        md.NumLoadedFunds = 4;
        p.NumHoldingSlots = 2;
        p.StartDay = 1;
        ranking.Dimension(4);
        ranking.RankScores = {0, 1, 2, 3, 4};
        st.Dimension(2, 4);
        st.CurrentDay = 8;
        tables.BuySarTable.Size(4, 10);
        tables.RollingCorrTable.Size(4, 10);
    }
    Integer Pick(Integer slot = 1) {
        // The settings are rebuilt at each call, so boxes, texts and parameters set after
        // construction take effect.
        filters = TestCaseValues(TakeRunSetUpValues(frmTab).TestCases, p).Filters;
        BuyPickerInputs in{md, p, tables, trendlines, useLogTrendline, 0, ranking, filters};
        PickFundToBuy(in, st, slot, 4, order, st.FundHeld, st.Holdings);
        return st.Holdings[slot];
    }
};

TEST(BuyPicker, WithoutFiltersTheBestFreeFundIsTaken) {
    PickerBench b;
    b.st.FundHeld[1] = 1;
    EXPECT_EQ(b.Pick(), 2);
    EXPECT_EQ(b.st.FundHeld[2], 1);
    EXPECT_EQ(b.st.FundHeld[1], 1); // never cleared by the picker
}

TEST(BuyPicker, WithoutFiltersTheMoneyMarketIsTakenWhenReachedEvenIfHeld) {
    PickerBench b;
    b.order = {0, 4, 1, 2, 3};
    b.st.FundHeld[4] = 1;
    EXPECT_EQ(b.Pick(), 4);
}

TEST(BuyPicker, FundsWithoutDataAreNeverChosenButTheExcludedMoneyMarketIs) {
    PickerBench b;
    // The sorted scores hold the candidate at position k at index n - k + 1.
    b.ranking.RankScores = {0, -999, -99, -99, -99};
    // With n = 4, positions 1 to 3 read indices 4, 3 and 2, all -99; position 4, the money market,
    // reads the -999 at index 1 and is still taken.
    EXPECT_EQ(b.Pick(), 4);
    PickerBench c;
    // Index 4 belongs to position 1, so only fund 1 lacks a usable score.
    c.ranking.RankScores = {0, 1, 2, 3, -99};
    EXPECT_EQ(c.Pick(), 2);
}

TEST(BuyPicker, PriceEqualToTheSarFailsAndAboveItPasses) {
    PickerBench b;
    b.frmTab.chkStopLoss[10].SetValue(1);
    for (int f = 1; f <= 4; ++f) b.tables.BuySarTable(f, 8) = 10.0f;
    b.tables.BuySarTable(2, 8) = 9.99f;
    EXPECT_EQ(b.Pick(), 2);
    // With filters on, the money market must pass them too; when nothing passes it is
    // still the last resort.
    PickerBench c;
    c.frmTab.chkStopLoss[10].SetValue(1);
    for (int f = 1; f <= 4; ++f) c.tables.BuySarTable(f, 8) = 11.0f;
    EXPECT_EQ(c.Pick(), 4);
}

TEST(BuyPicker, RatioEqualToTheMinimumReturnFails) {
    PickerBench b;
    b.frmTab.chkStopLoss[5].SetValue(1);
    b.p.RorBuyDays = 5;
    b.p.RorBuyAnnPct = 252.0f; // need 5 x 252 / 25200 + 1 = 1.05
    // Day 8 is compared with day 3, still 10.0: fund 1's ratio only equals the need of 1.05, while
    // fund 2's 1.06 exceeds it.
    b.md.PriceTable[1].Price[8] = 10.5f;
    b.md.PriceTable[2].Price[8] = 10.6f;
    EXPECT_EQ(b.Pick(), 2);
}

TEST(BuyPicker, CorrelationAtTheLimitPasses) {
    PickerBench b;
    b.frmTab.chkStopLoss[12].SetValue(1);
    b.frmTab.txtCorrBuy.SetText(".5");
    b.tables.RollingCorrTable(1, 8) = 0.51f;
    // 0.5 is exact in single precision, so this really tests equality with the limit.
    b.tables.RollingCorrTable(2, 8) = 0.5f;
    EXPECT_EQ(b.Pick(), 2);
}

TEST(BuyPicker, SellStopFiltersBuysOnlyWhenItsFirstRangeStartsOnDayOne) {
    PickerBench b;
    b.frmTab.chkStopLoss[6].SetValue(1);
    b.p.RorSellDays = 5;
    b.p.RorSellAnnPct = 252.0f;
    b.p.StopDays[6].FirstFrom = 5;
    EXPECT_EQ(b.Pick(), 1); // flat prices would fail the need of 1.05
    PickerBench c;
    c.frmTab.chkStopLoss[6].SetValue(1);
    c.p.RorSellDays = 5;
    c.p.RorSellAnnPct = 252.0f;
    c.p.StopDays[6].FirstFrom = 1;
    // The stop now filters purchases: every ratio is 1, below 1.05, so all funds fail and the
    // money market is left as the last resort.
    EXPECT_EQ(c.Pick(), 4);
}

// Funds priced below 1 under the log trendline table, size 3 on day 8.
struct LogTrendlineBench : PickerBench {
    LogTrendlineBench() {
        useLogTrendline = -1;
        // The logarithm of 0.5 is about -0.69, so an empty cell's 0 would look like a line above
        // the price if it were compared instead of passed.
        for (int f = 1; f <= 4; ++f) md.PriceTable[f].Price.assign(11, 0.5f);
        trendlines.LogTrendlineTable.Size(4, 3, 10);
    }
};

TEST(BuyPicker, LogTrendlineFiltersPassEmptyCellsAndTestDrawnLines) {
    struct Case {
        const char* name;
        int box;          // 16: buy filter, 17: the stop's first window from day one
        Single fund1Cell; // ln of fund 1's line; 0: no line found
        Integer expected;
    };
    // In logarithms the price is about -0.69: a line at 0.6 (-0.51) lies above it and fails fund
    // 1, one at 0.4 (-0.92) lies below and passes.
    const Case cases[] = {
        {"buy filter, empty cell", 16, 0.0f, 1},
        {"stop filter, empty cell", 17, 0.0f, 1},
        {"buy filter, line above the price", 16, StoreSingle(std::log(0.6)), 2},
        {"stop filter, line above the price", 17, StoreSingle(std::log(0.6)), 2},
        {"buy filter, line below the price", 16, StoreSingle(std::log(0.4)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogTrendlineBench b;
        b.frmTab.chkStopLoss[c.box].SetValue(1);
        b.frmTab.txtTLBuySize.SetText("3");
        b.frmTab.txtTLSize[0].SetText("3");
        b.p.StopDays[17].FirstFrom = 1;
        // The other funds' cells stay empty and pass, so fund 2 is next when fund 1 fails.
        b.trendlines.LogTrendlineTable.Cell(1, 3, 8) = c.fund1Cell;
        EXPECT_EQ(b.Pick(), c.expected);
    }
}

TEST(BuyPicker, LinearTrendlineEqualToThePriceFails) {
    PickerBench b;
    b.frmTab.chkStopLoss[16].SetValue(1);
    b.frmTab.txtTLBuySize.SetText("3");
    b.trendlines.TrendlineTable.Size(4, 3, 10);
    b.trendlines.TrendlineTable.Cell(1, 3, 8) = 10.0f;
    b.trendlines.TrendlineTable.Cell(2, 3, 8) = 9.99f;
    EXPECT_EQ(b.Pick(), 2);
}

TEST(BuyPicker, HeldCandidatesArePassedOverWithFiltersOn) {
    PickerBench b;
    b.frmTab.chkStopLoss[10].SetValue(1);
    b.st.FundHeld[1] = 1;
    EXPECT_EQ(b.Pick(), 2);
}

TEST(BuyPicker, LookBackBeforeDayOneIsASubscriptError) {
    PickerBench b;
    b.frmTab.chkStopLoss[5].SetValue(1);
    // Day 8 less 8 is day 0, which must raise the error even though the bench's price array has an
    // element 0.
    b.p.RorBuyDays = 8;
    EXPECT_THROW(b.Pick(), RuntimeError);
}

} // namespace
} // namespace kv
