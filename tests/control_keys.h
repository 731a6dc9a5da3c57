#pragma once
// Whether a text shown to a person names a control by its key ("txtMMKT", "chkLoss2",
// "frmOpt2.txtlossmax") rather than as the screen shows it.
#include <regex>
#include <string>

namespace kv::test {

/// The first word of `text` that reads as a control's key or a window's name; "" when none.
inline std::string ControlKeyIn(const std::string& text) {
    // Prefixes no English word starts with, then any letter; "opt" and "fra" only before a
    // capital ("optimizer", "fraction").
    static const std::regex key(
        "\\b(?:(?:[Tt][Xx][Tt]|[Cc][Hh][Kk]|cbo|lst|spn|cmd|lbl|grd|frm|mnu)[A-Za-z]|"
        "(?:[Oo]pt|fra)[A-Z])[A-Za-z0-9_]*(?:\\(\\d+\\))?");
    std::smatch m;
    return std::regex_search(text, m, key) ? m.str() : std::string();
}

} // namespace kv::test
