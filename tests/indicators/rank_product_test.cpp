#include "indicators/pop_weight.h"
#include "indicators/rank_gain.h"
#include "indicators/rank_product.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::RankMarket;

std::vector<Single> GainProduct(RankMarket& m, Integer day, Integer buy, Integer sell) {
    RankingContext& ctx = m.Context();
    RankGainProduct(ctx, m.market.NumLoadedFunds, day, buy, sell, m.state.RankScores,
                    m.state.RankFunds);
    return m.Scores();
}

TEST(GainProduct, ProductOfTheTwoGainsAndZeroWithoutEitherStartPrice) {
    // Fund 1: (16 / 8) * (16 / 10) = 3.2; fund 2 has no price 3 days back.
    RankMarket m({{8, 9, 10, 16}, {-1, 5, 5, 6}});
    EXPECT_FLOAT_EQ(GainProduct(m, 4, 3, 1)[0], 3.2f);
    EXPECT_EQ(GainProduct(m, 4, 3, 1)[1], 0.0f);
    EXPECT_FLOAT_EQ(GainProduct(m, 4, 2, 2)[1], 1.44f); // equal periods: the gain squared
}

TEST(GainProduct, AdjustSetOneScalesTheSellPeriodAndSetTwoTheBuyPeriod) {
    RankMarket m({{8, 9, 10, 11, 16}});
    for (int d = 0; d <= 5; ++d) {
        m.tables.AdjustIndexPrices1[d] = 1;
        m.tables.AdjustIndexEMA1[d] = 2; // set 1 below its EMA
        m.tables.AdjustIndexPrices2[d] = 2;
        m.tables.AdjustIndexEMA2[d] = 1;
    }
    m.run.AdjustOn = 1;
    // sell 4 -> 2 (16 / 10), buy 4 stays (16 / 8).
    EXPECT_FLOAT_EQ(GainProduct(m, 5, 4, 4)[0], 3.2f);
}

TEST(GainProduct, PopDividesByTheMiddleWeightWhenDrawDownsAreEqual) {
    // Equal draw-downs: z = 1 and every weight is 4 / 6 * (pop - 1) + 1 = 3 for pop 4.
    RankMarket m({{4, 8, 4, 8}, {2, 4, 2, 4}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 4;
    const auto s = GainProduct(m, 4, 3, 3);
    EXPECT_FLOAT_EQ(s[0], 4.0f / 3);
    EXPECT_FLOAT_EQ(s[1], 4.0f / 3);
}

TEST(GainProduct, PopWithBothPeriodsZeroOnTheLastDayReadsNoDayAfterIt) {
    // An empty window: the middle weight 3 for pop 4 and a product of 1.
    RankMarket m({{4, 8, 4, 8}, {2, 4, 2, 4}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 4;
    std::vector<Single> s;
    ASSERT_NO_THROW(s = GainProduct(m, 4, 0, 0));
    EXPECT_FLOAT_EQ(s[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(s[1], 1.0f / 3);
}

TEST(GainProduct, PopWithOneFundPricedThatFarBackWeighsAllAlike) {
    // One fund priced on the window's first day: no spread, every weight the middle one, 3
    // for pop 4, rather than a 0 / 0.
    RankMarket m({{-1, 8, 4, 8}, {2, 4, 2, 4}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 4;
    std::vector<Single> s;
    ASSERT_NO_THROW(s = GainProduct(m, 4, 2, 2));
    EXPECT_FLOAT_EQ(s[1], 1.0f / 3);
}

// Twelve funds over days 1..4: the first doubles, halves and doubles again, eleven stay flat.
// Its draw-down (0.5, squared 0.25) and its gain (2) lie 11 / sqrt(12) = 3.18 deviations above
// the others', so both z-scores are held at 3: its weight is the POP value, formed as
// (pop - 1) + 1, and its mapped gain 10. A POP of 2^-54 rounds pop - 1 to -1 (a tie, to even)
// and that weight to 0; the next Single above it is the least that keeps a weight, 2^-53.
TEST(PopWeight, TheLeastPopValueIsTheFirstSingleAboveTwoToTheMinus54) {
    const Single least = std::nextafter(0x1p-54f, 1.0f);
    EXPECT_EQ(LeastPopValue(), least);
    std::vector<test::PricePath> paths(12, {4, 4, 4, 4});
    paths[0] = {4, 8, 4, 8};
    const auto rank = [&paths](Single pop, bool product) {
        RankMarket m(paths);
        m.options.chkTrend = 1;
        m.options.txtTrend = pop;
        RankingContext& ctx = m.Context();
        if (product)
            RankGainProduct(ctx, 12, 4, 3, 3, m.state.RankScores, m.state.RankFunds);
        else
            RankByGain(ctx, RankSide::Buy, 12, 4, 3, m.state.RankScores, m.state.RankFunds);
        return m.Scores()[0];
    };
    for (bool product : {false, true}) {
        SCOPED_TRACE(product ? "gain product" : "gain");
        EXPECT_THROW(rank(0x1p-54f, product), RuntimeError);
        // 10 / 2^-53 for the gain; the product (8 / 4)^2 = 4 over 2^-53 for the gain product.
        EXPECT_EQ(rank(least, product), product ? 0x1p55f : 10 * 0x1p53f);
    }
}

TEST(GainProduct, ExcludedMoneyMarketScoresMinus999) {
    RankMarket m({{8, 9, 10, 16}, {5, 5, 5, 6}});
    m.run.ExcludeMoneyMarket = 1;
    EXPECT_EQ(GainProduct(m, 4, 2, 2)[1], -999.0f);
}

constexpr Integer RankProductIndex = StrategyIndexOf(StrategyType::RankProduct);

std::vector<Single> RankProduct(RankMarket& m, Integer strategy, Integer day, Integer buy,
                                Integer sell) {
    RankingContext& ctx = m.Context();
    Integer lo = 0;
    RankRankProduct(ctx, strategy, lo, m.state.SortFundCount, day, buy, sell);
    return m.Scores();
}

TEST(RankProduct, BestOnBothOrdersScoresNMinus1SquaredAndLastScoresZero) {
    // Gains over 1 and 2 days agree: fund 3 best, then 1, 4, 2.
    RankMarket m({{10, 10, 13}, {10, 10, 10.5f}, {10, 11, 15}, {10, 10, 12}});
    EXPECT_EQ(RankProduct(m, RankProductIndex, 3, 2, 1), (std::vector<Single>{4, 0, 9, 1}));
    EXPECT_EQ(m.state.SellRankOrder, (std::vector<Integer>{0, 3, 1, 4, 2}));
    EXPECT_EQ(m.state.BuyRankOrder, (std::vector<Integer>{0, 3, 1, 4, 2}));
}

TEST(RankProduct, PlacesOnDifferentOrdersMultiply) {
    // Sell (1 day): fund 1 (+30%), 2 (+20%), 3 (+10%); buy (2 days): 3, 2, 1.
    RankMarket m({{10, 8, 10.4f}, {10, 9, 10.8f}, {10, 11, 12.1f}});
    EXPECT_EQ(RankProduct(m, RankProductIndex, 3, 2, 1), (std::vector<Single>{0, 1, 0}));
}

TEST(RankProduct, ExcludedMoneyMarketScoresZero) {
    RankMarket m({{10, 10, 13}, {10, 10, 10.5f}, {10, 11, 15}, {10, 10, 12}});
    m.run.ExcludeMoneyMarket = 1;
    const auto s = RankProduct(m, RankProductIndex, 3, 2, 1);
    EXPECT_EQ(s[3], 0.0f);
    EXPECT_EQ(s[2], 9.0f); // fund 3 is now best of three: (4 - 1)^2
}

TEST(RankProduct, AnAdjustedDayAppliesTheFactorTwice) {
    // Buy period 8 with factor .5 below the index EMA: 4 here, 2 again in the gain ranking.
    RankMarket m({{10, 10, 10, 10, 10, 10, 20, 21, 22}, {10, 10, 10, 10, 10, 10, 30, 30, 23}});
    for (int d = 0; d <= 9; ++d) {
        m.tables.AdjustIndexPrices1[d] = 1;
        m.tables.AdjustIndexEMA1[d] = 2;
    }
    m.run.AdjustOn = 1;
    RankProduct(m, RankProductIndex, 9, 8, 1);
    // Over 2 days fund 1 gains 10%, fund 2 loses 23%: fund 1 first. Over 4 or 8 days fund 2
    // would be first.
    EXPECT_EQ(m.state.BuyRankOrder, (std::vector<Integer>{0, 1, 2}));
}

TEST(RankProduct, OtherStrategiesKeepTheSecondSortsScores) {
    RankMarket m({{10, 10, 13}, {10, 10, 10.5f}});
    const auto s = RankProduct(m, StrategyIndexOf(StrategyType::RankRank), 3, 2, 1);
    EXPECT_EQ(s, (std::vector<Single>{1.05f, 1.3f})); // ascending, as sorted
}

} // namespace
} // namespace kv
