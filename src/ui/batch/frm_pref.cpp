#include "ui/batch/frm_pref.h"

namespace kv {

FrmPref::FrmPref() : Form("frmPref") {
    SetCaption("Kelvidore Preferences");
    Frame1.SetCaption("Default Drive");
    lbldrive.SetCaption("Please select the drive and directory where FastTrack is located. ");
    txtDrive.SetText("FastTrack Drive:");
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
