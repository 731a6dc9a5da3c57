/*
 * Prints the summary file as a column report, one line per test case under a title and three
 * heading lines. The file is read whole, decoded record by record into the program's current
 * summary record, and each record is formatted and sent to the page layout while the progress
 * object shows the position and listens for a cancel. File and printer failures arrive as
 * different exception types because they need different messages. Either one discards the
 * document, and the message waits until the progress display is finished.
 */
#include "results/summary_report.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/report_page_layout.h"
#include "results/result_records.h"
#include "results/summary_record.h"

#include <optional>

namespace kv {

// The last heading line is 80 characters long, the sum of the column widths in SummaryReportLine
// with the blank before the date. A width changed there needs the same change here.
const char* const SummaryReportHeadings[3] = {
    "                        MAX                             % AVG  % AVG  % AVG     ",
    "TEST            AVG    DRAW     MDD                 %    GAIN   GAIN   LOSS AVG ",
    "CASE BY SL SY ANNUAL%  DOWN %   DATE     UI  UPI   WIN   BUY  WINNER LOSERS STRF",
};

// Prints 14 of the 17 fields; Beta, Correlation and Alpha are left out. It works from the stored
// texts, not from Values, so records read from a file can be printed.
std::string SummaryReportLine(const SummaryRecord& r) {
    std::string line;
    AppendColumn(line, NumberColumn(r.TestCaseNo, "###0", 4));
    AppendColumn(line, NumberColumn(r.BuyPeriod, "#0", 3));
    AppendColumn(line, NumberColumn(r.SellPeriod, "#0", 3));
    // The file keeps one decimal for this field, but the pattern here prints none.
    AppendColumn(line, NumberColumn(r.SwitchesPerYear, "#0", 3));
    AppendColumn(line, NumberColumn(r.AnnualPct, "###0.00", 8));
    AppendColumn(line, NumberColumn(r.MaxDrawDownPct, "###0.00", 8));
    // The date is text and goes out as stored, so its leading blank is added by hand: 1 + 8 makes
    // a column of 9.
    line += ' ';
    line += StoredColumn(r.MaxDrawDownDate, 8);
    AppendColumn(line, NumberColumn(r.UlcerIndex, "#0.0", 5));
    AppendColumn(line, NumberColumn(r.UlcerPerfIndex, "#0.0", 5));
    AppendColumn(line, NumberColumn(r.WinnersPct, "##0.0", 6));
    AppendColumn(line, NumberColumn(r.AvgGainPerBuyPct, "##0.00", 7));
    AppendColumn(line, NumberColumn(r.AvgGainWinnersPct, "##0.00", 7));
    AppendColumn(line, NumberColumn(r.AvgLossLosersPct, "##0.00", 7));
    AppendColumn(line, NumberColumn(r.StrfPerYear, "#0.0", 5));
    return line;
}

namespace {

// A failure of reading the file, told apart from a failure of the printer.
struct FileFailure {
    // The wrapper is not itself a RuntimeError, so the printer handler cannot take it; the
    // original error travels inside for its number and description.
    RuntimeError error;
};

// Runs after the headings are out and reads the file before the first record line, so a read
// failure leaves a document holding just the heading block.
void PrintRecords(ReportContext& ctx, ReportPageLayout& layout, ReportProgress& progress) {
    const std::string path = ctx.frmTab.txtSummaryFile.Text();
    Bytes file;
    try {
        file = ReadFileBytes(path);
    } catch (const RuntimeError& e) {
        // Only the read is wrapped. A RuntimeError from the printing loop below keeps its type and
        // is reported as a printer failure.
        throw FileFailure{e};
    }
    const std::size_t length = file.size();
    const bool legacy = IsLegacySummaryLength(length);
    const std::size_t size = legacy ? LegacySummaryRecordSize : SummaryRecordSize;
    // A record cut short by the end of the file is not printed.
    for (std::size_t at = 0; at + size <= length; at += size) {
        // An older record takes " 0.0" as its STRF sells per year.
        ctx.Current.Summary =
            legacy ? DecodeLegacySummaryRecord(file, at) : DecodeSummaryRecord(file, at);
        // Progress is the end of this record against the file length: 119 then 238 of 238 for two
        // current records. On a cancel the record is already the current one but is not printed.
        if (progress.Step(at + size, length)) break;
        layout.PrintLine(SummaryReportLine(ctx.Current.Summary));
        layout.CountRecordLine();
    }
}

} // namespace

void PrintSummaryReport(ReportContext& ctx) {
    ReportPageLayout layout(ctx.Ui.GetPrinter());
    ReportProgress progress(ctx.frmMain, ctx.Control, ctx.CancelBox, ctx.Ui);
    std::string message;
    try {
        layout.EndOpenDocument();
        layout.SetUpPrinter();
        progress.ShowMeter("Printing Summary...");
        layout.PrintFileTitle(" Summary File: " + ctx.frmTab.txtSummaryFile.Text());
        for (const char* heading : SummaryReportHeadings) layout.PrintLine(heading);
        progress.ShowCancelBox();
        layout.SetLineCounter(7);
        PrintRecords(ctx, layout, progress);
        // A cancel ends the loop without an exception, so it arrives here and is passed on to the
        // layout.
        layout.End(progress.Cancelled());
    } catch (const FileFailure& f) {
        // No report of a file that cannot be read: the heading block is discarded too.
        layout.DiscardAfterFailure();
        message = ReportFileMessage("Summary", ctx.frmTab.txtSummaryFile.Text(), f.error.Number(),
                                    f.error.Description());
    } catch (const RuntimeError& e) {
        layout.DiscardAfterFailure();
        message = ReportPrintMessage(e.Number(), e.Description());
    }
    // Reached after success, cancel and both handled failures, and placed before the message box
    // so that the progress display is finished first.
    progress.Finish();
    if (!message.empty()) ctx.Ui.MsgBox(message);
}

} // namespace kv
