/*
 * Copies a text byte by byte without its CR and LF, keeping everything else.
 */
#include "platform/runtime/one_line.h"

namespace kv {

std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n') line += c;
    return line;
}

} // namespace kv
