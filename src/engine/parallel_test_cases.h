// The test cases of a run on several threads. Each thread runs whole test cases on its own
// copy of the run's state; the run's thread writes their records, files, grid rows and
// meter in test-case order, so the results are those of one thread, byte for byte.
#pragma once

#include "engine/test_case_loop.h"

#include <optional>

namespace kv {

struct EngineContext;
struct RankingContext;
struct RunScreenValues;

/// Runs the test cases of `list` on up to `threads` threads, as RunTestCases would run them
/// on one. A test case that needs the person (a message) or fails, and every one after it,
/// runs on the run's thread as on one thread. Nothing when the run is better run on one
/// thread (one test case, one thread, or too little memory for the copies).
std::optional<TestCaseLoopEnd> RunTestCasesInParallel(EngineContext& ctx, RankingContext& ranking,
                                                      const RunScreenValues& screen,
                                                      const TestCaseList& list,
                                                      const TestCaseLoopHooks& hooks, int threads);

} // namespace kv
