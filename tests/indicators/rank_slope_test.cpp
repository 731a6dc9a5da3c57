#include "indicators/rank_slope.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::RankMarket;

std::vector<Single> SlopeScores(RankMarket& m, Integer type, Integer day, Integer period,
                                bool freshContext = true) {
    RankingContext& ctx = freshContext ? m.Context() : *m.context;
    RankBySlope(ctx, RankSide::Sell, type, m.market.NumLoadedFunds, day, period, m.state.RankScores,
                m.state.RankFunds);
    for (Integer i = 1; i <= m.market.NumLoadedFunds; ++i) EXPECT_EQ(m.state.RankFunds[i], i);
    return m.Scores();
}

constexpr Integer Linear = 0, NonLinear = 1, Quadratic = 2;

TEST(SlopeRanking, LinearSlopeOfTheRatiosWorkedByHand) {
    // Ratios 2, 3, 5 at x = 1..3: D = 3 * 14 - 36 = 6, slope = (3 * 23 - 6 * 10) / 6 = 1.5.
    RankMarket m({{1, 2, 3, 5}, {-1, 2, 3, 5}});
    EXPECT_EQ(SlopeScores(m, Linear, 4, 3), (std::vector<Single>{1.5f, -99.0f}));
    EXPECT_EQ(m.state.LastSlopePeriod, 3);
}

TEST(SlopeRanking, PeriodOneOrTwoIsFittedOverThreeDays) {
    for (Integer period : {1, 2}) {
        RankMarket m({{1, 2, 3, 5}, {-1, 2, 3, 5}});
        EXPECT_EQ(SlopeScores(m, Linear, 4, period), (std::vector<Single>{1.5f, -99.0f}));
        EXPECT_EQ(m.state.LastSlopePeriod, 3);
    }
}

TEST(SlopeRanking, RatCorrectionUsesEachFundsMinimumHold) {
    // intercept = 10/3 - 1.5 * 2, residual = 4.5 + 1/3 - 5 = -1/6; the price above the line
    // lowers the slope by residual / (hold * 0.714).
    RankMarket m({{1, 2, 3, 5}, {1, 2, 3, 5}});
    m.options.chkRATS = 1;
    m.run.UserMinHold = 10;
    m.run.MoneyMarketMinHold = 5;
    const auto s = SlopeScores(m, Linear, 4, 3);
    EXPECT_NEAR(s[0], 1.5 - 1.0 / 6 / 7.14, 1e-6);
    EXPECT_NEAR(s[1], 1.5 - 1.0 / 6 / 3.57, 1e-6);
}

TEST(SlopeRanking, RatCorrectionWithAZeroHoldIsARunFailure) {
    RankMarket m({{1, 2, 3, 5}});
    m.options.chkRATS = 1;
    m.run.UserMinHold = 0;
    m.run.MoneyMarketMinHold = 0;
    EXPECT_THROW(SlopeScores(m, Linear, 4, 3), RuntimeError);
}

// Prices 1, 1, 1, 2, 3, 4, 5, 7 on days 1..8; BAT band very high except where a breakout
// is placed.
RankMarket BatMarket(int breakoutDay, Integer strategy) {
    RankMarket m({{1, 1, 1, 2, 3, 4, 5, 7}});
    m.FillRow(m.tables.BatTable, 1, 1e9f);
    if (breakoutDay > 0) m.tables.BatTable(1, breakoutDay) = 0;
    m.options.chkBat = 1;
    m.options.txtBatmin = 2;
    m.run.StrategyIndex = strategy;
    return m;
}

constexpr Integer SlopeSlope = StrategyIndexOf(StrategyType::SlopeSlope);

TEST(SlopeRanking, BatWithMinimum2AndPeriod6RaisesThePeriodTo7) {
    // 2 * 2 + 1 < 6: BAT applies, n = 7, base day 1; the breakout on day 4 (k = 3) is
    // confirmed (the flat line 1 stays at or below every later ratio), so the anchor is
    // day 3 and the slope runs over ratios 2, 3, 4, 5, 7: (5 * 75 - 15 * 21) / 50 = 1.2.
    RankMarket m = BatMarket(4, SlopeSlope);
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], 1.2f);
    EXPECT_EQ(m.state.LastSlopePeriod, 7);
}

TEST(SlopeRanking, BatSearchCoversKFrom3To5Only) {
    // Breakouts at k = 2 (day 3) or k = 6 (day 7) are outside the search: the whole-window
    // slope over n = 7: (7 * 120 - 28 * 23) / 196 = 1.
    for (int day : {3, 7}) {
        RankMarket m = BatMarket(day, SlopeSlope);
        EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], 1.0f) << "breakout day " << day;
    }
    RankMarket m = BatMarket(6, SlopeSlope); // k = 5
    EXPECT_NE(SlopeScores(m, Linear, 8, 6)[0], 1.0f);
}

TEST(SlopeRanking, BatOutsideSlopeSlopeNeverApplies) {
    // Plain line over 6 days from day 2: ratios 1, 2, 3, 4, 5, 7 give 120 / 105.
    RankMarket m = BatMarket(4, StrategyIndexOf(StrategyType::RankSlope));
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], static_cast<Single>(120.0 / 105));
    EXPECT_EQ(m.state.LastSlopePeriod, 6);
}

TEST(SlopeRanking, BatMinimumBelow2ActsAs2) {
    RankMarket m = BatMarket(4, SlopeSlope);
    m.options.txtBatmin = 0;
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], 1.2f);
}

TEST(SlopeRanking, FundWithoutBreakoutGetsTheWholeWindowAfterAnAnchoredFund) {
    RankMarket m({{1, 1, 1, 2, 3, 4, 5, 7}, {1, 1, 1, 2, 3, 4, 5, 7}});
    m.FillRow(m.tables.BatTable, 1, 1e9f);
    m.FillRow(m.tables.BatTable, 2, 1e9f);
    m.tables.BatTable(1, 4) = 0;
    m.options.chkBat = 1;
    m.options.txtBatmin = 2;
    m.run.StrategyIndex = SlopeSlope;
    EXPECT_EQ(SlopeScores(m, Linear, 8, 6), (std::vector<Single>{1.2f, 1.0f}));
}

TEST(SlopeRanking, BoomSlopeRunsFromTheBottomAndBatWinsOnlyWhenGreater) {
    // BOOM band 0.5: bottom 1 on day 1 (first lowest), left on day 4: the line runs from
    // day 1 over 7 points, the whole window (slope 1); BAT gives 1.2 and is greater.
    RankMarket m = BatMarket(4, SlopeSlope);
    m.FillRow(m.tables.BoomTable, 1, 0.5f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 2;
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], 1.2f);
    m.options.chkBat = 0; // BOOM alone, n stays 6: bottom day 2, left on day 4
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], static_cast<Single>(120.0 / 105));
}

TEST(SlopeRanking, QuadraticFitOfAConstantPathScoresMinus99) {
    RankMarket m({{5, 5, 5, 5, 5, 5}});
    EXPECT_EQ(SlopeScores(m, Quadratic, 6, 5)[0], -99.0f);
}

TEST(SlopeRanking, QuadraticScoreIsTheParabolasSlopeAtTheLastPosition) {
    // Ratios 1 + m^2 / 100: c = 0.01, b = 0, slope at m = 5 is 2 * 0.01 * 5 = 0.1.
    RankMarket m({{100, 101, 104, 109, 116, 125}});
    EXPECT_NEAR(SlopeScores(m, Quadratic, 6, 5)[0], 0.1, 1e-3);
}

TEST(SlopeRanking, NonLinearScoreOfAPowerPathWorkedByHand) {
    // Ratios sqrt(m): b = 0.5, a = 0; score = 5^(e^0.5 - 1) * e^0.5 = 4.68364.
    RankMarket m({{1, 1, std::sqrt(2.0f), std::sqrt(3.0f), 2, std::sqrt(5.0f)}});
    EXPECT_NEAR(SlopeScores(m, NonLinear, 6, 5)[0], 4.6836449, 1e-4);
}

TEST(SlopeRanking, KeptSumsServeOnlyTheirOwnTypeAndPeriod) {
    const std::vector<test::PricePath> paths{{100, 101, 104, 109, 116, 125, 130},
                                             {90, 80, 85, 95, 99, 120, 121}};
    auto fresh = [&](Integer type, Integer day, Integer period) {
        RankMarket m(paths);
        return SlopeScores(m, type, day, period);
    };
    RankMarket m(paths);
    m.Context();
    // Buy side non-linear, sell side quadratic with the same n, then a linear call between.
    EXPECT_EQ(SlopeScores(m, NonLinear, 6, 5, false), fresh(NonLinear, 6, 5));
    EXPECT_EQ(SlopeScores(m, Quadratic, 6, 5, false), fresh(Quadratic, 6, 5));
    EXPECT_EQ(SlopeScores(m, NonLinear, 7, 5, false), fresh(NonLinear, 7, 5));
    EXPECT_EQ(SlopeScores(m, Linear, 7, 5, false), fresh(Linear, 7, 5));
    EXPECT_EQ(SlopeScores(m, NonLinear, 7, 5, false), fresh(NonLinear, 7, 5));
    EXPECT_EQ(SlopeScores(m, Quadratic, 7, 4, false), fresh(Quadratic, 7, 4));
    m.state.ResetSlopeCache();
    EXPECT_EQ(SlopeScores(m, Quadratic, 7, 4, false), fresh(Quadratic, 7, 4));
}

TEST(SlopeRanking, ExcludedMoneyMarketScoresMinus999) {
    RankMarket m({{1, 2, 3, 5}, {1, 2, 3, 5}});
    m.run.ExcludeMoneyMarket = 1;
    for (Integer type : {Linear, NonLinear, Quadratic}) {
        EXPECT_EQ(SlopeScores(m, type, 4, 3)[1], -999.0f);
    }
}

} // namespace
} // namespace kv

namespace kv {
namespace {

TEST(SlopeRanking, KeptPositionSumsAreReusedForTheSameTypeAndPeriodOnly) {
    // A doctored kept sum shows whether the next call recomputed it.
    const std::vector<test::PricePath> paths{{100, 101, 104, 109, 116, 125, 130}};
    test::RankMarket m(paths);
    m.Context();
    const Single first = SlopeScores(m, NonLinear, 6, 5, false)[0];
    test::RankMarket fresh(paths);
    const Single reference = SlopeScores(fresh, NonLinear, 7, 5)[0];
    m.state.SlopeFitSums.SumX += 1.0f;
    EXPECT_NE(SlopeScores(m, NonLinear, 7, 5, false)[0], reference);
    m.Context();
    EXPECT_EQ(SlopeScores(m, NonLinear, 6, 5, false)[0], first);
    m.state.SlopeFitSums.SumX += 1.0f;
    SlopeScores(m, Quadratic, 6, 5, false); // other type: recomputes, and replaces them
    EXPECT_EQ(SlopeScores(m, NonLinear, 6, 5, false)[0], first);
    m.state.SlopeFitSums.SumX += 1.0f;
    m.state.ResetSlopeCache(); // a new test case recomputes
    EXPECT_EQ(SlopeScores(m, NonLinear, 6, 5, false)[0], first);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

TEST(SlopeRanking, RatWithBatCorrectsOnlyTheSlopeFromABatAnchor) {
    // Anchor day 3, ratios 2, 3, 4, 5, 7: slope 1.2, intercept 21/5 - 1.2 * 3 = 0.6,
    // residual 6.6 - 7 = -0.4; with a hold of 10 the slope becomes 1.2 - 0.4 / 7.14.
    test::RankMarket m = BatMarket(4, SlopeSlope);
    m.run.UserMinHold = 10;
    m.run.MoneyMarketMinHold = 10;
    m.options.chkBRats = 1;
    EXPECT_NEAR(SlopeScores(m, Linear, 8, 6)[0], 1.2 - 0.4 / 7.14, 1e-6);
    m.options.chkBRats = 0;
    m.options.chkRATS = 1; // "RAT except BAT" leaves the anchored slope alone
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], 1.2f);
}

TEST(SlopeRanking, BoomSlopeStartsAtTheBottomItLeft) {
    // n = 6 from day 2: bottom 2 on day 4, left on day 6 (2 + 1.5 < 4): ratios 1.5, 2, 2.5,
    // 3.5 over x = 1..4 give (4 * 27 - 10 * 9.5) / 20 = 0.65.
    test::RankMarket m({{5, 4, 3, 2, 3, 4, 5, 7}});
    m.FillRow(m.tables.BoomTable, 1, 1.5f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 2;
    EXPECT_FLOAT_EQ(SlopeScores(m, Linear, 8, 6)[0], 0.65f);
}

} // namespace
} // namespace kv
