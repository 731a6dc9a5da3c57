// The item syntax of signal and trade-signal files: items separated by commas or line
// ends, optionally enclosed in double quotes, leading blanks and tabs skipped, blank lines
// passed over.
#pragma once

#include "platform/runtime/written_items.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// How signal and trade-signal files are read: blanks and tabs around a bare item go, and
/// a line without an item gives none.
inline constexpr ItemRules SignalItemRules{" \t", true, false};

/// The file's items in order. A quoted item may hold commas; blank lines are passed over.
std::vector<std::string> SplitSignalItems(std::string_view text);

} // namespace kv
