// The ranking work arrays every measure fills, the score conventions, the ascending score
// sort and the reversal of its result into a best-first rank order.
#pragma once

#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Score of a fund without usable data for the measure on the day (no price at the start
/// of the look-back window); it sorts like any other score.
constexpr Single NoDataScore = -99.0f;
/// Score the gain product gives a fund without usable data.
constexpr Single GainProductNoDataScore = 0.0f;
/// Score of the money-market fund when the run excludes it from the ranking; sorts below
/// every other score.
constexpr Single ExcludedMoneyMarketScore = -999.0f;

/// Least-squares sums the slope ranking keeps between calls.
struct SlopeFitSumSet {
    Single SumX = 0;   ///< sum of x
    Single SumX2 = 0;  ///< sum of x squared
    Single SumXY = 0;  ///< sum of x times y
    Single SumY = 0;   ///< sum of y
    Single SumX3 = 0;  ///< sum of x cubed
    Single SumX4 = 0;  ///< sum of x to the fourth
    Single SumX2Y = 0; ///< sum of x squared times y
};

/// The ranking work arrays shared by every measure. Arrays are indexed 1..NumLoadedFunds
/// (element 0 unused).
struct RankingState {
    /// Before the sort: the score of fund i at index i; after it: the scores ascending.
    std::vector<Single> RankScores;
    /// Before the sort: RankFunds[i] = i; after it: the fund of each sorted score.
    std::vector<Integer> RankFunds;
    /// Fund indexes best first, ranked with the sell-side look-back.
    std::vector<Integer> SellRankOrder;
    /// Fund indexes best first, ranked with the buy-side look-back.
    std::vector<Integer> BuyRankOrder;
    /// Upper bound handed to the sort; set to NumLoadedFunds before each sort.
    Integer SortFundCount = 0;
    /// Look-back of the previous slope ranking call (its cache key).
    Integer LastSlopePeriod = 0;
    /// Least-squares sums kept between slope ranking calls.
    SlopeFitSumSet SlopeFitSums;

    /// Sizes the four arrays to funds 1..numLoadedFunds, all zero (once per run).
    void Dimension(Integer numLoadedFunds);
    /// Clears the slope cache: LastSlopePeriod and every fit sum to 0 (each test case).
    void ResetSlopeCache();
};

/// Sorts state.RankScores[lo..hi] ascending, moving the RankFunds entries with their
/// scores. Both bounds are changed by the sort, as its callers expect; reload them before
/// every sort. Equal scores end in the order the partition below leaves them.
void QuickSortScores(RankingState& state, Integer& lo, Integer& hi);

/// Partitions RankScores/RankFunds[lo..hi] around the entry at lo by moving a hole, and
/// returns that entry's final position.
Integer PartitionScores(RankingState& state, Integer lo, Integer hi);

/// order[numLoadedFunds - i + 1] = state.RankFunds[i] for i = 1..numLoadedFunds: the
/// ascending sort turned best first. Does nothing when numLoadedFunds is below 1.
void ReverseRankOrder(const RankingState& state, Integer numLoadedFunds,
                      std::vector<Integer>& order);

/// Whether `fund` is among order[1..count], walked from the top (error 9 when the walk
/// reads past the order before finding it).
bool AmongFirst(const std::vector<Integer>& order, Integer fund, Integer count);

/// The usual sequence after a measure filled the scores: sort funds 1..numLoadedFunds
/// (through state.SortFundCount) and reverse the result into order.
void SortScoresIntoOrder(RankingState& state, Integer numLoadedFunds, std::vector<Integer>& order);

} // namespace kv
