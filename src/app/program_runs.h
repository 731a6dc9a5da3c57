// Execute over the program's state: the engine's tables and results, kept between runs,
// and the market-data loaders the runs call.
#pragma once

#include "app/strategy_runner.h"
#include "engine/run_control.h"
#include "engine/run_set_up_values.h"
#include "results/summary_record.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class DataServiceApi;
class FrmTab;
class UserInterface;
struct AppSettings;
struct EngineState;
struct FrmMainForm;
struct MarketData;
struct RunControl;
class ScreenRunReport;
class EvaluationThreads;
struct EvaluationOutcome;
class FamilyFundCounting;

/// The program's runs. Everything it is given must outlive it.
class ProgramRuns : public StrategyRunner {
public:
    /// Runs over the program's market, service, seams, windows, run words and settings.
    ProgramRuns(MarketData& market, DataServiceApi& service, UserInterface& ui, FrmTab& frmTab,
                FrmMainForm& frmMain, RunControl& run, const AppSettings& settings);
    ~ProgramRuns();
    ProgramRuns(const ProgramRuns&) = delete;
    ProgramRuns& operator=(const ProgramRuns&) = delete;

    /// One Execute over the strategy screen as it stands (reports its own failures).
    void ExecuteStrategy() override;
    /// Why Execute refuses a run of the screen as it stands ("" when it runs). The values its
    /// check took of a screen it admits are the ones the optimizer's evaluation that follows
    /// runs or queues: the screen is converted once per evaluation.
    std::string ExecuteRefusal() const;
    /// Forgets the values ExecuteRefusal took: the screen is about to hold another strategy.
    void ForgetCheckedValues() { checked_.reset(); }
    /// Takes the screen's values for a run into `values`; why a box the run reads cannot be
    /// taken ("" when every one can).
    std::string TakeProblem(RunSetUpValues& values) const;
    /// The engine's state: the last run's rankings, holdings and records.
    EngineState& Engine() { return *engine_; }

    /// Starts worker threads for optimizer evaluations from the engine as it stands (as
    /// many as the run words or KELVIDORE_THREADS say, else every core but the optimizer's);
    /// false when fewer than two would run.
    bool StartEvaluationThreads();
    /// Queues the strategy screen's values as they stand, run with `control`. While the
    /// threads run, an evaluation's Execute whose screen holds the values of a queued one
    /// takes that one's outcome (the ones queued before it are dropped); any other runs here.
    /// Gives the values queued.
    std::shared_ptr<const RunSetUpValues> QueueEvaluation(const RunControl& control);
    /// Queues `values` (taken from the screen before) with `control`, as above.
    void QueueEvaluation(std::shared_ptr<const RunSetUpValues> values, const RunControl& control);
    /// Drops the evaluations queued so far.
    void AbandonEvaluations();
    /// Where the queue stands, for AbandonEvaluationsFrom.
    std::size_t EvaluationMark() const;
    /// Drops the evaluations queued since `mark`; the ones before stay wanted.
    void AbandonEvaluationsFrom(std::size_t mark);
    /// The summary record the queued evaluation of `values` (the object QueueEvaluation gave)
    /// left on its thread, once it finished whole; none while it runs or when none is queued.
    std::optional<SummaryRecord> FinishedEvaluation(const RunSetUpValues& values) const;
    /// The worker threads running; 0 when none do.
    int EvaluationThreadCount() const;
    /// Abandons what is still queued and stops the threads.
    void StopEvaluationThreads();
    /// Evaluations whose outcome was taken from a worker thread since the program started.
    std::size_t EvaluationsFromThreads() const { return fromThreads_; }
    /// Evaluations the worker threads finished since the program started, taken or not: the
    /// ones not taken were work thrown away.
    std::size_t EvaluationsFinishedOnThreads() const;
    /// Evaluations run here while the threads ran because nothing queued held their values.
    std::size_t EvaluationMisses() const { return misses_; }

private:
    // Hands a worker thread's evaluation to the windows as its own run would have.
    void TakeOutcome(EvaluationOutcome&& out);
    // Stops the threads, counting what they finished.
    void EndThreads();

    MarketData& market_;
    DataServiceApi& service_;
    UserInterface& ui_;
    FrmTab& frmTab_;
    FrmMainForm& frmMain_;
    RunControl& run_;
    const AppSettings& settings_;
    std::unique_ptr<EngineState> engine_;
    std::unique_ptr<ScreenRunReport> report_; ///< the runs' report onto both windows
    /// The checks count a family's funds from its file in the data folder the loads read.
    std::unique_ptr<FamilyFundCounting> familyCounting_;
    std::unique_ptr<EvaluationThreads> evaluations_;
    /// The values and run words of an outcome taken last.
    std::optional<std::pair<std::shared_ptr<const RunSetUpValues>, RunControl>> lastTaken_;
    /// The values ExecuteRefusal's check took, until an evaluation runs or queues them.
    mutable std::optional<RunSetUpValues> checked_;
    /// The evaluations queued and not yet taken, with their tickets, in queue order.
    std::vector<std::pair<std::size_t, std::shared_ptr<const RunSetUpValues>>> queued_;
    std::size_t fromThreads_ = 0;
    std::size_t misses_ = 0;
    std::size_t finishedOnThreads_ = 0;
};

} // namespace kv
