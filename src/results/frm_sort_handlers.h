// The summary sort command: Function > Sort Summary opens the sort screen; its Sort button
// sorts the summary file by the chosen key and reloads the summary grid from it.
#pragma once

#include <string>

namespace kv {

class FrmTab;
class UserInterface;
struct FrmMainForm;
struct FrmSort;
struct SummaryRecord;

/// What the sort command works with.
struct SummarySortContext {
    FrmTab& frmTab;         ///< txtSummaryFile, grdSummary
    FrmMainForm& frmMain;   ///< pnlAction
    SummaryRecord& Current; ///< the program's current summary record
    UserInterface& Ui;      ///< messages
};

/// Handlers of `frmSort` and the main window's command that opens it; the constructor
/// wires the screen's buttons.
class FrmSortHandlers {
public:
    /// Handlers over the screen and what the sort works with; both must outlive them.
    FrmSortHandlers(FrmSort& form, SummarySortContext ctx);
    FrmSortHandlers(const FrmSortHandlers&) = delete;
    FrmSortHandlers& operator=(const FrmSortHandlers&) = delete;

    /// Function > Sort Summary (and the tool bar's Sort): lists the seventeen keys, selects
    /// "Test Case" and shows the screen modeless, in front.
    void mnuFunctionSort_Click();
    /// "Sort": closes the screen, sorts the summary file and reloads the summary grid.
    void cmdSort_Click();
    /// "Cancel": closes the screen.
    void cmdCancel_Click();
    /// The screen closed by its window frame: the same as Cancel.
    void Form_Unload();

private:
    void Sort(bool descending, int field);

    FrmSort& f_;
    SummarySortContext ctx_;
};

/// The message of a failed sort.
std::string SummarySortMessage(int errorNumber, const std::string& description);

} // namespace kv
