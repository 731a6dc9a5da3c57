/*
 * Prints the detail file as a paged report, one line for a record, with a pair of headings
 * whenever the kind of record changes. The file is read whole before the meter, the cancel box or
 * the printer is touched. Records are then decoded one after another, turned into text by the line
 * functions and handed to the page layout. Decoding goes into ctx.Current, not into local records
 * as in the grid load, so a print leaves the last decoded record there. Cancel ends the loop
 * early, and a printing failure discards the document.
 */
#include "results/detail_report.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"
#include "results/detail_records.h"
#include "results/report_page_layout.h"
#include "results/result_records.h"

#include <algorithm>
#include <optional>

namespace kv {

const char* const DetailTradeHeadings[2] = {
    "TST               BUY      SELL   DAYS  FUND       TRADE    % IN    % IN    COMB",
    "CSE BUY SEL ACC  SIGNAL   SIGNAL  HELD SYMBOL WHY  GAIN%    ACCT    MMKT  RETURN",
};

const char* const DetailFundHeadings[2] = {
    " FUND     # TIMES      %        % SUM       % MAX     % MIN      % AVG     % ANN",
    "SYMBOL   PURCHASED  WINNERS    OF GAINS      GAIN      GAIN       GAIN      GAIN",
};

// The widths must stay in step with DetailTradeHeadings: 3, 4, 4 and 4 add up to 15, the length of
// "CSE BUY SEL ACC". The slot share and the combined return are stored with three decimals but
// printed with two.
std::string DetailTradeLine(const DetailTradeRecord& r) {
    std::string line;
    AppendColumn(line, NumberColumn(r.TestCaseNo, "##0", 3));
    AppendColumn(line, NumberColumn(r.BuyPeriod, "##0", 4));
    AppendColumn(line, NumberColumn(r.SellPeriod, "##0", 4));
    AppendColumn(line, NumberColumn(r.SlotNo, "##0", 4));
    line += ' ';
    line += StoredColumn(r.BuySignalDate, 8);
    line += ' ';
    line += StoredColumn(r.SellSignalDate, 8);
    AppendColumn(line, NumberColumn(r.DaysHeld, "###0", 5));
    line += ' ';
    line += StoredColumn(r.TradeMark, 1);
    line += StoredColumn(r.FundSymbol, 5);
    line += "  ";
    line += StoredColumn(r.SellReason, 1);
    AppendColumn(line, NumberColumn(r.TradeGainPct, "##0.000", 8));
    AppendColumn(line, NumberColumn(r.SlotPctOfEquity, "###0.00", 8));
    AppendColumn(line, NumberColumn(r.CashPctOfEquity, "##0.000", 8));
    AppendColumn(line, NumberColumn(r.CombinedReturnPct, "####0.00", 10));
    return line;
}

std::string NextBuyLine(const DetailTradeRecord& r) {
    // The 13 blanks and the 22 characters of text put the symbol at the 36th character.
    return std::string(13, ' ') + "Fund to buy tomorrow: " + StoredColumn(r.FundSymbol, 5);
}

std::string DetailFundLine(const DetailFundRecord& r) {
    std::string line = " ";
    line += StoredColumn(r.FundSymbol, 5);
    AppendColumn(line, NumberColumn(r.TradeCount, "##0", 9));
    AppendColumn(line, NumberColumn(r.WinnersPct, "##0.0", 11));
    AppendColumn(line, NumberColumn(r.SumOfGainsPct, "###0.000", 13));
    AppendColumn(line, NumberColumn(r.MaxGainPct, "###0.000", 10));
    AppendColumn(line, NumberColumn(r.MinGainPct, "###0.000", 10));
    // This blank follows the wider gap in the headings: the columns so far take 59 characters, and
    // 59 + 1 + 10 = 70 is where the third "GAIN" ends.
    line += ' ';
    AppendColumn(line, NumberColumn(r.AvgGainPct, "###0.000", 10));
    AppendColumn(line, NumberColumn(r.AnnualGainPct, "###0.000", 10));
    return line;
}

namespace {

// None matches neither kind of record, so the first record prints its headings whichever kind it
// is.
enum class Headings { None, Trade, Fund };

// Prints the headings of a new record kind: at once, or at the top of the page a full one
// has left pending; either way every later page starts with them.
void ShowHeadings(ReportPageLayout& layout, const char* const (&lines)[2]) {
    layout.SetPageHeadings({lines[0], lines[1]});
    // The pending page will open with the headings just set; printing them here as well would show
    // them twice.
    if (layout.PageBreakPending()) return;
    layout.PrintHeadingLine(lines[0]);
    layout.PrintHeadingLine(lines[1]);
}

// A trade record's test case holds anything but blanks: it compares above five blanks.
bool HoldsTestCase(const DetailTradeRecord& r) {
    // A string that is the beginning of a longer one compares below it, so three blanks or an
    // empty field give false. "  7" gives true, because its third character is above a blank.
    return r.TestCaseNo > std::string(5, ' ');
}

void PrintRecords(ReportContext& ctx, const Bytes& file, ReportPageLayout& layout,
                  ReportProgress& progress) {
    auto headings = Headings::None;
    const std::size_t length = file.size();
    for (std::size_t at = 0; at < length; at += DetailRecordSize) {
        const bool trade = file[at] == '1';
        const std::size_t read = std::min(at + DetailRecordSize, length);
        // A record cut short by the end of the file reads its missing fields as empty.
        if (trade)
            DetailTradeRecord::Layout().Decode(file, ctx.Current.Trade, at);
        else
            DetailFundRecord::Layout().Decode(file, ctx.Current.Fund, at);
        // Comes before any printing, so the record at which Cancel is noticed does not reach the
        // paper.
        if (progress.Step(read, length)) break;
        if (!trade) {
            if (headings != Headings::Fund) {
                ShowHeadings(layout, DetailFundHeadings);
                headings = Headings::Fund;
            }
            layout.PrintLine(DetailFundLine(ctx.Current.Fund));
        } else {
            if (headings != Headings::Trade) {
                ShowHeadings(layout, DetailTradeHeadings);
                headings = Headings::Trade;
            }
            const DetailTradeRecord& r = ctx.Current.Trade;
            layout.PrintLine(HoldsTestCase(r) ? DetailTradeLine(r) : NextBuyLine(r));
        }
        // Counted after its line is printed, so a page this record fills is already pending when
        // the next record asks for headings.
        layout.CountRecordLine();
    }
}

} // namespace

void PrintDetailReport(ReportContext& ctx) {
    const std::string path = ctx.frmTab.txtPrintdetail.Text();
    Bytes file;
    try {
        file = ReadFileBytes(path);
    } catch (const RuntimeError& e) {
        // Nothing has been shown or started yet, so this return has nothing to undo. Unlike the
        // grid load, a print does not create an absent file.
        ctx.Ui.MsgBox(ReportFileMessage("Detail", path, e.Number(), e.Description()));
        return;
    }

    ReportProgress progress(ctx.frmMain, ctx.Control, ctx.CancelBox, ctx.Ui);
    progress.ShowMeter("Printing Detail...");
    progress.ShowCancelBox();

    ReportPageLayout layout(ctx.Ui.GetPrinter());
    std::optional<RuntimeError> failure;
    try {
        layout.EndOpenDocument();
        layout.SetUpPrinter();
        layout.NumberPages();
        layout.PrintFileTitle("Detail File: " + path);
        layout.SetLineCounter(5);
        PrintRecords(ctx, file, layout, progress);
        layout.End(progress.Cancelled());
    } catch (const RuntimeError& e) {
        // Half a report is worth nothing: the document is discarded.
        layout.DiscardAfterFailure();
        // Kept until after Finish, so the meter and the cancel box are gone before the message
        // appears.
        failure = e;
    }
    progress.Finish();
    if (failure) ctx.Ui.MsgBox(ReportPrintMessage(failure->Number(), failure->Description()));
}

} // namespace kv
