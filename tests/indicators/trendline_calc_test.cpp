// The pivot search and line fitting on series worked out by hand, run through both the
// production code and the direct reference.
#include "indicators/trendline_calc.h"
#include "platform/runtime/runtime_error.h"
#include "trendline_reference.h"
#include "trendline_test_market.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using trendline_test::Corners;
using trendline_test::MakeMarket;

using CalcFn = void (*)(const MarketData&, Integer, Integer, Integer, Integer, TrendlineArray&);

struct Impl {
    const char* name;
    CalcFn calc;
};

class TrendlineCalcTest : public ::testing::TestWithParam<Impl> {
protected:
    // Builds the rows of sizes 0..lastSize for a single fund.
    TrendlineArray Build(const std::vector<Single>& prices, int lastDay, int lastSize,
                         Integer logMode = 0) {
        const MarketData market = MakeMarket({prices}, lastDay);
        TrendlineArray table;
        table.Size(1, lastSize, lastDay);
        for (int s = 0; s <= lastSize; ++s)
            GetParam().calc(market, logMode, static_cast<Integer>(s), 1, lastDay, table);
        return table;
    }
};

// Rise 1 a day to 135 on day 35, fall to 125 on day 45, rise to 140 on day 60, fall to a
// higher low of 133 on day 67, then rise to 156 on day 90. Pivots 35, 45, 60, 67.
std::vector<Single> HigherLows() {
    return Corners({{1, 101}, {35, 135}, {45, 125}, {60, 140}, {67, 133}, {90, 156}});
}

TEST_P(TrendlineCalcTest, ThreeTurningPointsLeaveTheRowZero) {
    // High 35, low 45, high 55, then a fall to the end: never four turning points.
    const auto prices = Corners({{1, 101}, {35, 135}, {45, 125}, {55, 135}, {70, 120}});
    const TrendlineArray table = Build(prices, 70, 7);
    for (int s = 0; s <= 7; ++s)
        for (int d = 0; d <= 70; ++d) ASSERT_EQ(table.At(1, s, d), 0.0f) << s << " " << d;
}

TEST_P(TrendlineCalcTest, HigherLowsGiveASupportLineOnceThePriceClearsTheHigh) {
    // Lows 125 (day 45) and 133 (day 67); the high between them is 140, first exceeded on
    // day 75 (141). The line starts at the older low: slope 8/22 stored Single.
    const TrendlineArray table = Build(HigherLows(), 90, 2);
    const double slope = static_cast<Single>(8.0 / 22.0);
    for (int s = 0; s <= 2; ++s) {
        EXPECT_EQ(table.At(1, s, 0), 0.0f);
        for (int d = 1; d <= 74; ++d) ASSERT_EQ(table.At(1, s, d), 142.0f) << s << " " << d;
        for (int d = 75; d <= 90; ++d)
            ASSERT_EQ(table.At(1, s, d), static_cast<Single>(125.0 + (d - 45) * slope))
                << s << " " << d;
    }
}

TEST_P(TrendlineCalcTest, SupportLineStartsAtTheFirstDayItStaysUnder) {
    // Pivots: high 135 (day 35), low 125 (45), high 137.5 (60), low 133.5 (64). After the
    // low on day 45 the price goes 126, 127, then dips to 125.5 on day 48 (too small a move
    // to be a pivot) and rises 1 a day to the high. Lines from days 45, 46 and 47 to the
    // newer low pass above 125.5 on day 48; the one from day 48 (slope 0.5) stays under
    // every day up to 64. The high of 137.5 is cleared on day 69 (138.5).
    std::vector<Single> prices = Corners({{1, 101},
                                          {35, 135},
                                          {45, 125},
                                          {47, 127},
                                          {48, 125.5},
                                          {60, 137.5},
                                          {64, 133.5},
                                          {80, 149.5}});
    const TrendlineArray table = Build(prices, 80, 0);
    EXPECT_EQ(table.At(1, 0, 0), 0.0f);
    for (int d = 1; d <= 68; ++d) ASSERT_EQ(table.At(1, 0, d), 139.5f) << d;
    for (int d = 69; d <= 80; ++d)
        ASSERT_EQ(table.At(1, 0, d), static_cast<Single>(125.5 + 0.5 * (d - 48))) << d;
}

TEST_P(TrendlineCalcTest, EqualLowsGiveNoLine) {
    // Lows of 125 on days 45 and 75, then a rise far above the high of 140 between them.
    const auto prices = Corners({{1, 101}, {35, 135}, {45, 125}, {60, 140}, {75, 125}, {100, 150}});
    const TrendlineArray table = Build(prices, 100, 1);
    for (int s = 0; s <= 1; ++s)
        for (int d = 0; d <= 100; ++d) ASSERT_EQ(table.At(1, s, d), 0.0f) << s << " " << d;
}

TEST_P(TrendlineCalcTest, LowerHighsGiveAResistanceLineOnceThePriceBreaksTheLow) {
    // The mirror of the higher lows: highs 175 (day 45) and 167 (day 67), low 160 between
    // them, first broken on day 75 (159).
    std::vector<Single> prices = HigherLows();
    for (Single& p : prices) p = 300.0f - p;
    const TrendlineArray table = Build(prices, 90, 1);
    const double slope = static_cast<Single>(-8.0 / 22.0);
    for (int d = 1; d <= 74; ++d) ASSERT_EQ(table.At(1, 0, d), 160.0f) << d;
    for (int d = 75; d <= 90; ++d)
        ASSERT_EQ(table.At(1, 0, d), static_cast<Single>(175.0 + (d - 45) * slope)) << d;
}

TEST_P(TrendlineCalcTest, NeverFallingFundGetsALineJustUnderItsPrice) {
    // No fall from day 2 to lastDay - 1; the days before the first price (-1) count as
    // rises. The last day's fall is not looked at.
    std::vector<Single> prices(40, -1.0f);
    for (int d = 5; d <= 39; ++d) prices[d - 1] = static_cast<Single>(10.0 + 0.1 * d);
    prices[39] = 1.0f;
    const TrendlineArray linear = Build(prices, 40, 0);
    const TrendlineArray logs = Build(prices, 40, 0, -1);
    for (int d = 1; d <= 40; ++d) {
        const Single p = prices[d - 1];
        EXPECT_EQ(linear.At(1, 0, d), static_cast<Single>(double(p) - 1.0)) << d;
        EXPECT_EQ(logs.At(1, 0, d), p > 0 ? static_cast<Single>(std::log(double(p)) - 1.0) : -50.0f)
            << d;
    }
    EXPECT_EQ(linear.At(1, 0, 1), -2.0f);
    EXPECT_EQ(logs.At(1, 0, 1), -50.0f);
}

TEST_P(TrendlineCalcTest, ShortHistoryGetsALineJustOverItsPrice) {
    // First price on day 8 of 30: 8 + 22 >= 30. It falls, so it is not a never-falling fund.
    std::vector<Single> prices(30, -1.0f);
    for (int d = 8; d <= 30; ++d) prices[d - 1] = static_cast<Single>(d % 3 == 0 ? 20 : 21);
    const TrendlineArray linear = Build(prices, 30, 0);
    const TrendlineArray logs = Build(prices, 30, 0, -1);
    for (int d = 1; d <= 30; ++d) {
        const Single p = prices[d - 1];
        EXPECT_EQ(linear.At(1, 0, d), static_cast<Single>(double(p) + 1.0)) << d;
        EXPECT_EQ(logs.At(1, 0, d), p > 0 ? static_cast<Single>(std::log(double(p)) + 1.0) : -50.0f)
            << d;
    }
    EXPECT_EQ(linear.At(1, 0, 7), 0.0f);
    EXPECT_EQ(logs.At(1, 0, 7), -50.0f);
}

TEST_P(TrendlineCalcTest, NegativeSizeEndsAndHasNoRow) {
    // Size -9 drives the threshold below 0; the search still ends (a threshold below 0 counts
    // as 0) and the first line found has no row to go to.
    const MarketData market = MakeMarket({HigherLows()}, 90);
    TrendlineArray table;
    table.Size(1, 0, 90);
    try {
        GetParam().calc(market, 0, -9, 1, 90, table);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
    }
}

TEST_P(TrendlineCalcTest, TableShorterThanTheDaysIsError9) {
    for (const std::vector<Single>& prices :
         {Corners({{1, 10}, {40, 50}}), HigherLows()}) { // a fallback row, a line row
        const int lastDay = static_cast<int>(prices.size());
        const MarketData market = MakeMarket({prices}, lastDay);
        TrendlineArray table;
        table.Size(1, 0, lastDay - 1);
        try {
            GetParam().calc(market, 0, 0, 1, lastDay, table);
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
        }
    }
}

TEST_P(TrendlineCalcTest, FundRowsDoNotDependOnTheFundsBefore) {
    // A late fund after a busy one, and alone: the same row.
    std::vector<Single> late = HigherLows();
    for (int d = 1; d <= 6; ++d) late[d - 1] = -1.0f;
    std::vector<Single> busy(90);
    for (int d = 1; d <= 90; ++d) busy[d - 1] = static_cast<Single>(50 + 10 * std::sin(d * 0.7));
    const MarketData both = MakeMarket({busy, late}, 90);
    const MarketData alone = MakeMarket({late}, 90);
    TrendlineArray t2, t1;
    t2.Size(2, 0, 90);
    t1.Size(1, 0, 90);
    GetParam().calc(both, 0, 0, 2, 90, t2);
    GetParam().calc(alone, 0, 0, 1, 90, t1);
    bool any = false;
    for (int d = 0; d <= 90; ++d) {
        ASSERT_EQ(t2.At(2, 0, d), t1.At(1, 0, d)) << d;
        any = any || t1.At(1, 0, d) != 0.0f;
    }
    EXPECT_TRUE(any);
}

INSTANTIATE_TEST_SUITE_P(BothWays, TrendlineCalcTest,
                         ::testing::Values(Impl{"Production", &CalcTrendlines},
                                           Impl{"Reference", &trendline_reference::CalcTrendlines}),
                         [](const ::testing::TestParamInfo<Impl>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kv
