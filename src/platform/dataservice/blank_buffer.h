// Writing a text into a caller's fixed-length, blank-padded buffer.
#pragma once

#include <string>
#include <string_view>

namespace kv {

/// Rewrites the whole buffer: the text from its first character, cut to the buffer's length,
/// then blanks. The buffer's length never changes.
inline void FillBlankPadded(std::string& buffer, std::string_view text) {
    const std::size_t n = text.size() < buffer.size() ? text.size() : buffer.size();
    buffer.replace(0, n, text.substr(0, n));
    buffer.replace(n, buffer.size() - n, buffer.size() - n, ' ');
}

} // namespace kv
