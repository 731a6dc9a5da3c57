// The batch list editor's controls: drive, folder and file lists to pick strategy files
// from, the list of batch entries, the results file and the three section flags.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/form.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"

#include <string>
#include <vector>

namespace kv {

/// The editor `frmBatch` ("Kelvidore Batch"), every control with its design value.
struct FrmBatch : Form {
    /// The controls in their initial state.
    FrmBatch();
    /// Puts every control back in its initial state (the window was unloaded).
    void ResetToDesign();

    /// The pattern of the file list.
    static constexpr const char* FilePattern = "*.dft";

    ComboBox drvBatch{this, "drvBatch"};        ///< the drives; its text is the drive shown
    ListBox DirBatch{this, "DirBatch"};         ///< the folder's ancestors, itself, its subfolders
    ListBox fileBatch{this, "fileBatch"};       ///< the strategy files of the folder, one selected
    CommandButton cmdAdd{this, "cmdAdd"};       ///< "Add"
    CommandButton cmdRemove{this, "cmdRemove"}; ///< "Remove"
    ListBox lstBatch{this, "lstBatch"};         ///< the batch entries, extended selection
    CommandButton cmdSave{this, "cmdSave"};     ///< "Save"
    CommandButton cmdCancel{this, "cmdCancel"}; ///< "Cancel"
    CheckBox chkBatch{this, "chkBatch"};        ///< "Save Results File"
    TextBox TxtBatch{this, "TxtBatch"};         ///< the results file; read-only, hidden at first
    CheckBox ChkSummary{this, "ChkSummary"};    ///< "Include Summary"
    CheckBox chkDetail{this, "chkDetail"};      ///< "Include Detail"
    CheckBox chkRank{this, "chkRank"};          ///< "Include Rank List"
    Label lblDetail{this, "lblDetail"};         ///< "(Must create detail file on output files tab)"

    /// The drive the drive list shows (its root path).
    std::string DriveBatch;
    /// The folder the folder list shows (its Path).
    std::string DirBatchPath;
    /// The full path of each line of the folder list.
    std::vector<std::string> DirBatchLinePaths;
    /// The folder the file list lists (its Path).
    std::string fileBatchPath;
};

} // namespace kv
