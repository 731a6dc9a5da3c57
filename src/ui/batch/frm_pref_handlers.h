// The preferences dialog's handlers: File > Preferences fills it from the settings and
// shows it; OK stores the data folder and the start-up strategy file; Cancel offers to
// end the program.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kv {

class UserInterface;
struct AppSettings;
struct FrmPref;

/// What the handlers reach beyond the dialog's controls.
struct FrmPrefHooks {
    std::function<void()> ShowModal;        ///< shows the dialog; returns when it has closed
    std::function<void()> Close;            ///< closes (unloads) the dialog
    std::function<void()> ShowMainWindow;   ///< brings the main window back
    std::function<void()> CloseDataService; ///< the data service, closed before the program ends
    /// Lets the person choose a folder, starting at the given one; nullopt on Cancel.
    std::function<std::optional<std::string>(const std::string&)> ChooseFolder;
};

/// Handlers of `frmPref`, named after their controls; the constructor wires them.
class FrmPrefHandlers {
public:
    /// Handlers over the dialog, the program's settings, the seams and the hooks.
    FrmPrefHandlers(FrmPref& form, AppSettings& settings, UserInterface& ui, FrmPrefHooks hooks);
    FrmPrefHandlers(const FrmPrefHandlers&) = delete;
    FrmPrefHandlers& operator=(const FrmPrefHandlers&) = delete;

    /// File > Preferences on the main window: fills the dialog and shows it modally.
    void mnuFilePreferences_Click();
    /// Stores the drive, the folder and the start-up strategy file, then closes.
    void cmdOK_Click();
    /// Asks "Kelvidore will end, do you want to exit?"; OK ends the program.
    void cmdCancel_Click();
    /// Chooses the start-up strategy file in a file dialog.
    void cmdParameter_Click();
    /// Chooses the data folder; its drive follows it.
    void cmdDirectory_Click();
    /// The drive changed: shown in its box.
    void drvDrive_Change(const std::string& drive);
    /// The folder changed: shown in its box.
    void DirDirectory_Change();

private:
    void SetDirectory(const std::string& path);

    FrmPref& f_;
    AppSettings& settings_;
    UserInterface& ui_;
    FrmPrefHooks hooks_;
};

} // namespace kv
