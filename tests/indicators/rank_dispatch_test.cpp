/*
 * Checks that the dispatcher picks the right measure, period and tables for a strategy and side.
 * Most tests build two identical markets, run the measure directly on one and the dispatcher on
 * the other, and compare the resulting orders and scores. The direct call is followed by
 * SortScoresIntoOrder, which turns scores into an order as the dispatcher is expected to do.
 * Pairwise strength is tested apart, since it writes an order directly and needs its tables built
 * up to the day before.
 */
#include "indicators/rank_alpha.h"
#include "indicators/rank_anchored.h"
#include "indicators/rank_gain.h"
#include "indicators/rank_product.h"
#include "indicators/rank_slope.h"
#include "indicators/rank_upi_sharpe.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kv {
namespace {

using test::RankMarket;

// The two periods differ so that using the wrong side's period can show in the scores. They also
// have to fit into 12 days: with n = 5 the MAM average covers 2 * 5 + 1 = 11 days, 2..12.
constexpr Integer Day = 12, Buy = 5, Sell = 3;

// Four funds over 12 days with different shapes, so that every measure and period tells
// them apart; every table holds distinct per-fund values.
RankMarket DispatchMarket(StrategyType strategy) {
    RankMarket m({{10, 11, 12, 11, 13, 14, 13, 15, 16, 15, 17, 18},
                  {20, 19, 21, 22, 20, 23, 24, 22, 21, 25, 26, 24},
                  {5, 5.5f, 5.2f, 5.8f, 6, 5.9f, 6.3f, 6.1f, 6.6f, 6.4f, 6.9f, 7},
                  {8, 8, 8.1f, 8.1f, 8.2f, 8.2f, 8.3f, 8.3f, 8.4f, 8.4f, 8.5f, 8.5f}});
    // The rows depend on the fund number so that swapped tables change the result. Buy volatility
    // rises from 0.01 to 0.04 over the funds while sell volatility falls from 0.04 to 0.01, and
    // the short over long EMA ratios are 1, 1.5, 1.8 and 2.
    for (int f = 1; f <= 4; ++f) {
        m.FillRow(m.tables.BoomTable, f, 100.0f);
        m.FillRow(m.tables.MomentumEMATable, f, 5.0f + f);
        m.FillRow(m.tables.ShortEMATable, f, 3.0f * f);
        m.FillRow(m.tables.LongEMATable, f, 2.0f + f);
        m.FillRow(m.tables.BuyFundVolTable, f, 0.01f * f);
        m.FillRow(m.tables.SellFundVolTable, f, 0.05f - 0.01f * f);
    }
    // The index rows differ between buy and sell too, so an alpha ranking that reads the other
    // side's volatility gets other scores.
    for (int d = 0; d <= 12; ++d) {
        m.tables.AlphaIndexPrices[d] = 100.0f + d;
        m.tables.BuyIndexVol[d] = 0.02f;
        m.tables.SellIndexVol[d] = 0.03f;
    }
    m.run.StrategyIndex = StrategyIndexOf(strategy);
    // These slope types have to agree with the literal 1 (buy) and 2 (sell) in the slope cases of
    // the suite below.
    m.run.BuySlopeType = 1;
    m.run.SellSlopeType = 2;
    m.options.txtSMAPeriod = 5;
    return m;
}

using Measure = std::function<void(RankingContext&)>;

struct DispatchCase {
    StrategyType strategy;
    RankSide side;
    Measure measure;
};

class RankingDispatch : public ::testing::TestWithParam<DispatchCase> {};

// The expected and the dispatched ranking run on separate markets, so nothing one leaves in its
// state can reach the other.
TEST_P(RankingDispatch, RanksWithTheTablesMeasureAndSortsIntoTheSidesOrder) {
    const DispatchCase& c = GetParam();
    RankMarket expected = DispatchMarket(c.strategy);
    c.measure(expected.Context());
    // Only the order of the side under test is sorted here; the other keeps its initial content.
    SortScoresIntoOrder(expected.state, 4,
                        c.side == RankSide::Sell ? expected.state.SellRankOrder
                                                 : expected.state.BuyRankOrder);

    RankMarket got = DispatchMarket(c.strategy);
    RankStrategySide(got.Context(), c.side, RankingCall{Day, Buy, Sell, 4});
    // Both orders are compared in each case, so writing into the wrong side's order fails as
    // surely as a wrong ranking.
    EXPECT_EQ(got.state.SellRankOrder, expected.state.SellRankOrder);
    EXPECT_EQ(got.state.BuyRankOrder, expected.state.BuyRankOrder);
    EXPECT_EQ(got.state.RankScores, expected.state.RankScores);
}

// Wraps a call in a lambda that captures nothing and names its context x. Commas are fine inside
// the call's own parentheses, but one outside them would split the macro argument.
#define MEASURE(body) [](RankingContext& x) { body; }
// Expands to two arguments and relies on the name x, so it works only inside a MEASURE body.
#define SCORES x.State.RankScores, x.State.RankFunds

// The pairs to keep apart are RankSlope, which sells by slope and buys by gain, and SlopeRank,
// which does the reverse. GeneralAnchoredMomentum uses the buy period on both sides, while
// MostAnchoredMomentum uses each side's own. Gain product and EMA ratio take both periods and so
// make the same call for either side.
INSTANTIATE_TEST_SUITE_P(
    EveryStrategyAndSide, RankingDispatch,
    ::testing::Values(
        DispatchCase{StrategyType::RankRank, RankSide::Sell,
                     MEASURE(RankByGain(x, RankSide::Sell, 4, Day, Sell, SCORES))},
        DispatchCase{StrategyType::RankRank, RankSide::Buy,
                     MEASURE(RankByGain(x, RankSide::Buy, 4, Day, Buy, SCORES))},
        DispatchCase{StrategyType::RankSlope, RankSide::Sell,
                     MEASURE(RankBySlope(x, RankSide::Sell, 2, 4, Day, Sell, SCORES))},
        DispatchCase{StrategyType::RankSlope, RankSide::Buy,
                     MEASURE(RankByGain(x, RankSide::Buy, 4, Day, Buy, SCORES))},
        DispatchCase{StrategyType::SlopeRank, RankSide::Sell,
                     MEASURE(RankByGain(x, RankSide::Sell, 4, Day, Sell, SCORES))},
        DispatchCase{StrategyType::SlopeRank, RankSide::Buy,
                     MEASURE(RankBySlope(x, RankSide::Buy, 1, 4, Day, Buy, SCORES))},
        DispatchCase{StrategyType::SlopeSlope, RankSide::Sell,
                     MEASURE(RankBySlope(x, RankSide::Sell, 2, 4, Day, Sell, SCORES))},
        DispatchCase{StrategyType::SlopeSlope, RankSide::Buy,
                     MEASURE(RankBySlope(x, RankSide::Buy, 1, 4, Day, Buy, SCORES))},
        DispatchCase{StrategyType::GainProduct, RankSide::Sell,
                     MEASURE(RankGainProduct(x, 4, Day, Buy, Sell, SCORES))},
        DispatchCase{StrategyType::GainProduct, RankSide::Buy,
                     MEASURE(RankGainProduct(x, 4, Day, Buy, Sell, SCORES))},
        DispatchCase{StrategyType::UlcerPerformance, RankSide::Sell,
                     MEASURE(RankByUlcerAdjustedGain(x, RankSide::Sell, 4, Day, Sell, SCORES))},
        DispatchCase{StrategyType::UlcerPerformance, RankSide::Buy,
                     MEASURE(RankByUlcerAdjustedGain(x, RankSide::Buy, 4, Day, Buy, SCORES))},
        DispatchCase{StrategyType::EmaRatio, RankSide::Sell,
                     MEASURE(RankEMARatio(x, Buy, Sell, Day))},
        DispatchCase{StrategyType::EmaRatio, RankSide::Buy,
                     MEASURE(RankEMARatio(x, Buy, Sell, Day))},
        DispatchCase{StrategyType::GeneralAnchoredMomentum, RankSide::Sell,
                     MEASURE(RankAnchoredMomentum(x, 9, Buy, Day))},
        DispatchCase{StrategyType::GeneralAnchoredMomentum, RankSide::Buy,
                     MEASURE(RankAnchoredMomentum(x, 9, Buy, Day))},
        DispatchCase{StrategyType::MostAnchoredMomentum, RankSide::Sell,
                     MEASURE(RankAnchoredMomentum(x, 10, Sell, Day))},
        DispatchCase{StrategyType::MostAnchoredMomentum, RankSide::Buy,
                     MEASURE(RankAnchoredMomentum(x, 10, Buy, Day))},
        DispatchCase{StrategyType::AlphaMeasure, RankSide::Sell,
                     MEASURE(RankAlpha(x, 4, Day, Sell, SCORES, x.Tables.SellFundVolTable,
                                       x.Tables.SellIndexVol))},
        DispatchCase{StrategyType::AlphaMeasure, RankSide::Buy,
                     MEASURE(RankAlpha(x, 4, Day, Buy, SCORES, x.Tables.BuyFundVolTable,
                                       x.Tables.BuyIndexVol))},
        DispatchCase{
            StrategyType::SharpeRatio, RankSide::Sell,
            MEASURE(RankByVolatilityAdjustedGain(x, RankSide::Sell, 4, Day, Sell, SCORES))},
        DispatchCase{
            StrategyType::SharpeRatio, RankSide::Buy,
            MEASURE(RankByVolatilityAdjustedGain(x, RankSide::Buy, 4, Day, Buy, SCORES))}));

// Runs the product measure directly and sorts its scores as for the suite's cases. The sell order
// is compared as well, to show that a buy ranking leaves it as it was.
TEST(RankingDispatch, RankProductSortsItsProductScoresIntoTheSidesOrder) {
    RankMarket expected = DispatchMarket(StrategyType::RankProduct);
    Integer lo = 1;
    RankRankProduct(expected.Context(), 6, lo, expected.state.SortFundCount, Day, Buy, Sell);
    SortScoresIntoOrder(expected.state, 4, expected.state.BuyRankOrder);

    RankMarket got = DispatchMarket(StrategyType::RankProduct);
    RankStrategySide(got.Context(), RankSide::Buy, RankingCall{Day, Buy, Sell, 4});
    EXPECT_EQ(got.state.BuyRankOrder, expected.state.BuyRankOrder);
    EXPECT_EQ(got.state.SellRankOrder, expected.state.SellRankOrder);
}

TEST(RankingDispatch, PairwiseRanksOnceIntoTheSidesOrderAndCopiesItToTheOther) {
    RankMarket got = DispatchMarket(StrategyType::PairwiseStrength);
    // One context serves the whole test. Another call of Context() would replace the object and
    // leave this reference dangling.
    RankingContext& ctx = got.Context();
    // Builds the strength tables up to day 11, so that the ranking on day 12 has the previous
    // day's values to continue from.
    RankPairwiseStrength(ctx, 1, Buy, Sell, 4, 4, Day - 1, got.state.SellRankOrder);
    // False tells the caller that this strategy yields no scores to sort.
    EXPECT_FALSE(ScoreStrategySide(ctx, RankSide::Buy, RankingCall{Day, Buy, Sell, 4}));
    RankStrategySide(ctx, RankSide::Buy, RankingCall{Day, Buy, Sell, 4});
    EXPECT_EQ(got.state.SellRankOrder, got.state.BuyRankOrder);
    // Element 0 is not a fund and is skipped. The sorted rest must be 1..4, which shows that no
    // fund is missing or placed twice.
    std::vector<Integer> sorted(got.state.BuyRankOrder.begin() + 1, got.state.BuyRankOrder.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<Integer>{1, 2, 3, 4}));
}

TEST(RankingDispatch, DravenholdOrderIsFilledWithoutTouchingTheSellOrder) {
    RankMarket got = DispatchMarket(StrategyType::RankRank);
    std::vector<Integer> dravenhold(5, 0);
    // 9 is not a fund number in this market, so a write to the sell order would be visible.
    got.state.SellRankOrder = {0, 9, 9, 9, 9};
    RankStrategySideInto(got.Context(), RankSide::Sell, RankingCall{Day, Buy, Sell, 4}, dravenhold);
    EXPECT_EQ(got.state.SellRankOrder, (std::vector<Integer>{0, 9, 9, 9, 9}));
    // Checks only that the given order was filled; the order itself is covered by the suite above.
    EXPECT_NE(dravenhold, (std::vector<Integer>(5, 0)));
}

// With BOOM unticked no ranking reads the minimum: any value ranks as the design's.
TEST(RankingDispatch, AMinimumBoomDoesNotReadLeavesEveryRankingAlone) {
    for (StrategyType s :
         {StrategyType::GainProduct, StrategyType::EmaRatio, StrategyType::AlphaMeasure,
          StrategyType::RankRank, StrategyType::SlopeSlope, StrategyType::RankProduct,
          StrategyType::UlcerPerformance, StrategyType::GeneralAnchoredMomentum,
          StrategyType::SharpeRatio}) {
        std::vector<Single> scores[2];
        for (int i = 0; i < 2; ++i) {
            RankMarket m = DispatchMarket(s);
            // The second pass sets both minimums to the ends of the signed 16-bit range, where
            // even a small calculation with them could overflow or move a window.
            m.options.txtBOmin = i == 0 ? Integer{1} : Integer{-32768};
            m.options.txtBatmin = i == 0 ? Integer{1} : Integer{32767};
            RankStrategySide(m.Context(), RankSide::Buy, RankingCall{Day, Buy, Sell, 4});
            scores[i] = m.state.RankScores;
        }
        // Each strategy is compared with itself under the ordinary minimum of 1, so no expected
        // scores have to be written out.
        EXPECT_EQ(scores[0], scores[1]) << "strategy " << StrategyIndexOf(s);
    }
}

TEST(RankingDispatch, AnIndexOutsideTheListIsAnError) {
    RankMarket m = DispatchMarket(StrategyType::RankRank);
    // An index without a strategy has to raise an error before the caller can use an order that
    // was not ranked.
    m.run.StrategyIndex = 13;
    EXPECT_THROW(RankStrategySide(m.Context(), RankSide::Buy, RankingCall{Day, Buy, Sell, 4}),
                 RuntimeError);
}

} // namespace
} // namespace kv
