// What an optimizer run asks of the program's windows: each candidate is put on the
// strategy screen and evaluated by the main window's Execute, as the person would run it;
// the main window's optimizer commands are off while a run lasts. The program implements
// it over its windows; tests over their own controls.
#pragma once

#include "platform/runtime/types.h"
#include "strategy/strategy_record.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv {

struct RunControl;
struct SummaryRecord;
struct RunSetUpValues;
struct StrategyRecord;

/// Evaluations run ahead on worker threads while the optimizer works. The optimizer queues
/// what it expects to evaluate, then evaluates through Execute as ever: an Execute whose
/// strategy screen holds the values of a queued evaluation is that evaluation's run, made on
/// its thread and reported to the windows now; any other Execute runs the screen as ever.
/// The threads stop when the queue goes.
class EvaluationQueue {
public:
    virtual ~EvaluationQueue() = default;
    /// Queues the strategy screen's values as they stand, to run with the run words
    /// `control` (an evaluation's, counted as it will be); gives the values queued (none
    /// when nothing was).
    virtual std::shared_ptr<const RunSetUpValues> Queue(const RunControl& control) = 0;
    /// Queues values an earlier Queue gave once more, as if the screen held them again.
    virtual void QueueAgain(std::shared_ptr<const RunSetUpValues> values,
                            const RunControl& control) = 0;
    /// Drops everything queued so far (the expectation went wrong).
    virtual void Abandon() = 0;
    /// Where the queue stands: what is queued from here on can be dropped alone.
    virtual std::size_t Mark() const = 0;
    /// Drops what was queued since `mark`; what was queued before stays wanted.
    virtual void AbandonFrom(std::size_t mark) = 0;
    /// The summary record the evaluation of `values` (as Queue gave them, and still queued)
    /// left, once it has finished whole; none before.
    virtual std::optional<SummaryRecord> FinishedSummary(const RunSetUpValues& values) const = 0;
    /// The worker threads running the queue.
    virtual int Threads() const = 0;
    /// The evaluations so far whose strategy screen held the values of nothing queued (a
    /// count that only grows).
    virtual std::size_t Misses() const = 0;
};

/// The run's days as day-index texts for the strategy screen's day boxes.
struct EvaluationDays {
    std::optional<std::string> FirstDay; ///< txtDayone2; none keeps the strategy's own
    std::string LastDay;                 ///< TxtDayend2
};

/// The windows an optimizer run works through.
class OptimizerWindows {
public:
    virtual ~OptimizerWindows() = default;

    /// Puts `record` on the strategy screen as the strategy file `workingFile` would be
    /// opened, then the run's days (each with its date).
    virtual void ShowStrategy(const StrategyRecord& record, const std::string& workingFile,
                              const EvaluationDays& days) = 0;
    /// Runs `work`, a look-ahead that puts strategies on the strategy screen with
    /// ShowStrategyAhead, then puts every control of the screen back as it was: nothing the
    /// person sees, and nothing the run reads later, changes.
    virtual void LookAhead(const std::function<void()>& work) { work(); }
    /// ShowStrategy inside LookAhead: nothing is drawn, the main window is left alone.
    virtual void ShowStrategyAhead(const StrategyRecord& record, const std::string& workingFile,
                                   const EvaluationDays& days) {
        ShowStrategy(record, workingFile, days);
    }
    /// The day a run of `record` starts from once ShowStrategy has put it on the strategy
    /// screen with its own first day: the record's start day, raised for the look-backs of
    /// its strategy. The screen is left as it was.
    virtual Integer RunFirstDay(const StrategyRecord& record, const std::string& workingFile) {
        (void)workingFile;
        return record.StartDayIndex;
    }
    /// The main window's Execute (cmdExecute_Click): one whole simulation of the strategy
    /// screen as it stands; sets NormalRun back to true when done.
    virtual void Execute() = 0;
    /// What Execute's check of the numbers says of the strategy screen as it stands: the
    /// message a person pressing Execute would get, "" when the run can use every box.
    virtual std::string ExecuteRefusal() const { return {}; }
    /// Lets the strategy screen's family list take in a family file written since it was
    /// listed (the family option chosen afresh).
    virtual void RefreshFamilyList() = 0;
    /// Turns the main window's optimizer start commands on or off.
    virtual void EnableStartCommands(bool on) = 0;
    /// Brings the best-results window to the front (loading it first when needed).
    virtual void ShowResults() = 0;
    /// Arms or disarms the strategy screen's read watch (Form::ArmReadWatch); the state
    /// before.
    virtual bool ArmReadWatch(bool armed) {
        (void)armed;
        return false;
    }
    /// Worker threads for evaluations, from the engine as it stands; nothing when the
    /// evaluations run one after another (one thread).
    virtual std::unique_ptr<EvaluationQueue> StartEvaluationQueue() { return nullptr; }
};

/// The main window's optimizer start commands are off for exactly as long as it lives.
class StartCommandsOff {
public:
    explicit StartCommandsOff(OptimizerWindows& windows) : windows_(windows) {
        windows_.EnableStartCommands(false);
    }
    ~StartCommandsOff() { windows_.EnableStartCommands(true); }
    StartCommandsOff(const StartCommandsOff&) = delete;
    StartCommandsOff& operator=(const StartCommandsOff&) = delete;

private:
    OptimizerWindows& windows_;
};

} // namespace kv
