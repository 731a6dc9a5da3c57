#include "app/run_command_rules.h"

#include "platform/controls/command_button.h"
#include "platform/controls/form.h"
#include "platform/ui/user_interface.h"

#include <map>

namespace kv {

namespace {

constexpr DuringRun Runs = DuringRun::Runs;
constexpr DuringRun Ends = DuringRun::EndsTheRun;
constexpr DuringRun Wait = DuringRun::WaitForEnd;
constexpr DuringRun Pause = DuringRun::PauseFirst;
constexpr DuringRun Stop = DuringRun::StopFirst;
constexpr DuringRun NotOpt = DuringRun::NotOptimizer;
constexpr DuringRun OnlyOpt = DuringRun::OnlyOptimizer;

// Looks, or answers the run: runs at any time.
constexpr CommandRule Always{Runs, Runs, Runs};
// Reads the files, records and screens a run is changing: after an Execute, or while the
// optimizer is paused.
constexpr CommandRule WhenPaused{Wait, Pause, Runs};
// Changes what the optimizer works with (the strategy record, the screens, the data, the
// run itself): only when no run is under way.
constexpr CommandRule NoRun{Wait, Stop, Stop};
// Reads or writes the option screens and their files only: an Execute does not mind.
constexpr CommandRule OptionsWhenPaused{Runs, Pause, Runs};

const std::map<std::string, CommandRule>& Rules() {
    static const std::map<std::string, CommandRule> rules = {
        // The main window's menus and tool bar.
        {"frmMain.mnuFileOpen", NoRun},
        {"frmMain.cmdOpenDefaults", NoRun},
        {"frmMain.mnuFileSave", WhenPaused},
        {"frmMain.cmdSaveDefaults", WhenPaused},
        {"frmMain.mnuFileSaveAs", WhenPaused},
        {"frmMain.cmdSaveDefaultsAs", WhenPaused},
        {"frmMain.mnuFilePrintDetail", WhenPaused},
        {"frmMain.cmdPrintDetail", WhenPaused},
        {"frmMain.mnuFilePrintSummary", WhenPaused},
        {"frmMain.cmdPrintSummary", WhenPaused},
        {"frmMain.mnuFilePrintStrategy", WhenPaused},
        {"frmMain.cmdPrintStrategy", WhenPaused},
        {"frmMain.mnuFilePreferences", NoRun},
        // Exit is the main window's close: it stops the run where it stands and ends.
        {"frmMain.mnuFileExit", {Ends, Ends, Ends}},
        {"frmMain.mnuFunctionExecute", NoRun},
        {"frmMain.cmdExecute", NoRun},
        {"frmMain.mnuFunctionRank", WhenPaused},
        {"frmMain.cmdRank", WhenPaused},
        {"frmMain.mnuFunctionSort", WhenPaused},
        {"frmMain.cmdSort", WhenPaused},
        {"frmMain.mnuVexilExecute", NoRun},
        {"frmMain.cmdVexil", NoRun},
        {"frmMain.mnuVexilSaveDFT", WhenPaused},
        {"frmMain.cmdcreateDFT", WhenPaused},
        {"frmMain.mnuVexilSaveParam", OptionsWhenPaused},
        {"frmMain.mnuVexilLoadParam", {Runs, Stop, Stop}},
        {"frmMain.mnuVexilSaveRestart", OptionsWhenPaused},
        {"frmMain.mnuVexilLoadRestart", NoRun},
        {"frmMain.cmdPause", {OnlyOpt, Runs, Runs}},
        {"frmMain.mnuGraphAnn", Always},
        {"frmMain.mnuGraphUPI", Always},
        {"frmMain.mnuGraphMDD", Always},
        {"frmMain.mnuGraphRobust", Always},
        {"frmMain.mnuBatchRun", NoRun},
        {"frmMain.mnuBatchCreate", Always},
        {"frmMain.mnuBatchUpdate", Always},
        {"frmMain.mnuWindowCascade", Always},
        {"frmMain.mnuwindowTile", Always},
        {"frmMain.mnuWindowArrange", Always},
        {"frmMain.mnuHelpAbout", Always},
        {"frmMain.cmdShowOpt", Always},
        {"frmMain.cmdShowOpt4", Always},
        {"frmMain.cmdShowOpt2", Always},
        {"frmMain.cmdShowOpt5", Always},
        {"frmMain.cmdShowOpt3", Always},
        {"frmMain.cmdResult", Always},
        {"frmMain.cmdOS", Always},
        {"frmMain.cmdTAB", Always},
        // The strategy screen: its summary file is read when an Execute ends; its Cancel
        // stops an Execute.
        {"frmTab.cmdSummary", WhenPaused},
        {"frmTab.cmdCancel", {Ends, NotOpt, NotOpt}},
        // A tab change loads the summary or detail file a run is writing, and turns Sort
        // on; the runs show their strategy under test on the Summary Grid.
        {"frmTab.tabMain", NoRun},
        // The best-results window answers the paused run.
        {"frmResults.cmdCont", Always},
        {"frmResults.cmdStop", Always},
        // The generation window of the best-results command.
        {"frmGen.cmdGen", {Runs, Runs, Runs, Runs, RunUnderWay::BestFiles}},
        // The cancel box of a grid load or a printout: it ends them; during an optimizer run
        // it could only cancel the strategy under test.
        {"frmCancel.cmdCancel", {Ends, NotOpt, Runs, Ends}},
        // The sort window sorts the summary file and reloads the grid.
        {"frmSort.cmdSort", WhenPaused},
        {"frmSort.cmdCancel", Always},
        // The fund-rank window holds its own copies of the lists; its Print is a printout,
        // never one inside another nor in the middle of a run's documents.
        {"frmOrder.cmdBuySearch", {Runs, Runs, Runs, Runs, RunUnderWay::FundRank}},
        {"frmOrder.cmdSellSearch", {Runs, Runs, Runs, Runs, RunUnderWay::FundRank}},
        {"frmOrder.cmdOK", {Runs, Runs, Runs, Runs, RunUnderWay::FundRank}},
        {"frmOrder.cmdPrint", {Wait, Pause, Runs, Wait, RunUnderWay::FundRank}},
        // The batch list editor edits its own list.
        {"frmBatch.cmdAdd", Always},
        {"frmBatch.cmdRemove", Always},
        {"frmBatch.cmdSave", Always},
        {"frmBatch.cmdCancel", Always},
        // Preferences change the data folder and may end the program.
        {"frmPref.cmdDirectory", NoRun},
        {"frmPref.cmdParameter", NoRun},
        {"frmPref.cmdOK", NoRun},
        {"frmPref.cmdCancel", NoRun},
        // The option screens' file buttons change the optimizer's options.
        {"frmOpt.cmdFamily", OptionsWhenPaused},
        // A signal file named or cleared brings in or drops the signal gene, which the run's
        // strategies were laid out with or without.
        {"frmOpt4.cmdSignal", {Runs, Stop, Stop}},
    };
    return rules;
}

// Names of commands whose caption alone does not say what they are.
const std::map<std::string, std::string>& OwnNames() {
    static const std::map<std::string, std::string> names = {
        {"frmMain.mnuFilePrintDetail", "Print Detail"},
        {"frmMain.mnuFilePrintSummary", "Print Summary"},
        {"frmMain.mnuFilePrintStrategy", "Print Strategy"},
        {"frmOpt.cmdFamily", "Family file"},
        {"frmOpt4.cmdSignal", "Signal file"},
        {"frmPref.cmdParameter", "Start-up strategy file"},
        {"frmTab.tabMain", "Strategy screen tabs"},
    };
    return names;
}

std::string WithoutAccessKeys(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        out += text[i];
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// "while ..." of each kind of run.
const char* WhileRun(RunUnderWay run) {
    switch (run) {
    case RunUnderWay::Execute:
        return "while Execute is running";
    case RunUnderWay::Batch:
        return "while a batch run is under way";
    case RunUnderWay::Optimizer:
        return "while the optimizer is running";
    case RunUnderWay::OptimizerPaused:
        return "while the optimizer is paused";
    case RunUnderWay::Printout:
        return "while a report is printing";
    case RunUnderWay::GridLoad:
        return "while a grid is loading";
    case RunUnderWay::Sort:
        return "while the summary file is being sorted";
    case RunUnderWay::SummaryFile:
        return "while a summary file is being chosen";
    case RunUnderWay::FundRank:
        return "while the Kelvidore Rank window is open";
    case RunUnderWay::BestFiles:
        return "while the best results are being saved";
    case RunUnderWay::None:
        break;
    }
    return "now";
}

// What to do to end the run under way.
std::string ToEndTheRun(RunUnderWay run) {
    switch (run) {
    case RunUnderWay::Execute:
        return "Wait for the run to end, or press Cancel on the strategy screen to stop it, "
               "then try again.";
    case RunUnderWay::Batch:
        return "Wait for the batch run to end, then try again.";
    case RunUnderWay::Optimizer:
        return "Press Pause, then Stop in the Best Results window to end the run, then try "
               "again.";
    case RunUnderWay::OptimizerPaused:
        return "Press Stop in the Best Results window to end the run, then try again.";
    case RunUnderWay::Printout:
        return "Wait for the printout to end, or press Cancel in the Kelvidore Cancel box to "
               "stop it, then try again.";
    case RunUnderWay::GridLoad:
        return "Wait for the grid to load, or press Cancel in the Kelvidore Cancel box to "
               "stop it, then try again.";
    case RunUnderWay::Sort:
        return "Wait for the sort to end, then try again.";
    case RunUnderWay::SummaryFile:
        return "Choose the summary file or cancel its dialog, then try again.";
    case RunUnderWay::FundRank:
        return "Close the Kelvidore Rank window with OK, then try again.";
    case RunUnderWay::BestFiles:
        return "Press OK in the Choose Generation window and wait for the files to be "
               "written, then try again.";
    case RunUnderWay::None:
        break;
    }
    return {};
}

} // namespace

std::optional<CommandRule> RunCommandRule(const std::string& form, const std::string& key) {
    const auto found = Rules().find(form + "." + key);
    if (found == Rules().end()) return std::nullopt;
    return found->second;
}

DuringRun DuringRunOf(const CommandRule& rule, RunUnderWay run) {
    switch (run) {
    case RunUnderWay::Execute:
    case RunUnderWay::Batch:
        return rule.execute;
    case RunUnderWay::Optimizer:
        return rule.optimizer;
    case RunUnderWay::OptimizerPaused:
        return rule.paused;
    case RunUnderWay::Printout:
    case RunUnderWay::GridLoad:
    case RunUnderWay::Sort:
    case RunUnderWay::SummaryFile:
    case RunUnderWay::FundRank:
    case RunUnderWay::BestFiles:
        if (run == rule.itsWork) return DuringRun::Runs;
        if (rule.work) return *rule.work;
        if (rule.execute == rule.optimizer && rule.optimizer == rule.paused &&
            (rule.execute == DuringRun::Runs || rule.execute == DuringRun::EndsTheRun))
            return rule.execute;
        return DuringRun::WaitForEnd;
    case RunUnderWay::None:
        break;
    }
    return DuringRun::Runs;
}

bool IsLongWork(RunUnderWay run) {
    switch (run) {
    case RunUnderWay::Printout:
    case RunUnderWay::GridLoad:
    case RunUnderWay::Sort:
    case RunUnderWay::SummaryFile:
    case RunUnderWay::FundRank:
    case RunUnderWay::BestFiles:
        return true;
    case RunUnderWay::None:
    case RunUnderWay::Execute:
    case RunUnderWay::Batch:
    case RunUnderWay::Optimizer:
    case RunUnderWay::OptimizerPaused:
        break;
    }
    return false;
}

std::string CommandName(const Control& c) {
    const auto own =
        OwnNames().find((c.Owner() ? c.Owner()->Name() : std::string()) + "." + c.Key());
    if (own != OwnNames().end()) return own->second;
    std::string name;
    if (const auto* tool = dynamic_cast<const ToolButton*>(&c))
        name = tool->ToolTipText();
    else if (const auto* caption = dynamic_cast<const CaptionControl*>(&c))
        name = caption->Caption();
    name = WithoutAccessKeys(name);
    return name.empty() ? c.Name() : name;
}

std::optional<std::string> RunCommandRefusal(const Control& c, RunUnderWay run) {
    if (run == RunUnderWay::None) return std::nullopt;
    const std::string named = "\"" + CommandName(c) + "\" cannot be used " + WhileRun(run) + ". ";
    const std::optional<CommandRule> rule =
        RunCommandRule(c.Owner() ? c.Owner()->Name() : std::string(), c.Key());
    switch (rule ? DuringRunOf(*rule, run) : DuringRun::StopFirst) {
    case DuringRun::Runs:
    case DuringRun::EndsTheRun:
        break;
    case DuringRun::WaitForEnd:
    case DuringRun::StopFirst:
        return named + ToEndTheRun(run);
    case DuringRun::PauseFirst:
        return named +
               "Press Pause and wait until Continue and Stop show in the Best Results window, "
               "then try again.";
    case DuringRun::OnlyOptimizer:
        return std::string("\"") + CommandName(c) + "\" pauses only an optimizer run. " +
               (run == RunUnderWay::Execute
                    ? "To stop the Execute, press Cancel on the strategy screen."
                    : "The batch run goes on to its end.");
    case DuringRun::NotOptimizer:
        return std::string("\"") + CommandName(c) +
               "\" stops only a run started with Execute. To end the optimizer run, " +
               (run == RunUnderWay::OptimizerPaused ? "press Stop in the Best Results window."
                                                    : "press Pause, then Stop in the Best "
                                                      "Results window.");
    }
    // A command that may run but is switched off for the strategy under test right now.
    if (!c.Enabled())
        return "\"" + CommandName(c) + "\" is not available " + WhileRun(run) + ". Try again " +
               (run == RunUnderWay::Optimizer ? "once the run has paused or ended."
                : IsLongWork(run)             ? "once it is over."
                                              : "once the run has ended.");
    return std::nullopt;
}

std::optional<std::string> OptionScreenCloseRefusal(const std::string& caption, RunUnderWay run) {
    if (run != RunUnderWay::Optimizer && run != RunUnderWay::OptimizerPaused) return std::nullopt;
    return "\"" + caption + "\" cannot be closed " + WhileRun(run) +
           ": the run reads its options. " + ToEndTheRun(run);
}

RunCommandGate::RunCommandGate(UserInterface& ui, std::function<RunUnderWay()> runNow)
    : ui_(ui), runNow_(std::move(runNow)) {}

bool RunCommandGate::Admit(const Control& c) const {
    const RunUnderWay run = RunNow();
    if (run == RunUnderWay::None) return c.Enabled();
    if (const std::optional<std::string> refusal = RunCommandRefusal(c, run)) {
        ui_.MsgBox(*refusal, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void RunCommandGate::Guard(Form& form) const {
    form.PressGate = [this](const Control& c) { return Admit(c); };
}

} // namespace kv
