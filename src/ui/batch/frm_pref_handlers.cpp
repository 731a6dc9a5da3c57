/*
 * Fills the preferences dialog from the program's settings, takes the person's choices and writes
 * them back on OK. The chosen folder lives in the form's DirDirectoryPath; the locked boxes only
 * show it and its drive. Until OK the settings are only read, so closing the dialog any other way
 * leaves them as they were, and the next opening fills the boxes from them again.
 */
#include "ui/batch/frm_pref_handlers.h"

#include "marketdata/fund_prices.h"
#include "platform/runtime/one_line.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "ui/batch/frm_pref.h"

namespace kv {

FrmPrefHandlers::FrmPrefHandlers(FrmPref& form, AppSettings& settings, UserInterface& ui,
                                 FrmPrefHooks hooks)
    : f_(form), settings_(settings), ui_(ui), hooks_(std::move(hooks)) {
    // These callbacks hold `this`, so the handlers must live as long as the form's buttons can be
    // pressed.
    f_.cmdOK.Click = [this] { cmdOK_Click(); };
    f_.cmdCancel.Click = [this] { cmdCancel_Click(); };
    f_.cmdParameter.Click = [this] { cmdParameter_Click(); };
    f_.cmdDirectory.Click = [this] { cmdDirectory_Click(); };
}

void FrmPrefHandlers::SetDirectory(const std::string& path) {
    if (path == f_.DirDirectoryPath) return;
    f_.DirDirectoryPath = path;
    DirDirectory_Change();
}

void FrmPrefHandlers::mnuFilePreferences_Click() {
    f_.txtDefaultDrive.SetText(settings_.DataDrive);
    SetDirectory(settings_.DataDirectory);
    // SetDirectory returns early when the path is the one already held, and then the box is not
    // written; this line fills it in that case too.
    f_.txtDirectory.SetText(settings_.DataDirectory);
    f_.txtDefaultFile.SetText(settings_.StartupDefaultsFile);
    if (hooks_.ShowModal) hooks_.ShowModal();
}

void FrmPrefHandlers::drvDrive_Change(const std::string& drive) {
    f_.txtDefaultDrive.SetText(drive);
}

void FrmPrefHandlers::DirDirectory_Change() {
    f_.txtDirectory.SetText(f_.DirDirectoryPath);
}

void FrmPrefHandlers::cmdDirectory_Click() {
    if (!hooks_.ChooseFolder) return;
    const std::optional<std::string> picked = hooks_.ChooseFolder(f_.DirDirectoryPath);
    // The folder is kept as one line of the settings store.
    const std::string folder = picked ? OneLine(*picked) : std::string();
    // Cancel and a name that OneLine reduces to nothing both end here, keeping the earlier folder
    // and drive.
    if (folder.empty()) return;
    drvDrive_Change(DriveOf(folder));
    SetDirectory(folder);
}

void FrmPrefHandlers::cmdParameter_Click() {
    CommonDialog& d = f_.CMDialog2;
    d.DefaultExt = "DFT";
    d.DialogTitle = "Select Default Values File";
    d.Filter = "Defaults (*.DFT)|*.DFT|";
    d.FilterIndex = 1;
    d.InitDir = TrimBlanks(settings_.ProgramDirectory);
    d.FileName = "*.DFT";
    d.CancelError = true;
    // One strategy file is applied at start: the dialog offers one file only.
    d.Flags = 0;

    FileDialogRequest r;
    r.title = d.DialogTitle;
    r.filter = d.Filter;
    r.filterIndex = d.FilterIndex;
    r.defaultExtension = d.DefaultExt;
    r.initialDirectory = d.InitDir;
    r.fileName = d.FileName;
    try {
        const FileDialogResult picked = ui_.OpenFileDialog(r);
        // The initial "*.DFT" pattern is only in the dialog's settings, so a cancelled dialog
        // leaves the file box with its earlier text.
        if (picked.cancelled || picked.FileName().empty()) return;
        d.FileName = picked.FileName();
        f_.txtDefaultFile.SetText(d.FileName);
    } catch (const RuntimeError&) {
        // A dialog that fails changes nothing, as Cancel does.
    }
}

void FrmPrefHandlers::cmdOK_Click() {
    // The drive is worked out again from the folder, not read from its box, so the stored pair
    // agrees even if the settings held another drive when the dialog opened.
    settings_.DataDrive = DriveOf(f_.DirDirectoryPath);
    settings_.DataDirectory = f_.DirDirectoryPath;
    ui_.SaveSetting(SettingsApplication, SettingsSection, DriveKey, settings_.DataDrive);
    ui_.SaveSetting(SettingsApplication, SettingsSection, DirectoryKey, settings_.DataDirectory);
    settings_.StartupDefaultsFile = f_.txtDefaultFile.Text();
    // An emptied box means no start-up file: the key is removed instead of being stored with an
    // empty value.
    if (!settings_.StartupDefaultsFile.empty()) {
        ui_.SaveSetting(SettingsApplication, SettingsSection, DefaultFileKey,
                        settings_.StartupDefaultsFile);
    } else {
        try {
            ui_.DeleteSetting(SettingsApplication, SettingsSection, DefaultFileKey);
        } catch (const RuntimeError&) {
            // A key that is not there is no failure.
        }
    }
    if (hooks_.Close) hooks_.Close();
    if (hooks_.ShowMainWindow) hooks_.ShowMainWindow();
}

void FrmPrefHandlers::cmdCancel_Click() {
    MessageBoxRequest ask;
    ask.text = "Kelvidore will end, do you want to exit?";
    ask.buttons = MessageButtons::OkCancel;
    ask.defaultAnswer = MessageAnswer::Cancel; // Enter keeps the program
    if (ui_.MessageBox(ask) != MessageAnswer::Ok) return;
    // The program ends at once, but never with the data service left open.
    if (hooks_.CloseDataService) hooks_.CloseDataService();
    ui_.EndProgram(0);
}

} // namespace kv
