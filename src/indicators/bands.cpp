/*
 * Builds all three bands with one routine, in which only BAT switches on the price average. For
 * each fund it finds the first price, fills the window sums up to the first day that has a full
 * window, then moves the window on by adding the new day's range and taking out the oldest. The
 * sums are rounded to Single at every step, so each band depends on the days before it, and
 * summing a window afresh could give slightly different values.
 */
#include "indicators/bands.h"

#include "indicators/indicator_math.h"
#include "indicators/indicator_tables.h"

#include <vector>

namespace kv {

using namespace indicator_detail;

Single ThreeDayRange(Single a, Single b, Single c) {
    Single high = a;
    if (b > high) high = b;
    if (c > high) high = c;
    Single low = a;
    if (b < low) low = b;
    if (c < low) low = c;
    return ToSingle(static_cast<double>(high) - low);
}

namespace {

void BuildBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                Integer lastDay, IndicatorTable& table, bool addAverage) {
    const int n = period;
    if (n < 0) RaiseError(err::SubscriptOutOfRange);
    const double divisor = static_cast<double>(n) * n - n;
    Single k = 0.0f;
    if (addAverage) k = ToSingle(SafeDivide(2.0, IntAdd(period, 1)));
    const double keep = 1.0 - static_cast<double>(k);
    const int last = lastDay < 0 ? 0 : lastDay;
    // Shared by all funds without being cleared. This works because a fund writes its ranges from
    // day s + 2 on, and the first one it takes out again is that of day s + 2.
    std::vector<Single> range(static_cast<std::size_t>(last) + 1, 0.0f);

    // The band of one day from the window sums; the deviation is a Single of its own.
    auto band = [&](Single s1, Single s2, Single average) {
        const Single sd = ToSingle(SampleDeviation(n, s1, s2, divisor));
        double value = static_cast<double>(s1) / n;
        if (addAverage) value += average;
        return ToSingle(value + static_cast<double>(width) * sd);
    };

    if (fundCount >= 1) table.RequireCovers(fundCount, last);
    for (int f = 1; f <= fundCount; ++f) {
        const SeriesRef prices = FundPrices(md, f);
        Single* row = table.Row(f);
        // The scan for the first price is not bounded by lastDay.
        int s = 1;
        while (prices.At(s) < 0.0f) {
            // Checked before the write, so a fund without any price cannot run past the end of its
            // row.
            if (s > table.LastDay()) RaiseError(err::SubscriptOutOfRange);
            row[s] = NoBandValue;
            ++s;
        }
        if (lastDay < s + n + 1) {
            for (int d = s; d <= lastDay; ++d) row[d] = NoBandValue;
            continue;
        }
        prices.RequireStored(lastDay);
        const DayView p = prices.values;
        Single s1 = 0.0f;
        Single s2 = 0.0f;
        Single average = 0.0f;
        // A range needs the two days before it, so the first falls on s + 2 and the n-th on s + n
        // + 1. With a first price on day 5 and a period of 3, days 7, 8 and 9 fill the window and
        // day 9 gets the first band.
        const int d0 = s + n + 1;
        for (int d = s + 2; d <= d0; ++d) {
            const Single r = ThreeDayRange(p[d - 2], p[d - 1], p[d]);
            range[d] = r;
            s1 = ToSingle(static_cast<double>(s1) + r);
            s2 = ToSingle(static_cast<double>(s2) + static_cast<double>(r) * r);
            if (addAverage) average = ToSingle(static_cast<double>(k) * p[d] + keep * average);
        }
        row[d0] = band(s1, s2, average);
        for (int d = d0 + 1; d <= lastDay; ++d) {
            const Single r = ThreeDayRange(p[d - 2], p[d - 1], p[d]);
            range[d] = r;
            // The range that leaves the window: with period 3, day 10 takes out day 7.
            const Single old = range[d - n];
            s1 = ToSingle(static_cast<double>(s1) + r - old);
            s2 = ToSingle(static_cast<double>(s2) + static_cast<double>(r) * r -
                          static_cast<double>(old) * old);
            if (addAverage) average = ToSingle(static_cast<double>(k) * p[d] + keep * average);
            row[d] = band(s1, s2, average);
        }
    }
}

} // namespace

void CalcDevBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                  Integer lastDay, IndicatorTable& table) {
    BuildBands(md, width, period, fundCount, lastDay, table, false);
}

void CalcBoomBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                   Integer lastDay, IndicatorTable& table) {
    BuildBands(md, width, period, fundCount, lastDay, table, false);
}

void CalcBatBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                  Integer lastDay, IndicatorTable& table) {
    BuildBands(md, width, period, fundCount, lastDay, table, true);
}

} // namespace kv
