// Runs of slots that hold the same: the slots beyond what the market can fill hold the
// money market, most of them alike, and the valuations that add up every slot in slot
// order add their like amounts in one go, with the very roundings of one at a time.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace kv {

struct SimulationState;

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

/// The last slot of from..to that holds what slot `from` holds, valued alike: the same
/// fund from the same buy price day, the same market-risk trade day, amount and pending
/// sale value.
Integer LastSlotValuedAlike(const SimulationState& st, Integer from, Integer to);

/// `sum` with `term` added `count` times, each sum stored as a Single as StoreSingle stores
/// it (error 6 past the largest Single); equal steps within a binade are taken at once.
Single AddStoredRepeatedly(Single sum, double term, long count);

} // namespace kv
