/*
 * Walks each fund's prices once in day order, carrying a trend direction, an extreme price and an
 * acceleration factor from day to day. Each level builds on the one stored for the day before, so
 * a row must be filled in ascending order. Funds share no running state, and a fund's extents are
 * checked before its row is written.
 */
#include "indicators/parabolic_sar.h"

#include "indicators/indicator_math.h"
#include "indicators/indicator_tables.h"

namespace kv {

using namespace indicator_detail;

void CalcParabolicSAR(const MarketData& md, Single start, Single maximum, Single acceleration,
                      Integer fundCount, Integer lastDay, IndicatorTable& table) {
    if (fundCount < 1) return;
    // Day 1 is read and written even when lastDay is below 1, so the checks must cover it.
    const int last = lastDay < 1 ? 1 : lastDay;
    table.RequireCovers(fundCount, last);
    for (int f = 1; f <= fundCount; ++f) {
        const SeriesRef prices = FundPrices(md, f);
        prices.RequireStored(last);
        const DayView p = prices.values;
        Single* row = table.Row(f);
        int s = 1;
        while (p[s] < 0.0f && s < lastDay) {
            row[s] = NoSarValue;
            ++s;
        }
        row[s] = p[s];
        Single af = start;
        Single ep = p[s];
        // The direction is only used when a day follows; without one the price after
        // the record's last day is not read.
        int direction = 1;
        if (s < lastDay) direction = p[s + 1] >= p[s] ? 1 : -1;
        for (int d = s + 1; d <= lastDay; ++d) {
            const Single y = p[d - 1];
            const Single level = row[d - 1];
            if ((direction == 1 && y > ep) || (direction == -1 && y < ep)) {
                const Single grown = ToSingle(static_cast<double>(af) + acceleration);
                af = grown > maximum ? maximum : grown;
                ep = y;
            }
            if (direction == 1 && y <= level) {
                row[d] = ep;
                direction = -1;
                // The next pass reads this same price as y, so it is no new extreme and af stays
                // at start for that day.
                ep = p[d];
                af = start;
            } else if (direction == -1 && y >= level) {
                row[d] = ep;
                direction = 1;
                ep = p[d];
                af = start;
            } else {
                // With level 10, extreme 13 and af 0.04 the next level is 10 + 0.04 * 3 = 10.12.
                row[d] = ToSingle(static_cast<double>(level) +
                                  static_cast<double>(af) * (static_cast<double>(ep) - level));
            }
        }
    }
}

} // namespace kv
