// The end of every run: the final rankings left for the fund-rank window and the batch
// report, the clean-up, the Cancel button, the progress meter and the failure messages.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace kv {

struct EngineContext;
struct RankingContext;
struct RunControl;
struct RunParameters;

/// The run's failure handlers: the catch-all and one per output file.
enum class RunHandler {
    CatchAll,     ///< the whole run outside the file openings
    SignalToMake, ///< opening the signal file to make
    Fnu,          ///< opening the FNU file
    Detail,       ///< opening the detail file
    Summary,      ///< opening the summary file
};

/// The message a handler shows for run-time error `number` with its `description`.
std::string RunFailureMessage(RunHandler handler, int number, const std::string& description);

/// Ranks every fund as of CurrentDay - 1 with the last test case's periods and stores the
/// buy-side order in SellRankOrder and the sell-side order in BuyRankOrder (both for the
/// strategies whose one ranking serves both sides; untouched for the pairwise strategy).
void FinalRankings(EngineContext& ctx, RankingContext& ranking);

/// Closes the open output files, frees the run's work arrays and reports the run's end.
void CleanUpRun(EngineContext& ctx);

/// Test cases done after the test case of the given periods (the meter's numerator).
Long TestCasesDone(const RunParameters& p, Integer currentBuyPeriod, Integer currentSellPeriod);

/// The meter's whole percent for `done` of `count` test cases; 100 when there is no count.
int RunMeterPercent(Long done, Long count);

/// After a test case of an interactive run: sets and shows the meter's percentage from
/// the current periods.
void AdvanceMeter(EngineContext& ctx);

} // namespace kv
