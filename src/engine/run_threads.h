// How many threads a run's test cases use.
#pragma once

#include <cstddef>

#include "platform/runtime/types.h"

namespace kv {

/// The environment variable that chooses the number of threads (1: one thread).
inline constexpr const char* ThreadsVariable = "KELVIDORE_THREADS";

/// `setting` when above 0; otherwise KELVIDORE_THREADS when it holds a whole number above
/// 0; otherwise every core.
int RunThreadCount(Integer setting);

/// How many of `threads` copies of `bytesEach` bytes fit in a quarter of the machine's
/// memory.
int ThreadsWithinMemory(std::size_t bytesEach, int threads);

} // namespace kv
