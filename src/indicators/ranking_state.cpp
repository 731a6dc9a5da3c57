#include "indicators/ranking_state.h"

#include "platform/runtime/runtime_error.h"

#include <cstddef>

namespace kv {

void RankingState::Dimension(Integer numLoadedFunds) {
    const std::size_t size = numLoadedFunds < 0 ? 1 : static_cast<std::size_t>(numLoadedFunds) + 1;
    RankScores.assign(size, 0.0f);
    RankFunds.assign(size, 0);
    SellRankOrder.assign(size, 0);
    BuyRankOrder.assign(size, 0);
}

void RankingState::ResetSlopeCache() {
    LastSlopePeriod = 0;
    SlopeFitSums = SlopeFitSumSet{};
}

namespace {

// The partition moves a hole instead of swapping: the pivot's slot is the first hole, and
// each scan fills the hole with the first entry it finds on the wrong side. Both scans
// pass over entries equal to the pivot, which fixes where equal scores end up.
int Partition(Single* scores, Integer* funds, int lo, int hi) {
    const Single pivot = scores[lo];
    const Integer pivotFund = funds[lo];
    while (lo < hi) {
        bool holeAtLo = true;
        while (scores[hi] >= pivot) {
            if (lo >= hi) {
                holeAtLo = false;
                break;
            }
            --hi;
        }
        if (!holeAtLo || lo >= hi) continue; // the loop test ends the partition
        scores[lo] = scores[hi];
        funds[lo] = funds[hi];
        ++lo;
        while (scores[lo] <= pivot) {
            if (lo >= hi) goto done;
            ++lo;
        }
        if (lo >= hi) break;
        scores[hi] = scores[lo];
        funds[hi] = funds[lo];
        --hi;
    }
done:
    scores[lo] = pivot;
    funds[lo] = pivotFund;
    return lo;
}

// Recurses on the smaller part and loops on the larger, so the depth stays logarithmic.
// The bounds are shared with the caller exactly as the callers expect.
void QuickSort(Single* scores, Integer* funds, Integer& lo, Integer& hi) {
    while (lo < hi) {
        const Integer p = static_cast<Integer>(Partition(scores, funds, lo, hi));
        if (p - lo >= hi - p) {
            Integer right = static_cast<Integer>(p + 1);
            QuickSort(scores, funds, right, hi);
            hi = static_cast<Integer>(p - 1);
        } else {
            Integer left = static_cast<Integer>(p - 1);
            QuickSort(scores, funds, lo, left);
            lo = static_cast<Integer>(p + 1);
        }
    }
}

void CheckSortRange(const RankingState& state, Integer lo, Integer hi) {
    if (lo >= hi) return;
    const auto scoreSize = static_cast<int>(state.RankScores.size());
    const auto fundSize = static_cast<int>(state.RankFunds.size());
    if (lo < 1 || hi >= scoreSize || hi >= fundSize) RaiseError(err::SubscriptOutOfRange);
}

} // namespace

void QuickSortScores(RankingState& state, Integer& lo, Integer& hi) {
    CheckSortRange(state, lo, hi);
    QuickSort(state.RankScores.data(), state.RankFunds.data(), lo, hi);
}

Integer PartitionScores(RankingState& state, Integer lo, Integer hi) {
    CheckSortRange(state, lo, hi);
    if (lo >= hi) {
        // A one-entry range: the pivot goes back where it was.
        return lo;
    }
    return static_cast<Integer>(Partition(state.RankScores.data(), state.RankFunds.data(), lo, hi));
}

void ReverseRankOrder(const RankingState& state, Integer numLoadedFunds,
                      std::vector<Integer>& order) {
    if (numLoadedFunds < 1) return;
    const auto n = static_cast<std::size_t>(numLoadedFunds);
    if (state.RankFunds.size() <= n || order.size() <= n) RaiseError(err::SubscriptOutOfRange);
    for (std::size_t i = 1; i <= n; ++i) order[n - i + 1] = state.RankFunds[i];
}

bool AmongFirst(const std::vector<Integer>& order, Integer fund, Integer count) {
    for (Integer i = 1; i <= count; ++i) {
        if (static_cast<std::size_t>(i) >= order.size()) RaiseError(err::SubscriptOutOfRange);
        if (order[static_cast<std::size_t>(i)] == fund) return true;
    }
    return false;
}

void SortScoresIntoOrder(RankingState& state, Integer numLoadedFunds, std::vector<Integer>& order) {
    Integer lo = 1;
    state.SortFundCount = numLoadedFunds;
    QuickSortScores(state, lo, state.SortFundCount);
    ReverseRankOrder(state, numLoadedFunds, order);
}

} // namespace kv
