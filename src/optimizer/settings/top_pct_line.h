// The line the adaptive Top % model starts a run with, set by the Options screen's Top %
// range, and the draws made from a line: the run draws its Top % values from it, and Start
// asks what its first draws reach.
#pragma once

#include "platform/runtime/types.h"

#include <optional>

namespace kv {

/// One strategy code's line: a Top % is drawn from it at x from 1 to 11.
struct TopPctLine {
    Single slope = 0;
    Single intercept = 0;
};

/// The line every strategy code starts with: lo at x = 1 and hi at x = 10, a step of
/// (hi - lo) / 9.
TopPctLine FirstTopPctLine(double lo, double hi);

/// A Top % drawn from `line` with the uniform draw `rnd`: CInt(x * slope + intercept),
/// x = rnd * 10 + 1; error 6 past an Integer.
Integer DrawFromTopPctLine(const TopPctLine& line, Single rnd);

/// The least and the most Top % a line draws.
struct TopPctReach {
    Integer least = 0;
    Integer most = 0;
};

/// What the first line of `lo` .. `hi` draws, the first draw of each individual of a run;
/// nothing when a draw would be past an Integer.
std::optional<TopPctReach> FirstTopPctReach(double lo, double hi);

} // namespace kv
