/*
 * Builds EMA and RSI tables fund by fund: leading days get a no-value mark, then one forward pass
 * carries the average or the window sums from day to day. Bounds are checked before the inner
 * loops, whose raw reads and writes have no check of their own. CalcRSI turns its two sums into
 * each stored value through RsiValue.
 */
#include "indicators/ema_rsi.h"

#include "indicators/indicator_math.h"
#include "indicators/indicator_tables.h"

#include <vector>

namespace kv {

using namespace indicator_detail;

void CalcFundEMA(const MarketData& md, Integer period, Integer lastDay, IndicatorTable& table) {
    const int funds = md.NumLoadedFunds;
    const Single k = ToSingle(SafeDivide(2.0, IntAdd(period, 1)));
    // Taken from k as already rounded to a Single, so the two weights still add up to 1; period 3
    // gives 0.5 and 0.5.
    const double keep = 1.0 - static_cast<double>(k);
    // Day 1 is read and written even when lastDay is below 1, so it must exist.
    table.RequireCovers(funds, lastDay < 1 ? 1 : lastDay);
    for (int f = 1; f <= funds; ++f) {
        const SeriesRef prices = FundPrices(md, f);
        prices.RequireStored(lastDay < 1 ? 1 : lastDay);
        const DayView p = prices.values;
        Single* row = table.Row(f);
        int d = 1;
        while (p[d] <= 0.0f && d < lastDay) {
            row[d] = NoEmaValue;
            ++d;
        }
        row[d] = p[d];
        // Each day's average is rounded to a Single before it feeds the next day.
        for (int e = d + 1; e <= lastDay; ++e) {
            row[e] = ToSingle(static_cast<double>(k) * p[e] + keep * row[e - 1]);
        }
    }
}

// The test for two zero sums comes first, or a flat window would give 100. The -1 case avoids a
// zero divisor. Sums 30 and 10 give 100 - 100 / 4 = 75.
Single RsiValue(Single u, Single d) {
    if (u == 0.0f && d == 0.0f) return 50.0f;
    if (d == 0.0f) return 100.0f;
    const double ratio = static_cast<double>(u) / d;
    if (ratio == -1.0) return 0.0f;
    return ToSingle(100.0 - 100.0 / (1.0 + ratio));
}

// Sums whole prices, not price changes. With prices 10, 11, 11, 9 and period 2, day 3 has sums 11
// and 0, so 100; day 4 drops the 11 and adds 9 to the down sum, so 0.
void CalcRSI(const MarketData& md, Integer period, Integer lastDay, IndicatorTable& table) {
    const int funds = md.NumLoadedFunds;
    const int n = period;
    const int last = lastDay < 1 ? 1 : lastDay;
    if (n < 0) RaiseError(err::SubscriptOutOfRange); // the window would reach past its day
    table.RequireCovers(funds, last);
    // The up and down prices of each day, reused from fund to fund: a fund reads only
    // days it has written itself.
    const std::size_t workDays =
        static_cast<std::size_t>(md.NumDays > last ? md.NumDays : last) + 1;
    std::vector<Single> up(workDays, 0.0f);
    std::vector<Single> down(workDays, 0.0f);
    for (int f = 1; f <= funds; ++f) {
        const SeriesRef prices = FundPrices(md, f);
        prices.RequireStored(last);
        const DayView p = prices.values;
        Single* row = table.Row(f);
        int d = 1;
        while (p[d] < 0.0f && d < lastDay) {
            row[d] = NoRsiValue;
            up[d] = 0.0f;
            down[d] = 0.0f;
            ++d;
        }
        const int s = d;
        row[s] = NoRsiValue;
        up[s] = 0.0f;
        down[s] = 0.0f;
        Single u = 0.0f;
        Single dn = 0.0f;
        // Later cells are left untouched here, so they read 0 only if the table held 0 before.
        if (s + n > lastDay) continue;
        for (int e = s + 1; e <= s + n; ++e) {
            const Single r = ToSingle(Ratio(p[e], p[e - 1]));
            if (r > 1.0f) {
                up[e] = p[e];
                down[e] = 0.0f;
                u = ToSingle(static_cast<double>(u) + p[e]);
            } else if (r == 1.0f) {
                up[e] = 0.0f;
                down[e] = 0.0f;
            } else {
                down[e] = p[e];
                up[e] = 0.0f;
                dn = ToSingle(static_cast<double>(dn) + p[e]);
            }
            row[e] = NoRsiValue;
        }
        row[s + n] = RsiValue(u, dn);
        for (int e = s + n + 1; e <= lastDay; ++e) {
            const Single r = ToSingle(Ratio(p[e], p[e - 1]));
            // The day leaving the window. Today's entries are stored before those of day o are
            // read: with period 0 both are the same day, and the price must cancel itself.
            const int o = e - n;
            if (r > 1.0f) {
                up[e] = p[e];
                down[e] = 0.0f;
                u = ToSingle(static_cast<double>(u) + p[e] - up[o]);
                dn = ToSingle(static_cast<double>(dn) - down[o]);
            } else if (r == 1.0f) {
                up[e] = 0.0f;
                down[e] = 0.0f;
                u = ToSingle(static_cast<double>(u) - up[o]);
                dn = ToSingle(static_cast<double>(dn) - down[o]);
            } else {
                down[e] = p[e];
                up[e] = 0.0f;
                dn = ToSingle(static_cast<double>(dn) + p[e] - down[o]);
                u = ToSingle(static_cast<double>(u) - up[o]);
            }
            row[e] = RsiValue(u, dn);
        }
    }
}

} // namespace kv
