// Pairwise strength ranking: a smoothed return per fund, a smoothed difference for every
// pair of funds, and a tournament on that matrix that writes a rank order directly.
#pragma once

#include "indicators/rank_context.h"
#include "platform/runtime/types.h"

#include <cstddef>
#include <vector>

namespace kv {

/// The pairwise strength tables, kept across the days of a test case.
struct PairwiseTables {
    /// R(i): exponential average of fund i's daily return (funds 0..LastFund).
    std::vector<Single> PairReturnEMA;
    /// M(i, j): exponential average of R(i) - R(j), row i after row; > 0 when i is stronger.
    std::vector<Single> PairStrengthMatrix;
    /// Highest fund index of both tables (-1 before sizing).
    int LastFund = -1;

    /// Sizes both tables to funds 0..lastFund, all zero (once per run).
    void Size(Integer lastFund);
    /// M(i, j).
    Single& Strength(int i, int j) {
        return PairStrengthMatrix[static_cast<std::size_t>(i) * (LastFund + 1) + j];
    }
    /// Row i of M: the strengths of fund i against funds 0..LastFund.
    const Single* Row(int i) const {
        return PairStrengthMatrix.data() + static_cast<std::size_t>(i) * (LastFund + 1);
    }
    /// M(i, j).
    Single Strength(int i, int j) const {
        return PairStrengthMatrix[static_cast<std::size_t>(i) * (LastFund + 1) + j];
    }
};

/// What a call of the pairwise ranking does.
enum class PairwiseMode : Integer {
    Build = 1,       ///< rebuild the tables up to `day` (test-case start); order all 0
    StepAndRank = 2, ///< bring the tables forward to `day` and rank
    StepOnly = 3,    ///< bring the tables forward to `day` only; order all 0
};

/// The tournament on the strength matrix: for places 1..pickCount a champion, starting at
/// the lowest eligible fund without a place, walks the funds in index order and gives way
/// to every eligible challenger without a place that it does not beat (M <= 0); funds not
/// placed follow in index order. eligible[f] != 0 marks a fund with a price at the start
/// of the look-back. More places than eligible funds repeat a fund, and the fill-up then
/// runs past the order's end: error 9. A pickCount below 0 picks none.
void PairwiseTournament(const PairwiseTables& tables, const std::vector<char>& eligible,
                        Integer fundCount, Integer pickCount, std::vector<Integer>& order,
                        RankingWorkspace& work);

/// The pairwise strength ranking. mode 1 rebuilds the tables from day 2 to `day`; mode 3
/// brings them forward by `day`; any other mode brings them forward and fills order(1..)
/// by the tournament over pickCount places, the rest in index order. buyPeriod smooths the
/// matrix, sellPeriod the returns. With the money-market fund excluded it is put last
/// after modes 1 and 2.
void RankPairwiseStrength(RankingContext& ctx, Integer mode, Integer buyPeriod, Integer sellPeriod,
                          Integer fundCount, Integer pickCount, Integer day,
                          std::vector<Integer>& order);

} // namespace kv
