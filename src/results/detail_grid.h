// The strategy screen's detail grid: its 22 columns and two header rows, one row per closed
// trade or next-buy notice with the test case's fund statistics beside its first rows, and
// its loading from the detail file.
#pragma once

#include <string>

namespace kv {

class FrmTab;
class Grid;
class UserInterface;
struct DetailFundRecord;
struct DetailTradeRecord;
struct FrmCancel;
struct FrmMainForm;
struct RunFlags;

/// Column of a next-buy notice row that reads "tomorrow:  " (the batch report finds notice
/// rows by it).
constexpr int NextBuyNoticeColumn = 5;
/// The text of that column.
inline constexpr const char* NextBuyNoticeText = "tomorrow:  ";
/// First column of the fund statistics.
constexpr int DetailFundFirstColumn = 14;

/// Sets the widths, the centring and the two header rows of the 22 columns; rows below are
/// not touched. The current row is 1 afterwards.
void SetupDetailGrid(Grid& grdDetail);

/// Appends one row of the trade's 13 cells (columns 0 to 12, blanks kept; the trade mark
/// and the symbol share column 7).
void AddDetailTradeRow(Grid& grdDetail, const DetailTradeRecord& record);

/// Appends the row of a next-buy notice: "Fund to buy", "tomorrow:  " and the symbol in
/// columns 4 to 6.
void AddNextBuyNoticeRow(Grid& grdDetail, const DetailTradeRecord& notice);

/// Makes the row below the current row current and writes the fund's eight statistics
/// into its columns 14 to 21.
void AddDetailFundRow(Grid& grdDetail, const DetailFundRecord& record);

/// Removes the last row until the grid holds its two header rows and the empty row 2,
/// and selects the cell at column 0, row 2.
void ClearDetailRows(Grid& grdDetail);

/// What a detail-file load works with.
struct DetailLoadContext {
    FrmTab& frmTab;       ///< grdDetail, txtPrintdetail
    FrmMainForm& frmMain; ///< pnlMeter, pnlAction
    RunFlags& Control;    ///< DetailGridLoaded, CancelRequested
    FrmCancel& CancelBox; ///< the cancel box
    UserInterface& Ui;    ///< messages and the event pump
};

/// Fills the detail grid from the file named in txtPrintdetail unless the grid already
/// holds it. Records are read into the load's own records: the run's current records keep
/// what the run put there, so viewing the grid never changes what the next run writes.
/// A file that does not exist yet is created empty and counts as loaded, with no message.
void LoadDetailFile(DetailLoadContext& ctx);

/// The message for a detail file that is not there when it must be read.
inline constexpr const char* DetailFileNotFoundText =
    "Detail file not found.  Please check detail file name and path to make sure it names a file "
    "in "
    "an existing folder.  For example, /home/name/Kelvidore/TEST.DET";
/// The message for a detail file whose folder is not there.
inline constexpr const char* DetailPathNotFoundText =
    "Detail path not found.  Please check detail file name path to make sure it is an existing "
    "folder.  For example, /home/name/Kelvidore/TEST.DET";

/// The message for a failure of opening or reading the detail file.
std::string DetailFileMessage(int errorNumber, const std::string& description);

} // namespace kv
