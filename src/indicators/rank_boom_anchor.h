// BOOM anchoring shared by the gain, slope, UPI/Sharpe and anchored-momentum rankings:
// the look-back starts at a recent bottom once the price has left it by more than the
// BOOM band.
#pragma once

#include "marketdata/day_prices.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <limits>

namespace kv::rank {

/// Bottom of the window day-n..day: the first day of its lowest price, moved back to
/// day-boMin when it lies within boMin days of day. `bottom` keeps its value for an empty
/// window.
inline void FindBoomBottom(DayView price, int day, int n, int boMin, int& bottom) {
    // Above any price a file can give, however dear.
    Single low = std::numeric_limits<Single>::infinity();
    for (int d = day - n; d <= day; ++d) {
        if (price[d] < low) {
            low = price[d];
            bottom = d;
        }
    }
    if (day - bottom < boMin) bottom = day - boMin;
}

/// The anchor day: `bottom` when a day after it closes above the bottom's price plus that
/// day's BOOM band (summed as a Single), else `fallback`.
inline int FindBoomAnchor(DayView price, const Single* boom, int day, int bottom, int fallback) {
    if (bottom + 1 > day) return fallback;
    if (bottom < 1) RaiseError(err::SubscriptOutOfRange);
    const double base = price[bottom];
    for (int d = bottom + 1; d <= day; ++d) {
        if (static_cast<Single>(base + boom[d]) < price[d]) return bottom;
    }
    return fallback;
}

} // namespace kv::rank
