// Which of the program's commands a person may use while a run or other long work is under
// way, and what a refused one says: one table for every menu item, tool-bar button and
// window button, asked by each window's press gate.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kv {

class Control;
class Form;
class UserInterface;

/// What is under way while a person presses a command.
enum class RunUnderWay {
    None,            ///< nothing: every enabled command runs
    Execute,         ///< an Execute started by the person
    Batch,           ///< a batch run
    Optimizer,       ///< an optimizer run, evaluating or between two evaluations
    OptimizerPaused, ///< an optimizer run waiting for Continue or Stop
    // Long work that lets the person's clicks through while it goes on.
    Printout,    ///< a report printing (its meter turns the event loop)
    GridLoad,    ///< the summary or detail grid loading from its file
    Sort,        ///< the summary file being sorted and the grid refilled
    SummaryFile, ///< a summary file being chosen for the strategy screen
    FundRank,    ///< the fund-rank window open
    BestFiles,   ///< the window saving the best results as strategy files open
};

/// True for the long work that is no run: a printout, a grid load, a window's work.
bool IsLongWork(RunUnderWay run);

/// What a command does while a run is under way.
enum class DuringRun {
    Runs,          ///< it looks, or answers the run: it runs
    EndsTheRun,    ///< it runs and ends the run under way (Cancel of an Execute, Exit)
    WaitForEnd,    ///< refused: it would change what the Execute or batch run works with
    PauseFirst,    ///< refused: it reads what a running optimizer is changing
    StopFirst,     ///< refused: it would change what the optimizer works with
    NotOptimizer,  ///< refused: a Cancel, which stops an Execute, never an optimizer's strategy
    OnlyOptimizer, ///< refused: a Pause, which pauses an optimizer run only
};

/// A command's behaviour in each kind of run (a batch run's is its Execute's).
struct CommandRule {
    DuringRun execute;   ///< during an Execute or a batch run
    DuringRun optimizer; ///< while the optimizer runs
    DuringRun paused;    ///< while the optimizer is paused
    /// During long work: none means it runs when it runs in every run, ends the work when it
    /// ends every run, and waits for the end otherwise.
    std::optional<DuringRun> work = std::nullopt;
    /// The long work whose own window's command it is: it runs during that work.
    RunUnderWay itsWork = RunUnderWay::None;
};

/// The rule of the command `key` of the window `form` ("frmMain", "mnuFileOpen"); none for a
/// control that is no command of the program.
std::optional<CommandRule> RunCommandRule(const std::string& form, const std::string& key);

/// What a command does while `run` is under way (Runs when nothing is).
DuringRun DuringRunOf(const CommandRule& rule, RunUnderWay run);

/// The name a person knows a command by: a menu item's caption, a tool-bar button's tool
/// tip, a button's caption, without their access-key marks.
std::string CommandName(const Control& c);

/// The message that refuses `c` while `run` is under way; none when it may run now. A
/// command the table does not know is refused during every run; a disabled one that could
/// run is refused as not available at this point of the run.
std::optional<std::string> RunCommandRefusal(const Control& c, RunUnderWay run);

/// The message that keeps the option screen captioned `caption` open while `run` is under
/// way (closing it discards its options, which the optimizer reads); none when it may close.
std::optional<std::string> OptionScreenCloseRefusal(const std::string& caption, RunUnderWay run);

/// The one door keeper of the person's presses: what is under way comes from `runNow`; a
/// refused press is explained in a message box.
class RunCommandGate {
public:
    RunCommandGate(UserInterface& ui, std::function<RunUnderWay()> runNow);
    RunCommandGate(const RunCommandGate&) = delete;
    RunCommandGate& operator=(const RunCommandGate&) = delete;

    /// True when the person's press of `c` may run its command now; else the person is
    /// told why and what to do.
    bool Admit(const Control& c) const;
    /// Makes every press of `form`'s commands ask Admit first; the gate must outlive it.
    void Guard(Form& form) const;
    /// What is under way now.
    RunUnderWay RunNow() const { return runNow_ ? runNow_() : RunUnderWay::None; }

private:
    UserInterface& ui_;
    std::function<RunUnderWay()> runNow_;
};

} // namespace kv
