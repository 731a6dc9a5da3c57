// The zig-zag pass: where pivots are confirmed, and that one pass to the last day tells
// every shorter pass's pivots.
#include "indicators/trendline_zigzag.h"
#include "trendline_reference.h"

#include <gtest/gtest.h>

#include <random>

namespace kv {
namespace {

std::vector<int> DaysConfirmedBefore(const std::vector<ZigzagPivot>& pivots, int L) {
    std::vector<int> days;
    for (const ZigzagPivot& p : pivots)
        if (p.ConfirmDay < L) days.push_back(p.Day);
    return days;
}

// Day 0 unused; threshold 1 everywhere. Rise 10, 12, 14, then 13 (a move of 1, not beyond
// the threshold), then 11: the reversal is seen on day 5.
const std::vector<Single> kX = {0, 10, 12, 14, 13, 11, 9, 8, 10, 12};
const std::vector<Single> kThr(kX.size(), 1.0f);

TEST(TrendlineZigzag, AReversalOnThePassesLastDayConfirmsNothing) {
    EXPECT_TRUE(trendline_reference::PassPivots(kX, kThr, 1, 5).empty());
    EXPECT_EQ(trendline_reference::PassPivots(kX, kThr, 1, 6), std::vector<int>{3});

    std::vector<ZigzagPivot> pivots;
    RunZigzagPass(kX, kThr, 1, 9, pivots);
    ASSERT_EQ(pivots.size(), 2u);
    EXPECT_EQ(pivots[0].Day, 3);
    EXPECT_EQ(pivots[0].ConfirmDay, 5);
    // Low 8 on day 7, confirmed by 10 on day 8 (a move of 2).
    EXPECT_EQ(pivots[1].Day, 7);
    EXPECT_EQ(pivots[1].ConfirmDay, 8);
    EXPECT_TRUE(DaysConfirmedBefore(pivots, 5).empty());
    EXPECT_EQ(DaysConfirmedBefore(pivots, 6), std::vector<int>{3});
}

TEST(TrendlineZigzag, ThresholdBelowZeroCountsAsZeroAndThePassEnds) {
    // A flat start: with a negative threshold the first swing would stop at once and the
    // pass would never end.
    const std::vector<Single> x = {0, 5, 5, 5, 6, 7, 6, 6, 5, 8, 9};
    const std::vector<Single> below(x.size(), -0.25f);
    const std::vector<Single> zero(x.size(), 0.0f);
    std::vector<ZigzagPivot> a, b;
    RunZigzagPass(x, below, 1, 10, a);
    RunZigzagPass(x, zero, 1, 10, b);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].Day, b[k].Day);
        EXPECT_EQ(a[k].ConfirmDay, b[k].ConfirmDay);
    }
    // High 7 on day 5 (confirmed by 6 on day 6), low 5 on day 8 (confirmed by 8 on day 9).
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].Day, 5);
    EXPECT_EQ(a[0].ConfirmDay, 6);
    EXPECT_EQ(a[1].Day, 8);
    EXPECT_EQ(a[1].ConfirmDay, 9);
    EXPECT_EQ(trendline_reference::PassPivots(x, below, 1, 10), (std::vector<int>{5, 8}));
    EXPECT_EQ(trendline_reference::PassPivots(x, below, 1, 9), (std::vector<int>{5}));
}

TEST(TrendlineZigzag, OnePassTellsTheMarksOfEveryShorterPass) {
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    std::uniform_real_distribution<double> band(0.5, 3.0);
    for (int trial = 0; trial < 20; ++trial) {
        const int last = 150;
        std::vector<Single> x(last + 1, 0.0f), thr(last + 1, 0.0f);
        double p = 50;
        for (int d = 1; d <= last; ++d) {
            p += step(rng);
            x[d] = static_cast<Single>(std::round(p * 4) / 4); // quarter steps: equal values
            thr[d] = static_cast<Single>(band(rng));
        }
        const int s0 = 1 + trial * 3;
        std::vector<ZigzagPivot> pivots;
        RunZigzagPass(x, thr, s0, last, pivots);
        for (int L = s0; L <= last; ++L)
            ASSERT_EQ(DaysConfirmedBefore(pivots, L),
                      trendline_reference::PassPivots(x, thr, s0, L))
                << "trial " << trial << " L " << L;
    }
}

} // namespace
} // namespace kv
