// The strategy screen's summary grid: its 17 columns and two header rows, one row per
// test case, and its loading from the summary file.
#pragma once

#include "forms/frm_tab/frm_tab_design.h" // SummaryGridTab

#include <optional>
#include <string>

namespace kv {

class FrmTab;
class Grid;
class UserInterface;
struct FrmCancel;
struct FrmMainForm;
struct RunFlags;
struct SummaryRecord;

/// Sets the widths and the two header rows of the 17 columns; rows below are not touched.
/// The current row is 1 afterwards.
void SetupSummaryGrid(Grid& grdSummary);

/// Appends one row of the record's 17 fields (blanks kept) and, once the grid holds more
/// than 16 rows, scrolls it down by one row. A run gives its test-case number too: the
/// record's field holds only four digits, the grid shows the number whole.
void AddSummaryRow(Grid& grdSummary, const SummaryRecord& record,
                   std::optional<long> testCaseNumber = std::nullopt);

/// Removes the last row until the grid holds its two header rows and the empty row 2,
/// and selects the cell at column 0, row 2.
void ClearSummaryRows(Grid& grdSummary);

/// What a summary-file load works with.
struct SummaryLoadContext {
    FrmTab& frmTab;         ///< grdSummary, txtSummaryFile, tabMain
    FrmMainForm& frmMain;   ///< pnlMeter, pnlAction
    RunFlags& Control;      ///< SummaryGridLoaded, CancelRequested
    SummaryRecord& Current; ///< the program's current summary record
    FrmCancel& CancelBox;   ///< the cancel box
    UserInterface& Ui;      ///< messages and the event pump
};

/// Fills the summary grid from the file named in txtSummaryFile unless the grid already
/// holds the current results. A file that does not exist yet is created empty and counts as
/// loaded, with no message.
void LoadSummaryFile(SummaryLoadContext& ctx);

/// The message for a summary file that is not there when it must be read.
inline constexpr const char* SummaryFileNotFoundText =
    "Summary file not found.  Please check summary file name and path to make sure it names a file "
    "in "
    "an existing folder.  For example, /home/name/Kelvidore/TEST.SUM";
/// The message for a summary file whose folder is not there.
inline constexpr const char* SummaryPathNotFoundText =
    "Summary path not found.  Please check summary file name path to make sure it is an existing "
    "folder.  For example, /home/name/Kelvidore/TEST.SUM";

/// The message for a failure of opening or reading the summary file.
std::string SummaryFileMessage(int errorNumber, const std::string& description);

} // namespace kv
