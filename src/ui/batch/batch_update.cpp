// Batch > Update: a batch list file loaded into the editor for changing.
#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "ui/batch/batch_list_file.h"
#include "ui/batch/batch_run.h"
#include "ui/batch/frm_batch.h"
#include "ui/batch/frm_batch_handlers.h"
#include "ui/strategy_screen/common_dialog.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace kv {

namespace {

// The list as Update reads it: every item as read, at most `count` entries.
struct ReadList {
    std::string results;
    std::string flags;
    Integer count = 0;
    std::vector<std::string> entries;
};

bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

} // namespace

void FrmBatchHandlers::mnuBatchUpdate_Click() {
    SetUpBatchListOpenDialog(dialog_, programDirectory_);
    try {
        ShowCommonDialog(dialog_, ui_, false);
    } catch (const RuntimeError&) {
        return;
    }
    const std::string path = dialog_.FileName;
    if (path.empty()) return;

    // The whole list is read before the editor changes, so a broken file changes nothing.
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(path, ec)) {
        ui_.MsgBox("Batch file " + path + " could not be read.");
        return;
    }
    BatchListReader reader(in);
    ReadList list;
    try {
        list.results = reader.ReadRequiredItem();
        list.flags = reader.ReadRequiredItem();
        list.count = reader.ReadCount();
    } catch (const RuntimeError& e) {
        ui_.MsgBox("Batch file " + path + " could not be read: " + e.Description());
        return;
    }
    for (Integer i = 1; i <= list.count; ++i) {
        std::optional<std::string> entry = reader.ReadItem();
        if (!entry) break;
        list.entries.push_back(*entry);
    }

    Load();
    if (!IsBlank(list.results)) {
        f_.TxtBatch.SetText(list.results);
        f_.chkBatch.SetValue(1); // finds the name in the box and asks for nothing
        f_.TxtBatch.SetVisible(true);
    } else {
        f_.chkBatch.SetValue(0);
        f_.TxtBatch.SetText(" ");
        f_.TxtBatch.SetVisible(false);
    }
    f_.ChkSummary.SetValue(BatchFlagSet(list.flags, BatchSection::Summary) ? 1 : 0);
    f_.chkDetail.SetValue(BatchFlagSet(list.flags, BatchSection::Detail) ? 1 : 0);
    f_.chkRank.SetValue(BatchFlagSet(list.flags, BatchSection::Rank) ? 1 : 0);
    f_.lstBatch.Clear();
    for (const std::string& e : list.entries) f_.lstBatch.AddItem(e);
    if (hooks_.Show) hooks_.Show();
    if (static_cast<Integer>(list.entries.size()) < list.count)
        ui_.MsgBox("Batch file " + path + " ends after " + std::to_string(list.entries.size()) +
                   " of its " + std::to_string(list.count) + " strategy files.");
}

} // namespace kv
