#include "indicators/rank_pairwise.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::RankMarket;

constexpr Integer Build = 1, StepAndRank = 2, StepOnly = 3;

std::vector<Integer> Order(const RankMarket& m) {
    return {m.state.SellRankOrder.begin() + 1, m.state.SellRankOrder.end()};
}

void Pairwise(RankMarket& m, Integer mode, Integer periods, Integer pick, Integer day) {
    RankPairwiseStrength(*m.context, mode, periods, periods, m.market.NumLoadedFunds, pick, day,
                         m.state.SellRankOrder);
}

// Day 4 returns: fund 1 +1%, fund 2 +3%, fund 3 +2%. With periods of 1 both constants are 1,
// so R is the day's return and M(i, j) = R(i) - R(j).
RankMarket ReturnsMarket() {
    RankMarket m({{100, 100, 100, 100, 101}, {100, 100, 100, 100, 103}, {100, 100, 100, 100, 102}});
    m.Context();
    return m;
}

TEST(PairwiseStrength, TournamentOrdersByTheStrengthMatrix) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 4);
    Pairwise(m, StepAndRank, 1, 3, 5);
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 3, 1}));
    EXPECT_FLOAT_EQ(m.pairwise.Strength(2, 1), static_cast<Single>(0.03f - 0.01f));
    EXPECT_FLOAT_EQ(m.pairwise.Strength(1, 2), static_cast<Single>(0.01f - 0.03f));
}

TEST(PairwiseStrength, IdenticalHistoriesGiveThePlaceToTheHigherNumberedFund) {
    RankMarket m({{100, 100, 102}, {100, 100, 102}, {100, 100, 101}});
    m.Context();
    Pairwise(m, Build, 1, 3, 2);
    Pairwise(m, StepAndRank, 1, 3, 3);
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, FewerPicksLeaveTheRestInIndexOrder) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 4);
    Pairwise(m, StepAndRank, 1, 1, 5);
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, ExcludedMoneyMarketIsPutLastAfterBuildAndRank) {
    RankMarket m = ReturnsMarket();
    m.run.ExcludeMoneyMarket = 1;
    Pairwise(m, Build, 1, 3, 4);
    EXPECT_EQ(Order(m), (std::vector<Integer>{0, 0, 3}));
    // Fund 3 is now the money-market fund and would take second place.
    Pairwise(m, StepAndRank, 1, 3, 5);
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, ExcludedMoneyMarketIsLastEvenWhenTheTournamentPicksItFirst) {
    RankMarket m({{100, 100, 101}, {100, 100, 102}, {100, 100, 103}});
    m.Context();
    m.run.ExcludeMoneyMarket = 1;
    Pairwise(m, Build, 1, 3, 2);
    Pairwise(m, StepAndRank, 1, 3, 3);
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, StepOnlyLeavesTheOrderAllZeros) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 3);
    Pairwise(m, StepOnly, 1, 3, 4);
    EXPECT_EQ(Order(m), (std::vector<Integer>{0, 0, 0}));
    Pairwise(m, StepAndRank, 1, 3, 5);
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 3, 1}));
}

TEST(PairwiseStrength, BuildSmoothsReturnsAndStrengthsDayByDay) {
    // Periods 3: c = d = 0.5. Day 2: R1 = 0.5 * 0.1 = 0.05, R2 = 0, M(1,2) = 0.05 (no
    // averaging on day 2). Day 3: R1 = 0.5 * 0 + 0.5 * 0.05 = 0.025, R2 = 0.5 * 0.1 = 0.05,
    // M(1,2) = 0.5 * (0.025 - 0.05) + 0.5 * 0.05 = 0.0125.
    RankMarket m({{10, 11, 11}, {10, 10, 11}});
    m.Context();
    Pairwise(m, Build, 3, 2, 3);
    EXPECT_NEAR(m.pairwise.PairReturnEMA[1], 0.025, 1e-7);
    EXPECT_NEAR(m.pairwise.PairReturnEMA[2], 0.05, 1e-7);
    EXPECT_NEAR(m.pairwise.Strength(1, 2), 0.0125, 1e-7);
    EXPECT_NEAR(m.pairwise.Strength(2, 1), -0.0125, 1e-7);
}

TEST(PairwiseStrength, AFundWithoutAPriceTheDayBeforeHasItsReturnReset) {
    RankMarket m({{-1, 10, 11}, {10, 10, 10}});
    m.Context();
    m.pairwise.PairReturnEMA[1] = 0.7f;
    Pairwise(m, StepOnly, 3, 2, 2);
    EXPECT_EQ(m.pairwise.PairReturnEMA[1], 0.0f);
}

TEST(PairwiseStrength, OnlyFundsWithAPriceAtTheLookBackStartCanWin) {
    // Fund 2 has the best return but no price 2 days back (periods 2).
    RankMarket m({{100, 100, 100, 101}, {-1, -1, 100, 110}, {100, 100, 100, 100}});
    m.Context();
    Pairwise(m, Build, 2, 2, 3);
    Pairwise(m, StepAndRank, 2, 2, 4);
    EXPECT_EQ(Order(m)[0], 1);
}

TEST(PairwiseStrength, MorePicksThanFundsIsASubscriptError) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 4);
    EXPECT_THROW(Pairwise(m, StepAndRank, 1, 4, 5), RuntimeError);
}

} // namespace
} // namespace kv
