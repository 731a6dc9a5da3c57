// The most funds "# funds" holds, as the run parameter table gives it: the box's own check,
// its spin button, File > Open and the optimizer's "# of Funds" say the same number.
#pragma once

#include <string>

namespace kv {

/// The most funds a run holds at once.
int MostFundsHeld();

/// The words of a "# funds" past MostFundsHeld: "999 is the maximum number of funds".
std::string MostFundsMessage();

} // namespace kv
