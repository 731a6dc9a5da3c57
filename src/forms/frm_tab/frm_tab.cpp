/*
 * Builds the strategy screen from its design table. The member controls exist before the
 * constructor body runs; it joins the option buttons into groups, then finds the control of each
 * design row and lets Apply write the row's values, with As checking the control's type. A second
 * pass confirms that no control lacks a row, and the tabs, lists, grids and file pattern follow. A
 * mismatch in either direction throws out of the constructor, so no FrmTab results. DayBoundBoxes
 * maps a stop slot to its boxes afterwards.
 */
#include "forms/frm_tab/frm_tab.h"

#include "forms/frm_tab/frm_tab_design.h"

#include <stdexcept>

#include <utility>

namespace kv {

namespace {

// A design row whose control is missing or of another kind is a programming error of the
// screen's own table: fail loudly at construction, never show a half-built screen.
[[noreturn]] void DesignMismatch(const std::string& key, const char* what) {
    throw std::logic_error("frmTab design: " + key + ": " + what);
}

template <class T> T& As(Control* c, const ControlDesign& d) {
    auto* t = dynamic_cast<T*>(c);
    if (!t) DesignMismatch(d.key, "control is of another kind");
    return *t;
}

// Rows 0 and 1 are fixed and take each column's two heading texts; row 2 is the one free row and
// becomes current. The column count follows the table, so 17 entries give columns 0 to 16.
template <class G> void SetUpGrid(Grid& g, const G& columns) {
    const int cols = static_cast<int>(columns.size());
    g.SetCols(cols);
    g.SetRows(3);
    g.SetFixedCols(0);
    g.SetFixedRows(2);
    for (int c = 0; c < cols; ++c) {
        const GridColumnDesign& col = columns[static_cast<std::size_t>(c)];
        g.SetColWidth(c, col.width);
        g.SetTextMatrix(0, c, col.row0);
        g.SetTextMatrix(1, c, col.row1);
    }
    g.SetRow(2);
    g.SetCol(0);
}

void Apply(Control* c, const ControlDesign& d) {
    using K = ControlKind;
    switch (d.kind) {
    case K::TextBox: {
        auto& t = As<TextBox>(c, d);
        t.SetText(d.value);
        t.SetLocked(d.locked);
        t.SetMaxLength(d.maxLength);
        break;
    }
    case K::CheckBox: {
        auto& b = As<CheckBox>(c, d);
        b.SetCaption(d.value);
        b.SetValue(d.tick);
        break;
    }
    case K::OptionButton: {
        auto& o = As<OptionButton>(c, d);
        o.SetCaption(d.value);
        // Only a ticked row is written, so an unticked one never touches the group's choice.
        if (d.tick) o.SetValue(true);
        break;
    }
    case K::Label:
        As<Label>(c, d).SetCaption(d.value);
        break;
    case K::Frame:
        As<Frame>(c, d).SetCaption(d.value);
        break;
    case K::CommandButton:
        As<CommandButton>(c, d).SetCaption(d.value);
        break;
    case K::ComboBox:
        As<ComboBox>(c, d).SetStyle(ComboBox::DropDownList);
        break;
    case K::ListBox:
        // From here on, As is called just for its type check; the row's value is not applied.
        As<ListBox>(c, d);
        break;
    case K::SpinButton:
        As<SpinButton>(c, d);
        break;
    case K::TabStrip:
        As<TabStrip>(c, d);
        break;
    case K::Grid:
        As<Grid>(c, d);
        break;
    case K::CommonDialog:
        As<CommonDialog>(c, d);
        break;
    case K::FileListBox:
        As<FileListBox>(c, d);
        break;
    }
    c->SetVisible(d.visible);
    c->SetEnabled(d.enabled);
}

} // namespace

FrmTab::FrmTab() : Form("frmTab") {
    // Option buttons exclude each other within their frame.
    optSelect.ForEach([&](int, OptionButton& o) { optSelectGroup.Add(o); });
    optMinBetaCorr.ForEach([&](int, OptionButton& o) { optMinBetaCorrGroup.Add(o); });
    optBuySlope.ForEach([&](int, OptionButton& o) { optBuySlopeGroup.Add(o); });
    optSellSlope.ForEach([&](int, OptionButton& o) { optSellSlopeGroup.Add(o); });
    optTradingDays.ForEach([&](int, OptionButton& o) { optTradingDaysGroup.Add(o); });
    optBetaBuyCorr.ForEach([&](int, OptionButton& o) { optBetaBuyCorrGroup.Add(o); });

    for (const ControlDesign& d : FrmTabDesign()) {
        Control* c = Find(d.key);
        if (!c) DesignMismatch(d.key, "no such control");
        Apply(c, d);
    }
    for (Control* c : Controls())
        if (!FindFrmTabDesign(c->Key())) DesignMismatch(c->Key(), "control has no design");

    tabMain.SetTabs(FrmTabTabCount);
    for (int i = 0; i < FrmTabTabCount; ++i)
        tabMain.SetTabCaption(i, FrmTabTabCaptions[static_cast<std::size_t>(i)]);
    tabMain.SetTab(FundsIndexTab);

    lstNames.SetSorted(true);
    lstNames.SetMultiSelect(2);
    lstIndex.SetSorted(true);
    lstIndex.SetMultiSelect(0);

    SetUpGrid(grdSummary, SummaryGridColumns);
    SetUpGrid(grdDetail, DetailGridColumns);

    // The row's value is the file pattern, which Apply does not set. The dereference relies on the
    // check above that each control has a row.
    File1.SetPattern(FindFrmTabDesign("File1")->value);
}

// The slots listed are the indexes of chkStopLoss2; 5, 9 to 13, 15, 16 and numbers outside 0 to 17
// give null, so test the result.
const ControlArray<TextBox>* DayBoundBoxes(const FrmTab& t, int slot) {
    switch (slot) {
    case 0:
        return &t.txtSL0day;
    case 1:
        return &t.txtSL1day;
    case 2:
        return &t.txtSL2day;
    case 3:
        return &t.txtSL3day;
    case 4:
        return &t.txtSL4day;
    case 6:
        return &t.txtSL6day;
    case 7:
        return &t.txtsl7day;
    case 8:
        return &t.txtSL8day;
    case 14:
        return &t.txtSL14day;
    case 17:
        return &t.txtSL17day;
    default:
        return nullptr;
    }
}

ControlArray<TextBox>* DayBoundBoxes(FrmTab& t, int slot) {
    // as_const selects the overload above; without it this call would recurse endlessly. Casting
    // const away is valid because t itself came in as non-const.
    return const_cast<ControlArray<TextBox>*>(DayBoundBoxes(std::as_const(t), slot));
}

} // namespace kv
