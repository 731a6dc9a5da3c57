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

/// The message at the end of a batch with a results file: where the file is, and whether a
/// viewer was found to show it.
std::string BatchResultsText(const std::string& resultsPath, bool shown);

/// The batch list dialog's settings on the strategy screen's common dialog, shared by Run
/// and Update: "Select DI Vud Batch File", the .KVB filter first.
void SetUpBatchListOpenDialog(CommonDialog& dialog, const std::string& programDirectory);

/// `mnuBatchRun_Click`: asks for a batch list and runs it. Cancel ends it quietly; a list
/// that cannot be read, or a results file that cannot be created, is reported before any
/// strategy runs. While a run or a batch is under way (the event loop runs inside each
/// Execute) it only says so: a batch started then would run inside the running simulation.
void RunBatch(BatchRunContext& ctx);

} // namespace kv
