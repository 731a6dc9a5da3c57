#include "results/summary_grid.h"

#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "platform/controls/grid.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"
#include "results/cancel_box.h"
#include "results/summary_record.h"

namespace kv {

namespace {

// Every column is centred, headings and data alike.
constexpr int GridCentre = 2;

// Rows at which the grid starts scrolling to keep the newest row in view.
constexpr int ScrollAfterRows = 16;

void EndLoad(SummaryLoadContext& ctx) {
    ctx.frmMain.pnlMeter.SetVisible(false);
    ctx.frmMain.pnlAction.SetVisible(false);
    ctx.frmTab.SetPointer(MousePointer::Default);
    ctx.CancelBox.Unload();
}

} // namespace

void SetupSummaryGrid(Grid& g) {
    // The screen's own headings; an empty top cell is left as it is.
    for (int c = 0; c < static_cast<int>(SummaryGridColumns.size()); ++c) {
        const GridColumnDesign& col = SummaryGridColumns[static_cast<std::size_t>(c)];
        g.SetRow(0);
        g.SetCol(c);
        g.SetFixedAlignment(c, GridCentre);
        g.SetColAlignment(c, GridCentre);
        g.SetColWidth(c, col.width);
        if (*col.row0) g.SetText(col.row0);
        g.SetRow(1);
        g.SetText(col.row1);
    }
}

void AddSummaryRow(Grid& g, const SummaryRecord& record, std::optional<long> testCaseNumber) {
    g.SetCol(0);
    std::string line;
    const auto fields = record.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        std::string field(fields[i]);
        if (i == 0 && testCaseNumber) {
            // Left-aligned in the field's width, as the record holds it.
            const std::string whole = std::to_string(*testCaseNumber);
            field = whole +
                    std::string(field.size() > whole.size() ? field.size() - whole.size() : 0, ' ');
        }
        line += field;
    }
    g.AddItem(line);
    if (g.Rows() > ScrollAfterRows) {
        try {
            g.SetTopRow(g.TopRow() + 1);
        } catch (const RuntimeError&) {
            // A grid that cannot scroll further keeps its view.
        }
    }
}

void ClearSummaryRows(Grid& g) {
    while (g.Rows() > 3) g.RemoveItem(g.Rows() - 1);
    g.SetRow(2);
    g.SetCol(0);
    g.SetRowSel(2);
    g.SetColSel(0);
}

std::string SummaryFileMessage(int number, const std::string& description) {
    switch (number) {
    case err::FileNotFound:
        return SummaryFileNotFoundText;
    case err::PermissionDenied:
        return "Summary file in use, please close other application or choose another file "
               "name, then press execute again";
    case err::PathNotFound:
        return SummaryPathNotFoundText;
    default:
        return "Summary file error has occurred.  Error is: " + std::to_string(number) + " " +
               description;
    }
}

void LoadSummaryFile(SummaryLoadContext& ctx) {
    if (ctx.Control.SummaryGridLoaded) return;
    Grid& grid = ctx.frmTab.grdSummary;
    ctx.frmTab.SetPointer(MousePointer::Hourglass);
    try {
        ClearSummaryRows(grid);
        SetupSummaryGrid(grid);
        // A summary file that does not exist yet is created empty: no results yet.
        const std::string path = ctx.frmTab.txtSummaryFile.Text();
        try {
            CreateFileIfMissing(path);
        } catch (const RuntimeError& e) {
            if (FileNamed(path).empty()) throw; // no name to give
            // The file could not be made: the message names it and why.
            ctx.Ui.MsgBox(
                SaveFailureText(SummaryFileMessage(e.Number(), e.Description()), path, e));
            EndLoad(ctx);
            return;
        }
        const Bytes file = ReadFileBytes(path);
        const bool legacy = IsLegacySummaryLength(file.size());
        const std::size_t size = legacy ? LegacySummaryRecordSize : SummaryRecordSize;

        RecordLoopMeter meter(ctx.frmMain, ctx.Control, ctx.CancelBox, ctx.Ui);
        meter.Start("Loading Summary...", "Press CANCEL to stop summary load");
        for (std::size_t at = 0; at + size <= file.size(); at += size) {
            SummaryRecord record =
                legacy ? DecodeLegacySummaryRecord(file, at) : DecodeSummaryRecord(file, at);
            if (meter.Step(at + size, file.size())) break;
            ctx.Current = std::move(record);
            AddSummaryRow(grid, ctx.Current);
        }
        if (!ctx.Control.CancelRequested) ctx.Control.SummaryGridLoaded = true;
        ctx.frmTab.tabMain.SetTab(SummaryGridTab);
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox(SummaryFileMessage(e.Number(), e.Description()));
    }
    EndLoad(ctx);
}

} // namespace kv
