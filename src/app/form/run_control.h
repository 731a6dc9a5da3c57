// The words that steer a run: who started it, how far the optimizer has come, and the
// requests that reach a run from the buttons while it works.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace kv {

/// Run state shared by the main window, the engine, the optimizer and the grids.
struct RunControl {
    bool CancelRequested = false;   ///< the person pressed Cancel; seen at the next test case
    bool NormalRun = true;          ///< true: a run by the person or a batch; false: an evaluation
    Long EvaluationCount = 0;       ///< evaluations since the optimizer started
    std::string PauseRequest;       ///< "pause", "cont" or "stop" from the buttons
    std::string PauseAnswer;        ///< the optimizer's answer word
    bool SummaryGridLoaded = false; ///< the summary grid holds the last run's rows
    bool DetailGridLoaded = false;  ///< the detail grid was loaded from the detail file
    bool FamilyNotFound = false;    ///< a selected family's file was missing
    Integer OptimizingFamily = 0;   ///< 1 when the optimizer also chooses the family's members
    std::string StartupStep;        ///< label of the start-up step under way
};

} // namespace kv
