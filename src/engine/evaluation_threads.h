// Optimizer evaluations on worker threads. Each thread runs whole evaluation Executes on its
// own copy of the engine's state and of the market; the optimizer's thread takes their
// outcomes in its own order and hands each to the windows as its own Execute would have.
// An evaluation that would reach the person, write a file or load the market is not
// finished on a thread: the optimizer's thread runs it itself.
#pragma once

#include "engine/run_control.h"
#include "engine/run_set_up_values.h"
#include "results/result_records.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class DataServiceApi;
class RunReport;
struct EngineState;
struct MarketData;

/// What one evaluation left on its thread.
struct EvaluationOutcome {
    /// False: the evaluation needs the optimizer's thread; nothing else is set.
    bool Finished = false;
    std::shared_ptr<const RunSetUpValues> Values; ///< the strategy screen's values it ran
    RunControl Control;                           ///< the run words it ran with
    ResultRecords Records; ///< the result records it left (its summary among them)
    RunFlags Flags;        ///< the run flags it left (Cancel is the windows' own)
    /// What it reported to the windows, in order.
    std::vector<std::function<void(RunReport&)>> Reports;
};

/// Reports onto `report` what the evaluation reported, in the same order.
void ReplayReports(const EvaluationOutcome& outcome, RunReport& report);

/// Worker threads running queued evaluations.
class EvaluationThreads {
public:
    /// Up to `threads` threads over copies of `state` and `market` as they stand now (fewer
    /// when their copies would not fit in memory). The index series they need are fetched
    /// from `service` on the optimizer's thread, while it waits in Take.
    EvaluationThreads(const EngineState& state, const MarketData& market, DataServiceApi& service,
                      int threads);
    /// Abandons the evaluations not yet taken and joins the threads.
    ~EvaluationThreads();
    EvaluationThreads(const EvaluationThreads&) = delete;
    EvaluationThreads& operator=(const EvaluationThreads&) = delete;

    /// The threads started; below 2 the evaluations are better run on the optimizer's thread.
    int Threads() const;
    /// The evaluations the threads finished so far, taken or not.
    std::size_t Finished() const;
    /// Queues an evaluation of `values` with the run words `control`; gives its ticket,
    /// counting from 0.
    std::size_t Queue(std::shared_ptr<const RunSetUpValues> values, const RunControl& control);
    /// Waits for the outcome of `ticket` (once per ticket, and not after Abandon), fetching
    /// the series the threads ask for and calling `pump` about every 20 ms so the windows
    /// stay live.
    EvaluationOutcome Take(std::size_t ticket, const std::function<void()>& pump);
    /// Every ticket queued so far.
    std::size_t Queued() const;
    /// The summary record evaluation `ticket` left, when it finished whole and is still
    /// wanted; none while it runs.
    std::optional<SummaryRecord> FinishedSummary(std::size_t ticket) const;
    /// Abandon for the evaluations from ticket `from` on; the ones before stay wanted.
    void AbandonFrom(std::size_t from);
    /// Drops every evaluation queued so far that has not started; the ones under way finish
    /// unseen. Their tickets are not to be taken, but a finished one is kept a while: queued
    /// again with the same values, it is not run again.
    void Abandon();

private:
    struct Shared;
    struct Worker;
    std::unique_ptr<Shared> shared_;
};

} // namespace kv
