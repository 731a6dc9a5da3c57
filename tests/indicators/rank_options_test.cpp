/*
 * Checks the default ranking options and the shortening or lengthening of a ranking period while
 * an index is below its EMA. AdjustedMarket places each of the two indexes above or below its EMA,
 * and the tests then ask for the adjusted period of each side.
 */
#include "indicators/rank_adjust.h"
#include "indicators/ranking_options.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RankingOptions, DesignValuesAreTheScreensDefaults) {
    RankingOptions options;
    EXPECT_EQ(options.txtTrend, 1.0f);
    EXPECT_EQ(BoomMinimum(options), 1);
    EXPECT_EQ(BatMinimum(options), 1);
    EXPECT_EQ(options.txtAdjustPct, .5);
    EXPECT_EQ(options.txtAdjustPct2, .5);
    EXPECT_EQ(options.txtSMAPeriod, 3);
}

// The adjust index below its EMA on every day for set 1 (or set 2).
test::RankMarket AdjustedMarket(bool below1, bool below2) {
    // The fund's prices play no part here; the market only supplies tables of three days.
    test::RankMarket m({{1, 1, 1}});
    for (int d = 0; d <= 3; ++d) {
        m.tables.AdjustIndexPrices1[d] = below1 ? 9.0f : 11.0f;
        m.tables.AdjustIndexEMA1[d] = 10.0f;
        m.tables.AdjustIndexPrices2[d] = below2 ? 9.0f : 11.0f;
        m.tables.AdjustIndexEMA2[d] = 10.0f;
    }
    m.run.AdjustOn = 1;
    return m;
}

struct AdjustCase {
    double factor;
    Integer period;
    Integer adjusted;
};

class PeriodAdjustment : public ::testing::TestWithParam<AdjustCase> {};

// Halves go to the even neighbour: 25 * .5 = 12.5 becomes 12 and 27 * .5 = 13.5 becomes 14. Both
// factors are set alike, so the two sides must agree.
TEST_P(PeriodAdjustment, ScalesThePeriodRoundingHalfToEven) {
    test::RankMarket m = AdjustedMarket(true, true);
    m.options.txtAdjustPct = GetParam().factor;
    m.options.txtAdjustPct2 = GetParam().factor;
    RankingContext& ctx = m.Context();
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, GetParam().period), GetParam().adjusted);
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Sell, 3, GetParam().period), GetParam().adjusted);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PeriodAdjustment,
                         ::testing::Values(AdjustCase{.5, 25, 12}, AdjustCase{.5, 27, 14},
                                           AdjustCase{1.5, 10, 15}, AdjustCase{0, 10, 0}));

// Only the first index is below its EMA, so the buy period is halved to 10 and the sell period
// stays 20.
TEST(PeriodAdjustment, EachSideFollowsItsOwnIndex) {
    test::RankMarket m = AdjustedMarket(true, false);
    RankingContext& ctx = m.Context();
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, 20), 10);
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Sell, 3, 20), 20);
    EXPECT_EQ(ScaledPeriod(ctx, AdjustSet::Second, 3, 20), 20);
}

TEST(PeriodAdjustment, FactorIsNotReadWhenTheIndexIsAboveItsEma) {
    test::RankMarket m = AdjustedMarket(false, false);
    m.options.txtAdjustPct = 1e300; // scaling a period by it would overflow
    RankingContext& ctx = m.Context();
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, 20), 20);
    // Turning the adjustment off must also leave the period alone.
    m.run.AdjustOn = 0;
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, 20), 20);
}

} // namespace
} // namespace kv
