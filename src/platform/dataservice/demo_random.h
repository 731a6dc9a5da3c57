// The demo-data generator's random draws: the same numbers on every platform and library
// version (the engine's output is fixed by the standard; the draws are made by hand here).
#pragma once

#include <cstdint>
#include <random>

namespace kv {

/// Uniform and normal draws from a fixed seed.
class DemoRandom {
public:
    /// A generator starting from `seed`.
    explicit DemoRandom(std::uint64_t seed) : engine_(seed) {}

    /// A draw in [0, 1) from the engine's top 53 bits.
    double Uniform() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }

    /// A draw in [low, high).
    double Between(double low, double high) { return low + (high - low) * Uniform(); }

    /// A whole number in 0..n-1.
    int Below(int n) { return static_cast<int>(Uniform() * n); }

    /// A standard normal draw, as the sum of twelve uniforms less six: only additions, so it
    /// is the same everywhere (its tails end at six deviations, which the data never miss).
    double Normal() {
        double sum = 0;
        for (int i = 0; i < 12; ++i) sum += Uniform();
        return sum - 6.0;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace kv
