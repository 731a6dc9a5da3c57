/*
 * Checks three-day price ranges and the bands built from them against values worked out by hand or
 * recomputed directly. A test builds a market from price lists, sizes a table to it, runs a
 * calculation for a number of funds up to a last day, then reads the table by fund and day, both
 * counted from 1. A band is the mean of the last n ranges plus width times their sample deviation;
 * the Bat band adds a running average of the price to that.
 */
#include "indicators/bands.h"

#include "indicator_test_market.h"
#include "indicators/indicator_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

using test::ErrorNumberOf;
using test::MarketOf;

// Gives the table room for the market's full day count, so a test can also read days after the
// last calculated one, such as day 56 of a run that stops at 55.
IndicatorTable SizedFor(const MarketData& md) {
    IndicatorTable table;
    table.Size(md.NumLoadedFunds, md.NumDays);
    return table;
}

TEST(ThreeDayRange, IsHighestMinusLowest) {
    EXPECT_EQ(ThreeDayRange(10, 12, 11), 2.0f);
    EXPECT_EQ(ThreeDayRange(10, 10, 10), 0.0f);
    EXPECT_EQ(ThreeDayRange(15, 11, 12), 4.0f);
}

// Prices 10, 12, 11, 15, 15, 15 with n = 2 and width 1: ranges R(3) = 2, R(4) = 4,
// R(5) = 4, R(6) = 0.
// Day 4 (the first band): sums 6 and 20, sd = sqrt(|40 - 36| / 2) = sqrt(2): 3 + sqrt(2).
// Day 5: sums 8 and 32, sd = 0: 4. Day 6: sums 4 and 16, sd = sqrt(|32 - 16| / 2): 2 + sqrt(8).
TEST(CalcDevBands, FirstBandAndTheRunningWindow) {
    const MarketData md = MarketOf({{10, 12, 11, 15, 15, 15}});
    IndicatorTable table = SizedFor(md);
    CalcDevBands(md, 1.0f, 2, 1, 6, table);
    // The first range needs days 1 to 3 and the first band needs two ranges, so these days hold 0.
    // That is a different result from NoBandValue.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(table(1, d), 0.0f) << "day " << d;
    EXPECT_FLOAT_EQ(table(1, 4), static_cast<Single>(3 + std::sqrt(2.0)));
    EXPECT_FLOAT_EQ(table(1, 5), 4.0f);
    EXPECT_FLOAT_EQ(table(1, 6), static_cast<Single>(2 + std::sqrt(8.0)));
}

TEST(CalcDevBands, WidthScalesTheDeviation) {
    const MarketData md = MarketOf({{10, 12, 11, 15}});
    IndicatorTable table = SizedFor(md);
    CalcDevBands(md, 2.5f, 2, 1, 4, table);
    // Width multiplies the deviation and leaves the mean alone: 3 + 2.5 x 1.414 is about 6.54,
    // where scaling both would give about 11.04.
    EXPECT_FLOAT_EQ(table(1, 4), static_cast<Single>(3 + 2.5 * std::sqrt(2.0)));
}

TEST(CalcDevBands, MarksDaysBeforeTheFirstPriceAndShortData) {
    std::vector<Single> late(60, -1.0f);
    // Day 50 is element 49. With n = 10 the first band would fall on day 50 + 11 = 61, past
    // lastDay 55, so days 50 to 55 are marked as well although they have prices.
    for (int d = 50; d <= 60; ++d) late[d - 1] = 10.0f + d;
    std::vector<Single> afterLast(60, -1.0f);
    afterLast[57] = 5.0f; // first price on day 58
    afterLast[58] = 5.0f;
    afterLast[59] = 5.0f;
    const MarketData md = MarketOf({late, afterLast});
    IndicatorTable table = SizedFor(md);
    CalcDevBands(md, 1.0f, 10, 2, 55, table);
    for (int d = 1; d <= 55; ++d) EXPECT_EQ(table(1, d), NoBandValue) << "day " << d;
    EXPECT_EQ(table(1, 56), 0.0f);
    // The scan runs to the first price even past lastDay.
    for (int d = 1; d <= 57; ++d) EXPECT_EQ(table(2, d), NoBandValue) << "day " << d;
    EXPECT_EQ(table(2, 58), 0.0f);
}

TEST(CalcDevBands, AFundPricedFromDayOneHasItsFirstBandOnDayPeriodPlusTwo) {
    std::vector<Single> prices(20);
    for (int d = 0; d < 20; ++d) prices[d] = static_cast<Single>(10 + (d * 7) % 5);
    const MarketData md = MarketOf({prices});
    IndicatorTable table = SizedFor(md);
    CalcDevBands(md, 1.0f, 10, 1, 20, table);
    // Ten ranges, those of days 3 to 12, make the first band. The prices cycle through 10, 12, 14,
    // 11, 13, which keeps the ranges at 3 or more and the band above 0.
    for (int d = 1; d <= 11; ++d) EXPECT_EQ(table(1, d), 0.0f) << "day " << d;
    EXPECT_GT(table(1, 12), 0.0f);
}

TEST(CalcBoomBands, IsTheDevBand) {
    const MarketData md = MarketOf({{10, 12, 11, 15, 14, 17, 13, 13}, {-1, 3, 4, 3, 5, 6, 2, 2}});
    IndicatorTable dev = SizedFor(md);
    IndicatorTable boom = SizedFor(md);
    CalcDevBands(md, 1.5f, 3, 2, 8, dev);
    CalcBoomBands(md, 1.5f, 3, 2, 8, boom);
    for (int f = 1; f <= 2; ++f) {
        for (int d = 0; d <= 8; ++d) EXPECT_EQ(dev(f, d), boom(f, d));
    }
}

TEST(CalcBatBands, AConstantPriceGivesTheAverageStartedFromZero) {
    // n = 2: k = 2/3; the average starts at 0 on day 2, so day 3 holds 10k and day 4
    // 10k + (1 - k) 10k = 10 (1 - 1/9).
    const MarketData md = MarketOf({{10, 10, 10, 10, 10}});
    IndicatorTable table = SizedFor(md);
    CalcBatBands(md, 1.0f, 2, 1, 5, table);
    // The average is already 20/3 on day 3 but is added from the first band day on. A constant
    // price has ranges of 0, so the later days show the average alone.
    EXPECT_EQ(table(1, 3), 0.0f);
    EXPECT_NEAR(table(1, 4), 80.0 / 9.0, 1e-5);
    EXPECT_NEAR(table(1, 5), 260.0 / 27.0, 1e-5);
}

TEST(CalcBatBands, AddsTheAverageToTheDevBand) {
    const MarketData md = MarketOf({{10, 12, 11, 15}});
    IndicatorTable table = SizedFor(md);
    CalcBatBands(md, 1.0f, 2, 1, 4, table);
    // E(3) = 11k, E(4) = 15k + (1 - k) 11k with k = 2/3.
    const double e4 = 15.0 * 2 / 3 + 11.0 * 2 / 9;
    EXPECT_NEAR(table(1, 4), 3 + std::sqrt(2.0) + e4, 1e-5);
}

TEST(CalcDevBands, PeriodOneHasNoDivisor) {
    const MarketData md = MarketOf({{10, 12, 11, 15}});
    IndicatorTable table = SizedFor(md);
    // The sample deviation divides by n x (n - 1), which is 0 here. Any error number passes.
    EXPECT_NE(ErrorNumberOf([&] { CalcDevBands(md, 1.0f, 1, 1, 4, table); }), 0);
}

TEST(CalcDevBands, EachDayMatchesItsWindowWorkedOutDirectly) {
    const int days = 150;
    const int n = 14;
    const Single width = 1.5f;
    const std::vector<Single> prices = test::RandomWalk(days, 6, 20);
    const MarketData md = MarketOf({prices});
    IndicatorTable table = SizedFor(md);
    CalcDevBands(md, width, n, 1, days, table);
    auto p = [&](int d) { return static_cast<double>(prices[static_cast<std::size_t>(d - 1)]); };
    // From day 20 + 14 + 1 = 35 on, the oldest price read is p(22 - 2), that of day 20.
    for (int d = 20 + n + 1; d <= days; ++d) {
        std::vector<double> ranges;
        double sum = 0.0;
        for (int e = d - n + 1; e <= d; ++e) {
            const double high = std::max({p(e - 2), p(e - 1), p(e)});
            const double low = std::min({p(e - 2), p(e - 1), p(e)});
            ranges.push_back(high - low);
            sum += high - low;
        }
        const double expected = sum / n + width * test::DirectDeviation(ranges);
        EXPECT_NEAR(table(1, d), expected, expected * 0.005) << "day " << d;
    }
}

} // namespace
} // namespace kv
