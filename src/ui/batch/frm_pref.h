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

/// Caption of the frame around the data folder's controls.
inline constexpr const char* PrefFolderFrameCaption = "Data Folder";
/// The instruction in that frame.
inline constexpr const char* PrefFolderInstruction =
    "Please choose the folder that holds the price data (its folder \"issues\" has one price "
    "file per fund).";
/// Caption beside the box that shows the folder's drive.
inline constexpr const char* PrefFolderDriveCaption = "Folder's drive:";

/// The preferences dialog `frmPref`, every control with its design caption.
struct FrmPref : Form {
    /// The controls with their design values.
    FrmPref();

    Frame Frame1{this, "Frame1"};                     ///< "Data Folder"
    Label lbldrive{this, "lbldrive"};                 ///< the instruction
    TextBox txtDrive{this, "txtDrive"};               ///< "Folder's drive:" (a caption)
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
