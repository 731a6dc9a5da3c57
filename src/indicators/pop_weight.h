// The POP draw-down weight of a fund, in the order each ranking by gain forms it, and the
// least POP value whose weights a score can still be divided by: every check of the POP
// value asks it.
#pragma once

#include "platform/runtime/types.h"

#include <bit>
#include <cstdint>

namespace kv {

/// The weight of a fund whose draw-down lies `z` (-3..3) deviations from the mean, as the
/// gain ranking forms it: 1 at z = -3, `pop` at z = 3.
inline double GainPopWeight(Single pop, double z) {
    return (static_cast<double>(pop) - 1) * (z + 3) / 6 + 1;
}

/// The same weight as the gain product forms it, before it is stored as a Single.
inline double GainProductPopWeight(Single pop, double z) {
    return (z + 3) / 6 * (static_cast<double>(pop) - 1) + 1;
}

/// The least POP value (a Single) whose weights all stay above 0. Below it pop - 1 rounds to
/// -1, and the fund of the largest draw-down (z = 3) weighs 0, a score divided by nothing.
/// The weights only shrink toward z = 3, so that fund's is the one to keep.
inline Single LeastPopValue() {
    static const Single least = [] {
        const auto works = [](std::uint32_t bits) {
            const Single pop = std::bit_cast<Single>(bits);
            return GainPopWeight(pop, 3) > 0 &&
                   static_cast<Single>(GainProductPopWeight(pop, 3)) > 0;
        };
        // The positive Singles below 1 in order of their bits: the first that works.
        std::uint32_t fails = 0, worksAt = std::bit_cast<std::uint32_t>(Single(1));
        while (worksAt - fails > 1) {
            const std::uint32_t mid = fails + (worksAt - fails) / 2;
            (works(mid) ? worksAt : fails) = mid;
        }
        return std::bit_cast<Single>(worksAt);
    }();
    return least;
}

} // namespace kv
