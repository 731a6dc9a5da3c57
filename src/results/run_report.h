// The one way a run talks to the windows: what it reports while it works (its start, each
// finished test case with its record, its progress, its end) and what it asks of them
// (whether Cancel was pressed, a turn of the event loop). The engine knows nothing else of
// the screen's output side.
#pragma once

#include <string>

namespace kv {

struct SummaryRecord;

/// What a run reports and asks; the program binds it to the windows (ScreenRunReport).
class RunReport {
public:
    virtual ~RunReport() = default;

    /// Execute was accepted and the market is being loaded.
    virtual void RunStarting() = 0;
    /// The run was refused before it loaded anything: tells the person `message`.
    virtual void RunRefused(const std::string& message) = 0;
    /// The run stopped before its test cases started.
    virtual void RunStopped() = 0;
    /// The set-up moved the run's first day to `day` (shown as `date`): the Alpha strategy's
    /// index starts too late for the day asked for.
    virtual void StartDayMoved(int day, const std::string& date) = 0;
    /// The run's progress in whole percent.
    virtual void Progress(int percent) = 0;
    /// The test cases are about to start; `interactive`: a run by the person or a batch.
    virtual void TestCasesStarting(bool interactive) = 0;
    /// Offers Cancel for the test cases; a Cancel pressed before now does not count.
    virtual void CancelOffered() = 0;
    /// A test case ended with its summary record and its number, which may outgrow the
    /// record's four-digit field (every run, evaluations included).
    virtual void TestCaseFinished(const SummaryRecord& record, long testCaseNumber) = 0;
    /// The run ended, however it ended, after its clean-up.
    virtual void RunEnded() = 0;
    /// True once the person pressed Cancel.
    virtual bool CancelRequested() const = 0;
    /// Lets the windows handle waiting events (Cancel among them).
    virtual void PumpEvents() = 0;
    /// True once the program is ending (its main window was closed): the run stops where it
    /// stands, not at the end of its test case as for Cancel.
    virtual bool ProgramClosing() const { return false; }
};

} // namespace kv
