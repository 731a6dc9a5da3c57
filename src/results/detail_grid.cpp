/*
 * Fills the detail grid from the fixed-size records of the detail file. A load clears the rows,
 * writes the headings, makes the file if it is absent, reads it whole and then turns one record
 * after another into cells. Trade records append rows, and the fund records after them go back up
 * to write their statistics beside those rows. DetailGridLoaded carries over between calls: a
 * finished load is not repeated, while a cancelled or failed one leaves it unset, so the next call
 * starts again.
 */
#include "results/detail_grid.h"

#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "platform/controls/grid.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"
#include "results/cancel_box.h"
#include "results/detail_records.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

constexpr int Centred = 2;

// The flag, not an empty line, marks the first cell, so an empty first cell keeps its column: ""
// and "A" give a tab and then A, which puts A in column 1.
std::string JoinCells(std::initializer_list<const std::string*> cells) {
    std::string line;
    bool first = true;
    for (const std::string* cell : cells) {
        if (!first) line += '\t';
        line += *cell;
        first = false;
    }
    return line;
}

// The record at `at`; a cut last record reads its missing bytes as blanks.
Bytes RecordBytes(const Bytes& file, std::size_t at) {
    // Starting from blanks leaves nothing to pad after the copy: in a 200-byte file the record at
    // 188 copies 12 bytes and keeps 82 blanks. The offset must be below the file's size, or the
    // unsigned subtraction wraps.
    Bytes record(DetailRecordSize, static_cast<std::uint8_t>(' '));
    const std::size_t n = std::min<std::size_t>(DetailRecordSize, file.size() - at);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, record.begin());
    return record;
}

void EndLoad(DetailLoadContext& ctx) {
    ctx.frmMain.pnlMeter.SetVisible(false);
    ctx.frmMain.pnlAction.SetVisible(false);
    ctx.frmTab.SetPointer(MousePointer::Default);
}

} // namespace

void SetupDetailGrid(Grid& g) {
    // The screen's own headings; an empty heading cell is left as it is.
    for (int c = 0; c < static_cast<int>(DetailGridColumns.size()); ++c) {
        const GridColumnDesign& col = DetailGridColumns[static_cast<std::size_t>(c)];
        // Back to row 0 for each column, because a column with a second heading leaves the current
        // row at 1.
        g.SetRow(0);
        g.SetCol(c);
        g.SetFixedAlignment(c, Centred);
        g.SetColAlignment(c, Centred);
        g.SetColWidth(c, col.width);
        if (*col.row0) g.SetText(col.row0);
        if (*col.row1) {
            g.SetRow(1);
            g.SetText(col.row1);
        }
    }
    // LoadDetailFile takes this row as its first fundRow. AddDetailFundRow moves down one before
    // writing, so a file that opens with a fund record puts it in row 2.
    g.SetRow(1);
}

void AddDetailTradeRow(Grid& g, const DetailTradeRecord& r) {
    g.SetCol(0);
    const std::string symbol = r.TradeMark + r.FundSymbol;
    g.AddItem(JoinCells({&r.TestCaseNo, &r.BuyPeriod, &r.SellPeriod, &r.SlotNo, &r.BuySignalDate,
                         &r.SellSignalDate, &r.DaysHeld, &symbol, &r.SellReason, &r.TradeGainPct,
                         &r.SlotPctOfEquity, &r.CashPctOfEquity, &r.CombinedReturnPct}));
}

void AddNextBuyNoticeRow(Grid& g, const DetailTradeRecord& notice) {
    g.SetCol(0);
    // Four tabs skip columns 0 to 3. The notice's texts then fill columns 4, 5 and 6, and the five
    // closing tabs leave columns 7 to 11 empty.
    std::string line = "\t\t\t\tFund to buy\t";
    line += NextBuyNoticeText;
    line += '\t' + notice.FundSymbol + "\t\t\t\t\t";
    g.AddItem(line);
}

void AddDetailFundRow(Grid& g, const DetailFundRecord& r) {
    g.SetRow(g.Row() + 1);
    const std::array<const std::string*, 8> cells{&r.FundSymbol,    &r.TradeCount,   &r.WinnersPct,
                                                  &r.SumOfGainsPct, &r.MaxGainPct,   &r.MinGainPct,
                                                  &r.AvgGainPct,    &r.AnnualGainPct};
    for (std::size_t i = 0; i < cells.size(); ++i)
        g.SetTextMatrix(g.Row(), DetailFundFirstColumn + static_cast<int>(i), *cells[i]);
}

// Rows come off the end, so the remaining ones keep their numbers. Row 2 stays as a placeholder
// that LoadDetailFile removes once loaded rows stand below it.
void ClearDetailRows(Grid& g) {
    while (g.Rows() > 3) g.RemoveItem(g.Rows() - 1);
    g.SetRow(2);
    g.SetCol(0);
    g.SetRowSel(2);
    g.SetColSel(0);
}

std::string DetailFileMessage(int number, const std::string& description) {
    switch (number) {
    case err::FileNotFound:
        return DetailFileNotFoundText;
    case err::PermissionDenied:
        return "Detail file in use, please close other application or choose another file "
               "name, then press execute again";
    case err::PathNotFound:
        return DetailPathNotFoundText;
    default:
        return "An error has occurred.  Error is: " + std::to_string(number) + " " + description;
    }
}

void LoadDetailFile(DetailLoadContext& ctx) {
    ctx.frmTab.SetPointer(MousePointer::Hourglass);
    if (ctx.Control.DetailGridLoaded) {
        EndLoad(ctx);
        return;
    }
    Grid& grid = ctx.frmTab.grdDetail;
    RecordLoopMeter meter(ctx.frmMain, ctx.Control, ctx.CancelBox, ctx.Ui);
    try {
        ClearDetailRows(grid);
        SetupDetailGrid(grid);
        // A detail file that does not exist yet is created empty: no trades yet.
        const std::string path = ctx.frmTab.txtPrintdetail.Text();
        try {
            CreateFileIfMissing(path);
        } catch (const RuntimeError& e) {
            // An empty name goes to the outer catch, which shows a message that needs no file
            // name.
            if (FileNamed(path).empty()) throw; // no name to give
            // The file could not be made: the message names it and why.
            ctx.Ui.MsgBox(SaveFailureText(DetailFileMessage(e.Number(), e.Description()), path, e));
            // This return skips the clean-up at the end of the function, so it does its own.
            ctx.CancelBox.Unload();
            EndLoad(ctx);
            return;
        }
        const Bytes file = ReadFileBytes(path);

        meter.Start("Loading Detail...", "Press CANCEL to stop detail load");
        bool tradeRowsNext = true; // the next trade record starts a test case's rows
        int startRow = 0;          // where the current test case's trade rows began
        // The row the last fund record went to: the load's own, since a click on the grid
        // while the meter lets the person in moves the grid's current row.
        int fundRow = grid.Row();
        for (std::size_t at = 0; at < file.size(); at += DetailRecordSize) {
            const Bytes record = RecordBytes(file, at);
            // Capped so that a cut last record still brings the meter to the end: for 200 bytes
            // the values are 94, 188 and 200.
            const std::size_t read = std::min<std::size_t>(at + DetailRecordSize, file.size());
            const bool trade = record[0] == '1';
            DetailTradeRecord tradeRecord;
            DetailFundRecord fundRecord;
            if (trade)
                DetailTradeRecord::Layout().Decode(record, tradeRecord);
            else
                DetailFundRecord::Layout().Decode(record, fundRecord);
            if (meter.Step(read, file.size())) break;

            if (trade) {
                if (tradeRowsNext) {
                    startRow = grid.Rows();
                    tradeRowsNext = false;
                }
                if (tradeRecord.IsNextBuyNotice())
                    AddNextBuyNoticeRow(grid, tradeRecord);
                else
                    AddDetailTradeRow(grid, tradeRecord);
            } else {
                if (!tradeRowsNext) {
                    // One row above the block, since AddDetailFundRow moves down before it writes:
                    // with startRow 3 the first fund lands in row 3 and the second in row 4.
                    fundRow = startRow - 1;
                    tradeRowsNext = true;
                }
                grid.SetRow(fundRow);
                AddDetailFundRow(grid, fundRecord);
                fundRow = grid.Row();
            }
        }
        // With 3 rows nothing was appended, and row 2 stays.
        if (grid.Rows() > 3) grid.RemoveItem(2);
        // Start cleared CancelRequested, so the flag speaks for this load. An empty file skips the
        // loop and counts as loaded.
        if (!ctx.Control.CancelRequested) ctx.Control.DetailGridLoaded = true;
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox(DetailFileMessage(e.Number(), e.Description()));
    }
    ctx.CancelBox.Unload();
    EndLoad(ctx);
}

} // namespace kv
