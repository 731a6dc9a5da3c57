/*
 * Checks the pairwise strength ranking: smoothed daily returns feed a matrix of fund against fund,
 * and a tournament over that matrix fills the order. A typical test builds the tables up to one
 * day and then steps and ranks on the next, since each day continues from the previous one. The
 * Pairwise helper uses the context the market already holds, so Context() has to be called first.
 * The last test compares the tournament with a plain reference version on random matrices.
 */
#include "indicators/rank_pairwise.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kv {
namespace {

using test::RankMarket;

constexpr Integer Build = 1, StepAndRank = 2, StepOnly = 3;

std::vector<Integer> Order(const RankMarket& m) {
    return {m.state.SellRankOrder.begin() + 1, m.state.SellRankOrder.end()};
}

// Passes the same value for both periods and writes into the sell order, which Order then reads
// without its unused element 0.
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
    // Fund 2 leads fund 1 by 0.02 and fund 3 by 0.01, and fund 3 leads fund 1 by 0.01, which gives
    // 2, 3, 1.
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 3, 1}));
    EXPECT_FLOAT_EQ(m.pairwise.Strength(2, 1), static_cast<Single>(0.03f - 0.01f));
    EXPECT_FLOAT_EQ(m.pairwise.Strength(1, 2), static_cast<Single>(0.01f - 0.03f));
}

TEST(PairwiseStrength, IdenticalHistoriesGiveThePlaceToTheHigherNumberedFund) {
    RankMarket m({{100, 100, 102}, {100, 100, 102}, {100, 100, 101}});
    m.Context();
    Pairwise(m, Build, 1, 3, 2);
    Pairwise(m, StepAndRank, 1, 3, 3);
    // The strength between funds 1 and 2 is 0, and a strength of 0 or less hands the place to the
    // later challenger. Fund 2 therefore takes first place from fund 1, and fund 1 then beats fund
    // 3 for the second.
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, FewerPicksLeaveTheRestInIndexOrder) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 4);
    Pairwise(m, StepAndRank, 1, 1, 5);
    // Only first place is contested. Fund 3 is stronger than fund 1 but follows it, as the
    // remaining places go by fund number.
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, ExcludedMoneyMarketIsPutLastAfterBuildAndRank) {
    RankMarket m = ReturnsMarket();
    m.run.ExcludeMoneyMarket = 1;
    Pairwise(m, Build, 1, 3, 4);
    // Building ranks nothing, yet the excluded fund is already written to the last place.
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
    // By strength alone the order would be 3, 2, 1. Moving fund 3 to the end lets the others close
    // up in their order.
    EXPECT_EQ(Order(m), (std::vector<Integer>{2, 1, 3}));
}

TEST(PairwiseStrength, StepOnlyLeavesTheOrderAllZeros) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 3);
    Pairwise(m, StepOnly, 1, 3, 4);
    EXPECT_EQ(Order(m), (std::vector<Integer>{0, 0, 0}));
    Pairwise(m, StepAndRank, 1, 3, 5);
    // Building to day 3 and stepping through day 4 ends in the same order as building straight to
    // day 4.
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
    // A value other than 0 is planted so that the reset can be told from a return that was 0 all
    // along.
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
    // The look-back from day 4 starts on day 2, where fund 2 has no price, so first place is
    // between funds 1 and 3.
    EXPECT_EQ(Order(m)[0], 1);
}

TEST(PairwiseStrength, MorePicksThanFundsIsASubscriptError) {
    RankMarket m = ReturnsMarket();
    Pairwise(m, Build, 1, 3, 4);
    // The build uses a valid number of picks, so the error belongs to the ranking step, which asks
    // for 4 places among 3 funds.
    EXPECT_THROW(Pairwise(m, StepAndRank, 1, 4, 5), RuntimeError);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// The tournament in plain loops, one place at a time and without shortcuts: what
// PairwiseTournament must match.
std::vector<Integer> LiteralTournament(const PairwiseTables& t, const std::vector<char>& eligible,
                                       int n, int pick) {
    std::vector<Integer> order(n + 1, 0);
    // Looks only at places before p, which are the ones already decided.
    auto placed = [&](int g, int p) {
        for (int q = 1; q < p; ++q) {
            if (order[q] == g) return true;
        }
        return false;
    };
    // Kept across places. If no fund is eligible it stays 0, and eligible[0] is false, so the
    // strength lookup below is skipped.
    int g = 0;
    for (int p = 1; p <= pick; ++p) {
        for (int f = 1; f <= n; ++f) {
            if (eligible[f]) {
                g = f;
                break;
            }
        }
        // Moves the starting fund to the first eligible one not yet placed. If none is left it
        // stays on the last eligible fund, which then takes another place: with funds 1 and 2
        // eligible out of 3 and 3 picks, fund 2 gets both its own place and the third.
        while (placed(g, p)) {
            int next = g + 1;
            while (next <= n && !eligible[next]) ++next;
            if (next > n) break;
            g = next;
        }
        // A single pass in fund order: the current holder meets each later challenger once and
        // loses on 0 or less. Earlier losers do not get a second chance, so the result depends on
        // this order when the strengths form a cycle.
        for (int k = 1; k <= n; ++k) {
            if (placed(k, p)) continue;
            if (eligible[g] && eligible[k] && t.Strength(g, k) <= 0) g = k;
        }
        order[p] = static_cast<Integer>(g);
    }
    int place = pick;
    // Funds without a place follow in number order. The bound on place matters if a fund was
    // placed twice, as more funds than places would then remain.
    for (int j = 1; j <= n && pick != n; ++j) {
        bool in = false;
        for (int q = 1; q <= pick; ++q) in = in || order[q] == j;
        if (!in && ++place <= n) order[place] = static_cast<Integer>(j);
    }
    return order;
}

TEST(PairwiseTournament, MatchesTheStepByStepTournamentOnRandomMatrices) {
    // The fixed seed makes every run test the same matrices, so a reported trial number can be
    // reproduced.
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so they are dropped before
        // the remainders are taken.
        return seed >> 8;
    };
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 1 + static_cast<int>(next() % 12);
        PairwiseTables t;
        t.Size(static_cast<Integer>(n));
        std::vector<char> eligible(n + 1, 0);
        int eligibleCount = 0;
        for (int f = 1; f <= n; ++f) {
            eligible[f] = next() % 5 != 0;
            eligibleCount += eligible[f];
            // Whole strengths from -2 to 2 make ties at 0 frequent. The two directions of a pair
            // are drawn separately, so cycles and contradictory pairs occur too.
            for (int j = 1; j <= n; ++j) t.Strength(f, j) = static_cast<Single>(next() % 5) - 2;
        }
        // Within the eligible count, or every place (a fund then may take two places).
        const int pick = next() % 4 == 0 ? n : static_cast<int>(next() % (eligibleCount + 1));
        std::vector<Integer> order(n + 1, 0);
        RankingWorkspace work;
        PairwiseTournament(t, eligible, static_cast<Integer>(n), static_cast<Integer>(pick), order,
                           work);
        EXPECT_EQ(order, LiteralTournament(t, eligible, n, pick)) << "trial " << trial;
    }
}

} // namespace
} // namespace kv
