#include "indicators/trendline_turns.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kv {

namespace {

// The slope of a zigzag segment from day a to day b, stored Single.
inline Single SegmentSlope(Single xa, Single xb, int a, int b) {
    return static_cast<Single>((static_cast<double>(xb) - xa) / (b - a));
}

// The segment's value on day k.
inline Single SegmentValue(Single xa, int a, Single slope, int k) {
    return static_cast<Single>(static_cast<double>(xa) + static_cast<double>(k - a) * slope);
}

// True when the rounded values of a segment from a to b cannot hold two equal neighbours:
// the step per day is well above the spacing of Singles anywhere on it, so the line is
// strictly monotone and has no turning point inside.
bool StrictlyMonotone(Single xa, int a, Single slope, int b) {
    const double step = std::fabs(static_cast<double>(slope));
    if (!(step > 0) || !std::isfinite(step)) return false;
    const double end = static_cast<double>(xa) + static_cast<double>(b - a) * slope;
    const double largest = std::max(std::fabs(static_cast<double>(xa)), std::fabs(end));
    // Single spacing at magnitude M is at most M / 2^23; keep a margin of 4.
    return step > largest * 0x1p-21 + 0x1p-120;
}

} // namespace

void ZigzagTurns::Start(const std::vector<Single>& x, int first, int lastDay) {
    x_ = &x;
    line_.assign(static_cast<std::size_t>(lastDay) + 1, 0.0f);
    if (lastDay >= 1) line_[1] = x[1];
    turns_.clear();
    floor_ = first + 26;
    lastPivot_ = 1;
}

void ZigzagTurns::AddPivot(int day) {
    assert(day > lastPivot_);
    const std::vector<Single>& x = *x_;
    const int a = lastPivot_;
    const Single xa = x[a];
    const Single slope = SegmentSlope(xa, x[day], a, day);
    for (int k = a; k <= day; ++k) line_[k] = SegmentValue(xa, a, slope, k);
    line_[day] = x[day];
    for (int k = std::max(a, floor_ + 1); k < day; ++k) {
        const int type = TurningPointType(line_[k - 1], line_[k], line_[k + 1]);
        if (type != 0) turns_.push_back({k, type});
    }
    lastPivot_ = day;
}

int ZigzagTurns::Collect(int L, int limit, TurningPointSlots& slots) const {
    const std::vector<Single>& x = *x_;
    int found = 0;
    auto take = [&](int day, int type) {
        if (found < 4) {
            slots.PivotType[4 - found] = static_cast<Integer>(type);
            slots.PivotDay[4 - found] = static_cast<Integer>(day);
        }
        ++found;
    };

    // The open segment from the last pivot a to L is redrawn for every L.
    const int a = lastPivot_;
    const Single xa = x[a];
    const Single slope = SegmentSlope(xa, x[L], a, L);
    auto open = [&](int k) { return SegmentValue(xa, a, slope, k); };

    int k = L - 1;
    const int lowest = std::max(a + 1, floor_ + 1);
    if (k >= lowest) {
        if (StrictlyMonotone(xa, a, slope, L)) {
            k = lowest - 1;
        } else {
            Single after = open(k + 1);
            Single at = open(k);
            for (; k >= lowest && found < limit; --k) {
                const Single before = open(k - 1);
                const int type = TurningPointType(before, at, after);
                if (type != 0) take(k, type);
                after = at;
                at = before;
            }
        }
    }
    if (found >= limit) return found;
    // The last pivot itself: the final line before it, the open segment after it.
    if (a > floor_) {
        const int type = TurningPointType(line_[a - 1], open(a), open(a + 1));
        if (type != 0) take(a, type);
    }
    for (auto it = turns_.rbegin(); it != turns_.rend() && found < limit; ++it)
        take(it->day, it->type);
    return found;
}

} // namespace kv
