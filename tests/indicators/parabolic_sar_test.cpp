#include "indicators/parabolic_sar.h"

#include "indicator_test_market.h"
#include "indicators/indicator_tables.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::MarketOf;

IndicatorTable SizedFor(const MarketData& md) {
    IndicatorTable table;
    table.Size(md.NumLoadedFunds, md.NumDays);
    return table;
}

TEST(CalcParabolicSAR, RisingPricesTurnTwiceThenAccelerate) {
    // Day 2 turns falling at P(1), day 3 turns rising at P(2) with EP = 3; from day 4 on
    // the level moves toward EP, and from day 5 each new high adds the acceleration.
    const MarketData md = MarketOf({{1, 2, 3, 4, 5, 6, 7}});
    IndicatorTable table = SizedFor(md);
    CalcParabolicSAR(md, 0.02f, 0.2f, 0.01f, 1, 7, table);
    EXPECT_EQ(table(1, 1), 1.0f);
    EXPECT_EQ(table(1, 2), 1.0f);
    EXPECT_EQ(table(1, 3), 2.0f);
    EXPECT_NEAR(table(1, 4), 2.02, 1e-6);                         // 2 + .02 (3 - 2)
    EXPECT_NEAR(table(1, 5), 2.0794, 1e-6);                       // AF .03, EP 4
    EXPECT_NEAR(table(1, 6), 2.0794 + 0.04 * (5 - 2.0794), 1e-5); // AF .04, EP 5
}

TEST(CalcParabolicSAR, TheFactorStopsAtTheMaximum) {
    const MarketData md = MarketOf({{1, 2, 3, 4, 5, 6, 7}});
    IndicatorTable table = SizedFor(md);
    CalcParabolicSAR(md, 0.02f, 0.2f, 0.1f, 1, 7, table);
    const double day5 = 2.02 + 0.12 * (4 - 2.02);
    const double day6 = day5 + 0.2 * (5 - day5); // .22 exceeds the maximum
    const double day7 = day6 + 0.2 * (6 - day6);
    EXPECT_NEAR(table(1, 5), day5, 1e-5);
    EXPECT_NEAR(table(1, 6), day6, 1e-5);
    EXPECT_NEAR(table(1, 7), day7, 1e-5);
}

TEST(CalcParabolicSAR, AFallThroughTheLevelReversesAtTheExtreme) {
    const MarketData md = MarketOf({{1, 2, 3, 4, 2, 1}});
    IndicatorTable table = SizedFor(md);
    CalcParabolicSAR(md, 0.02f, 0.2f, 0.01f, 1, 6, table);
    EXPECT_NEAR(table(1, 5), 2.0794, 1e-6);
    // Day 5's price 2 is at or below its level: day 6 takes the high 4 and turns falling.
    EXPECT_EQ(table(1, 6), 4.0f);
}

TEST(CalcParabolicSAR, MarksDaysBeforeTheFirstPrice) {
    const MarketData md = MarketOf({{-1, -1, 5, 6}, {-1, -1, -1, 3}});
    IndicatorTable table = SizedFor(md);
    CalcParabolicSAR(md, 0.02f, 0.2f, 0.0001f, 2, 4, table);
    EXPECT_EQ(table(1, 1), NoSarValue);
    EXPECT_EQ(table(1, 2), NoSarValue);
    EXPECT_EQ(table(1, 3), 5.0f);
    EXPECT_EQ(table(1, 4), 5.0f);
    EXPECT_EQ(table(2, 3), NoSarValue);
    EXPECT_EQ(table(2, 4), 3.0f);
}

TEST(CalcParabolicSAR, DoesNothingWithoutFunds) {
    const MarketData md = MarketOf({{1, 2}});
    IndicatorTable table; // not even sized
    CalcParabolicSAR(md, 0.02f, 0.2f, 0.01f, 0, 2, table);
    EXPECT_FALSE(table.IsSized());
}

} // namespace
} // namespace kv
