// Upper-casing of fund symbols, list lines and typed names, one byte at a time.
#pragma once

#include <string>

namespace kv {

/// `text` with every letter upper-cased by std::toupper (other bytes kept).
std::string UpperCase(std::string text);

} // namespace kv
