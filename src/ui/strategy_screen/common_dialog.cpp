/*
 * Carries one use of the common file dialog: the setup is copied onto the dialog object, turned
 * into a request for the user interface, and the answer comes back in FileName. With CancelError
 * on, Cancel leaves by exception, so callers need a handler around the showing call.
 */
#include "ui/strategy_screen/common_dialog.h"

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

namespace kv {

std::string FirstFilterPattern(const std::string& filter) {
    const std::vector<FileFilter> filters = ParseFileFilter(filter);
    return filters.empty() ? std::string() : filters.front().patterns;
}

void SetUpCommonDialog(CommonDialog& dialog, const CommonDialogSetup& setup) {
    dialog.DialogTitle = setup.title;
    dialog.Filter = setup.filter;
    dialog.FilterIndex = 1;
    dialog.InitDir = setup.initDir;
    dialog.FileName = FirstFilterPattern(setup.filter);
    dialog.DefaultExt = setup.defaultExt;
    dialog.Flags = setup.flags;
    dialog.CancelError = true;
}

void ShowCommonDialog(CommonDialog& dialog, UserInterface& ui, bool save) {
    FileDialogRequest request;
    request.title = dialog.DialogTitle;
    request.filter = dialog.Filter;
    // Filters count from 1, so an unset index of 0 selects the first.
    request.filterIndex = dialog.FilterIndex < 1 ? 1 : dialog.FilterIndex;
    request.defaultExtension = dialog.DefaultExt;
    request.initialDirectory = dialog.InitDir;
    request.fileName = dialog.FileName;
    // Each flag counts in its own mode only: AllowMultiSelect does nothing when saving, nor
    // OverwritePrompt when opening.
    request.overwritePrompt = save && (dialog.Flags & CommonDialog::OverwritePrompt) != 0;
    request.multiSelect = !save && (dialog.Flags & CommonDialog::AllowMultiSelect) != 0;
    const FileDialogResult result = save ? ui.SaveFileDialog(request) : ui.OpenFileDialog(request);
    if (result.cancelled) {
        // Cleared before the throw, so a pattern such as "*.DET" left from the setup can't be
        // taken for a chosen path.
        dialog.FileName.clear();
        if (dialog.CancelError) throw RuntimeError(CommonDialogCancelError, CommonDialogCancelText);
        return;
    }
    // The callers keep one path; of several chosen files the first is the one that a run
    // can open.
    dialog.FileName = result.FileName();
}

bool IsDialogCancel(int errorNumber) {
    return errorNumber == CommonDialogCancelError;
}

} // namespace kv
