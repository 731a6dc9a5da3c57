// The run words the market loaders and the result grids share with the runs: Cancel and
// what the grids hold. The runs' own words (who started a run, the optimizer's count and
// pause requests) stay with the engine's RunControl.
#pragma once

namespace kv {

/// Flags set by the buttons and the loads, read by every long operation.
struct RunFlags {
    bool CancelRequested = false;   ///< the person pressed Cancel; seen at the next step
    bool SummaryGridLoaded = false; ///< the summary grid holds the last run's rows
    bool DetailGridLoaded = false;  ///< the detail grid was loaded from the detail file
    bool FamilyNotFound = false;    ///< a selected family's file was missing
};

} // namespace kv
