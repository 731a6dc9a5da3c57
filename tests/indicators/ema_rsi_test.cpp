/*
 * Checks the moving average and the RSI on small hand-made markets, mostly against values worked
 * out by hand. Each table test builds a market, sizes a table to its funds and days, lets the
 * calculation fill it up to a given last day, and then reads single cells. Funds and days count
 * from 1 in the table, while the price lists behind them start at 0. The closing RSI test works
 * differently: it sums every window afresh over a random walk and compares the results.
 */
#include "indicators/ema_rsi.h"

#include "indicator_test_market.h"
#include "indicators/indicator_tables.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ErrorNumberOf;
using test::MarketOf;

// Sizing sets every cell to 0, so the RSI tests can expect 0 on days that have no value yet.
IndicatorTable SizedFor(const MarketData& md) {
    IndicatorTable table;
    table.Size(md.NumLoadedFunds, md.NumDays);
    return table;
}

TEST(CalcFundEMA, SeedsWithTheFirstPositivePriceAndAveragesFromThere) {
    // Period 3: k = 0.5.
    const MarketData md =
        MarketOf({{10, 11, 13, 12, 12}, {-1, -1, 20, 22, 22}, {-1, -1, -1, -1, 4}});
    IndicatorTable table = SizedFor(md);
    table(1, 5) = 7.0f; // a day after lastDay keeps what it held
    CalcFundEMA(md, 3, 4, table);
    // The seed is 10, then 10 + 0.5 * (11 - 10) = 10.5, 10.5 + 0.5 * (13 - 10.5) = 11.75 and 11.75
    // + 0.5 * (12 - 11.75) = 11.875. Each is exact in binary, so plain equality holds.
    EXPECT_EQ(table(1, 1), 10.0f);
    EXPECT_EQ(table(1, 2), 10.5f);
    EXPECT_EQ(table(1, 3), 11.75f);
    EXPECT_EQ(table(1, 4), 11.875f);
    EXPECT_EQ(table(1, 5), 7.0f);
    EXPECT_EQ(table(2, 1), NoEmaValue);
    EXPECT_EQ(table(2, 2), NoEmaValue);
    EXPECT_EQ(table(2, 3), 20.0f);
    EXPECT_EQ(table(2, 4), 21.0f);
    // No positive price up to lastDay: -0.5 before it and the raw price of lastDay.
    EXPECT_EQ(table(3, 3), NoEmaValue);
    // This fund's first positive price, 4, is on day 5, past lastDay, so it must not seed the
    // average.
    EXPECT_EQ(table(3, 4), -1.0f);
}

TEST(CalcFundEMA, RoundsEachDayToASingle) {
    // Period 9: k = 0.2 as a Single; 10, 11 give 10, 10.2.
    const MarketData md = MarketOf({{10, 11}});
    IndicatorTable table = SizedFor(md);
    CalcFundEMA(md, 9, 2, table);
    EXPECT_EQ(table(1, 2), 10.2f);
}

// With k = 2 / (1 + 1) = 1 the previous average drops out.
TEST(CalcFundEMA, PeriodOneFollowsThePrice) {
    const MarketData md = MarketOf({{3, 5, 4, 8}});
    IndicatorTable table = SizedFor(md);
    CalcFundEMA(md, 1, 4, table);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(table(1, d), md.PriceTable[1].Price[d]);
}

TEST(CalcFundEMA, ALastDayPastTheTableIsASubscriptError) {
    const MarketData md = MarketOf({{3, 5}});
    IndicatorTable table = SizedFor(md);
    EXPECT_EQ(ErrorNumberOf([&] { CalcFundEMA(md, 2, 3, table); }), err::SubscriptOutOfRange);
}

// Four prices give three day-to-day changes, just enough for one value with period 3.
struct RsiCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::vector<Single> prices;
    Single expected; // on day period + 1 = 4
};

class RsiOfAWindow : public ::testing::TestWithParam<RsiCase> {};

TEST_P(RsiOfAWindow, GivesTheWindowsValue) {
    const MarketData md = MarketOf({GetParam().prices});
    IndicatorTable table = SizedFor(md);
    CalcRSI(md, 3, 4, table);
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(table(1, d), 0.0f) << "day " << d;
    EXPECT_EQ(table(1, 4), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(UpFlatDown, RsiOfAWindow,
                         ::testing::Values(RsiCase{"rising", {1, 2, 3, 4}, 100.0f},
                                           RsiCase{"flat", {5, 5, 5, 5}, 50.0f},
                                           RsiCase{"falling", {5, 4, 3, 2}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sums take the price of an up or down day, not the size of its move: day 4 rises by 2 but
// adds 12.
TEST(CalcRSI, CarriesTheUpAndDownSumsThroughTheWindow) {
    // Period 3. Day 4: up 11 + 12, down 10 -> 100 - 100 / 3.3. Day 5 (flat) drops day 2's
    // 11: 12 and 10 -> 100 - 100 / 2.2. Day 6 (down 9) drops day 3's 10: 12 and 9.
    const MarketData md = MarketOf({{10, 11, 10, 12, 12, 9}});
    IndicatorTable table = SizedFor(md);
    CalcRSI(md, 3, 6, table);
    EXPECT_FLOAT_EQ(table(1, 4), 69.69697f);
    EXPECT_FLOAT_EQ(table(1, 5), 54.545456f);
    EXPECT_FLOAT_EQ(table(1, 6), 57.142857f);
}

TEST(CalcRSI, StartsAtTheFundsFirstPriceAndLeavesShortRowsAtZero) {
    const MarketData md =
        MarketOf({{-1, -1, 4, 5, 6, 7}, {-1, -1, -1, -1, 5, 6}, {2, 3, 4, 5, 6, 7}});
    IndicatorTable table = SizedFor(md);
    CalcRSI(md, 2, 6, table);
    // The first price is on day 3 and period 2 needs two changes, so the first value falls on day
    // 3 + 2 = 5. Fund 2 starts on day 5 and would need day 7.
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(table(1, d), 0.0f) << "day " << d;
    EXPECT_EQ(table(1, 5), 100.0f);
    EXPECT_EQ(table(1, 6), 100.0f);
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(table(2, d), 0.0f) << "day " << d;
    // The third fund reads only the up and down days it wrote itself.
    EXPECT_EQ(table(3, 2), 0.0f);
    EXPECT_EQ(table(3, 3), 100.0f);
}

TEST(CalcRSI, AZeroPriceBeforeARsiDayIsADivisionByZero) {
    const MarketData md = MarketOf({{0, 1, 2, 3}});
    IndicatorTable table = SizedFor(md);
    // The prices only rise, and an empty down sum alone gives 100, so the error stems from the
    // zero price.
    EXPECT_EQ(ErrorNumberOf([&] { CalcRSI(md, 2, 4, table); }), err::DivisionByZero);
}

TEST(RsiValue, TestsItsCasesInOrder) {
    // Both sums empty must be tested before the empty down sum, which would give 100.
    EXPECT_EQ(RsiValue(0, 0), 50.0f);
    EXPECT_EQ(RsiValue(3, 0), 100.0f);
    // Here 1 + up / down is 0, so the formula itself would divide by zero.
    EXPECT_EQ(RsiValue(-2, 2), 0.0f);
    EXPECT_EQ(RsiValue(1, 1), 50.0f);
    EXPECT_EQ(RsiValue(3, 1), 75.0f);
}

TEST(CalcRSI, EachDayMatchesTheUpAndDownPricesOfItsWindow) {
    const int days = 120;
    const int n = 9;
    std::vector<Single> prices = test::RandomWalk(days, 7, 15);
    // Day 49's price is repeated on days 50 to 55, giving six changes that add to neither sum.
    for (int d = 50; d <= 55; ++d) prices[d - 1] = prices[48]; // a flat stretch
    const MarketData md = MarketOf({prices});
    IndicatorTable table = SizedFor(md);
    CalcRSI(md, n, days, table);
    auto p = [&](int d) { return static_cast<double>(prices[static_cast<std::size_t>(d - 1)]); };
    // The walk starts on day 15, so day 24 is the first with nine changes; its window opens by
    // comparing day 16 with day 15 and never touches a -1.
    for (int d = 15 + n; d <= days; ++d) {
        double up = 0.0;
        double down = 0.0;
        for (int e = d - n + 1; e <= d; ++e) {
            if (p(e) > p(e - 1)) up += p(e);
            if (p(e) < p(e - 1)) down += p(e);
        }
        const double expected =
            down == 0.0 ? (up == 0.0 ? 50.0 : 100.0) : 100.0 - 100.0 / (1.0 + up / down);
        EXPECT_NEAR(table(1, d), expected, 1e-3) << "day " << d;
    }
}

} // namespace
} // namespace kv
