/*
 * Builds a straight line from a Top % range, draws whole values from it, and finds their reach
 * from its two ends.
 */
#include "optimizer/settings/top_pct_line.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cmath>

namespace kv {

TopPctLine FirstTopPctLine(double lo, double hi) {
    const double step = (hi - lo) / 9;
    // For 10 to 100 the slope is 10 and the intercept 0.
    return {static_cast<Single>(step), static_cast<Single>(lo - step)};
}

Integer DrawFromTopPctLine(const TopPctLine& line, Single rnd) {
    const Single x = static_cast<Single>(double(rnd) * 10 + 1);
    return CInt(double(x) * line.slope + line.intercept);
}

std::optional<TopPctReach> FirstTopPctReach(double lo, double hi) {
    const TopPctLine line = FirstTopPctLine(lo, hi);
    try {
        // The line is straight: its ends are drawn by the least and the most uniform draw.
        const Integer first = DrawFromTopPctLine(line, 0);
        // A draw just under 1 puts x near 11, a step past `hi`: 10 to 100 reaches 110.
        const Integer last = DrawFromTopPctLine(line, std::nextafter(1.0f, 0.0f));
        // With `hi` below `lo` the line falls, so the last draw can be the least.
        return TopPctReach{std::min(first, last), std::max(first, last)};
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace kv
