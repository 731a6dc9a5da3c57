// The words that steer a run: who started it, how far the optimizer has come, and the
// requests that reach a run from the buttons while it works.
#pragma once

#include "platform/runtime/types.h"
#include "platform/ui/run_flags.h"

#include <string>

namespace kv {

/// Run state shared by the main window, the engine and the optimizer; the loaders and
/// the grids see only its RunFlags.
struct RunControl : RunFlags {
    bool NormalRun = true;        ///< true: a run by the person or a batch; false: an evaluation
    Long EvaluationCount = 0;     ///< evaluations since the optimizer started
    std::string PauseRequest;     ///< "pause", "cont" or "stop" from the buttons
    std::string PauseAnswer;      ///< the optimizer's answer word
    Integer OptimizingFamily = 0; ///< 1 when the optimizer also chooses the family's members
    std::string StartupStep;      ///< label of the start-up step under way
    /// Threads for a run's test cases; 0: KELVIDORE_THREADS, or every core.
    Integer Threads = 0;
    /// Every ranking is sorted in full and every price read from its fund's record: the
    /// slow way whose results the day loop's must equal, for tests that compare the two.
    bool ReferenceRankings = false;
};

} // namespace kv
