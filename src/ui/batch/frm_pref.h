// The preferences dialog's controls: where the data service keeps its data, and the
// strategy file the program applies at start. A folder chooser stands in for the drive and
// directory lists: the drive is the chosen folder's root name.
#pragma once

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/controls/caption_controls.h"
#include "platform/controls/command_button.h"
#include "platform/controls/form.h"
#include "platform/controls/text_box.h"

#include <string>

namespace kv {

/// The preferences dialog `frmPref`, every control with its design caption.
struct FrmPref : Form {
    /// The controls with their design values.
    FrmPref();

    Frame Frame1{this, "Frame1"};                     ///< "Default Drive"
    Label lbldrive{this, "lbldrive"};                 ///< the instruction
    TextBox txtDrive{this, "txtDrive"};               ///< "FastTrack Drive:" (a caption)
    TextBox txtDefaultDrive{this, "txtDefaultDrive"}; ///< the drive of the chosen folder
    CommandButton cmdDirectory{this, "cmdDirectory"}; ///< opens the folder chooser
    TextBox txtDirectory{this, "txtDirectory"};       ///< the chosen folder
    Frame Frame2{this, "Frame2"};                     ///< "Default Parameter File"
    TextBox txtDefaultFile{this, "txtDefaultFile"}; ///< the start-up strategy file; typed or chosen
    CommandButton cmdParameter{this, "cmdParameter"}; ///< " ...": chooses the strategy file
    CommandButton cmdOK{this, "cmdOK"};               ///< "&OK": stores and closes
    CommandButton cmdCancel{this, "cmdCancel"};       ///< "&Cancel": offers to end the program
    CommonDialog CMDialog2{this, "CMDialog2"};        ///< the file dialog's settings

    /// The folder the chooser shows, as the directory list's path (OK stores it).
    std::string DirDirectoryPath;
};

} // namespace kv
