// The Top % group's count worked out apart from the program, for the tests of the doors that
// ask it.
#pragma once

#include <cmath>

namespace kv::test {

/// Whether the group of Top % `top` times `factor` of `funds` ranked funds fits the whole
/// number a run keeps it in: the Top % kept as a single-precision share, the product and 0.1
/// formed in double precision, rounded to the nearest whole number, halves to even.
inline bool GroupFits(double top, double factor, int funds) {
    const double x = static_cast<double>(static_cast<float>(top / 100)) * factor * funds + 0.1;
    const double whole = std::nearbyint(x); // the default rounding: halves to even
    return whole >= -32768 && whole <= 32767;
}

} // namespace kv::test
