// A hash map keyed by text that is looked up by a string_view without building a string.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kv {

/// Hashes any text alike, so a lookup may pass a string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

/// A map from text to `V` that finds a string_view key as it is.
template <class V> using TextKeyMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

} // namespace kv
