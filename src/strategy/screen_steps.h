// Two screen steps applying a strategy needs: a day index shown with its date, and list
// lines selected by their leading code. The market-data helpers will do the same for
// every window; until then the strategy code keeps its own.
#pragma once

#include <string>

namespace kv {

class ListBox;
class TextBox;
struct MarketData;

/// Clamps the day index in `indexBox` to 1..NumDays and shows its date (mm/dd/yyyy) in
/// `dateBox`.
void ShowDayIndex(TextBox& dateBox, TextBox& indexBox, const MarketData& market);

/// Selects every line of `list` whose first `length` characters are `code` (ignoring
/// case), deselecting the others; the last match becomes the current line.
void SelectLinesByCode(ListBox& list, const std::string& code, int length);

} // namespace kv
