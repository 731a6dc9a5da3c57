#include "indicators/trendline_zigzag.h"

#include <cmath>

namespace kv {

namespace {

// A negative threshold would let a zero move count as a reversal and stall the pass.
inline Single Threshold(const std::vector<Single>& thr, int d) {
    const Single t = thr[d];
    return t < 0 ? 0.0f : t;
}

// The move between two values as the comparison sees it: rounded to Single.
inline Single Move(Single a, Single b) {
    return static_cast<Single>(std::fabs(static_cast<double>(a) - b));
}

} // namespace

void RunZigzagPass(const std::vector<Single>& x, const std::vector<Single>& thr, int s0,
                   int lastDay, std::vector<ZigzagPivot>& pivots) {
    pivots.clear();
    const int L = lastDay;
    if (s0 >= L) return;
    int v = s0;
    Single A = x[s0];
    int e = s0;
    Single E = A;
    while (Move(E, A) <= Threshold(thr, e) && e < L) E = x[++e];
    int i = e;
    Single F = x[i];
    while (v < L) {
        for (;;) {
            const bool against = A == E || (A < E && F < E) || (A > E && F > E);
            if (against && Move(E, F) > Threshold(thr, i)) break;
            if (i >= L) break;
            if ((A < E && F >= E) || (A > E && F <= E)) {
                e = i;
                E = F;
            }
            F = x[++i];
        }
        if (i == L || e <= v) return;
        pivots.push_back({e, i});
        v = e;
        A = E;
        e = i;
        E = F;
    }
}

} // namespace kv
