#include "indicators/rolling_correlation.h"

#include "indicator_test_market.h"
#include "indicators/indicator_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::DaysOf;
using test::ErrorNumberOf;
using test::MarketOf;

IndicatorTable SizedFor(const MarketData& md) {
    IndicatorTable table;
    table.Size(md.NumLoadedFunds, md.NumDays);
    return table;
}

// Index returns .1, 0, -.1 on days 2..4.
const std::vector<Single> kIndex = {100, 110, 110, 99};

TEST(CalcRollingCorrelation, HandWorkedWindows) {
    const MarketData md = MarketOf({
        {100, 110, 110, 99},  // moves with the index: 1
        {100, 90, 90, 99},    // against it: -1
        {100, 100, 110, 110}, // returns 0, .1, 0: sum of products 0, index sum 0 -> 0
        {7, 7, 7, 7},         // no variance: 1
        {-1, -1, 5, 6},       // too short for a window of 3: 99
    });
    const DayArray index = DaysOf(kIndex);
    IndicatorTable table = SizedFor(md);
    for (int f = 1; f <= 5; ++f) {
        for (int d = 0; d <= 4; ++d) table(f, d) = 7.0f;
    }
    CalcRollingCorrelation(md, index, 3, 4, table);
    EXPECT_NEAR(table(1, 4), 1.0, 1e-6);
    EXPECT_NEAR(table(2, 4), -1.0, 1e-6);
    EXPECT_NEAR(table(3, 4), 0.0, 1e-6);
    EXPECT_EQ(table(4, 4), FlatCorrelationValue);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(table(5, d), NoCorrelationValue);
    // Days 1..n of a fund priced from day 1 are left as they were.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(table(1, d), 7.0f);
}

TEST(CalcRollingCorrelation, SlidesTheWindow) {
    // n = 2. Days 2, 3: fund returns .1, -.1 against index .1, 0 -> 1;
    // days 3, 4: fund -.1, 0 against index 0, -.1 -> -1.
    const MarketData md = MarketOf({{100, 110, 99, 99}});
    const DayArray index = DaysOf(kIndex);
    IndicatorTable table = SizedFor(md);
    CalcRollingCorrelation(md, index, 2, 4, table);
    EXPECT_NEAR(table(1, 3), 1.0, 1e-6);
    EXPECT_NEAR(table(1, 4), -1.0, 1e-6);
}

TEST(CalcRollingCorrelation, AZeroIndexPriceFailsOnlyWhereAWindowUsesIt) {
    const MarketData md = MarketOf({{-1, -1, 5, 6, 7}, {1, 2, 3, 4, 5}});
    const DayArray index = DaysOf({0, 0, 10, 11, 12});
    IndicatorTable table = SizedFor(md);
    // Fund 1's window starts on day 4: fine. Fund 2's reaches day 2 (0 / 0).
    EXPECT_EQ(ErrorNumberOf([&] { CalcRollingCorrelation(md, index, 1, 5, table); }),
              err::Overflow);
    EXPECT_NE(table(1, 4), 0.0f);
}

// Index ratios 2, 1 (day 3) and 1, 2 (day 4): volatility sqrt(0.5) on both days.
TEST(CalcRollingBeta, RatioOfTheVolatilitiesWithOrWithoutCorrelation) {
    const MarketData md = MarketOf({{1, 1, 2, 2}, {3, 3, 3, 3}, {-1, -1, 2, 3}});
    const DayArray index = DaysOf({1, 2, 2, 4});
    IndicatorTable corr = SizedFor(md);
    for (int d = 0; d <= 4; ++d) corr(1, d) = 0.5f;
    IndicatorTable without = SizedFor(md);
    IndicatorTable with = SizedFor(md);
    CalcRollingBeta(md, index, corr, 2, 3, 4, false, without);
    CalcRollingBeta(md, index, corr, 2, 3, 4, true, with);
    // The index's first n days have volatility 0: 999 for every fund.
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(without(f, 1), NoBetaValue);
        EXPECT_EQ(without(f, 2), NoBetaValue);
    }
    EXPECT_FLOAT_EQ(without(1, 3), 1.0f);
    EXPECT_FLOAT_EQ(without(1, 4), 1.0f);
    EXPECT_FLOAT_EQ(with(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(with(1, 4), 0.5f);
    EXPECT_EQ(without(2, 3), 0.0f); // no fund volatility
    // Fund 3: 999 before its first price and all the way when too short.
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(without(3, d), NoBetaValue);
}

TEST(CalcRollingBeta, AFundsFirstDaysOfDataGiveBetaZero) {
    const MarketData md = MarketOf({{-1, -1, 2, 4, 4, 8}});
    const DayArray index = DaysOf({1, 2, 2, 4, 4, 8});
    IndicatorTable corr = SizedFor(md);
    IndicatorTable beta = SizedFor(md);
    CalcRollingBeta(md, index, corr, 2, 1, 6, false, beta);
    EXPECT_EQ(beta(1, 2), NoBetaValue);
    EXPECT_EQ(beta(1, 3), 0.0f);
    EXPECT_EQ(beta(1, 4), 0.0f);
    EXPECT_GT(beta(1, 5), 0.0f);
}

TEST(CheckCorrelation, RefusesACandidateThatMovesWithAHeldFund) {
    const MarketData md = MarketOf({
        {100, 110, 99, 104, 104}, // candidate
        {50, 55, 49.5f, 52, 52},  // the same returns
        {9, 9, 9, 9, 9},          // flat: q = 0, correlation 0
    });
    const std::vector<Integer> order = {0, 1, 2, 3};
    const std::vector<Integer> heldSame = {0, 3, 2};
    const std::vector<Integer> heldFlat = {0, 3};
    EXPECT_EQ(CheckCorrelation(md, order, heldSame, 2, 5, 1, 3, 0.8f), CorrelationTooHigh);
    EXPECT_EQ(CheckCorrelation(md, order, heldSame, 1, 5, 1, 3, 0.8f), CorrelationAllowed);
    // A flat held fund leaves q = 0: correlation 0, refused only below that.
    EXPECT_EQ(CheckCorrelation(md, order, heldFlat, 1, 5, 1, 3, 0.0f), CorrelationAllowed);
    EXPECT_EQ(CheckCorrelation(md, order, heldFlat, 1, 5, 1, 3, -0.5f), CorrelationTooHigh);
}

// Many slots holding the same funds (the money market above all): each fund is measured once,
// a held fund that moves with the candidate still refuses it wherever it stands, and a slot
// past the holdings is still the subscript error.
TEST(CheckCorrelation, ManySlotsHoldingTheSameFundsGiveTheSameAnswer) {
    const MarketData md = MarketOf({
        {100, 110, 99, 104, 104}, // candidate
        {50, 55, 49.5f, 52, 52},  // the same returns
        {9, 9, 9, 9, 9},          // flat: correlation 0
    });
    const std::vector<Integer> order = {0, 1, 2, 3};
    std::vector<Integer> flat(999, 3);
    flat[0] = 0;
    EXPECT_EQ(CheckCorrelation(md, order, flat, 998, 5, 1, 3, 0.8f), CorrelationAllowed);
    EXPECT_EQ(CheckCorrelation(md, order, flat, 998, 5, 1, 3, -0.5f), CorrelationTooHigh);
    std::vector<Integer> lastMoves = flat;
    lastMoves[998] = 2;
    EXPECT_EQ(CheckCorrelation(md, order, lastMoves, 998, 5, 1, 3, 0.8f), CorrelationTooHigh);
    EXPECT_EQ(CheckCorrelation(md, order, lastMoves, 997, 5, 1, 3, 0.8f), CorrelationAllowed);
    EXPECT_EQ(ErrorNumberOf([&] { CheckCorrelation(md, order, flat, 999, 5, 1, 3, 0.8f); }),
              err::SubscriptOutOfRange);
}

TEST(CheckCorrelation, ACandidateWithoutAPriceAtTheWindowsStartCountsAsOne) {
    const MarketData md = MarketOf({{-1, -1, 5, 6, 7}, {1, 2, 3, 4, 5}});
    const std::vector<Integer> order = {0, 1, 2};
    const std::vector<Integer> held = {0, 2};
    EXPECT_EQ(CheckCorrelation(md, order, held, 1, 5, 1, 3, 0.99f), CorrelationTooHigh);
    EXPECT_EQ(CheckCorrelation(md, order, held, 1, 5, 1, 3, 1.0f), CorrelationAllowed);
}

TEST(CheckCorrelation, AWindowBeforeDayOneIsASubscriptError) {
    const MarketData md = MarketOf({{1, 2, 3}, {1, 2, 3}});
    const std::vector<Integer> order = {0, 1, 2};
    const std::vector<Integer> held = {0, 2};
    EXPECT_EQ(ErrorNumberOf([&] { CheckCorrelation(md, order, held, 1, 3, 1, 3, 0.5f); }),
              err::SubscriptOutOfRange);
}

TEST(CalcRollingCorrelation, EachDayMatchesItsWindowWorkedOutDirectly) {
    const int days = 150;
    const int n = 20;
    const std::vector<Single> prices = test::RandomWalk(days, 8, 25);
    const std::vector<Single> indexPrices = test::RandomWalk(days, 9);
    const MarketData md = MarketOf({prices});
    const DayArray index = DaysOf(indexPrices);
    IndicatorTable table = SizedFor(md);
    CalcRollingCorrelation(md, index, n, days, table);
    auto returns = [](const std::vector<Single>& v, int first, int last) {
        std::vector<double> r;
        for (int d = first; d <= last; ++d) {
            r.push_back(static_cast<Single>(static_cast<double>(v[d - 1]) / v[d - 2] - 1.0));
        }
        return r;
    };
    for (int d = 25 + n; d <= days; ++d) {
        const double expected = test::DirectCorrelation(returns(prices, d - n + 1, d),
                                                        returns(indexPrices, d - n + 1, d));
        EXPECT_NEAR(table(1, d), expected, 1e-4) << "day " << d;
    }
}

TEST(CalcRollingBeta, EachDayIsTheRatioOfTheWindowsDeviations) {
    const int days = 150;
    const int n = 20;
    const std::vector<Single> prices = test::RandomWalk(days, 10, 25);
    const std::vector<Single> indexPrices = test::RandomWalk(days, 11);
    const MarketData md = MarketOf({prices});
    const DayArray index = DaysOf(indexPrices);
    IndicatorTable corr = SizedFor(md);
    IndicatorTable beta = SizedFor(md);
    CalcRollingBeta(md, index, corr, n, 1, days, false, beta);
    for (int d = 25 + n; d <= days; ++d) {
        const double expected = test::DirectDeviation(test::RatiosOf(prices, d - n + 1, d)) /
                                test::DirectDeviation(test::RatiosOf(indexPrices, d - n + 1, d));
        EXPECT_NEAR(beta(1, d), expected, expected * 1e-4) << "day " << d;
    }
}

} // namespace
} // namespace kv
