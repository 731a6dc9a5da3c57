// The strategy screen's Qt view, offscreen: every tab builds without warnings, every
// control has its widget on its own tab, and the widgets show the design.
#include "ui/strategy_screen/frm_tab_view.h"

#include "forms/frm_tab/frm_tab_design.h"
#include "platform/qtview/spin_arrows_view.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cstdlib>
#include <string>
#include <vector>

namespace kv {
namespace {

// Qt's message handler is a plain function and cannot carry state of its own, so the messages are
// kept in this one static list. All tests share it, which is why the fixture empties it before
// each.
std::vector<std::string>& Warnings() {
    static std::vector<std::string> w;
    return w;
}

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    // The offscreen platform says this of every top-level window it cannot size.
    if (msg.contains(QLatin1String("does not support propagateSizeHints"))) return;
    // Warnings and anything more severe are kept; debug and info messages are dropped. Nothing is
    // passed on to the previous handler, so the messages show up only when a test prints them.
    if (type != QtDebugMsg && type != QtInfoMsg) Warnings().push_back(msg.toStdString());
}

// Shows tab i as the person does, by clicking it.
void Choose(FrmTabView& view, int i) {
    // The index is set on the widget, not on the form, so the change travels from view to model.
    // Events are then processed so that showing and layout are done before a test looks at
    // visibility or positions.
    view.Tabs()->setCurrentIndex(i);
    QApplication::processEvents();
}

// The handler is global to the process, so each test installs it and puts the earlier one back
// afterwards. The application object comes first because widgets cannot be created without it.
class FrmTabViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        Warnings().clear();
        previous_ = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

    QtMessageHandler previous_ = nullptr;
};

// Each page is both shown and drawn, so warnings raised while painting are caught as well as those
// from building. The list is checked after the last tab and joined into one text, so a failure
// prints every warning at once.
TEST_F(FrmTabViewTest, EveryTabBuildsWithoutWarnings) {
    FrmTab form;
    FrmTabView view(form);
    view.resize(1280, 820);
    view.show();
    for (int i = 0; i < FrmTabTabCount; ++i) {
        Choose(view, i);
        EXPECT_EQ(form.tabMain.Tab(), i);
        EXPECT_TRUE(view.Page(i)->isVisible()) << i;
        EXPECT_FALSE(view.grab().isNull()) << i;
    }
    EXPECT_EQ(view.Problems(), "");
    std::string all;
    for (const std::string& w : Warnings()) all += w + "\n";
    EXPECT_TRUE(Warnings().empty()) << all;
}

// The view is never shown and no tab is chosen here, so the widgets of every page must exist as
// soon as the view is constructed. They are found by object name, which has to equal the control's
// key, including the element number.
TEST_F(FrmTabViewTest, EveryControlHasItsWidgetOnItsTab) {
    FrmTab form;
    FrmTabView view(form);
    for (const ControlDesign& d : FrmTabDesign()) {
        // These two kinds of control are left out of the widget check, so a design row for either
        // needs no widget.
        if (d.kind == ControlKind::CommonDialog || d.kind == ControlKind::FileListBox) continue;
        const QString key = QString::fromStdString(d.key);
        QWidget* w = key == QLatin1String("tabMain") ? view.Tabs() : view.findChild<QWidget*>(key);
        ASSERT_NE(w, nullptr) << d.key;
        // A window-level control must lie outside all the pages; otherwise it would vanish when
        // the person changes tabs.
        if (d.tab == WindowLevel) {
            for (int i = 0; i < FrmTabTabCount; ++i)
                EXPECT_FALSE(view.Page(i)->isAncestorOf(w)) << d.key;
        } else {
            EXPECT_TRUE(view.Page(d.tab)->isAncestorOf(w)) << d.key << " not on tab " << d.tab;
        }
        // Only one widget per control.
        EXPECT_EQ(view.findChildren<QWidget*>(key).size(), 1) << d.key;
    }
}

// In Qt a widget counts as visible only when all its parents are, and only the current page is
// shown. Each group of checks therefore chooses its tab first; without that, the checks for hidden
// widgets would pass for the wrong reason.
TEST_F(FrmTabViewTest, WidgetsShowTheDesign) {
    FrmTab form;
    FrmTabView view(form);
    view.show();
    Choose(view, StopLossTab);
    auto* trailing = view.findChild<QCheckBox*>("chkStopLoss(0)");
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->text(), "Trailing");
    auto* from = view.findChild<QLineEdit*>("txtSL0day(0)");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text(), "1");
    EXPECT_FALSE(from->isEnabled());
    EXPECT_TRUE(view.findChild<QLineEdit*>("txtsl7day(3)")->isEnabled());
    EXPECT_EQ(view.findChild<QLabel*>("lblSL1to(0)")->text(), "  to");

    Choose(view, OutputFilesTab);
    auto* detail = view.findChild<QLineEdit*>("txtPrintdetail");
    EXPECT_FALSE(detail->isVisible());
    EXPECT_TRUE(detail->isReadOnly());
    // The widget has to follow the form at once, since no events are processed between this change
    // and the check.
    form.txtPrintdetail.SetVisible(true);
    EXPECT_TRUE(detail->isVisible());

    Choose(view, StrategyTab);
    EXPECT_FALSE(view.findChild<QCheckBox*>("chkUseTradeSig")->isVisible());
    EXPECT_FALSE(view.findChild<QCheckBox*>("chkUseDravenhold")->isVisible());
    EXPECT_FALSE(view.findChild<QLineEdit*>("txtMinTS1")->isVisible());
    EXPECT_TRUE(view.findChild<QLineEdit*>("txtBuymin")->isVisible());
    EXPECT_TRUE(view.findChild<QRadioButton*>("optBuySlope(1)")->isChecked());
    EXPECT_EQ(view.findChild<QGroupBox*>("fraBuySlope")->title(), " Buy Slope Type ");

    Choose(view, FundsIndexTab);
    EXPECT_FALSE(view.findChild<QGroupBox*>("frmSelect")->isVisible());

    auto* summary = view.findChild<QTableView*>("grdSummary");
    // The pointer is checked with ASSERT because the following lines read through it.
    ASSERT_NE(summary->model(), nullptr);
    EXPECT_EQ(summary->model()->columnCount(), 17);
    // Rows and columns count from 0, so this is the second row and fifth column. The heading is
    // ordinary cell data of the model.
    EXPECT_EQ(summary->model()->index(1, 4).data().toString(), "ANNUAL %");
    EXPECT_EQ(view.findChild<QTableView*>("grdDetail")->model()->columnCount(), 22);
    for (int i = 0; i < FrmTabTabCount; ++i)
        EXPECT_EQ(view.Tabs()->tabText(i), FrmTabTabCaptions[static_cast<std::size_t>(i)]);
}

// The pairwise-strength ranges share their cells with the buy and sell ranges; whichever
// set is shown must get the person's clicks, not the other set's disabled arrows.
TEST_F(FrmTabViewTest, SharedCellsGiveClicksToTheShownSet) {
    FrmTab form;
    FrmTabView view(form);
    view.resize(1280, 820);
    view.show();
    Choose(view, StrategyTab);
    // Finds which spin control would receive a click: it takes the centre of the up arrow in the
    // view's coordinates, asks for the widget on top there, and returns the name of that widget's
    // parent. Hidden widgets are passed over by childAt, but disabled ones are not, so a disabled
    // arrow lying on top is noticed. If nothing is there, the name is empty.
    auto arrowOwner = [&](const char* spin) {
        auto* s = view.findChild<SpinArrows*>(spin);
        QWidget* at = view.childAt(s->Up()->mapTo(&view, s->Up()->rect().center()));
        return at && at->parentWidget() ? at->parentWidget()->objectName() : QString();
    };
    EXPECT_EQ(arrowOwner("spnBuymax"), "spnBuymax");
    EXPECT_EQ(arrowOwner("spnSelmin"), "spnSelmin");
    for (const char* n :
         {"txtBuymax", "lblBuymax", "spnBuymax", "txtSelmin", "lblSelmin", "spnSelmin"})
        form.Find(n)->SetVisible(false);
    // Only the text boxes of the second set are made visible. Their arrows must then be on top in
    // the shared cells without a call of their own.
    form.txtMaxTS1.SetVisible(true);
    form.txtMinTS2.SetVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(arrowOwner("spnMaxTS1"), "spnMaxTS1");
    EXPECT_EQ(arrowOwner("spnMinTS2"), "spnMinTS2");
}

// The count must be exactly 1: zero would mean the choice did not reach the form's Click, and two
// that the form's own change came back as a second click. SummaryGridTab must differ from the
// starting tab, as QTabWidget signals nothing when the index stays the same.
TEST_F(FrmTabViewTest, PersonChoosingATabReachesTheModel) {
    FrmTab form;
    FrmTabView view(form);
    int clicks = 0;
    form.tabMain.Click = [&](int) { ++clicks; };
    view.Tabs()->setCurrentIndex(SummaryGridTab);
    EXPECT_EQ(form.tabMain.Tab(), SummaryGridTab);
    EXPECT_EQ(clicks, 1);
}

// The run shows the summary tab by code; the page must come up, not only the tab's label.
// Disabled until the tab binding stops blocking the tab bar's signals, which QTabWidget
// itself needs to switch pages.
TEST_F(FrmTabViewTest, CodeChangingTheTabShowsItsPage) {
    FrmTab form;
    FrmTabView view(form);
    view.show();
    QApplication::processEvents();
    form.tabMain.SetTab(SummaryGridTab);
    QApplication::processEvents();
    EXPECT_EQ(view.Tabs()->currentIndex(), SummaryGridTab);
    EXPECT_TRUE(view.Page(SummaryGridTab)->isVisible());
    EXPECT_FALSE(view.Page(FundsIndexTab)->isVisible());
}

TEST_F(FrmTabViewTest, ScreenCannotBeClosedOnItsOwn) {
    // Locals are destroyed in reverse order, so the area deletes the view while the form it refers
    // to still exists. Declaring the form after the area would leave the view with a dangling
    // reference during its destruction.
    FrmTab form; // outlives the view, which the area owns
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    auto* view = new FrmTabView(form);
    QMdiSubWindow* sub = AddFrmTabWindow(&area, view);
    QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());
    // The refusal is checked in three ways: close reports false, the window stays visible, and its
    // frame offers no close button.
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
}

// Pictures of the seven tabs for a person to look at: set KV_SCREENSHOT_DIR to write
// frmtab-0.png .. frmtab-6.png there.
TEST_F(FrmTabViewTest, Screenshots) {
    const char* dir = std::getenv("KV_SCREENSHOT_DIR");
    // Without the variable the test is reported as skipped, not passed, so ordinary runs write no
    // files.
    if (!dir) GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    FrmTab form;
    // The form is filled before the view is built, so the pictures also show whether a view takes
    // over contents that are already there.
    for (const char* s : StrategyListCaptions) form.cboStrategy.AddItem(s);
    form.cboStrategy.SetListIndex(0);
    form.lstNames.AddItem("FIDSEL   Fidelity Select Portfolios");
    form.lstNames.AddItem("VANGRD   Vanguard Funds");
    form.lstIndex.AddItem("FDRXX Fidelity Cash Reserves");
    form.lstIndex.AddItem("SP-CP S&P 500 Composite");
    form.txtDayone.SetText("02/14/1990");
    form.txtDayend.SetText("12/11/2026");
    form.txtSummaryFile.SetText("/home/user/.local/share/kelvidore/KELVDOR.SUM");
    FrmTabView view(form);
    view.resize(1280, 820);
    view.show();
    for (int i = 0; i < FrmTabTabCount; ++i) {
        Choose(view, i);
        const QString file = QString::fromLocal8Bit(dir) + "/frmtab-" + QString::number(i) + ".png";
        // Only the writing is checked, not what the picture shows. Saving fails if the directory
        // does not exist, since it is not created here.
        EXPECT_TRUE(view.grab().save(file)) << file.toStdString();
    }
}

} // namespace
} // namespace kv
