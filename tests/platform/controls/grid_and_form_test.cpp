// The grid's rows and cells, and the form's registry of control names.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv {
namespace {

// AddItem cuts its text at the tabs and fills the new row from column 0, appending it unless an
// index is given. The "10" row goes in as row 1 and is pushed to row 2 when the next one is
// inserted at 1. It has two fields for three columns, so cell (2, 2) reads as empty.
TEST(Grid, AddItemSplitsTabsAndRemoveItemKeepsOneRow) {
    Grid grd(nullptr, "grdSummary");
    grd.SetCols(3);
    grd.SetRows(1); // heading only
    grd.SetTextMatrix(0, 2, "Gain");
    grd.AddItem("10\t20");
    grd.AddItem("1\t2\t3\t4 extra", 1);
    ASSERT_EQ(grd.Rows(), 3);
    EXPECT_EQ(grd.TextMatrix(0, 2), "Gain");
    EXPECT_EQ(grd.TextMatrix(1, 2), "3");
    EXPECT_EQ(grd.TextMatrix(2, 1), "20");
    EXPECT_EQ(grd.TextMatrix(2, 2), "");
    grd.RemoveItem(1);
    EXPECT_EQ(grd.Rows(), 2);
    EXPECT_EQ(grd.TextMatrix(1, 0), "10");
    // Only the heading and the "10" row are left, so index 1, accepted while there were three
    // rows, is now refused; row 2 no longer exists to be read.
    EXPECT_THROW(grd.RemoveItem(1), ControlError);
    EXPECT_THROW((void)grd.TextMatrix(2, 0), ControlError);
}

TEST(Grid, ViewHearsOneCellOrTheWholeShape) {
    Grid grd(nullptr, "grd");
    std::vector<std::tuple<Aspect, int, int>> heard;
    grd.SetListener([&](Aspect a, int r, int c) { heard.emplace_back(a, r, c); });
    // This relies on a new grid having at least two rows and two columns. Writing the same text
    // again is no change, so the two writes give one Cell notice.
    grd.SetTextMatrix(1, 1, "x");
    grd.SetTextMatrix(1, 1, "x");
    // With redraw off, the added row and the write into it give one Items notice between them
    // instead of a notice for the cell.
    grd.SetRedraw(false);
    grd.AddItem("a\tb");
    grd.SetTextMatrix(2, 0, "y");
    grd.SetRedraw(true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_tuple(Aspect::Cell, 1, 1));
    EXPECT_EQ(std::get<0>(heard[1]), Aspect::Items);
}

// The Form base is built before the members, so each control can register with it while it is
// being constructed.
struct DemoForm : Form {
    DemoForm() : Form("frmDemo") {}
    TextBox txtBuymin{this, "txtBuymin"};
    // Both bounds are included, so 0 to 17 makes 18 elements. The braced list below makes just the
    // indexes it names, which leaves lblGap without 3 and 4.
    ControlArray<CheckBox> chkStopLoss{this, "chkStopLoss", 0, 17};
    ControlArray<Label> lblGap{this, "lblGap", {1, 2, 5}};
};

TEST(Form, RegistryFindsControlsAndArrayElementsByKey) {
    DemoForm f;
    EXPECT_EQ(f.Controls().size(), 1u + 18u + 3u);
    EXPECT_EQ(f.Find("txtBuymin"), &f.txtBuymin);
    EXPECT_EQ(f.Find("chkStopLoss(17)"), &f.chkStopLoss[17]);
    // A gap in an array gives null from Find, but the index operator raises error 340 for it.
    EXPECT_EQ(f.Find("lblGap(3)"), nullptr);
    EXPECT_EQ(f.chkStopLoss[4].Key(), "chkStopLoss(4)");
    // UBound is the highest index, 5, not the number of elements, 3.
    EXPECT_EQ(f.lblGap.UBound(), 5);
    EXPECT_FALSE(f.lblGap.Exists(3));
    try {
        (void)f.lblGap[3];
        FAIL();
    } catch (const ControlError& e) {
        EXPECT_EQ(e.Number(), 340);
    }
}

TEST(Form, DuplicateNamesAreRefused) {
    Form f("frm");
    Label a(&f, "lbl");
    EXPECT_THROW(Label(&f, "lbl"), std::logic_error);
}

// Held views hear nothing; when shown again each changed control is shown once, aspect by
// aspect, however often it changed; a hold let go without showing keeps the marks for the
// next one, and a line or cell changed while held is shown as the whole list.
TEST(Form, HeldViewsAreShownOncePerChangedControl) {
    DemoForm f;
    std::vector<std::pair<std::string, Aspect>> heard;
    // The stored listener refers to the control itself, not to a copy, so the control has to
    // outlive any notice it sends.
    auto listen = [&heard](Control& c) {
        c.SetListener([&heard, &c](Aspect a, int, int) { heard.emplace_back(c.Key(), a); });
    };
    listen(f.txtBuymin);
    listen(f.chkStopLoss[3]);
    ListBox lst(&f, "lstNames");
    listen(lst);
    {
        // The false makes this hold end without showing: the Text mark on txtBuymin and the
        // Visible mark on chkStopLoss(3) stay for the next hold.
        ViewHold ahead(f, false);
        f.txtBuymin.SetText("10");
        f.txtBuymin.SetText("20");
        f.chkStopLoss[3].SetVisible(false);
    }
    EXPECT_TRUE(heard.empty());
    {
        // This hold shows on ending, so the check box is heard though nothing touches it here, and
        // txtBuymin is heard once for its three texts. SetFocus adds no entry to the expected
        // list.
        ViewHold hold(f);
        f.txtBuymin.SetText("30");
        lst.AddItem("FUNDA");
        lst.SetFocus();
    }
    const std::vector<std::pair<std::string, Aspect>> shown = {
        {"txtBuymin", Aspect::Text},
        {"chkStopLoss(3)", Aspect::Visible},
        {"lstNames", Aspect::Items},
    };
    EXPECT_EQ(heard, shown);
    heard.clear();
    f.txtBuymin.SetText("40"); // not held: heard at once
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, Aspect>>{{"txtBuymin", Aspect::Text}}));
}

// A hold inside another hold of the same form leaves the deciding to the outer one: nothing
// is shown when the inner one ends, everything when the outer one does.
TEST(Form, AHoldInsideAnotherIsLetGoByTheOuterOne) {
    DemoForm f;
    int heard = 0;
    f.txtBuymin.SetListener([&heard](Aspect, int, int) { ++heard; });
    {
        ViewHold outer(f);
        {
            ViewHold inner(f);
            f.txtBuymin.SetText("10");
        }
        // The inner hold has ended, yet the form is still held; "10" and "20" then reach the
        // listener as one notice when the outer hold ends.
        EXPECT_TRUE(f.ViewsHeld());
        f.txtBuymin.SetText("20");
        EXPECT_EQ(heard, 0);
    }
    EXPECT_FALSE(f.ViewsHeld());
    EXPECT_EQ(heard, 1);
}

// Every kind of control a strategy puts values into, with a handler on each event.
struct StateForm : Form {
    StateForm() : Form("frmState") {
        for (auto* o : {&optSlope0, &optSlope1}) group.Add(*o);
        cbo.SetStyle(ComboBox::DropDownList);
        for (const char* s : {"RankRank", "SlopeSlope"}) cbo.AddItem(s);
        lst.SetMultiSelect(2);
        for (const char* s : {"FUNDA", "FUNDB", "FUNDC"}) lst.AddItem(s);
        // The handlers go in last, so filling the lists above cannot count as an event. Each
        // captures the form's address, so the form must stay where it was built.
        txt.Change = chk.Click = optSlope0.Click = optSlope1.Click = cbo.Click =
            lst.Click = [this] { ++events; };
    }
    TextBox txt{this, "txtBuymin"};
    CheckBox chk{this, "chkBO"};
    OptionGroup group;
    OptionButton optSlope0{this, "optSlope0"};
    OptionButton optSlope1{this, "optSlope1"};
    ComboBox cbo{this, "cboStrategy"};
    ListBox lst{this, "lstNames"};
    Label lbl{this, "lblDefault"};
    int events = 0;

    // Puts the state to be compared into one string, so a single comparison covers all of it. With
    // text "10", the box clear and optSlope1 chosen it starts "10|0|01|". Each list line adds its
    // text, selection and item data.
    std::string Shown() const {
        std::string s = txt.Text() + "|" + std::to_string(chk.Value()) + "|" +
                        std::to_string(optSlope0.Value()) + std::to_string(optSlope1.Value()) +
                        "|" + std::to_string(cbo.ListIndex()) + cbo.Text() + "|" +
                        std::to_string(lst.ListIndex()) + "|" + lbl.Caption() + "|" +
                        std::to_string(txt.Enabled()) + std::to_string(lbl.Visible()) + "|";
        for (int i = 0; i < lst.ListCount(); ++i)
            s += lst.List(i) + std::to_string(lst.Selected(i)) + std::to_string(lst.ItemData(i));
        return s;
    }
};

TEST(Form, SavedStateIsPutBackWholeWithoutEvents) {
    StateForm f;
    f.txt.SetText("10");
    f.optSlope1.SetValue(true);
    f.lst.SetSelected(1, true);
    f.lbl.SetCaption("Defaults : mine.dft");
    const std::string before = f.Shown();
    const FormState saved = SaveFormState(f);

    f.txt.SetText("25");
    f.txt.SetEnabled(false);
    f.chk.SetValue(1);
    // Choosing optSlope0 also clears optSlope1 through the group, so both buttons have to be put
    // back.
    f.optSlope0.SetValue(true);
    f.cbo.SetListIndex(1);
    f.lst.SetSelected(1, false);
    f.lst.SetSelected(2, true);
    // A fourth line means the restore must bring back the list's length as well as its selection
    // and item data.
    f.lst.AddItem("FUNDD");
    f.lst.SetItemData(0, 7);
    f.lbl.SetCaption("Defaults : kvpro.dft");
    f.lbl.SetVisible(false);
    // Without a real difference here the comparison after the restore would prove nothing.
    ASSERT_NE(f.Shown(), before);

    std::vector<std::string> heard;
    // The listeners are attached after the edits, so they hear the restore alone.
    for (Control* c : f.Controls())
        c->SetListener([&heard, c](Aspect, int, int) { heard.push_back(c->Key()); });
    const int events = f.events;
    PutFormState(f, saved);
    EXPECT_EQ(f.Shown(), before);
    EXPECT_EQ(f.events, events); // no handler ran
    // The view hears of the controls that changed back, and of nothing else.
    std::sort(heard.begin(), heard.end());
    // A control may be heard once for each aspect put back, and unique drops only neighbouring
    // repeats, hence the sort before it.
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"cboStrategy", "chkBO", "lblDefault", "lstNames",
                                               "optSlope0", "optSlope1", "txtBuymin"}));
    heard.clear();
    // The saved state can be put back again; everything already matches it, so no view is told.
    PutFormState(f, saved);
    EXPECT_TRUE(heard.empty());
}

// Values out of range are pulled to the nearest end, not refused: 150 becomes 100 and -3 becomes
// 0.
TEST(Panel, MeterIsClampedToAPercentage) {
    Panel pnl(nullptr, "pnlMeter");
    pnl.SetFloodPercent(150);
    EXPECT_EQ(pnl.FloodPercent(), 100);
    pnl.SetFloodPercent(-3);
    EXPECT_EQ(pnl.FloodPercent(), 0);
}

} // namespace
} // namespace kv
