// A strategy-screen number as the check took it, in the type the run computes with: a box
// the run rounds to an Integer is kept as read and rounded here, halves to even.
#pragma once

#include "platform/runtime/integer_math.h"
#include "platform/runtime/types.h"

namespace kv {

/// A whole number the check took as one.
inline Integer Whole(Integer value) {
    return value;
}
/// A whole number the check took as read: the run rounds it to an Integer.
inline Integer Whole(double value) {
    return CInt(value);
}
/// A single the check took as one.
inline Single Real(Single value) {
    return value;
}

} // namespace kv
