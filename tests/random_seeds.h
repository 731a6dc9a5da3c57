#pragma once
// The seeds and the size of a random test. Without KV_SEED a random test runs on fixed seeds
// (those that once failed among them), so a green run repeats; KV_SEED runs that one seed
// instead and KV_RANDOM_RUNS sets how many cases each seed draws, to run wider by hand.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace kv::test {

/// KV_SEED alone when it is set, else `fixed`.
inline std::vector<unsigned> RandomSeeds(std::initializer_list<unsigned> fixed) {
    if (const char* text = std::getenv("KV_SEED"))
        return {static_cast<unsigned>(std::strtoul(text, nullptr, 10))};
    return fixed;
}

/// KV_RANDOM_RUNS seeds (one without it) from KV_SEED on when it is set, else `fixed`.
inline std::vector<unsigned> RandomSeedsFrom(std::initializer_list<unsigned> fixed) {
    const char* text = std::getenv("KV_SEED");
    if (!text) return fixed;
    const unsigned first = static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    const char* runs = std::getenv("KV_RANDOM_RUNS");
    std::vector<unsigned> seeds;
    for (int i = 0; i < (runs ? std::max(1, std::atoi(runs)) : 1); ++i) seeds.push_back(first + i);
    return seeds;
}

/// False when KV_LONG_RUNS=0 (the sanitizer runs): a sweep then tries its most telling part
/// only.
inline bool LongRuns() {
    const char* v = std::getenv("KV_LONG_RUNS");
    return !(v && v[0] == '0' && v[1] == 0);
}

/// KV_RANDOM_RUNS when it is set (at least one), else `usual`.
inline int RandomRuns(int usual) {
    if (const char* text = std::getenv("KV_RANDOM_RUNS")) return std::max(1, std::atoi(text));
    return usual;
}

} // namespace kv::test
