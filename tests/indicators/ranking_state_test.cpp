/*
 * Tests how scores become a best-first order of funds. Scores and fund numbers lie in parallel
 * arrays from index 1; the quicksort arranges both ascending by score, partition by partition, and
 * the order is then read from the top down. Funds with equal scores therefore come out as the
 * partition's moves leave them, not by fund number, and the expected orders pin that down.
 */
#include "indicators/ranking_state.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Fills the scores of funds 1..n as a measure does and returns the best-first order.
std::vector<Integer> RankOrderOf(const std::vector<Single>& scores) {
    RankingState state;
    const auto n = static_cast<Integer>(scores.size());
    state.Dimension(n);
    for (Integer i = 1; i <= n; ++i) {
        state.RankScores[i] = scores[i - 1];
        state.RankFunds[i] = i;
    }
    SortScoresIntoOrder(state, n, state.BuyRankOrder);
    // Slot 0 belongs to no fund, so it is dropped from the result.
    return {state.BuyRankOrder.begin() + 1, state.BuyRankOrder.end()};
}

// The first score belongs to fund 1, while the order holds fund numbers counted from 1, best
// first.
struct SortCase {
    const char* name;
    std::vector<Single> scores;
    std::vector<Integer> order;
};

class ScoreSortOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(ScoreSortOrder, GivesTheBestFirstOrderOfThePartition) {
    EXPECT_EQ(RankOrderOf(GetParam().scores), GetParam().order);
}

// -999 sorts below -99, which puts an excluded money market behind the funds without data. The
// ties follow from the moves: 2, 1, 1, 3 sorts to funds 3, 2, 1, 4, and reading that backwards
// gives 4, 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ScoreSortOrder,
    ::testing::Values(
        SortCase{"TwoTiesInTheMiddle", {2, 1, 1, 3}, {4, 1, 2, 3}},
        SortCase{"NoDataAndExcludedMoneyMarket", {-99, -99, 5, -99, -999}, {3, 4, 1, 2, 5}},
        SortCase{"TwoPairsOfTies", {1.5f, 2, 1.5f, 2, -99, -999}, {2, 4, 1, 3, 5, 6}},
        SortCase{"OneFund", {7}, {1}},
        // All equal: nothing moves, so the order runs from the last fund down.
        SortCase{"AllEqual", {-99, -99, -99, -99, -99}, {5, 4, 3, 2, 1}},
        SortCase{"Ascending", {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
        SortCase{"Descending", {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreSort, SortsScoresAscendingAndKeepsFundsWithTheirScores) {
    RankingState state;
    const std::vector<Single> scores = {0.3f, -99, 12, 4, 4, -999, 0.3f, 8, -1, 2, 2, 6};
    const auto n = static_cast<Integer>(scores.size());
    state.Dimension(n);
    for (Integer i = 1; i <= n; ++i) {
        state.RankScores[i] = scores[i - 1];
        state.RankFunds[i] = i;
    }
    Integer lo = 1;
    Integer hi = n;
    QuickSortScores(state, lo, hi);
    for (Integer i = 1; i <= n; ++i) {
        if (i > 1) {
            EXPECT_LE(state.RankScores[i - 1], state.RankScores[i]);
        }
        // The fund number leads back to the score it started with, which shows that both arrays
        // moved together.
        EXPECT_EQ(state.RankScores[i], scores[state.RankFunds[i] - 1]);
    }
}

TEST(ScoreSort, PartitionReturnsThePivotsFinalPlace) {
    RankingState state;
    state.Dimension(4);
    // The leading 0 is padding that lines the indexes up with the fund numbers.
    const Single scores[] = {0, 2, 1, 1, 3};
    for (Integer i = 1; i <= 4; ++i) {
        state.RankScores[i] = scores[i];
        state.RankFunds[i] = i;
    }
    // Pivot 2 (fund 1): fund 3's 1 fills the hole, the right scan then meets fund 2's 1.
    EXPECT_EQ(PartitionScores(state, 1, 4), 3);
    // Both scores of 1 now lie below the pivot at place 3, and fund 4's score of 3 stays above it.
    EXPECT_EQ(state.RankFunds[1], 3);
    EXPECT_EQ(state.RankFunds[2], 2);
    EXPECT_EQ(state.RankFunds[3], 1);
    EXPECT_EQ(state.RankFunds[4], 4);
}

TEST(ScoreSort, ARangeOutsideTheArraysIsASubscriptError) {
    RankingState state;
    state.Dimension(3);
    Integer lo = 1;
    // One past the three funds dimensioned.
    Integer hi = 4;
    try {
        QuickSortScores(state, lo, hi);
        // Without this line a sort that raised nothing would pass the test.
        FAIL() << "expected a run-time error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
    }
}

TEST(ReverseRankOrder, DoesNothingWithoutFunds) {
    RankingState state;
    state.Dimension(2);
    // The sevens are markers that a stray write would change.
    std::vector<Integer> order = {0, 7, 7};
    ReverseRankOrder(state, 0, order);
    EXPECT_EQ(order, (std::vector<Integer>{0, 7, 7}));
}

// The slope ranking reuses its kept sums when type and period match, so a reset has to clear the
// remembered period along with them.
TEST(RankingState, ResetSlopeCacheClearsTheFitSums) {
    RankingState state;
    state.LastSlopePeriod = 20;
    state.SlopeFitSums.SumX2Y = 3.5f;
    state.ResetSlopeCache();
    EXPECT_EQ(state.LastSlopePeriod, 0);
    EXPECT_EQ(state.SlopeFitSums.SumX2Y, 0.0f);
}

} // namespace
} // namespace kv
