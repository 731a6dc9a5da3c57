/*
 * Runs the summary sort from the command to the reloaded grid. The menu handler fills and shows
 * the sort screen; the Sort button reads the choice, closes the screen and calls Sort, which has
 * the file sorted and then fills the grid by reading the file back. Errors travel as exceptions up
 * to cmdSort_Click, which turns them into one message.
 */
#include "results/frm_sort_handlers.h"

#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/controls/grid.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/frm_sort.h"
#include "results/summary_grid.h"
#include "results/summary_record.h"
#include "results/summary_sort.h"

#include <new>
#include <optional>

namespace kv {

FrmSortHandlers::FrmSortHandlers(FrmSort& form, SummarySortContext ctx) : f_(form), ctx_(ctx) {
    f_.cmdSort.Click = [this] { cmdSort_Click(); };
    f_.cmdCancel.Click = [this] { cmdCancel_Click(); };
}

std::string SummarySortMessage(int number, const std::string& description) {
    return "An error has occurred. Error is " + std::to_string(number) + " " + description;
}

void FrmSortHandlers::mnuFunctionSort_Click() {
    f_.Load();
    // Load does nothing while the screen is open, so without this a second call would list the
    // keys twice.
    f_.cboSort.Clear();
    for (const char* caption : SummarySortKeyCaptions) f_.cboSort.AddItem(caption);
    f_.cboSort.SetListIndex(0);
    f_.Show();
}

void FrmSortHandlers::cmdCancel_Click() {
    f_.Unload();
}

void FrmSortHandlers::Form_Unload() {
    f_.Unload();
}

void FrmSortHandlers::cmdSort_Click() {
    Panel& action = ctx_.frmMain.pnlAction;
    action.SetCaption("Sorting Summary...");
    action.SetVisible(true);
    // The order and the key are read before Unload, which resets the options and empties the key
    // list.
    const bool descending = !f_.OptSort[0].Value();
    const int field = f_.cboSort.ListIndex();
    f_.Unload();
    // The message names the file sorted and why the sort failed.
    const std::string path = ctx_.frmTab.txtSummaryFile.Text();
    auto tell = [&](const RuntimeError& e) {
        ctx_.Ui.MsgBox(SaveFailureText(SummarySortMessage(e.Number(), e.Description()), path, e));
    };
    try {
        Sort(descending, field);
    } catch (const RuntimeError& e) {
        tell(e);
    } catch (const std::bad_alloc&) {
        tell(RuntimeError(7, "Out of memory"));
    }
    // Reached after success and after either catch, so a failed sort does not leave the panel up.
    action.SetVisible(false);
}

void FrmSortHandlers::Sort(bool descending, int field) {
    const std::string path = ctx_.frmTab.txtSummaryFile.Text();
    // A summary file that does not exist yet is created empty and sorts to nothing.
    CreateFileIfMissing(path);
    const Integer count = SummarySortCount(ReadFileBytes(path).size());

    Grid& grid = ctx_.frmTab.grdSummary;
    ClearSummaryRows(grid);
    // A sorted file that replaced the old one, if perhaps not yet on the disk, is what the
    // grid shows before the person is told.
    std::optional<RuntimeError> replaced;
    try {
        SortSummaryFile(count, descending, static_cast<Integer>(field), path);
    } catch (const RuntimeError& e) {
        if (!e.FileReplaced()) throw;
        replaced = e;
    }

    const Bytes file = ReadFileBytes(path);
    // Only whole records are read; a shorter remainder at the end is left out. The program's
    // current record ends up as the last one read.
    for (std::size_t at = 0; at + SummaryRecordSize <= file.size(); at += SummaryRecordSize) {
        ctx_.Current = DecodeSummaryRecord(file, at);
        AddSummaryRow(grid, ctx_.Current);
    }
    grid.SetTopRow(2);
    grid.Refresh();
    if (replaced) throw *replaced;
}

} // namespace kv
