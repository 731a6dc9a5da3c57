// The zigzag line through a fund's pivots and its turning points, kept from day to day.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <vector>

namespace kv {

/// Turning-point slots 1..4 (index 0 unused): slot 4 holds the most recent turning point.
struct TurningPointSlots {
    std::array<Integer, 5> PivotType{}; ///< +1 low, -1 high, 0 never written
    std::array<Integer, 5> PivotDay{};  ///< day of the turning point
};

/// Turning point of a zigzag line at day k from z(k-1), z(k), z(k+1): +1 low (tested first,
/// so a flat stretch gives lows), -1 high, 0 none.
inline int TurningPointType(Single before, Single at, Single after) {
    if (before >= at && at <= after) return 1;
    if (before <= at && at >= after) return -1;
    return 0;
}

/// The zigzag line of one fund's series over days 1..L, for an L that only grows and pivots
/// that are only added after the last one. The line before the last pivot never changes, so
/// its turning points are found once; only the open segment from the last pivot to L is
/// looked at again each day, and a segment whose rounded values cannot repeat has none inside.
class ZigzagTurns {
public:
    /// Starts a fund: series x (days 0..lastDay), its first day; no pivot yet, so the line
    /// runs straight from day 1.
    void Start(const std::vector<Single>& x, int first, int lastDay);
    /// Adds a pivot after the last one (and before the next day asked for).
    void AddPivot(int day);
    /// Collects the turning points of the line over days 1..L, from day L - 1 back while the
    /// day is after first + 26, until `limit` are found; the first four found fill slots 4,
    /// 3, 2, 1 and later ones are only counted. Returns the count.
    int Collect(int L, int limit, TurningPointSlots& slots) const;

private:
    struct Turn {
        int day;
        int type;
    };

    const std::vector<Single>* x_ = nullptr;
    std::vector<Single> line_; // the line on days 1..lastPivot_, final
    std::vector<Turn> turns_;  // its turning points on days before lastPivot_, in day order
    int floor_ = 0;            // turning points are counted only after this day
    int lastPivot_ = 1;        // start of the open segment
};

} // namespace kv
