// The series values and the swing threshold, against values worked out by hand.
#include "indicators/trendline_series.h"
#include "trendline_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

TEST(TrendlineSeries, ValuesArePriceOrLogPriceWithMinus50ForNoLog) {
    EXPECT_EQ(TrendlineValue(false, 12.5f), 12.5f);
    EXPECT_EQ(TrendlineValue(false, -1.0f), -1.0f);
    EXPECT_EQ(TrendlineValue(true, 12.5f), static_cast<Single>(std::log(12.5)));
    EXPECT_EQ(TrendlineValue(true, 0.0f), -50.0f);
    EXPECT_EQ(TrendlineValue(true, -1.0f), -50.0f);
}

// x rises by 1 a day to day 35 and then falls by 1: every 3-day range is 2 except day 36's,
// which is 1.
std::vector<Single> RiseThenFall() {
    std::vector<Single> x(61, 0.0f);
    for (int d = 1; d <= 60; ++d) x[d] = static_cast<Single>(d <= 35 ? 100 + d : 170 - d);
    return x;
}

TEST(TrendlineSeries, ThresholdIsMeanRangePlusSizeDeviations) {
    const std::vector<Single> x = RiseThenFall();
    for (int size : {0, 1, 3}) {
        std::vector<Single> thr;
        CalcSwingThreshold(x, SwingWindow, size, 1, 60, thr);
        ASSERT_EQ(thr.size(), 61u);
        for (int d = 0; d <= 22; ++d) EXPECT_EQ(thr[d], 0.0f) << d;
        // Days 23..35: 21 ranges of 2, no deviation.
        for (int d = 23; d <= 35; ++d) EXPECT_EQ(thr[d], 2.0f) << d;
        // Days 36..56: 20 ranges of 2 and one of 1: S1 = 41, S2 = 81.
        const Single with1 = static_cast<Single>(41.0 / 21 + size * std::sqrt(20.0 / 420));
        for (int d = 36; d <= 56; ++d) EXPECT_EQ(thr[d], with1) << d;
        // Day 57 on: the range of 1 has left the window.
        for (int d = 57; d <= 60; ++d) EXPECT_EQ(thr[d], 2.0f) << d;
    }
}

TEST(TrendlineSeries, ThresholdMatchesTheReferenceOnALateFund) {
    std::vector<Single> x(300, 0.0f);
    for (int d = 40; d < 300; ++d)
        x[d] = static_cast<Single>(20 + 3 * std::sin(d * 0.37) + 0.01 * d);
    for (int size : {0, 2, 7}) {
        std::vector<Single> ours, theirs;
        CalcSwingThreshold(x, SwingWindow, size, 40, 299, ours);
        trendline_reference::CalcSwingThreshold(x, 21, size, 40, 299, theirs);
        ASSERT_EQ(ours, theirs) << size;
    }
}

} // namespace
} // namespace kv
