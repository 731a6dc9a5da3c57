// Showing the strategy screen's common file dialog through the ui seam: the caller fills
// the dialog's settings, and Cancel fails the showing call as the dialog's cancel error.
#pragma once

#include <string>

namespace kv {

class CommonDialog;
class UserInterface;

/// The run-time error a cancelled dialog raises while CancelError is on.
inline constexpr int CommonDialogCancelError = 32755;
/// Its text.
inline constexpr const char* CommonDialogCancelText = "Cancel was selected.";

/// What one use of the dialog sets before showing it.
struct CommonDialogSetup {
    std::string title;      ///< title bar text
    std::string filter;     ///< "description|pattern|..." pairs; the first is shown first
    std::string initDir;    ///< starting folder
    std::string defaultExt; ///< extension given to a name typed without one ("DET")
    long flags = 0;         ///< CommonDialog::OverwritePrompt or AllowMultiSelect
};

/// The pattern of the filter's first pair ("*.DET" of "Detail (*.DET)|*.DET|..."); "" when
/// the filter has none.
std::string FirstFilterPattern(const std::string& filter);

/// Puts `setup` on the dialog: the first filter shown first, the initial file name that
/// filter's pattern, and Cancel made a failure.
void SetUpCommonDialog(CommonDialog& dialog, const CommonDialogSetup& setup);

/// Shows the dialog as a save dialog (`save`) or an open dialog. On a choice FileName
/// holds the chosen path (with several files chosen in an open dialog, the first). On
/// Cancel raises CommonDialogCancelError when CancelError is on, else leaves FileName "".
void ShowCommonDialog(CommonDialog& dialog, UserInterface& ui, bool save);

/// True for the run-time error a cancelled dialog raises.
bool IsDialogCancel(int errorNumber);

} // namespace kv
