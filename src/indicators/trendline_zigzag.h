// The zig-zag pass over a trendline series: pivots where a swing beyond the threshold
// reverses the leg.
#pragma once

#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// A pivot of a zig-zag pass: the day of the leg's extreme and the day whose reversal
/// confirmed it (always later).
struct ZigzagPivot {
    int Day = 0;        ///< the extreme, marked as a pivot
    int ConfirmDay = 0; ///< the day on which the reversal beyond the threshold was seen
};

/// Runs the zig-zag pass from day s0 to lastDay over series x with threshold thr (a
/// threshold below 0 counts as 0, so the pass always ends) and lists its pivots in day
/// order. The pass from s0 ending on any day L <= lastDay marks exactly the listed pivots
/// whose ConfirmDay is before L: a reversal seen on the pass's last day confirms nothing.
void RunZigzagPass(const std::vector<Single>& x, const std::vector<Single>& thr, int s0,
                   int lastDay, std::vector<ZigzagPivot>& pivots);

} // namespace kv
