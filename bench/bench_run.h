// What the benchmarks of whole runs share: the thread count the runs use, and the check that
// the program showed no message (a refused or failed run measures nothing).
#pragma once

#include "engine/run_threads.h"
#include "platform/ui/fake_user_interface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kv::bench {

/// The thread count of every later run: 1, or 0 for every core.
inline void SetThreads(int threads) {
    ::setenv(ThreadsVariable, std::to_string(threads).c_str(), 1);
}

/// True when the program showed no message; otherwise skips the benchmark with the first.
inline bool ShowedNothing(const FakeUserInterface& ui, benchmark::State& state) {
    const std::vector<std::string> messages = ui.MessageTexts();
    if (messages.empty()) return true;
    state.SkipWithError(("the program said: " + messages.front()).c_str());
    return false;
}

} // namespace kv::bench
