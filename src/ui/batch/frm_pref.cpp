/*
 * Gives the preferences dialog's controls their starting captions and locks the drive and folder
 * boxes, so those change through code while the strategy file box stays open to typing.
 */
#include "ui/batch/frm_pref.h"

namespace kv {

FrmPref::FrmPref() : Form("frmPref") {
    SetCaption("Kelvidore Preferences");
    Frame1.SetCaption(PrefFolderFrameCaption);
    lbldrive.SetCaption(PrefFolderInstruction);
    txtDrive.SetText(PrefFolderDriveCaption);
    txtDrive.SetLocked(true);
    txtDefaultDrive.SetLocked(true);
    cmdDirectory.SetCaption("Choose Folder...");
    txtDirectory.SetLocked(true);
    Frame2.SetCaption("Default Parameter File");
    cmdParameter.SetCaption(" ...");
    cmdOK.SetCaption("&OK");
    cmdCancel.SetCaption("&Cancel");
}

} // namespace kv
