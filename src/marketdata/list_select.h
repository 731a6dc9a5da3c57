// Selecting list lines by their leading code, and moving to a typed prefix.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <vector>

namespace kv {

class Control;
class ListBox;

/// Selects every line whose first `length` characters equal `code` (ignoring case) and
/// deselects the others; the last match becomes the current line.
void SelectListItemByCode(ListBox& list, const std::string& code, Integer length);

/// The lines, in list order, that SelectListItemByCode(list, code, length) selects.
std::vector<std::string> LinesWithCode(const ListBox& list, const std::string& code,
                                       Integer length);

/// Moves the current line of a list box or combo box toward the first line that begins
/// with `text` (ignoring case): forward for direction 1, backward otherwise, stopping next
/// to the first line that sorts past it. An empty text goes to line 0. Any other control
/// is left alone.
void SelectListItemByPrefix(Control& list, const std::string& text, Integer direction);

} // namespace kv
