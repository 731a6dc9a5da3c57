#include "platform/runtime/random.h"

namespace kv {

Single UniformRandom::Next() {
    // The classic run time's Rnd: a 24-bit linear congruential step; 2^24 states, so the
    // draw x / 2^24 is exact in a Single.
    state_ = static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(state_) * 1140671485u + 12820163u) & 0xFFFFFFu);
    return static_cast<Single>(state_) / 16777216.0f;
}

Single ScriptedRandom::Next() {
    if (next_ >= draws_.size()) throw ScriptedDrawsExhausted{next_};
    return draws_[next_++];
}

} // namespace kv
