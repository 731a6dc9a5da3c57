#include "indicators/trendline_calc.h"

#include "indicators/trendline_fit.h"
#include "indicators/trendline_series.h"
#include "indicators/trendline_turns.h"
#include "indicators/trendline_zigzag.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Pivot search starts here after the fund's first day; the first window ends one day later.
constexpr int SearchStart = 23;
// Funds with first + this >= lastDay have too little data for a pivot search.
constexpr int MinimumDays = 22;

// T(price) +/- 1 of the fallbacks: one rounding of the whole expression; a day without a
// logarithm holds the log mark itself.
Single ShiftedValue(bool logMode, Single price, double shift) {
    if (!logMode) return static_cast<Single>(static_cast<double>(price) + shift);
    if (price <= 0) return NoLogPriceValue;
    return static_cast<Single>(std::log(static_cast<double>(price)) + shift);
}

// The row that days 1..lastDay of fund f and this size are written to; error 9 when the
// table has no such row or is too short.
Single* RowFor(TrendlineArray& table, int f, int size, int lastDay) {
    Single* row = table.Row(f, size);
    if (lastDay > table.LastDay()) RaiseError(err::SubscriptOutOfRange);
    return row;
}

// The work data of one fund, reused from fund to fund.
struct FundWork {
    std::vector<Single> x;
    std::vector<Single> thr;
    SwingThresholdParts threshold;
    RangeExtremes extremes;
    LineStartCache starts;
    ZigzagTurns turns;
    std::vector<ZigzagPivot> pivots;
};

// Tries the pair of slots p (older) and q on day D.
bool TryPair(FundWork& w, const TurningPointSlots& slots, int p, int q, int D, FittedLine& line) {
    const int a = slots.PivotDay[p];
    const int b = slots.PivotDay[q];
    const int typeA = slots.PivotType[p];
    const int typeB = slots.PivotType[q];
    // Stale slots can name days out of order: no line can start there.
    if (a >= b) return false;
    const std::vector<Single>& x = w.x;
    if (typeA == 1 && typeB == 1 && x[a] < x[b] &&
        w.extremes.FindRangeMax(a, b) < w.extremes.FindRangeMax(b, D))
        return FitRisingSupportLine(x, w.extremes, w.starts, a, b, D, line);
    if (typeA == -1 && typeB == -1 && x[a] > x[b] &&
        w.extremes.FindRangeMin(a, b) > w.extremes.FindRangeMin(b, D))
        return FitFallingResistanceLine(x, w.extremes, w.starts, a, b, D, line);
    return false;
}

// The normal case for one fund and size. The start phase tries windows first + 24, ... until
// one shows four turning points; from the day after it, W0, every day D looks for a line
// through the most recent turning points. A zig-zag pass from a fixed day that ends on D
// marks exactly the pivots that the one pass to lastDay confirms before D, so each phase
// runs its pass once and hands the pivots over as the days reach them; the zigzag line only
// grows with them. The table row of day D gets the line of the latest day that found one.
void FillLines(FundWork& w, int f, int size, int first, int lastDay, TrendlineArray& table) {
    const std::vector<Single>& x = w.x;
    TurningPointSlots slots;
    w.turns.Start(x, first, lastDay);

    RunZigzagPass(x, w.thr, first + SearchStart, lastDay, w.pivots);
    std::size_t next = 0;
    bool enough = false;
    int window = first + SearchStart + 1;
    for (; window <= lastDay; ++window) {
        while (next < w.pivots.size() && w.pivots[next].ConfirmDay < window)
            w.turns.AddPivot(w.pivots[next++].Day);
        if (w.turns.Collect(window, 6, slots) >= 4) {
            enough = true;
            break;
        }
    }
    const int W0 = enough ? window + 1 : window;
    if (W0 > lastDay) return;

    RunZigzagPass(x, w.thr, W0, lastDay, w.pivots);
    next = 0;
    Single* row = nullptr;
    FittedLine current;
    for (int D = W0; D <= lastDay; ++D) {
        while (next < w.pivots.size() && w.pivots[next].ConfirmDay < D)
            w.turns.AddPivot(w.pivots[next++].Day);
        const int count = w.turns.Collect(D, 4, slots);
        FittedLine line;
        bool found = false;
        if (count == 4) found = TryPair(w, slots, 2, 4, D, line);
        if (count >= 3 && !found) found = TryPair(w, slots, 1, 3, D, line);
        if (found) {
            if (row == nullptr) {
                // The first line: the days before it hold the series just above that day.
                row = RowFor(table, f, size, lastDay);
                const Single above = static_cast<Single>(static_cast<double>(x[D]) + 1);
                std::fill(row + 1, row + D, above);
            }
            current = line;
        }
        if (row != nullptr) row[D] = current.Value(D);
    }
}

} // namespace

void CalcTrendlineSizes(const MarketData& market, Integer logMode,
                        const std::vector<Integer>& sizes, Integer fundCount, Integer lastDay,
                        TrendlineArray& table) {
    const bool log = logMode != 0;
    const int last = lastDay;
    FundWork w;
    for (int f = 1; f <= fundCount; ++f) {
        if (static_cast<std::size_t>(f) >= market.PriceTable.size())
            RaiseError(err::SubscriptOutOfRange);
        const DayPrices& P = market.PriceTable[static_cast<std::size_t>(f)].Price;
        if (last >= 1 && static_cast<std::size_t>(last) >= P.size())
            RaiseError(err::SubscriptOutOfRange);

        // A fund whose price never falls gets a line just under its price.
        int d = 2;
        while (d <= last && P[d - 1] <= P[d]) ++d;
        if (d >= last) {
            for (Integer size : sizes) {
                Single* row = RowFor(table, f, size, last);
                for (int k = 1; k <= last; ++k) row[k] = ShiftedValue(log, P[k], -1.0);
            }
            continue;
        }
        int first = 1;
        while (first <= last && !(P[first] >= 0)) ++first;
        if (first + MinimumDays >= last) {
            for (Integer size : sizes) {
                Single* row = RowFor(table, f, size, last);
                for (int k = 1; k <= last; ++k) row[k] = ShiftedValue(log, P[k], 1.0);
            }
            continue;
        }

        // The series starts clean for every fund: 0 before the fund's first day.
        w.x.assign(static_cast<std::size_t>(last) + 1, 0.0f);
        for (int k = first; k <= last; ++k) w.x[k] = TrendlineValue(log, P[k]);
        w.threshold.Build(w.x, SwingWindow, first, last);
        w.extremes.Build(w.x, last);
        w.starts.Clear();
        for (Integer size : sizes) {
            w.threshold.Fill(size, w.thr);
            FillLines(w, f, size, first, last, table);
        }
    }
}

void CalcTrendlines(const MarketData& market, Integer logMode, Integer size, Integer fundCount,
                    Integer lastDay, TrendlineArray& table) {
    CalcTrendlineSizes(market, logMode, {size}, fundCount, lastDay, table);
}

} // namespace kv
