// The simulation run: the set-up from the strategy screen's values, the indicator preparation, the
// test cases and the end of the run, with the run's failure handlers around them.
#pragma once

namespace kv {

struct EngineContext;
struct RunSetUpValues;

/// How the run's set-up ended.
enum class SetUpEnd {
    Ready,  ///< the indicator preparation follows
    Failed, ///< a file could not be opened or a parameter cannot run (the person was told):
            ///< clean-up only
};

/// The set-up's steps: parameters from the screen's values, array sizes, output files and their
/// headers, periods and test-case count, the summary grid and record, the Cancel box. A
/// bad strict text or an out-of-range value raises its run-time error (the catch-all's).
SetUpEnd RunSetUp(EngineContext& ctx, const RunSetUpValues& screen);

/// One run over every test case of the screen's values. Failures are reported here and never leave
/// the call; on every end the Cancel box, the meter and the action panel are hidden, the output
/// files closed and the pointer restored.
void RunSimulation(EngineContext& ctx, const RunSetUpValues& screen);

} // namespace kv
