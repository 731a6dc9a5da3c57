// The uniform random generator the program draws from, behind an interface so that tests
// can script the draws.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

/// A source of uniform draws in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// The next draw, 0 <= draw < 1.
    virtual Single Next() = 0;
    /// A source that gives the draws this one would give from here on, without taking
    /// them from this one; nothing when the source cannot be copied.
    virtual std::unique_ptr<RandomSource> Clone() const { return nullptr; }
};

/// The run time's generator: x <- (x * 1140671485 + 12820163) mod 2^24 from x = 327680,
/// each draw x / 2^24. Never seeded, so every program start draws the same sequence.
class UniformRandom : public RandomSource {
public:
    /// The generator at its fixed starting state.
    UniformRandom() = default;
    /// The generator at the 24-bit state `state` (its higher bits dropped).
    explicit UniformRandom(std::uint32_t state) : state_(state & 0xFFFFFFu) {}
    /// The next draw of the sequence (0.7055475, 0.5334240, 0.5795186, ...).
    Single Next() override;
    std::unique_ptr<RandomSource> Clone() const override {
        return std::make_unique<UniformRandom>(*this);
    }
    /// The 24-bit state the next draw starts from.
    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 327680;
};

/// Thrown when a ScriptedRandom has no draws left. Not a std::exception, so no handler of
/// the program's own can swallow it: the test fails where the draw was asked.
struct ScriptedDrawsExhausted {
    std::size_t used; ///< draws given before the list ran out
};

/// Draws taken from a list a test chose; ScriptedDrawsExhausted when the list runs out.
class ScriptedRandom : public RandomSource {
public:
    /// A source giving `draws` in order.
    explicit ScriptedRandom(std::vector<Single> draws) : draws_(std::move(draws)) {}
    /// The next scripted draw.
    Single Next() override;
    std::unique_ptr<RandomSource> Clone() const override {
        return std::make_unique<ScriptedRandom>(*this);
    }
    /// Draws given so far.
    std::size_t Used() const { return next_; }
    /// Draws left.
    std::size_t Remaining() const { return draws_.size() - next_; }

private:
    std::vector<Single> draws_;
    std::size_t next_ = 0;
};

} // namespace kv
