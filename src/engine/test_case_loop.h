// The test-case loops of a run: every buy period, every sell period, each test case's
// resets and per-period tables, the day loop with its gates, the slot steps in their
// order, the day's valuation and the test case's statistics and summary.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <vector>

namespace kv {

struct EngineContext;
struct RankingContext;
struct RunParameters;
struct RunScreenValues;
struct SimulationRun;
struct SimulationState;

/// How the test-case loops ended.
enum class TestCaseLoopEnd {
    Completed, ///< every test case ran
    Cancelled, ///< Cancel was seen at the start of a test case
    Abandoned, ///< a held fund had no price on its buy price day (the person was told)
};

/// What the run's frame adds around each test case.
struct TestCaseLoopHooks {
    /// Blends merged systems into the equity curve and its statistics of the test case that
    /// `ctx` runs (chkSys1/chkSys2).
    std::function<void(EngineContext& ctx, const RunScreenValues& screen)> MergeSystems;
};

/// One test case's look-back periods.
struct TestCasePeriods {
    Integer Buy = 0;  ///< buy period
    Integer Sell = 0; ///< sell period
};

/// The test cases of a run, in the order its loops run them.
struct TestCaseList {
    std::vector<TestCasePeriods> Cases; ///< in run order
    Integer BuyAfter = 0;               ///< the buy period the loops end on
    bool EveryBuyPeriodRuns = true;     ///< no buy period is left without a test case
};

/// Lists the test cases the loops of a run with parameters `p` would run.
TestCaseList ListTestCases(const RunParameters& p, bool sellEqualsBuy);

/// Runs every test case of the run over the screen's values as they stood when the test
/// cases started (a run-time failure propagates to the run's catch-all).
TestCaseLoopEnd RunTestCases(EngineContext& ctx, RankingContext& ranking, RunScreenValues screen,
                             const TestCaseLoopHooks& hooks = {});

/// Runs the test case of st.CurrentBuyPeriod / st.CurrentSellPeriod: its resets, its
/// tables, its days and its summary. Returns false when it was abandoned.
bool RunTestCase(SimulationRun& run, const TestCaseLoopHooks& hooks);

/// Shows the test case summed up in ctx.Records.Summary: its row, then, in a person's run,
/// its summary record (unless `writeSummary` is false: written already) and the meter.
void ReportTestCaseEnd(EngineContext& ctx, long number, bool writeSummary);

/// Clears everything a test case must not inherit from the ones before it.
void ResetTestCase(SimulationRun& run);

/// Makes `buy` the current buy period; with sell = buy it is the sell range too.
void EnterBuyPeriod(SimulationState& st, RunParameters& p, bool sellEqualsBuy, Integer buy);

/// Builds the tables of buy period st.CurrentBuyPeriod (EMA ratio, alpha).
void PrepareBuyPeriodTables(SimulationRun& run);

/// Builds the tables of sell period st.CurrentSellPeriod (EMA ratio, anchored momentum,
/// alpha); a test case also builds its pairwise tables before them.
void PrepareSellPeriodTables(SimulationRun& run);

/// Runs the run's test cases in the order of its loops, from test case number `first` on
/// (0: all), one after the other, the ones before `first` having run elsewhere.
TestCaseLoopEnd RunTestCasesFrom(SimulationRun& run, std::size_t first,
                                 const TestCaseLoopHooks& hooks);

} // namespace kv
