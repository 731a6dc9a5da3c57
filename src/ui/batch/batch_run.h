// Batch > Run: runs every strategy file of a chosen batch list through the main window's
// Execute, one after another, and gathers the chosen sections of each result into the
// batch results file, which it finally opens in the system's viewer.
#pragma once

#include "results/fund_rank.h"
#include "strategy/apply_defaults.h"

#include <functional>
#include <string>

namespace kv {

class CommonDialog;
class Form;
class FrmTab;
class UserInterface;
struct AppSettings;
struct MarketData;
struct RunControl;
struct StrategyRecord;

/// Everything a batch run reaches; every member outlives the run.
struct BatchRunContext {
    UserInterface& Ui;           ///< dialogs, messages and the shell's open
    RunControl& Control;         ///< NormalRun
    StrategyRecord& Record;      ///< the strategy record each entry is read into
    FrmTab& Screen;              ///< the strategy screen each entry is put on
    Form* MainWindow = nullptr;  ///< the main window (detail printout commands), if any
    const AppSettings& Settings; ///< the folders: generated files, the list dialog's start
    const MarketData& Market;    ///< PriceTable and NumLoadedFunds of the last run
    FundRankSource Rankings;     ///< the last run's rank orders, holdings and Top %
    /// The main window's Execute (`cmdExecute_Click`): disables the commands, runs, enables
    /// them again; reports its own failures.
    std::function<void()> Execute;
    /// Loads the detail grid from the strategy's detail file (`LoadDetailFile`).
    std::function<void()> LoadDetailFile;
    /// True while an Execute is under way (its commands disabled); no batch starts then.
    std::function<bool()> RunInProgress;
    /// True while a batch over this context runs; a second one is refused meanwhile.
    bool Running = false;
};

/// The message that refuses a batch while a run or another batch is under way.
inline constexpr const char* BatchBusyText =
    "A run is under way. Start the batch when it has finished.";

/// The first line of the message that ends a batch without a results file whose strategy
/// files said something; the strategy files and what they said follow, as a results file
/// would hold them.
inline constexpr const char* BatchSaidText = "The batch has run. Its strategy files said:";

/// The message at the end of a batch whose results file no viewer was found to show: where
/// the file is.
std::string BatchResultsText(const std::string& resultsPath);

/// The batch list dialog's settings on the strategy screen's common dialog, shared by Run
/// and Update: "Select DI Vud Batch File", the .KVB filter first.
void SetUpBatchListOpenDialog(CommonDialog& dialog, const std::string& programDirectory);

/// `mnuBatchRun_Click`: asks for a batch list and runs it. Cancel ends it quietly; a list
/// that cannot be read, or a results file that cannot be created, is reported before any
/// strategy runs. From the first strategy file to the last no box waits for the person
/// (UnattendedRun): what each file's load and run said is written under its name in the
/// results file, and a file that could not be put on the screen is named there as not run. While a
/// run or a batch is under way (the event loop runs inside each Execute) it only says so: a batch
/// started then would run inside the running simulation.
void RunBatch(BatchRunContext& ctx);

} // namespace kv
