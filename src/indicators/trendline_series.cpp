/*
 * Converts prices to the series that lines are drawn on and derives a swing threshold for each day
 * from its recent 3-day ranges. Build does the costly rolling sums once per series; Fill then
 * combines the stored mean and deviation for any size. Build must therefore come before Fill.
 */
#include "indicators/trendline_series.h"

#include <algorithm>
#include <cmath>

namespace kv {

Single TrendlineValue(bool logMode, Single price) {
    if (!logMode) return price;
    if (price <= 0) return NoLogPriceValue;
    return static_cast<Single>(std::log(static_cast<double>(price)));
}

void SwingThresholdParts::Build(const std::vector<Single>& series, int window, int first,
                                int endDay) {
    const int n = window;
    endDay_ = endDay;
    // A range needs two earlier days, so the first falls on first + 2 and the window is full n - 1
    // days later. With first 1 and n 21, that is day 23.
    from_ = first + n + 1;
    mean_.assign(static_cast<std::size_t>(std::max(endDay + 1, 0)), 0.0);
    deviation_.assign(mean_.size(), 0.0);
    if (from_ > endDay || first < 0) return;

    // The 3-day range of each day, and its running sums over the window, all stored Single.
    std::vector<Single> range(static_cast<std::size_t>(endDay) + 1, 0.0f);
    auto rangeOf = [&](int d) {
        const Single a = series[d - 2], b = series[d - 1], c = series[d];
        const Single hi = std::max(std::max(a, b), c);
        const Single lo = std::min(std::min(a, b), c);
        return static_cast<Single>(static_cast<double>(hi) - lo);
    };
    Single s1 = 0.0f;
    Single s2 = 0.0f;
    const double nn = static_cast<double>(n * n - n);
    auto store = [&](int d) {
        mean_[d] = static_cast<double>(s1) / n;
        // Rounding in the Single sums can push the difference slightly below zero when the ranges
        // are nearly equal; fabs keeps the square root defined.
        deviation_[d] =
            std::sqrt(std::fabs(static_cast<double>(n) * s2 - static_cast<double>(s1) * s1) / nn);
    };
    for (int d = first + 2; d <= first + n + 1; ++d) {
        range[d] = rangeOf(d);
        s1 = static_cast<Single>(static_cast<double>(s1) + range[d]);
        s2 =
            static_cast<Single>(static_cast<double>(s2) + static_cast<double>(range[d]) * range[d]);
    }
    store(from_);
    for (int d = from_ + 1; d <= endDay; ++d) {
        range[d] = rangeOf(d);
        // The range that drops out is n days old; on the first pass this is day first + 2, the
        // oldest one summed above.
        const double leaving = range[d - n];
        s1 = static_cast<Single>(static_cast<double>(s1) + range[d] - leaving);
        s2 = static_cast<Single>(static_cast<double>(s2) +
                                 static_cast<double>(range[d]) * range[d] - leaving * leaving);
        store(d);
    }
}

void SwingThresholdParts::Fill(int size, std::vector<Single>& thr) const {
    thr.assign(mean_.size(), 0.0f);
    const double width = size;
    // When the series is too short for a full window, from_ lies beyond endDay_ and the thresholds
    // all stay 0.
    for (int d = from_; d <= endDay_; ++d)
        thr[d] = static_cast<Single>(mean_[d] + width * deviation_[d]);
}

void CalcSwingThreshold(const std::vector<Single>& series, int window, int size, int first,
                        int endDay, std::vector<Single>& thr) {
    SwingThresholdParts parts;
    parts.Build(series, window, first, endDay);
    parts.Fill(size, thr);
}

} // namespace kv
