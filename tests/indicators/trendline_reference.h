// Trendline tables computed the slow, direct way: every day the zig-zag pass restarts from
// the fixed day W0, the zigzag line is redrawn from day 1 and the turning points are
// collected again, exactly step by step. The production code must give the same tables bit
// for bit; this file is the yardstick for the tests and the benchmark.
#pragma once

#include "indicators/trendline_array.h"
#include "marketdata/market_data.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kv::trendline_reference {

// Arithmetic runs in double and is rounded to Single at fixed points. Where the rounding happens
// is part of the result, because the tables are compared byte for byte, so merging or splitting a
// rounding step can change the tables.
inline Single Sgl(double v) {
    return static_cast<Single>(v);
}

/// Work data of one CalcTrendlines call.
struct Work {
    // Days before the fund's first price stay 0 here.
    std::vector<Single> x;              // series, days 0..lastDay
    std::vector<Single> thr;            // swing threshold, days 0..EndDay
    std::vector<Integer> PivotMark;     // 1 on a confirmed pivot
    std::vector<Single> ZigzagLine;     // x joined between pivots
    std::array<Integer, 8> PivotType{}; // slots 1..4 used, room for 0..7
    std::array<Integer, 8> PivotDay{};
    std::vector<Single> FittedLine; // last line found, start..EndDay
    int first = 0;
    int endDay = 0;
};

/// thr of the series: Kase-style band of 3-day ranges, running sums in Single.
inline void CalcSwingThreshold(const std::vector<Single>& x, int n, int size, int first, int endDay,
                               std::vector<Single>& thr) {
    thr.assign(endDay + 1, 0.0f);
    std::vector<Single> R(endDay + 1, 0.0f), S1(endDay + 1, 0.0f), S2(endDay + 1, 0.0f);
    // Looks back two days, so d must be at least first + 2, or days without a price would enter
    // the range.
    auto range = [&](int d) {
        Single hi = std::max({x[d - 2], x[d - 1], x[d]});
        Single lo = std::min({x[d - 2], x[d - 1], x[d]});
        return Sgl(double(hi) - double(lo));
    };
    // Mean of the last n ranges plus size sample deviations. With n = 21, S1 = 41 and S2 = 81 the
    // root is sqrt((1701 - 1681) / 420) = 0.218, so size 3 gives 1.952 + 0.655 = 2.607. The fabs
    // keeps the root defined when rounding in the running sums pushes the difference below 0.
    auto band = [&](int d) {
        return Sgl(double(S1[d]) / n +
                   double(size) * std::sqrt(std::fabs(double(n) * double(S2[d]) -
                                                      double(S1[d]) * double(S1[d])) /
                                            double(n * n - n)));
    };
    S1[first + 1] = 0;
    S2[first + 1] = 0;
    for (int d = first + 2; d <= first + n + 1; ++d) {
        R[d] = range(d);
        S1[d] = Sgl(double(S1[d - 1]) + double(R[d]));
        S2[d] = Sgl(double(S2[d - 1]) + double(R[d]) * double(R[d]));
    }
    // The first day with n full ranges, so first + n + 1 must not lie past endDay. Earlier days
    // keep a threshold of 0.
    thr[first + n + 1] = band(first + n + 1);
    for (int d = first + n + 2; d <= endDay; ++d) {
        R[d] = range(d);
        // The sum is carried forward and rounded daily. Adding the n ranges afresh could give
        // other bits.
        S1[d] = Sgl(double(S1[d - 1]) + double(R[d]) - double(R[d - n]));
        S2[d] = Sgl(double(S2[d - 1]) + double(R[d]) * double(R[d]) -
                    double(R[d - n]) * double(R[d - n]));
        thr[d] = band(d);
    }
}

/// Zig-zag pass Z(s0, L); adds its pivots to PivotMark. A threshold below 0 counts as 0.
inline void ZigzagPass(Work& w, int s0, int L) {
    const std::vector<Single>& x = w.x;
    auto th = [&](int d) { return w.thr[d] < 0 ? 0.0f : w.thr[d]; };
    auto dist = [](Single p, Single q) { return Sgl(std::fabs(double(p) - double(q))); };
    // v and A are the day and value of the last pivot, e and E the furthest point reached since, i
    // and F the day being looked at.
    int v = s0;
    Single A = x[s0];
    int e = s0;
    Single E = A;
    // Finds the first direction: walks on until the series has left the start value by more than
    // that day's threshold, or until L.
    while (dist(E, A) <= th(e) && e < L) {
        e = e + 1;
        E = x[e];
    }
    int i = e;
    Single F = x[i];
    while (v < L) {
        for (;;) {
            // A swing ends when the series turns back from E towards A by more than the threshold
            // of day i. For a peak of 135 on day 35 and a threshold of 1.95, day 36 (134) is too
            // near and day 37 (133) confirms it.
            if (dist(E, F) > th(i) && (A == E || (A < E && F < E) || (A > E && F > E))) break;
            if (i >= L) break;
            // An equal value also moves the extreme, so on a flat top or bottom the latest day
            // becomes the pivot.
            if ((A < E && F >= E) || (A > E && F <= E)) {
                e = i;
                E = F;
            }
            i = i + 1;
            F = x[i];
        }
        // A turn first seen on day L itself is not marked either. The pivot of day 35 confirmed on
        // day 37 needs a pass with L of at least 38.
        if (i == L) return;
        // The extreme becomes the new base, and the confirming day the first extreme of the
        // opposite swing.
        if (e > v) {
            w.PivotMark[e] = 1;
            v = e;
            A = E;
            e = i;
            E = F;
        } else {
            return; // unreachable with thr >= 0
        }
    }
}

/// Zigzag line over days 1..L.
inline void DrawZigzagLine(Work& w, int L) {
    const std::vector<Single>& x = w.x;
    // Days 1 and L end a segment whether marked or not.
    w.PivotMark[1] = 0;
    w.PivotMark[L] = 0;
    int a = 1;
    do {
        int b = a + 1;
        while (b < L && w.PivotMark[b] != 1) ++b;
        // The slope is rounded before use, so a segment may miss x[b] by a rounding step. The next
        // segment rewrites day b with x[b] itself; only the end on day L keeps the interpolated
        // value.
        const Single slope = Sgl((double(x[b]) - double(x[a])) / double(b - a));
        for (int k = a; k <= b; ++k) w.ZigzagLine[k] = Sgl(double(x[a]) + double(k - a) * slope);
        a = b;
    } while (a < L);
}

/// Turning points from L back, at most `limit`; the first four fill slots 4, 3, 2, 1.
inline int CollectTurningPoints(Work& w, int L, int limit) {
    const std::vector<Single>& z = w.ZigzagLine;
    int found = 0;
    int k = L - 1;
    // Walks from the newest day back, so slot 4 holds the newest point and slot 1 the oldest.
    while (k > w.first + 26 && found < limit) {
        int type = 0;
        // Type 1 is a low and -1 a high. Both tests accept equal neighbours and the low is tested
        // first, so each day inside a flat stretch counts as a low.
        if (z[k - 1] >= z[k] && z[k] <= z[k + 1])
            type = 1;
        else if (z[k - 1] <= z[k] && z[k] >= z[k + 1])
            type = -1;
        if (type != 0) {
            const int slot = 4 - found;
            // Points after the fourth are only counted. Slots not reached keep what an earlier
            // call for the same fund stored.
            if (slot >= 1) {
                w.PivotType[slot] = static_cast<Integer>(type);
                w.PivotDay[slot] = static_cast<Integer>(k);
            }
            ++found;
        }
        k = k - 1;
    }
    return found;
}

inline Single FindRangeMax(const std::vector<Single>& s, int from, int to) {
    Single result = s[from];
    for (int k = from; k <= to; ++k)
        if (s[k] > result) result = s[k];
    return result;
}

inline Single FindRangeMin(const std::vector<Single>& s, int from, int to) {
    Single result = s[from];
    for (int k = from; k <= to; ++k)
        if (s[k] < result) result = s[k];
    return result;
}

/// rising: support line under two lows; otherwise resistance line over two highs.
inline void FitLine(Work& w, bool rising, int a, int b, int D, int& found, int& start) {
    const std::vector<Single>& x = w.x;
    found = 0;
    int h = a;
    Single slope = 0;
    bool accepted = false;
    // Takes the first start day from which the line to day b stays on the right side of the
    // series. With lows of 125 on day 45 and 133.5 on day 64, the line from day 45 stands at
    // 126.34 on day 48, above the price of 125.5, so the start moves on.
    for (h = a; h <= b - 1; ++h) {
        slope = Sgl((double(x[b]) - double(x[h])) / double(b - h));
        bool ok = true;
        // Day b is checked too: the rounded slope can carry the line just past x[b], which rejects
        // this start.
        for (int j = h + 1; j <= b; ++j) {
            const Single on = Sgl(double(x[h]) + double(slope) * double(j - h));
            if (rising ? on > x[j] : on < x[j]) {
                ok = false;
                break;
            }
        }
        if (ok) {
            accepted = true;
            break;
        }
    }
    if (!accepted) return;
    if (rising) {
        const Single M1 = FindRangeMax(x, h, b), M2 = FindRangeMax(x, b, D);
        // TryPair compared x[a] with x[b], but a later start h may lie on the other side of x[b],
        // so the sign of the slope is tested again.
        if (!(b < D && slope > 0 && M1 < M2)) return;
    } else {
        const Single M1 = FindRangeMin(x, h, b), M2 = FindRangeMin(x, b, D);
        if (!(b < D && slope < 0 && M1 > M2)) return;
    }
    found = -1;
    start = h;
    // Runs on past D to the last day. Days before h may still hold an older line, which does no
    // harm because the caller copies from D, and D > b > h.
    for (int j = h; j <= w.endDay; ++j) w.FittedLine[j] = Sgl(double(x[h]) + double(j - h) * slope);
}

inline void TryPair(Work& w, int p, int q, int D, int& found) {
    const std::vector<Single>& x = w.x;
    const int a = w.PivotDay[p], b = w.PivotDay[q];
    int start = 0;
    // Two lows, the newer one higher, and a price after b above the highest one between them: lows
    // of 125 and 133 with a high of 140 pass on the day the price reaches 141. Equal lows fail the
    // strict comparison.
    if (w.PivotType[p] == 1 && w.PivotType[q] == 1 && x[a] < x[b] &&
        FindRangeMax(x, a, b) < FindRangeMax(x, b, D))
        FitLine(w, true, a, b, D, found, start);
    else if (w.PivotType[p] == -1 && w.PivotType[q] == -1 && x[a] > x[b] &&
             FindRangeMin(x, a, b) > FindRangeMin(x, b, D))
        FitLine(w, false, a, b, D, found, start);
}

/// Fills table(f, size, .) for f = 1..fundCount, every fund from a clean state.
inline void CalcTrendlines(const MarketData& market, Integer logMode, Integer size,
                           Integer fundCount, Integer lastDay, TrendlineArray& table) {
    const int last = lastDay;
    auto T = [&](Single v, double shift) -> Single {
        if (logMode == 0) return Sgl(double(v) + shift);
        // The shift is not applied here, so a day without a logarithm reads -50 in the fallback
        // rows as well.
        if (v <= 0) return -50.0f;
        return Sgl(std::log(double(v)) + shift);
    };
    Work w;
    w.endDay = last;
    for (int f = 1; f <= fundCount; ++f) {
        // d stops at the first fall. A fall on the last day alone still gives d >= last and counts
        // as never falling.
        const std::vector<Single> P = market.PriceTable.at(f).Price.ToVector();
        int d = 2;
        while (d <= last && P.at(d - 1) <= P.at(d)) ++d;
        if (d >= last) {
            for (int k = 1; k <= last; ++k) table.Cell(f, size, k) = T(P.at(k), -1.0);
            continue;
        }
        int first = 1;
        while (first <= last && !(P.at(first) >= 0)) ++first;
        // The first threshold falls on first + 22 and the passes start a day later. A first price
        // on day 8 of 30 is therefore too short, while 31 days go on to the search.
        if (first + 22 >= last) {
            for (int k = 1; k <= last; ++k) table.Cell(f, size, k) = T(P.at(k), 1.0);
            continue;
        }
        // clean state for every fund
        w.x.assign(last + 1, 0.0f);
        w.PivotMark.assign(last + 1, 0);
        w.ZigzagLine.assign(last + 1, 0.0f);
        w.FittedLine.assign(last + 1, 0.0f);
        w.PivotType.fill(0);
        w.PivotDay.fill(0);
        w.first = first;
        for (int k = first; k <= last; ++k) w.x[k] = T(P.at(k), 0.0);
        CalcSwingThreshold(w.x, 21, size, first, last, w.thr);

        bool firstLine = true;
        int wEnd = first + 24;
        bool enough = false;
        // Lengthens the pass a day at a time until four turning points exist. If they never do, W0
        // is last + 1, the loop below does not run and the row is left untouched.
        for (; wEnd <= last; ++wEnd) {
            ZigzagPass(w, first + 23, wEnd);
            DrawZigzagLine(w, wEnd);
            if (CollectTurningPoints(w, wEnd, 6) >= 4) {
                enough = true;
                break;
            }
        }
        const int W0 = enough ? wEnd + 1 : wEnd;
        for (int D = W0; D <= last; ++D) {
            // Marks are not cleared between passes, so pivots found from first + 23 stay beside
            // those found from W0.
            ZigzagPass(w, W0, D);
            DrawZigzagLine(w, D);
            const int count = CollectTurningPoints(w, D, 4);
            int found = 0;
            // The newest point is paired with the one two before it, which skips the opposite turn
            // between them. The older pair is tried only if this gives no line.
            if (count == 4) TryPair(w, 2, 4, D, found);
            if (count >= 3 && found == 0) TryPair(w, 1, 3, D, found);
            if (found == -1) {
                // The days before the first line get one flat value just over the series on day D,
                // for example 141 + 1 = 142.
                if (firstLine) {
                    for (int k = 1; k <= D - 1; ++k)
                        table.Cell(f, size, k) = Sgl(double(w.x[D]) + 1.0);
                    firstLine = false;
                }
                // A later line overwrites from its own day on, so each day keeps the newest line
                // found up to then.
                for (int k = D; k <= last; ++k) table.Cell(f, size, k) = w.FittedLine[k];
            }
        }
    }
}

/// The pivots a single pass Z(s0, L) marks on a series with a given threshold.
inline std::vector<int> PassPivots(const std::vector<Single>& x, const std::vector<Single>& thr,
                                   int s0, int L) {
    // The pass reads only x and thr and writes only PivotMark, so the other fields can stay empty.
    Work w;
    w.x = x;
    w.thr = thr;
    w.PivotMark.assign(x.size(), 0);
    ZigzagPass(w, s0, L);
    std::vector<int> days;
    for (int k = 0; k < static_cast<int>(x.size()); ++k)
        if (w.PivotMark[k] == 1) days.push_back(k);
    return days;
}

} // namespace kv::trendline_reference
