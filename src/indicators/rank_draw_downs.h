// The POP draw-down walk of every fund over a window, read from the rows of its days.
#pragma once

#include "indicators/rank_math.h"
#include "marketdata/price_rows.h"
#include "platform/runtime/types.h"

#include <cfloat>
#include <cmath>
#include <type_traits>

namespace kv::rank {

/// The sums of the squared relative draw-downs from the running peak (starting at -999)
/// over days first..day of funds 1..fundCount, 0 for a fund without a price above 0 on the
/// first day, read from the rows of those days across every fund. A double sum takes each
/// step as it is, and a price that is not a number is a draw-down; a Single sum is stored
/// at each step, and such a price becomes the peak. For each fund the arithmetic and its
/// order are those of its own walk through its days. False when some fund counted would
/// raise an error: the fund-by-fund walk then sums again and raises it in order.
template <class Sum>
KV_FUND_PASS bool DrawDownsFromRows(const PriceRows& rows, int fundCount, int first, int day,
                                    Single* __restrict peaks, Sum* __restrict sums) {
    constexpr bool stored = std::is_same_v<Sum, Single>;
    const Single* __restrict start = rows.Row(first);
    for (int i = 1; i <= fundCount; ++i) {
        peaks[i] = -999;
        sums[i] = 0;
    }
    int faults = 0;
    for (int d = first; d <= day; ++d) {
        const Single* __restrict now = rows.Row(d);
        for (int i = 1; i <= fundCount; ++i) {
            const Single p = now[i];
            const Single peak = peaks[i];
            // Only a day below the peak divides, as in each fund's own walk.
            if (stored ? !(p < peak) : p >= peak) {
                peaks[i] = p;
                continue;
            }
            const auto dd = static_cast<Single>((static_cast<double>(peak) - p) / peak);
            const Sum sum = static_cast<Sum>(sums[i] + static_cast<double>(dd) * dd);
            int fault = static_cast<int>(peak == 0) | static_cast<int>(!(std::fabs(dd) <= FLT_MAX));
            if constexpr (stored)
                fault |= static_cast<int>(dd > 0) & static_cast<int>(!(std::fabs(sum) <= FLT_MAX));
            faults |= static_cast<int>(start[i] > 0) & fault;
            if (dd > 0) sums[i] = sum;
        }
    }
    for (int i = 1; i <= fundCount; ++i) sums[i] = start[i] > 0 ? sums[i] : Sum{0};
    return faults == 0;
}

} // namespace kv::rank
