/*
 * Drives the batch list editor from load to save or cancel. A change of drive passes down to the
 * folder list and from there to the file list; chosen files become entries, which Save writes out
 * with the results name and section flags. The lists share the remembered drive and folder paths
 * kept on the form, and these decide whether a refill is needed. Load must come before the
 * controls are filled, and Unload empties them again.
 */
#include "ui/batch/frm_batch_handlers.h"

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "ui/batch/batch_list_file.h"
#include "ui/batch/folder_lists.h"
#include "ui/batch/frm_batch.h"
#include "ui/strategy_screen/common_dialog.h"

#include <filesystem>

namespace kv {

namespace {

constexpr const char* kNoFileQuestion =
    "No file selected, press OK to continue. Press cancel to select a file";

} // namespace

FrmBatchHandlers::FrmBatchHandlers(FrmBatch& form, CommonDialog& dialog,
                                   const std::string& programDirectory, UserInterface& ui,
                                   FrmBatchHooks hooks)
    : f_(form), dialog_(dialog), programDirectory_(programDirectory), ui_(ui),
      hooks_(std::move(hooks)) {
    Wire();
}

// The lambdas hold this object's address, so it must stay where it is for as long as the form can
// raise clicks. Folders open on a double click only.
void FrmBatchHandlers::Wire() {
    f_.drvBatch.Click = [this] { drvBatch_Click(); };
    f_.DirBatch.DblClick = [this] { DirBatch_DblClick(); };
    f_.cmdAdd.Click = [this] { cmdAdd_Click(); };
    f_.cmdRemove.Click = [this] { cmdRemove_Click(); };
    f_.cmdSave.Click = [this] { cmdSave_Click(); };
    f_.cmdCancel.Click = [this] { cmdCancel_Click(); };
    f_.chkBatch.Click = [this] { chkBatch_Click(); };
}

// Does nothing while the editor is loaded, so choosing Create again shows the entries already
// gathered instead of clearing them.
void FrmBatchHandlers::Load() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void FrmBatchHandlers::Unload() {
    if (!loaded_) return;
    // Cleared before the Close hook runs, so an Unload called from within that hook returns at
    // once.
    loaded_ = false;
    if (hooks_.Close) hooks_.Close();
    f_.ResetToDesign();
}

void FrmBatchHandlers::mnuBatchCreate_Click() {
    Load();
    if (hooks_.Show) hooks_.Show();
}

// --- the drive, folder and file lists ----------------------------------------------------

void FrmBatchHandlers::SetDrive(const std::string& drive) {
    int line = -1;
    for (int i = 0; i < f_.drvBatch.ListCount(); ++i)
        if (f_.drvBatch.List(i) == drive) line = i;
    // A drive missing from the list is added, so there is a line to select.
    if (line < 0) line = f_.drvBatch.AddItem(drive);
    f_.drvBatch.SetListIndex(line);
    if (drive == f_.DriveBatch) return;
    f_.DriveBatch = drive;
    drvBatch_Change();
}

// Taken by value on purpose: DirBatch_DblClick passes an element of DirBatchLinePaths, which is
// cleared below while the path is still needed.
void FrmBatchHandlers::SetFolder(std::string folder) {
    // Read before anything changes: if this raises, the old folder stays on show. It also runs for
    // the folder already shown, so one that has vanished is still noticed.
    const std::vector<FolderLine> lines = FolderListLines(folder);
    if (folder == f_.DirBatchPath) return;
    f_.DirBatchPath = folder;
    f_.DirBatch.Clear();
    f_.DirBatchLinePaths.clear();
    // A folder given as "/data/kv/" keeps its last slash here while its line holds "/data/kv",
    // hence the second comparison below.
    const std::string shown = std::filesystem::path(folder).lexically_normal().string();
    for (const FolderLine& l : lines) {
        f_.DirBatch.AddItem(l.text);
        f_.DirBatchLinePaths.push_back(l.path);
        // The folder itself is the current line.
        if (l.path == shown || l.path + "/" == shown)
            f_.DirBatch.SetListIndex(f_.DirBatch.NewIndex());
    }
    DirBatch_Change();
}

void FrmBatchHandlers::SetFileListPath(const std::string& folder) {
    // The names are fetched first, so a folder that cannot be read leaves the previous path and
    // list untouched.
    const std::vector<std::string> names = FileListNames(folder, FrmBatch::FilePattern);
    f_.fileBatchPath = folder;
    f_.fileBatch.Clear();
    for (const std::string& n : names) f_.fileBatch.AddItem(n);
}

void FrmBatchHandlers::Form_Load() {
    const std::string folder = TrimBlanks(programDirectory_);
    f_.drvBatch.Clear();
    for (const std::string& d : AvailableDrives(folder)) f_.drvBatch.AddItem(d);
    try {
        // The drive goes first because setting it fills the lists from the root; the program
        // folder then replaces that. In the other order the root would win.
        SetDrive(DriveOfFolder(folder));
        SetFolder(folder);
        SetFileListPath(folder);
    } catch (const RuntimeError&) {
        // A program folder that is gone leaves the lists at the drive's root.
    }
}

void FrmBatchHandlers::drvBatch_Change() {
    try {
        SetFolder(f_.DriveBatch);
        // SetFolder returns early when the folder is unchanged, so this call makes sure the files
        // are read again even then.
        SetFileListPath(f_.DriveBatch);
    } catch (const RuntimeError&) {
        ui_.MsgBox("Drive is not valid, please select another drive");
    }
}

void FrmBatchHandlers::drvBatch_Click() {
    const int i = f_.drvBatch.ListIndex();
    // Picking the drive already shown keeps the folder browsed to instead of jumping back to the
    // root.
    if (i < 0 || f_.drvBatch.List(i) == f_.DriveBatch) return;
    f_.DriveBatch = f_.drvBatch.List(i);
    drvBatch_Change();
}

void FrmBatchHandlers::DirBatch_Change() {
    try {
        SetFileListPath(f_.DirBatchPath);
    } catch (const RuntimeError&) {
        f_.fileBatch.Clear(); // a folder that went away lists nothing
    }
}

void FrmBatchHandlers::DirBatch_DblClick() {
    const int i = f_.DirBatch.ListIndex();
    if (i < 0 || i >= static_cast<int>(f_.DirBatchLinePaths.size())) return;
    try {
        SetFolder(f_.DirBatchLinePaths[static_cast<std::size_t>(i)]);
    } catch (const RuntimeError&) {
        ui_.MsgBox("Drive is not valid, please select another drive");
    }
}

// --- the entries ---------------------------------------------------------------------------

void FrmBatchHandlers::cmdAdd_Click() {
    const std::string separator(1, std::filesystem::path::preferred_separator);
    // Nothing here looks for an entry already listed, so the same file can be put in a batch
    // twice.
    for (int i = 0; i < f_.fileBatch.ListCount(); ++i)
        if (f_.fileBatch.Selected(i))
            f_.lstBatch.AddItem(f_.DirBatchPath + separator + f_.fileBatch.List(i));
}

void FrmBatchHandlers::cmdRemove_Click() {
    for (int i = 0; i < f_.lstBatch.ListCount(); ++i) {
        if (!f_.lstBatch.Selected(i)) continue;
        f_.lstBatch.RemoveItem(i);
        // The next entry has moved into this place; stepping back keeps it from being skipped.
        // With 1 and 2 selected, removing 1 brings the old 2 to index 1.
        --i;
    }
}

// --- the results file ----------------------------------------------------------------------

void FrmBatchHandlers::chkBatch_Click() {
    if (f_.chkBatch.Value() != 1) {
        f_.TxtBatch.SetText("");
        f_.TxtBatch.SetVisible(false);
        return;
    }
    // A text comparison: an empty box or up to nine blanks does not count as a name, so the single
    // blank Update leaves there still leads to the dialog.
    if (f_.TxtBatch.Text() > std::string(9, ' ')) return; // a name is there already
    f_.TxtBatch.SetVisible(true);
    SetUpCommonDialog(dialog_, CommonDialogSetup{"Select Kelvidore Pro Batch File",
                                                 "Batch output (*.TXT)|*.TXT|All (*.*)|*.*",
                                                 TrimBlanks(programDirectory_), "TXT",
                                                 CommonDialog::OverwritePrompt});
    for (;;) {
        try {
            ShowCommonDialog(dialog_, ui_, true);
            f_.TxtBatch.SetText(dialog_.FileName);
            return;
        } catch (const RuntimeError& e) {
            // Only a cancelled dialog leads on to the question below; another error is reported
            // and ends the attempt.
            if (!IsDialogCancel(e.Number())) {
                ui_.MsgBox("error: " + std::to_string(e.Number()) + " " + e.Description());
                return;
            }
        }
        // Agreeing to go on without a file unticks the box; otherwise the loop opens the dialog
        // again.
        if (GoOnWithoutAFile(ui_, kNoFileQuestion)) {
            f_.chkBatch.SetValue(0);
            f_.TxtBatch.SetText("");
            f_.TxtBatch.SetVisible(false);
            return;
        }
    }
}

// --- closing -------------------------------------------------------------------------------

void FrmBatchHandlers::cmdSave_Click() {
    for (;;) {
        SetUpCommonDialog(dialog_, CommonDialogSetup{"Select Save Batch File",
                                                     "Defaults (*.KVB)|*.KVB|All (*.*)|*.*",
                                                     TrimBlanks(programDirectory_), "KVB",
                                                     CommonDialog::OverwritePrompt});
        try {
            ShowCommonDialog(dialog_, ui_, true);
        } catch (const RuntimeError&) {
            // Cancelling the dialog ends up here too, and the editor stays open with its entries.
            ui_.MsgBox("Batch file not saved");
            return;
        }
        const std::string path = dialog_.FileName;
        BatchList list;
        list.ResultsLine = f_.chkBatch.Value() == 1 ? f_.TxtBatch.Text() : NoResultsLine;
        list.Flags = BatchFlagsText(f_.ChkSummary.Value() == 1, f_.chkDetail.Value() == 1,
                                    f_.chkRank.Value() == 1);
        for (int i = 0; i < f_.lstBatch.ListCount(); ++i)
            list.Entries.push_back(f_.lstBatch.List(i));
        try {
            WriteBatchListFile(path, list);
        } catch (const RuntimeError& e) {
            // Tells whether the target already holds the new list. If so, the message is shown and
            // the editor closes as after a normal save; if not, the loop asks for another name.
            if (e.FileReplaced()) {
                // The file holds the list: saved, perhaps not yet on the disk.
                ui_.MsgBox(SaveFailureText("Batch file not saved", path, e));
            } else {
                // The old file is kept whole; another name may do.
                ui_.MsgBox("Batch file " + path + " could not be written: " + e.Description());
                continue;
            }
        }
        Unload();
        return;
    }
}

// Drops the entries without asking, since Unload resets the form.
void FrmBatchHandlers::cmdCancel_Click() {
    Unload();
}

} // namespace kv
