// The grid's rows and cells, and the form's registry of control names.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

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
    EXPECT_THROW(grd.RemoveItem(1), ControlError);
    EXPECT_THROW((void)grd.TextMatrix(2, 0), ControlError);
}

TEST(Grid, ViewHearsOneCellOrTheWholeShape) {
    Grid grd(nullptr, "grd");
    std::vector<std::tuple<Aspect, int, int>> heard;
    grd.SetListener([&](Aspect a, int r, int c) { heard.emplace_back(a, r, c); });
    grd.SetTextMatrix(1, 1, "x");
    grd.SetTextMatrix(1, 1, "x");
    grd.SetRedraw(false);
    grd.AddItem("a\tb");
    grd.SetTextMatrix(2, 0, "y");
    grd.SetRedraw(true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_tuple(Aspect::Cell, 1, 1));
    EXPECT_EQ(std::get<0>(heard[1]), Aspect::Items);
}

struct DemoForm : Form {
    DemoForm() : Form("frmDemo") {}
    TextBox txtBuymin{this, "txtBuymin"};
    ControlArray<CheckBox> chkStopLoss{this, "chkStopLoss", 0, 17};
    ControlArray<Label> lblGap{this, "lblGap", {1, 2, 5}};
};

TEST(Form, RegistryFindsControlsAndArrayElementsByKey) {
    DemoForm f;
    EXPECT_EQ(f.Controls().size(), 1u + 18u + 3u);
    EXPECT_EQ(f.Find("txtBuymin"), &f.txtBuymin);
    EXPECT_EQ(f.Find("chkStopLoss(17)"), &f.chkStopLoss[17]);
    EXPECT_EQ(f.Find("lblGap(3)"), nullptr);
    EXPECT_EQ(f.chkStopLoss[4].Key(), "chkStopLoss(4)");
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
    auto listen = [&heard](Control& c) {
        c.SetListener([&heard, &c](Aspect a, int, int) { heard.emplace_back(c.Key(), a); });
    };
    listen(f.txtBuymin);
    listen(f.chkStopLoss[3]);
    ListBox lst(&f, "lstNames");
    listen(lst);
    {
        ViewHold ahead(f, false);
        f.txtBuymin.SetText("10");
        f.txtBuymin.SetText("20");
        f.chkStopLoss[3].SetVisible(false);
    }
    EXPECT_TRUE(heard.empty());
    {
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

TEST(Panel, MeterIsClampedToAPercentage) {
    Panel pnl(nullptr, "pnlMeter");
    pnl.SetFloodPercent(150);
    EXPECT_EQ(pnl.FloodPercent(), 100);
    pnl.SetFloodPercent(-3);
    EXPECT_EQ(pnl.FloodPercent(), 0);
}

} // namespace
} // namespace kv
