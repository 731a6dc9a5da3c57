// The item syntax of signal and trade-signal files: items separated by commas or line
// ends, optionally enclosed in double quotes, leading blanks skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// The file's items in order. A quoted item may hold commas; blank lines are passed over.
std::vector<std::string> SplitSignalItems(std::string_view text);

} // namespace kv
