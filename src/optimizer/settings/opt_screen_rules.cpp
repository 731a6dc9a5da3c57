/*
 * Shared steps behind the option screens' boxes and file dialogs. The symbol functions build on
 * SymbolOf, so the lookup and the message use the same cleaned text. ChooseFile turns a dialog
 * control's properties into a request, shows it through the user interface and writes the picked
 * name back to the control.
 */
#include "optimizer/settings/opt_screen_rules.h"

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "marketdata/family_folders.h"
#include "optimizer/settings/box_number.h"
#include "platform/controls/text_box.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kv {

namespace {

// "*.FAM" -> "FAM": the seam adds the extension itself.
std::string Extension(const std::string& defaultExt) {
    // Every leading star and dot goes, so "*.*" ends up empty.
    std::string e = defaultExt;
    while (!e.empty() && (e.front() == '*' || e.front() == '.')) e.erase(e.begin());
    return e;
}

FileDialogRequest RequestOf(const CommonDialog& d) {
    FileDialogRequest r;
    r.title = d.DialogTitle;
    r.filter = d.Filter;
    // Zero or a negative index becomes 1, the first filter.
    r.filterIndex = d.FilterIndex > 0 ? d.FilterIndex : 1;
    r.defaultExtension = Extension(d.DefaultExt);
    r.initialDirectory = d.InitDir;
    r.fileName = d.FileName;
    r.overwritePrompt = (d.Flags & CommonDialog::OverwritePrompt) != 0;
    r.multiSelect = (d.Flags & CommonDialog::AllowMultiSelect) != 0;
    return r;
}

} // namespace

std::string SymbolOf(const TextBox& box) {
    std::string s = TrimBlanks(box.Text());
    // The character is taken as unsigned because std::toupper is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool SymbolKnown(DataServiceApi& service, const TextBox& box) {
    return service.FTisFTIssue(SymbolOf(box)) == -1;
}

bool CheckSymbolBox(DataServiceApi& service, UserInterface& ui, TextBox& box) {
    if (SymbolKnown(service, box)) return true;
    // The message has to come before the box is emptied, since SymbolOf reads the box again.
    ui.MsgBox(SymbolOf(box) + " is not a FastTrack fund");
    box.SetText("");
    box.SetFocus();
    return false;
}

void FloorAtOne(TextBox& box) {
    if (BoxNumber(box) < 1) box.SetText("1");
}

// A blank data directory gives the bare folder name, a relative path. A match is returned with the
// spelling found on disk; without one the plain joined path is returned, so a result does not mean
// the folder exists.
std::string DataSubfolder(const std::string& dataDirectory, const std::string& folder) {
    const std::string dir = TrimBlanks(dataDirectory);
    if (dir.empty()) return folder;
    if (auto found = FindPathIgnoringCase(dir, {folder})) return found->string();
    return (std::filesystem::path(dir) / folder).string();
}

// FileName changes only when a file is chosen, so after Declined or Failed the dialog still holds
// its earlier name. Only a RuntimeError becomes Failed; other exceptions pass to the caller.
FileChoice ChooseFile(UserInterface& ui, CommonDialog& dialog, bool save) {
    for (;;) {
        FileDialogResult result;
        try {
            const FileDialogRequest request = RequestOf(dialog);
            result = save ? ui.SaveFileDialog(request) : ui.OpenFileDialog(request);
        } catch (const RuntimeError& e) {
            ui.MsgBox("error: " + std::to_string(e.Number()) + " " + e.Description());
            return FileChoice::Failed;
        }
        if (!result.cancelled) {
            dialog.FileName = result.FileName();
            return FileChoice::Chosen;
        }
        // A false answer runs the loop again with a request built afresh from the dialog.
        if (GoOnWithoutAFile(ui, NoFileSelectedQuestion)) return FileChoice::Declined;
    }
}

} // namespace kv
