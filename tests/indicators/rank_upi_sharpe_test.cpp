/*
 * Checks two risk-adjusted gain measures against numbers worked by hand. Upi runs the buy side and
 * Sharpe the sell side; in both, the measure writes its scores into the market's state, and the
 * helper returns them with fund 1 at index 0. A gain is divided by its risk and a loss multiplied
 * by it, so more risk lowers the score either way. Options and table rows have to be set before
 * the helper is called.
 */
#include "indicators/rank_upi_sharpe.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::RankMarket;

std::vector<Single> Upi(RankMarket& m, Integer day, Integer period) {
    RankByUlcerAdjustedGain(m.Context(), RankSide::Buy, m.market.NumLoadedFunds, day, period,
                            m.state.RankScores, m.state.RankFunds);
    return m.Scores();
}

std::vector<Single> Sharpe(RankMarket& m, Integer day, Integer period) {
    RankByVolatilityAdjustedGain(m.Context(), RankSide::Sell, m.market.NumLoadedFunds, day, period,
                                 m.state.RankScores, m.state.RankFunds);
    return m.Scores();
}

TEST(UpiRanking, GainOverTheUlcerIndexWorkedByHand) {
    // Draw-downs -20% and -10% then a new peak: ulcer sqrt(500 / 3), gain 0.2.
    RankMarket m({{10, 8, 9, 12}, {-1, 8, 9, 12}});
    const auto s = Upi(m, 4, 3);
    EXPECT_NEAR(s[0], 0.2 / std::sqrt(500.0 / 3), 1e-7);
    EXPECT_EQ(s[1], -99.0f);
}

// Without a draw-down the ulcer index is 0, and the 30% gain scores 0 instead of being divided by
// it.
TEST(UpiRanking, AFundRisingEveryDayScoresZero) {
    RankMarket m({{10, 11, 12, 13}});
    EXPECT_EQ(Upi(m, 4, 3)[0], 0.0f);
}

TEST(UpiRanking, ALosingFundIsPushedDownByItsRisk) {
    // Gain -0.2 times ulcer sqrt((400 + 100 + 400) / 3).
    RankMarket m({{10, 8, 9, 8}});
    EXPECT_NEAR(Upi(m, 4, 3)[0], -0.2 * std::sqrt(300.0), 1e-5);
}

// The price never leaves a band of 100, so the gain of 0.2 is spread over the 3 days before the
// division.
TEST(UpiRanking, BoomWithoutBreakoutIsThePlainGainPerDay) {
    RankMarket m({{10, 8, 9, 12}});
    m.FillRow(m.tables.BoomTable, 1, 100.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 0;
    const double g = static_cast<Single>(0.2 / 3);
    EXPECT_NEAR(Upi(m, 4, 3)[0], g / std::sqrt(500.0 / 3), 1e-7);
}

// The period of 2 starts on day 2, which has a price, so BoomPeriod alone decides the outcome.
TEST(UpiRanking, BoomNeedsAPriceBoomPeriodDaysBack) {
    RankMarket m({{-1, 8, 9, 12}});
    m.FillRow(m.tables.BoomTable, 1, 100.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 0;
    m.tables.BoomPeriod = 2;
    EXPECT_NE(Upi(m, 4, 2)[0], -99.0f);
    m.tables.BoomPeriod = 3; // day 1 has no price
    EXPECT_EQ(Upi(m, 4, 2)[0], -99.0f);
    m.tables.BoomPeriod = 4; // before day 1
    EXPECT_THROW(Upi(m, 4, 2), RuntimeError);
}

// Fund 1 gains 0.2 over a deviation of 0.1478, giving 1.353; fund 2 loses 0.2, times 0.1104,
// giving -0.0221.
TEST(SharpeRanking, GainOverTheDeviationOfDailyReturns) {
    RankMarket m({{10, 11, 10, 12}, {10, 9, 9.5f, 8}});
    const auto s = Sharpe(m, 4, 3);
    EXPECT_NEAR(s[0], 1.3531524, 1e-5);
    EXPECT_NEAR(s[1], -0.0220772, 1e-6);
}

// Every price is exactly 1.5 times the one before, so the returns are equal without rounding
// noise.
TEST(SharpeRanking, EqualReturnsHaveNoSpreadAndScoreZero) {
    RankMarket m({{16, 24, 36, 54}});
    EXPECT_EQ(Sharpe(m, 4, 3)[0], 0.0f);
}

// A sample deviation divides by n * (n - 1), which is 0 for one return.
TEST(SharpeRanking, ASingleReturnIsARunFailure) {
    RankMarket m({{16, 24, 36, 54}});
    EXPECT_THROW(Sharpe(m, 4, 1), RuntimeError);
}

TEST(SharpeRanking, ABoomBreakoutTheDayAfterTheBottomHasNoSpreadAndScoresZero) {
    // Fund 1's bottom 8 is the day before the ranking day and 9 leaves the band of 0.5: one
    // return since the bottom. Fund 2 never leaves its band: its plain gain per day, 0.2 / 3,
    // over the deviation of the returns 10%, -10% and 20%.
    RankMarket m({{10, 11, 12, 8, 9}, {10, 10, 11, 9.9f, 11.88f}});
    m.FillRow(m.tables.BoomTable, 1, 0.5f);
    m.FillRow(m.tables.BoomTable, 2, 100.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 1;
    const auto s = Sharpe(m, 5, 3);
    EXPECT_EQ(s[0], 0.0f);
    const double g = static_cast<Single>((11.88f / 10.0 - 1) / 3);
    const double x[3] = {11.0 / 10 - 1, 9.9f / 11.0 - 1, static_cast<double>(11.88f) / 9.9f - 1};
    const double s1 = x[0] + x[1] + x[2];
    const double s2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    // The 6 is n * (n - 1) for the three returns.
    EXPECT_NEAR(s[1], g / std::sqrt((3 * s2 - s1 * s1) / 6), 1e-6);
}

// Both funds have the same prices, so only the exclusion can set the last one apart.
TEST(SharpeRanking, ExcludedMoneyMarketScoresMinus999) {
    RankMarket m({{10, 11, 10, 12}, {10, 11, 10, 12}});
    m.run.ExcludeMoneyMarket = 1;
    EXPECT_EQ(Sharpe(m, 4, 3)[1], -999.0f);
}

} // namespace
} // namespace kv
