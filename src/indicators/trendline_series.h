// The series a trendline is drawn on (price or log price) and its swing threshold.
#pragma once

#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Window of the swing threshold, in days.
constexpr int SwingWindow = 21;
/// Log series value where the price is 0 or below (no logarithm).
constexpr Single NoLogPriceValue = -50.0f;

/// The series value of a price: ln price in log mode (NoLogPriceValue for a price of 0 or
/// below), the price itself otherwise; rounded to Single.
Single TrendlineValue(bool logMode, Single price);

/// The swing threshold's parts that do not depend on the size, per day: the mean 3-day range
/// and its standard deviation over the window, kept in double so that any size gives the
/// same Single as the one-expression formula.
class SwingThresholdParts {
public:
    /// Computes the running sums over series days first..endDay (window n days).
    void Build(const std::vector<Single>& series, int window, int first, int endDay);
    /// thr sized to days 0..endDay: S1/n + size x deviation from day first + n + 1 on, 0 before.
    void Fill(int size, std::vector<Single>& thr) const;

private:
    std::vector<double> mean_;
    std::vector<double> deviation_;
    int from_ = 0;
    int endDay_ = -1;
};

/// thr(d) = S1/n + size x sample deviation of the 3-day ranges of the series over the last n
/// days, from day first + n + 1 to endDay; 0 on the days before. Running sums in Single.
void CalcSwingThreshold(const std::vector<Single>& series, int window, int size, int first,
                        int endDay, std::vector<Single>& thr);

} // namespace kv
