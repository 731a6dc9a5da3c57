// The page layout shared by the printed reports: the printer set-up, the record-line page
// rule, the ending (sent to the printer, or discarded after Cancel), and the progress
// meter with its cancel box for the reports that read a result file. Each report uses the
// elements it needs.
#pragma once

#include "platform/runtime/types.h"
#include "results/cancel_box.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class FrmTab;
class Printer;
class UserInterface;
struct FrmMainForm;
struct ResultRecords;
struct RunFlags;

/// Font name of every printed report.
inline constexpr const char* ReportFontName = "courier new";
/// Font size of every printed report.
inline constexpr double ReportFontSize = 10;
/// The line counter value at which a report starts a new page.
inline constexpr Integer ReportPageLines = 56;
/// Lines counted on a new page: its two empty lines.
inline constexpr Integer ReportNewPageLines = 2;
/// The cancel box's text while a report prints.
inline constexpr const char* ReportCancelText = "Press CANCEL to cancel print";

/// What a report of a result file works with.
struct ReportContext {
    FrmTab& frmTab;         ///< txtPrintdetail, txtSummaryFile
    FrmMainForm& frmMain;   ///< pnlMeter, pnlAction
    RunFlags& Control;      ///< CancelRequested
    ResultRecords& Current; ///< the program's current result records, read into
    FrmCancel& CancelBox;   ///< the cancel box
    UserInterface& Ui;      ///< the printer, messages and the event pump
};

/// A numeric report column: the field's text read as a number, formatted with `mask` and
/// right-aligned in `width` (a wider text is kept whole). A text too large to read as a
/// number prints trimmed in its column instead.
std::string NumberColumn(std::string_view fieldText, std::string_view mask, int width);

/// A column of stored characters: the text blank-padded or cut to `width`.
std::string StoredColumn(std::string_view fieldText, int width);

/// Adds `column` to a report line; a blank goes between them when the column's text
/// would otherwise touch the line's last character (a number wider than its column).
void AppendColumn(std::string& line, std::string_view column);

/// The message for a result file a report cannot read: `kind` is "Detail" or "Summary".
std::string ReportFileMessage(const std::string& kind, const std::string& path, int errorNumber,
                              const std::string& description);

/// The message for a failure while printing.
std::string ReportPrintMessage(int errorNumber, const std::string& description);

/// Printer set-up, lines, page rule and ending of one printout.
class ReportPageLayout {
public:
    /// A layout printing on `printer`.
    explicit ReportPageLayout(Printer& printer);

    /// Ends a document still open on the printer, sending what it holds.
    void EndOpenDocument();
    /// Font "courier new", size 10; a failure of either setting is ignored and the printer
    /// keeps its current font.
    void SetUpPrinter();

    /// Prints one line and moves to the next.
    void PrintLine(std::string_view text);
    /// Prints one line of two items, the second straight after the first.
    void PrintLine(std::string_view first, std::string_view second);
    /// Prints the empty line " ".
    void PrintEmptyLine();
    /// Prints a report's file line `title` between two empty lines above and one below.
    void PrintFileTitle(std::string_view title);

    /// Numbers the pages: the first line of every page ends, at column 80, with "Page " and
    /// the page's number, and a full page starts the next one only when a line follows.
    void NumberPages() { numbered_ = true; }
    /// Lines printed, and counted, at the top of every later page of a numbered report,
    /// after its page line and an empty line.
    void SetPageHeadings(std::vector<std::string> lines) { pageHeadings_ = std::move(lines); }
    /// True when the page is full and the next line starts a new one (with its headings).
    bool PageBreakPending() const { return pageBreakPending_; }
    /// Prints a heading line between records; a numbered report counts it.
    void PrintHeadingLine(std::string_view text);

    /// Sets the line counter (after a report's heading block).
    void SetLineCounter(Integer lines) { lineCounter_ = lines; }
    /// Lines counted on the current page.
    Integer LineCounter() const { return lineCounter_; }
    /// Counts a record line; at 56 starts a new page with two empty lines, counter 2.
    void CountRecordLine();

    /// Ends the document (it goes to the printer), or discards it when `cancelled`.
    void End(bool cancelled);
    /// Discards the document after a failure; a failure of the discard itself is ignored.
    void DiscardAfterFailure();

    /// The printer written to.
    Printer& Target() { return printer_; }

private:
    // Starts the page a full one left pending: its page line, an empty line, the headings.
    void BreakPendingPage();

    Printer& printer_;
    Integer lineCounter_ = 0;
    bool numbered_ = false;
    bool pageBreakPending_ = false;
    Long page_ = 1; ///< a long detail file prints past 32767 pages
    std::vector<std::string> pageHeadings_;
};

/// A numbered page's first line: "Page <n>" ending at column 80.
std::string ReportPageLine(Long page);

/// The progress meter, action panel and cancel box of a report reading a result file.
class ReportProgress {
public:
    /// Progress shown on frmMain's panels, Cancel read from control.CancelRequested.
    ReportProgress(FrmMainForm& frmMain, RunFlags& control, FrmCancel& box, UserInterface& ui);

    /// Meter at 0, the action panel's caption `action`, both shown.
    void ShowMeter(const std::string& action);
    /// CancelRequested cleared; the cancel box loaded and shown with "Press CANCEL to cancel
    /// print".
    void ShowCancelBox();
    /// After a record: the meter shows bytes read x 100 / length, the event loop runs when
    /// it reads a multiple of 5; true when Cancel was pressed (the record is not printed).
    bool Step(std::uintmax_t bytesRead, std::uintmax_t length);
    /// True when Cancel was pressed (CancelRequested is set).
    bool Cancelled() const;
    /// Unloads the cancel box and hides the meter and the action panel.
    void Finish();

private:
    FrmMainForm& frmMain_;
    RunFlags& control_;
    FrmCancel& box_;
    RecordLoopMeter meter_;
};

} // namespace kv
