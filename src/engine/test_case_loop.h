// The test-case loops of a run: every buy period, every sell period, each test case's
// resets and per-period tables, the day loop with its gates, the slot steps in their
// order, the day's valuation and the test case's statistics and summary.
#pragma once

#include "platform/runtime/types.h"

#include <functional>

namespace kv {

struct EngineContext;
struct RankingContext;
struct RunScreenValues;
struct SimulationRun;

/// How the test-case loops ended.
enum class TestCaseLoopEnd {
    Completed, ///< every test case ran
    Cancelled, ///< Cancel was seen at the start of a test case
    Abandoned, ///< a held fund had no price on its buy price day (the person was told)
};

/// What the run's frame adds around each test case.
struct TestCaseLoopHooks {
    /// Blends merged systems into the equity curve and its statistics (chkSys1/chkSys2).
    std::function<void(const RunScreenValues& screen)> MergeSystems;
};

/// Runs every test case of the run over the screen's values as they stood when the test
/// cases started (a run-time failure propagates to the run's catch-all).
TestCaseLoopEnd RunTestCases(EngineContext& ctx, RankingContext& ranking, RunScreenValues screen,
                             const TestCaseLoopHooks& hooks = {});

/// Runs the test case of st.CurrentBuyPeriod / st.CurrentSellPeriod: its resets, its
/// tables, its days and its summary. Returns false when it was abandoned.
bool RunTestCase(SimulationRun& run, const TestCaseLoopHooks& hooks);

/// Clears everything a test case must not inherit from the ones before it.
void ResetTestCase(SimulationRun& run);

} // namespace kv
