// The batch list editor's handlers and its life: Batch > Create shows it, Batch > Update
// loads a list file into it, Save writes the list and closes it, Cancel closes it. A closed
// editor is unloaded: its next opening starts from the initial state.
#pragma once

#include <functional>
#include <string>

namespace kv {

class CommonDialog;
class UserInterface;
struct FrmBatch;

/// What the handlers reach beyond the editor's controls.
struct FrmBatchHooks {
    std::function<void()> Show;  ///< shows the editor modelessly, or brings it to the front
    std::function<void()> Close; ///< closes the editor's window
};

/// Handlers of `frmBatch`, named after their controls, and the Batch menu's Create and
/// Update; the constructor wires the controls.
class FrmBatchHandlers {
public:
    /// Handlers over the editor, the strategy screen's common dialog `CMDialog1`, the
    /// program's folder (read when used), the seams and the hooks; all outlive them.
    FrmBatchHandlers(FrmBatch& form, CommonDialog& dialog, const std::string& programDirectory,
                     UserInterface& ui, FrmBatchHooks hooks);
    /// The folder is kept by reference: a temporary would be gone before it is read.
    FrmBatchHandlers(FrmBatch&, CommonDialog&, const std::string&&, UserInterface&,
                     FrmBatchHooks) = delete;
    FrmBatchHandlers(const FrmBatchHandlers&) = delete;
    FrmBatchHandlers& operator=(const FrmBatchHandlers&) = delete;

    /// `mnuBatchCreate_Click`: shows the editor; an open one comes to the front as it is.
    void mnuBatchCreate_Click();
    /// `mnuBatchUpdate_Click`: asks for a batch list and loads it into the editor.
    void mnuBatchUpdate_Click();

    /// True while the editor is loaded (open).
    bool Loaded() const { return loaded_; }
    /// Loads the editor when it is not: runs Form_Load.
    void Load();
    /// Closes the editor and puts it back in its initial state.
    void Unload();

    void Form_Load();         ///< drive, folder and file lists at the program's folder
    void drvBatch_Change();   ///< another drive: its root folder listed
    void DirBatch_Change();   ///< another folder: its files listed
    void DirBatch_DblClick(); ///< opens the folder of the current line
    void drvBatch_Click();    ///< the person chose a drive
    void cmdAdd_Click();      ///< adds the selected file of the file list
    void cmdRemove_Click();   ///< removes every selected entry
    void chkBatch_Click();    ///< asks for the results file, or forgets it
    void cmdSave_Click();     ///< writes the list file and closes the editor
    void cmdCancel_Click();   ///< closes the editor without writing

private:
    void Wire();
    void SetDrive(const std::string& drive);
    /// Taken by value: the caller may pass a line of the folder list this clears.
    void SetFolder(std::string folder);
    void SetFileListPath(const std::string& folder);

    FrmBatch& f_;
    CommonDialog& dialog_;
    const std::string& programDirectory_;
    UserInterface& ui_;
    FrmBatchHooks hooks_;
    bool loaded_ = false;
};

} // namespace kv
