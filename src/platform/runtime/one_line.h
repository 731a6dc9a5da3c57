// One line of a text the person gave: what a box of one line keeps of a pasted text, and
// what the program takes of an answer to an input box or a file dialog.
#pragma once

#include <string>

namespace kv {

/// `text` without its line breaks (CR, LF): a pasted "25\r\n" is "25".
std::string OneLine(const std::string& text);

} // namespace kv
