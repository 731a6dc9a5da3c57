#include "ui/batch/batch_run.h"

#include "engine/run_control.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/unattended_run.h"
#include "platform/ui/user_interface.h"
#include "results/summary_grid.h"
#include "strategy/defaults_file.h"
#include "ui/batch/batch_list_file.h"
#include "ui/batch/batch_results.h"
#include "ui/strategy_screen/common_dialog.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace kv {

namespace {

constexpr int kPairwiseStrategy = 4;

std::string ErrorMessage(const RuntimeError& e) {
    return "An error has occurred.  Error is: " + std::to_string(e.Number()) + " " +
           e.Description();
}

// The list's heading items, read before anything is created.
struct ListHead {
    std::string results; // line 1 as read
    std::string flags;
    Integer count = 0;
};

// The results file, open from before the first entry to after the last. It keeps the first
// failure's error, so the message can say why.
class ResultsFile {
public:
    bool Open(const std::string& path) {
        std::error_code ec;
        // A name of anything but a file (a folder) is never removed.
        if (!fs::is_directory(path, ec)) fs::remove(path, ec); // a missing file is no failure
        try {
            WriteFileBytes(path, {}); // raises the reason it cannot be created
        } catch (const RuntimeError& e) {
            error_ = e;
            return false;
        }
        errno = 0;
        out_.open(path, std::ios::binary | std::ios::trunc);
        Note();
        path_ = path;
        return out_.is_open();
    }
    bool IsOpen() const { return out_.is_open(); }
    void Write(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) Write(line);
    }
    void Write(const std::string& line) {
        errno = 0;
        out_ << line << "\r\n";
        Note();
    }
    bool Good() const { return !out_.fail(); }
    bool Close() {
        errno = 0;
        out_.close();
        Note();
        if (failed_) return false;
        // The results reach the disk before the batch says they are there.
        try {
            FlushWrittenFile(path_);
        } catch (const RuntimeError& e) {
            failed_ = true;
            error_ = e;
        }
        return !failed_;
    }
    /// Why the file could not be created or written.
    const RuntimeError& Error() const { return error_; }

private:
    // The first failure's reason, read while errno still holds it.
    void Note() {
        if (!out_.fail() || failed_) return;
        failed_ = true;
        error_ = RuntimeError(errno ? ErrorNumberForErrno(errno) : err::DeviceIoError);
    }

    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
    RuntimeError error_{err::DeviceIoError};
};

// Reads and applies one strategy file; false (reported) when it could not be put on the
// screen, so that no run's result is written under its name.
bool LoadAndApply(BatchRunContext& ctx, const std::string& path) {
    std::string loaded = path;
    ApplyDefaultsTarget target{ctx.Screen, ctx.MainWindow, ctx.Market, ctx.Settings.DataDirectory,
                               ctx.Settings.ProgramDirectory};
    LoadStrategyOntoScreen(loaded, ctx.Record, ctx.Ui, target);
    return !loaded.empty();
}

// A run that was refused or failed before its first test case leaves the summary grid
// empty; its detail grid and rankings are still the previous entry's, so only the empty
// summary section is written for it.
void WriteSections(BatchRunContext& ctx, ResultsFile& results, const std::string& flags) {
    FrmTab& tab = ctx.Screen;
    if (BatchFlagSet(flags, BatchSection::Summary))
        results.Write(BatchSummarySection(tab.grdSummary));
    results.Write(BatchSpacerLine);
    if (!SummaryGridHasTestCase(tab.grdSummary)) {
        results.Write(BatchSpacerLine);
        return;
    }
    if (BatchFlagSet(flags, BatchSection::Detail)) {
        const bool detailFileMade = tab.chkPrintDetail.Value() == 1;
        // The grid is loaded from the detail file this run has just written.
        if (detailFileMade && ctx.LoadDetailFile) ctx.LoadDetailFile();
        results.Write(BatchDetailSection(tab.grdDetail, detailFileMade));
    }
    results.Write(BatchSpacerLine);
    if (BatchFlagSet(flags, BatchSection::Rank))
        results.Write(BatchRankSection(ctx.Rankings, ctx.Market,
                                       tab.cboStrategy.ListIndex() == kPairwiseStrategy));
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// How far one strategy file of the list got.
enum class EntryOutcome { Refused, Ran, Failed };

// Loads and runs one strategy file.
EntryOutcome RunEntry(BatchRunContext& ctx, const std::string& path) {
    try {
        if (!LoadAndApply(ctx, path)) return EntryOutcome::Refused;
        ctx.Control.NormalRun = true;
        // Rows of the previous entry must not be reported as this one's.
        ClearSummaryRows(ctx.Screen.grdSummary);
        if (ctx.Execute) ctx.Execute();
        return EntryOutcome::Ran;
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox(ErrorMessage(e));
        return EntryOutcome::Failed;
    }
}

void RunBatchList(BatchRunContext& ctx) {
    FrmTab& tab = ctx.Screen;
    SetUpBatchListOpenDialog(tab.CMDialog1, ctx.Settings.ProgramDirectory);
    try {
        ShowCommonDialog(tab.CMDialog1, ctx.Ui, false);
    } catch (const RuntimeError&) {
        return; // Cancel, or a dialog that failed: nothing is opened or written
    }
    const std::string listPath = tab.CMDialog1.FileName;
    if (listPath.empty()) return;

    std::ifstream list(listPath, std::ios::binary);
    std::error_code ec;
    if (!list || fs::is_directory(listPath, ec)) {
        ctx.Ui.MsgBox("Batch file " + listPath + " could not be read.");
        return;
    }
    BatchListReader reader(list);
    ListHead head;
    try {
        head.results = reader.ReadRequiredItem();
        head.flags = reader.ReadRequiredItem();
        head.count = reader.ReadCount();
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox("Batch file " + listPath + " could not be read: " + e.Description());
        return;
    }

    const std::string resultsPath = TrimBlanks(head.results);
    ResultsFile results;
    if (!resultsPath.empty() && !results.Open(resultsPath)) {
        ctx.Ui.MsgBox(
            SaveFailureText("Batch results file " + resultsPath + " could not be created.",
                            resultsPath, results.Error()));
        return;
    }

    bool writeFailed = false;
    Integer entriesRead = 0;
    // What the runs said where no results file takes it (none, or one that failed): it is
    // shown at the end.
    std::vector<std::string> said;
    {
        // Nobody watches a batch: its boxes wait for no one, and what they said is reported
        // under the strategy file's name.
        UnattendedRun watch(ctx.Ui);
        for (Integer i = 1; i <= head.count; ++i) {
            // A closed program runs no further entry.
            if (ctx.Ui.ProgramEnding()) break;
            const std::optional<std::string> item = reader.ReadItem();
            if (!item) break;
            ++entriesRead;
            // A file that cannot be opened (missing, empty, a folder, unreadable, a mistyped
            // name) is refused by its load, which says why: it is named as not run.
            const std::string path = TrimBlanks(*item);
            const EntryOutcome outcome = RunEntry(ctx, path);
            std::vector<std::string> lines = {BatchEntryHeading(path)};
            Append(lines, BatchMessagesSection(watch.TakeNotes()));
            if (outcome == EntryOutcome::Refused) lines.push_back(BatchNotRunLine);
            if (results.IsOpen() && !writeFailed) {
                results.Write(lines);
                if (outcome == EntryOutcome::Ran) {
                    try {
                        WriteSections(ctx, results, head.flags);
                    } catch (const RuntimeError& e) {
                        ctx.Ui.MsgBox(ErrorMessage(e));
                    }
                    // What loading the detail file said follows its sections.
                    results.Write(BatchMessagesSection(watch.TakeNotes()));
                }
                writeFailed = !results.Good();
            } else if (lines.size() > 1) {
                said.insert(said.end(), lines.begin(), lines.end());
            }
        }
    }
    list.close();
    if (entriesRead < head.count)
        ctx.Ui.MsgBox("Batch file " + listPath + " ends after " + std::to_string(entriesRead) +
                      " of its " + std::to_string(head.count) + " strategy files.");

    // What the runs said that no results file holds.
    std::string saidText;
    if (!said.empty()) {
        saidText = BatchSaidText;
        for (const std::string& line : said) saidText += "\n" + line;
    }
    if (!results.IsOpen()) {
        // With no results file, what the runs said is shown once the batch is over.
        if (!said.empty()) ctx.Ui.MsgBox(saidText, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (!results.Close() || writeFailed) {
        // The entries after a failed write are not lost with the file.
        ctx.Ui.MsgBox(
            SaveFailureText("Batch results file " + resultsPath + " could not be written.",
                            resultsPath, results.Error()) +
            (said.empty() ? std::string() : "\n\n" + saidText));
        // A file written whole whose flush failed holds the results: it is shown as ever.
        if (writeFailed || !results.Error().FileWritten()) return;
    }
    // A viewer that shows the file says where it is; with none, the person is told.
    if (!ctx.Ui.ShellOpen(resultsPath))
        ctx.Ui.MsgBox(BatchResultsText(resultsPath), MessageButtons::Ok, MessageIcon::Information);
}

} // namespace

std::string BatchResultsText(const std::string& resultsPath) {
    return "The batch has run. Its results are in " + resultsPath +
           "; no program was found to show them.";
}

void SetUpBatchListOpenDialog(CommonDialog& d, const std::string& programDirectory) {
    SetUpCommonDialog(d, CommonDialogSetup{"Select DI Vud Batch File",
                                           "Batch (*.KVB)|*.KVB|All (*.*)|*.*",
                                           TrimBlanks(programDirectory), "KVB", 0});
    d.FileName = "*.KVB";
}

void RunBatch(BatchRunContext& ctx) {
    if (ctx.Running || (ctx.RunInProgress && ctx.RunInProgress())) {
        ctx.Ui.MsgBox(BatchBusyText);
        return;
    }
    ctx.Running = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{ctx.Running};
    RunBatchList(ctx);
}

} // namespace kv
