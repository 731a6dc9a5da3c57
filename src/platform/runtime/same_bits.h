// Runs of entries with the same bits: the slots beyond what the market can fill hold the
// same, and the walks over every slot pass such runs in blocks.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace kv {

/// A value's bits, widened: Singles are alike only when their bits are (a -0 or a NaN is
/// neither 0 nor itself).
template <class T> std::uint64_t BitsOf(T v) {
    static_assert(sizeof(T) <= sizeof(std::uint64_t));
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof(T));
    return b;
}

/// The last slot of from..to from which on every entry of `a` has the bits `bits` (from - 1
/// when slot `from` differs). Blocks of slots are compared in one pass the compiler can
/// vectorise.
template <class T>
Integer LastWithBits(const std::vector<T>& a, Integer from, Integer to, std::uint64_t bits) {
    using Whole = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    static_assert(sizeof(Whole) == sizeof(T));
    constexpr int Block = 64;
    const auto wanted = static_cast<Whole>(bits);
    const T* values = a.data();
    int x = from;
    for (; x + Block - 1 <= to; x += Block) {
        std::array<Whole, Block> block;
        std::memcpy(block.data(), values + x, sizeof(block));
        Whole differs = 0;
        for (const Whole w : block) differs |= static_cast<Whole>(w ^ wanted);
        if (differs != 0) break;
    }
    for (; x <= to; ++x) {
        if (BitsOf(values[x]) != bits) break;
    }
    return static_cast<Integer>(x - 1);
}

} // namespace kv
