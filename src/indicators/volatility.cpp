/*
 * Slides a window of day-to-day price ratios along each series, carrying a sum of ratios and a sum
 * of squares as Singles and turning them into a deviation each day. CalcVolatility sends the index
 * and then each requested fund through one row routine that starts at the first positive price.
 * CalcDynamicVolatility has its own loop, which also copes with unpriced days inside a series and
 * gathers per-day totals and counts for the mean. In both, one ratio buffer serves all series in
 * turn, and a slot is rewritten for the current series before it is read.
 */
#include "indicators/volatility.h"

#include "indicators/indicator_math.h"
#include "indicators/indicator_tables.h"

#include <vector>

namespace kv {

using namespace indicator_detail;

namespace {

// One series' rolling volatility into out[1..lastDay]. The scan for the first positive
// value also reads the day after lastDay when no earlier day has one, as the table
// builders always have; a series that ends there is a subscript error.
void VolatilityRow(const SeriesRef& v, int n, int lastDay, Single noValue,
                   std::vector<double>& ratio, Single* out) {
    int j = 1;
    while (true) {
        const bool unpriced = v.At(j) <= 0.0f;
        if (!(unpriced && j <= lastDay)) break;
        out[j] = noValue;
        ++j;
    }
    // Too few days are left for a full window, so the rest of the row gets noValue. This also ends
    // a series with no positive price, where j has reached lastDay + 1 and the loop writes
    // nothing.
    if (j + n > lastDay) {
        for (int d = j; d <= lastDay; ++d) out[d] = noValue;
        return;
    }
    // DayView does no bounds check, so the stored range is required once here, before the raw
    // reads below.
    v.RequireStored(lastDay);
    const DayView p = v.values;
    const double divisor = static_cast<double>(n) * n - n;
    Single s1 = 0.0f;
    Single s2 = 0.0f;
    // The first window ends n days after the first price: with j = 5 and n = 3 it takes the ratios
    // of days 6, 7 and 8 and the first result goes to day 8. Days 5 to 7 are not written.
    for (int e = j + 1; e <= j + n; ++e) {
        const double x = Ratio(p[e], p[e - 1]);
        ratio[e] = x;
        s1 = ToSingle(s1 + x);
        s2 = ToSingle(s2 + x * x);
    }
    out[j + n] = ToSingle(SampleDeviation(n, s1, s2, divisor));
    for (int e = j + n + 1; e <= lastDay; ++e) {
        const double x = Ratio(p[e], p[e - 1]);
        ratio[e] = x;
        // The ratio leaving the window: with n = 3, day 9 drops the ratio of day 6 and keeps 7, 8
        // and 9.
        const double y = ratio[e - n];
        // Adding and dropping happen in one expression with one rounding to Single. Splitting it
        // into two rounded steps could change the last digits, and the difference would carry into
        // later days.
        s1 = ToSingle(s1 + x - y);
        s2 = ToSingle(s2 + x * x - y * y);
        out[e] = ToSingle(SampleDeviation(n, s1, s2, divisor));
    }
}

} // namespace

void CalcVolatility(const MarketData& md, const DayArray& alphaIndexPrices, Integer period,
                    Integer fundCount, Integer lastDay, IndicatorTable& fundTable,
                    DayArray& indexVol) {
    const int n = period;
    if (n < 0) RaiseError(err::SubscriptOutOfRange);
    // Keeps the buffer size valid for a negative lastDay; the rows still get the original value
    // and then write nothing.
    const int last = lastDay < 0 ? 0 : lastDay;
    RequireDays(indexVol, last);
    std::vector<double> ratio(static_cast<std::size_t>(last) + 1, 0.0);
    VolatilityRow(DaySeries(alphaIndexPrices), n, lastDay, NoIndexVolValue, ratio, indexVol.data());
    if (fundCount >= 1) fundTable.RequireCovers(fundCount, last);
    for (int f = 1; f <= fundCount; ++f) {
        VolatilityRow(FundPrices(md, f), n, lastDay, NoFundVolValue, ratio, fundTable.Row(f));
    }
}

void CalcDynamicVolatility(const MarketData& md, Integer period, Integer lastDay, DayArray& meanVol,
                           IndicatorTable& volTable) {
    const int n = period;
    const int funds = md.NumLoadedFunds;
    // The first value needs n ratios, those of days 2 to n + 1, so a period of 20 needs lastDay to
    // be at least 21.
    if (n < 0 || n + 1 > lastDay) RaiseError(err::SubscriptOutOfRange);
    RequireDays(meanVol, lastDay);
    volTable.RequireCovers(funds, lastDay);
    // The divisor is a 16-bit product; its overflow surfaces where a deviation is formed.
    const int product = n * (n - 1);
    // A period of 181 gives 181 * 180 = 32580, which fits; 182 gives 32942, which does not. The
    // flag is only acted on inside deviation, so a run in which no fund reaches a value raises
    // nothing.
    const bool divisorOverflows = product > 32767 || product < -32768;
    const double divisor = product;
    auto deviation = [&](Single s1, Single s2) {
        if (divisorOverflows) [[unlikely]]
            RaiseError(err::Overflow);
        return ToSingle(SampleDeviation(n, s1, s2, divisor));
    };

    // Funds are taken one at a time; each day's total still adds the funds in index order.
    const auto days = static_cast<std::size_t>(lastDay) + 1;
    std::vector<Single> ratio(days, 0.0f);
    std::vector<Single> total(days, 0.0f);
    std::vector<int> count(days, 0);
    for (int f = 1; f <= funds; ++f) {
        const SeriesRef prices = FundPrices(md, f);
        prices.RequireStored(lastDay);
        const DayView p = prices.values;
        Single* out = volTable.Row(f);
        // A day without a price the day before leaves the running sums at 0.
        Single s1 = 0.0f;
        Single s2 = 0.0f;
        for (int d = 2; d <= n + 1; ++d) {
            if (p[d - 1] > 0.0f) {
                const Single x = ToSingle(static_cast<double>(p[d]) / p[d - 1]);
                ratio[d] = x;
                s1 = ToSingle(static_cast<double>(s1) + x);
                s2 = ToSingle(static_cast<double>(s2) + static_cast<double>(x) * x);
            } else {
                s1 = 0.0f;
                s2 = 0.0f;
            }
        }
        // Day 1 is the base of the window's oldest ratio, so without a price there the fund has no
        // value on day n + 1 and does not count towards that day's mean.
        if (p[1] > 0.0f) {
            ++count[n + 1];
            const Single v = deviation(s1, s2);
            out[n + 1] = v;
            total[n + 1] = ToSingle(static_cast<double>(total[n + 1]) + v);
        }
        for (int d = n + 2; d <= lastDay; ++d) {
            // Skipping the day avoids a division by a zero price. The table keeps the zero it was
            // given, and the fund is left out of this day's mean.
            if (!(p[d - 1] > 0.0f)) {
                s1 = 0.0f;
                s2 = 0.0f;
                continue;
            }
            const Single x = ToSingle(static_cast<double>(p[d]) / p[d - 1]);
            ratio[d] = x;
            s1 = ToSingle(static_cast<double>(s1) + x);
            s2 = ToSingle(static_cast<double>(s2) + static_cast<double>(x) * x);
            // Day d - n - 1 is the base of the ratio about to be dropped. Without its price no
            // such ratio was stored for this fund, so there is nothing to subtract and no value is
            // written. With n = 3 and d = 9 this tests day 5 and then drops the ratio of day 6.
            if (!(p[d - n - 1] > 0.0f)) continue;
            ++count[d];
            const Single y = ratio[d - n];
            // The sums were already rounded after the addition above, so this order rounds twice a
            // day, unlike VolatilityRow.
            s1 = ToSingle(static_cast<double>(s1) - y);
            s2 = ToSingle(static_cast<double>(s2) - static_cast<double>(y) * y);
            const Single v = deviation(s1, s2);
            out[d] = v;
            total[d] = ToSingle(static_cast<double>(total[d]) + v);
        }
    }
    for (int d = n + 1; d <= lastDay; ++d) {
        meanVol[d] =
            count[d] < 1 ? NoMeanVolValue : ToSingle(static_cast<double>(total[d]) / count[d]);
    }
}

} // namespace kv
