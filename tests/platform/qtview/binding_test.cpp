// The view binding, both ways, offscreen: code's changes show in the widgets, the
// person's actions reach the model and its handlers.
#include "platform/controls/controls.h"
#include "platform/qtview/form_view.h"
#include "platform/qtview/spin_arrows_view.h"
#include "qt_app.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>

namespace kv {
namespace {

// The model side of the fixture below. The names given to the controls are the object names SetUp
// gives the widgets, and FormView pairs the two by name, so a rename on one side alone leaves a
// control reported as missing.
struct DemoForm : Form {
    DemoForm() : Form("frmDemo") {
        // The constructor body runs after the members are built, so both buttons already exist
        // here although they are declared below the group.
        group.Add(optDaily);
        group.Add(optWeekly);
    }
    TextBox txtBuymin{this, "txtBuymin"};
    TextBox txtOther{this, "txtOther"};
    CheckBox chkPrintDetail{this, "chkPrintDetail"};
    OptionGroup group;
    OptionButton optDaily{this, "optDaily"};
    OptionButton optWeekly{this, "optWeekly"};
    ListBox lstFunds{this, "lstFunds"};
    ComboBox cboStrategy{this, "cboStrategy"};
    TabStrip tabMain{this, "tabMain"};
    Grid grdSummary{this, "grdSummary"};
    SpinButton spnStart{this, "spnStart"};
};

// Builds a widget as a child of root, which then owns it, and appends it to root's layout. The
// layout must be installed first, since root->layout() is null until then.
template <class W> W* Add(QWidget* root, const char* name) {
    auto* w = new W(root);
    w->setObjectName(name);
    root->layout()->addWidget(w);
    return w;
}

// Holds one form, one widget tree and the view that joins them. Tests change one side and check
// the other, and count handler runs to catch a change that echoes back as a second event.
class Binding : public ::testing::Test {
protected:
    void SetUp() override {
        test::App();
        root.setObjectName("frmDemo");
        // Constructing the layout with a parent installs it on root, which keeps ownership. It has
        // to precede the first Add call.
        new QVBoxLayout(&root);
        txt = Add<QLineEdit>(&root, "txtBuymin");
        other = Add<QLineEdit>(&root, "txtOther");
        chk = Add<QCheckBox>(&root, "chkPrintDetail");
        daily = Add<QRadioButton>(&root, "optDaily");
        weekly = Add<QRadioButton>(&root, "optWeekly");
        lst = Add<QListWidget>(&root, "lstFunds");
        cbo = Add<QComboBox>(&root, "cboStrategy");
        tab = Add<QTabWidget>(&root, "tabMain");
        for (const char* t : {"Summary Grid", "Detail Grid", "Options"})
            tab->addTab(new QWidget, t);
        grd = Add<QTableView>(&root, "grdSummary");
        spn = Add<SpinArrows>(&root, "spnStart");
        // The view is made once the widgets are in place and named, because it takes the finished
        // tree and looks for the controls' partners there.
        view = std::make_unique<FormView>(form, &root);
        root.resize(400, 700);
        root.show();
        // Keyboard focus belongs to the active window, so the tests that check focus changes need
        // root shown, activated and its pending events handled.
        root.activateWindow();
        QCoreApplication::processEvents();
    }

    // Members initialise in declaration order, so this must stay above root: a QWidget cannot be
    // built without an application object. The comma expression drops App()'s result and stores
    // true.
    bool appReady = (test::App(), true); // before any widget
    DemoForm form;
    QWidget root;
    QLineEdit *txt = nullptr, *other = nullptr;
    QCheckBox* chk = nullptr;
    QRadioButton *daily = nullptr, *weekly = nullptr;
    QListWidget* lst = nullptr;
    QComboBox* cbo = nullptr;
    QTabWidget* tab = nullptr;
    QTableView* grd = nullptr;
    SpinArrows* spn = nullptr;
    // Declared last and so destroyed first, while the form and the widgets it was built on are
    // still alive.
    std::unique_ptr<FormView> view;
};

TEST_F(Binding, EveryControlFindsItsWidget) {
    EXPECT_EQ(view->Problems(), "");
}

// The two faults differ: txtA has no widget of its name at all, while chkB's name is found on a
// QLineEdit, which cannot serve a check box. Both end up in one report, separated by a semicolon.
TEST(BindingReport, MissingAndWrongKindAreNamed) {
    test::App();
    Form form("frm");
    TextBox txtA(&form, "txtA");
    CheckBox chkB(&form, "chkB");
    QWidget root;
    auto* b = new QLineEdit(&root);
    b->setObjectName("chkB");
    FormView view(form, &root);
    EXPECT_EQ(view.Problems(), "missing: txtA; wrong kind: chkB");
}

TEST_F(Binding, TextBothWaysWithChangeAndLostFocus) {
    int changes = 0, lost = 0, keyUps = 0;
    form.txtBuymin.Change = [&] { ++changes; };
    form.txtBuymin.LostFocus = [&] { ++lost; };
    // Counts key code 13 alone, so the digits typed below do not add to the count and Return gives
    // exactly 1.
    form.txtBuymin.KeyUp = [&](int key, int) { keyUps += key == 13 ? 1 : 0; };
    form.txtBuymin.SetText("20");
    EXPECT_EQ(txt->text(), "20");
    // One call from code gives one Change: the text written into the widget must not come back as
    // a second one.
    EXPECT_EQ(changes, 1);

    form.txtBuymin.SetMaxLength(3);
    txt->setFocus();
    // Selecting the old "20" lets the typing replace it. Without this, the limit of 3 would leave
    // room for just one more character; with it, "12345" is cut to "123" on both sides.
    txt->selectAll();
    test::Type(txt, "12345");
    EXPECT_EQ(form.txtBuymin.Text(), "123");
    EXPECT_EQ(txt->text(), "123");
    test::Key(txt, Qt::Key_Return);
    EXPECT_EQ(keyUps, 1);
    EXPECT_EQ(lost, 0);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost, 1);
}

// Sends FocusOut events by hand, because the reason they carry decides the outcome: losing the
// focus to another window or to a popup must not run LostFocus, as the person has not left the
// field.
TEST_F(Binding, FocusTakenByAnotherWindowIsNoLostFocus) {
    int lost = 0;
    form.txtBuymin.LostFocus = [&] { ++lost; };
    txt->setFocus();
    QFocusEvent popup(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(txt, &popup);
    QFocusEvent menu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(txt, &menu);
    EXPECT_EQ(lost, 0);
    // Covers hiding as well: neither a focus change that the hiding itself causes nor the event
    // sent next may count as the person leaving the box.
    form.txtBuymin.SetVisible(false);
    QFocusEvent hidden(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(txt, &hidden);
    EXPECT_EQ(lost, 0);
}

TEST_F(Binding, CheckBoxBothWays) {
    int clicks = 0;
    form.chkPrintDetail.Click = [&] { ++clicks; };
    form.chkPrintDetail.SetValue(1);
    EXPECT_TRUE(chk->isChecked());
    // The check box has no label and is stretched by the layout, so the click aims near the left
    // edge, where the indicator is, and not at the centre.
    test::Click(chk, QPoint(6, chk->height() / 2));
    EXPECT_EQ(form.chkPrintDetail.Value(), 0);
    EXPECT_FALSE(chk->isChecked());
    // Setting the value from code runs Click just as the mouse does: one for SetValue(1), one for
    // the press that clears it.
    EXPECT_EQ(clicks, 2);
    form.chkPrintDetail.SetEnabled(false);
    EXPECT_FALSE(chk->isEnabled());
}

TEST_F(Binding, OptionGroupThroughTheModel) {
    int dailyClicks = 0, weeklyClicks = 0;
    form.optDaily.Click = [&] { ++dailyClicks; };
    form.optWeekly.Click = [&] { ++weeklyClicks; };
    form.optDaily.SetValue(true);
    EXPECT_TRUE(daily->isChecked());
    test::Click(weekly, QPoint(6, weekly->height() / 2));
    EXPECT_TRUE(form.optWeekly.Value());
    EXPECT_FALSE(form.optDaily.Value());
    EXPECT_FALSE(daily->isChecked());
    // A click on the selected button keeps it selected and runs nothing.
    test::Click(weekly, QPoint(6, weekly->height() / 2));
    EXPECT_TRUE(weekly->isChecked());
    // Daily's single click comes from SetValue(true); being cleared by its group adds none.
    // Weekly's comes from the first mouse click, and the repeated one adds nothing.
    EXPECT_EQ(dailyClicks, 1);
    EXPECT_EQ(weeklyClicks, 1);
}

TEST_F(Binding, ListBothWays) {
    int clicks = 0;
    form.lstFunds.Click = [&] { ++clicks; };
    form.lstFunds.SetSorted(true);
    for (const char* s : {"VFINX", "FDGRX", "SPCP"}) form.lstFunds.AddItem(s);
    ASSERT_EQ(lst->count(), 3);
    EXPECT_EQ(lst->item(0)->text(), "FDGRX");
    // Sorting turned the three lines into FDGRX, SPCP, VFINX, so index 2 is VFINX, and the mouse
    // click on row 1 below picks SPCP.
    form.lstFunds.SetListIndex(2);
    EXPECT_EQ(lst->currentRow(), 2);
    EXPECT_EQ(clicks, 1);
    QRect r = lst->visualItemRect(lst->item(1));
    test::Click(lst->viewport(), r.center());
    EXPECT_EQ(form.lstFunds.ListIndex(), 1);
    EXPECT_EQ(form.lstFunds.Text(), "SPCP");
    EXPECT_EQ(clicks, 2);
}

TEST_F(Binding, ALongSortedListFollowsInsertsRemovalsAndTextChanges) {
    form.lstFunds.SetSorted(true);
    form.lstFunds.SetMultiSelect(2);
    // Counting down makes each new line sort before those already there, so every insert lands at
    // the top. The zero padding makes text order equal number order, which puts F0000 at row 0 and
    // F4999 at row 4999.
    for (int i = 4999; i >= 0; --i) {
        char sym[8];
        std::snprintf(sym, sizeof sym, "F%04d", i);
        form.lstFunds.AddItem(sym);
    }
    ASSERT_EQ(lst->count(), 5000);
    EXPECT_EQ(lst->item(0)->text(), "F0000");
    EXPECT_EQ(lst->item(4999)->text(), "F4999");
    form.lstFunds.SetSelected(10, true);
    form.lstFunds.AddItem("A"); // before every line: the selection moves with its line
    EXPECT_TRUE(lst->item(11)->isSelected());
    EXPECT_FALSE(lst->item(10)->isSelected());
    form.lstFunds.RemoveItem(0);
    EXPECT_TRUE(lst->item(10)->isSelected());
    // Changing a line's text leaves it where it is, even in a sorted list: row 3 holds the new
    // text and is not sorted again.
    form.lstFunds.SetList(3, "renamed");
    EXPECT_EQ(lst->item(3)->text(), "renamed");
    // With redraw off the model goes down to one line while the widget keeps its old 5000; turning
    // it on again brings the widget up to date at once.
    form.lstFunds.SetRedraw(false);
    form.lstFunds.Clear();
    form.lstFunds.AddItem("X");
    EXPECT_EQ(lst->count(), 5000); // not shown yet
    form.lstFunds.SetRedraw(true);
    ASSERT_EQ(lst->count(), 1);
    EXPECT_EQ(lst->item(0)->text(), "X");
}

TEST_F(Binding, SeveralLineListKeepsItsSelectionWhenTheCurrentLineMoves) {
    int clicks = 0;
    form.lstFunds.SetMultiSelect(1);
    for (const char* s : {"A", "B", "C", "D"}) form.lstFunds.AddItem(s);
    form.lstFunds.Click = [&] { ++clicks; };
    form.lstFunds.SetSelected(0, true);
    form.lstFunds.SetSelected(2, true);
    form.lstFunds.SetListIndex(3);
    EXPECT_TRUE(lst->item(0)->isSelected());
    EXPECT_TRUE(lst->item(2)->isSelected());
    EXPECT_FALSE(lst->item(3)->isSelected());
    clicks = 0;
    QRect r = lst->visualItemRect(lst->item(1));
    test::Click(lst->viewport(), r.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.lstFunds.SelCount(), 3);
    EXPECT_TRUE(form.lstFunds.Selected(1));
    EXPECT_EQ(form.lstFunds.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Binding, ComboTellsAPickFromCode) {
    int clicks = 0;
    form.cboStrategy.SetStyle(ComboBox::DropDownList);
    form.cboStrategy.AddItem("Rank Rank");
    form.cboStrategy.AddItem("Rank Slope");
    form.cboStrategy.Click = [&] { ++clicks; };
    form.cboStrategy.SetListIndex(1);
    EXPECT_EQ(cbo->currentIndex(), 1);
    EXPECT_EQ(clicks, 1);
    cbo->setFocus();
    test::Key(cbo, Qt::Key_Up); // the person steps to the line above
    EXPECT_EQ(form.cboStrategy.ListIndex(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Binding, AnEditableComboTypesAndLosesTheFocus) {
    int changes = 0, lost = 0;
    form.cboStrategy.AddItem("VFINX");
    form.cboStrategy.Change = [&] { ++changes; };
    form.cboStrategy.LostFocus = [&] { ++lost; };
    ASSERT_TRUE(cbo->isEditable());
    cbo->setFocus(Qt::TabFocusReason);
    // Qt's editable combo boxes complete inline by default, and VFINX would match. The model must
    // still receive just the typed "VF", with one Change per character.
    test::Type(cbo->lineEdit(), "VF");
    EXPECT_EQ(form.cboStrategy.Text(), "VF");
    EXPECT_EQ(changes, 2);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost, 1);
}

TEST_F(Binding, DisablingTheCurrentTabRunsNoClick) {
    int clicks = 0;
    form.tabMain.Click = [&](int) { ++clicks; };
    form.tabMain.SetTab(1);
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(tab->currentWidget(), tab->widget(1)); // the page turned too
    EXPECT_EQ(clicks, 1);
    // By itself Qt leaves a current tab that gets disabled and turns to another. Here the page,
    // the model's Tab and the click count must all stay as they were.
    form.tabMain.SetTabEnabled(1, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.tabMain.Tab(), 1);
    EXPECT_FALSE(tab->isTabEnabled(1));
    EXPECT_EQ(tab->currentWidget(), tab->widget(1));
    tab->setCurrentIndex(2); // as the person's click on the tab
    EXPECT_EQ(form.tabMain.Tab(), 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Binding, GridCellsShapeAndClicks) {
    Grid& g = form.grdSummary;
    g.SetCols(3);
    g.SetRows(3);
    g.SetFixedRows(2); // two heading rows stay in view as the column headings
    g.SetFixedCols(0);
    g.SetTextMatrix(0, 0, "Test");
    g.SetTextMatrix(1, 0, "Case");
    g.SetColAlignment(1, 2);
    g.SetTextMatrix(2, 0, "0"); // the grid's own empty row takes the first line
    for (int i = 1; i < 3000; ++i) g.AddItem(std::to_string(i) + "\tx\ty");
    QAbstractItemModel* m = grd->model();
    // The 3 starting rows plus 2999 added ones make 3002. Line i sits at row i + 2, below the two
    // heading rows, so "2999" is at row 3001.
    ASSERT_EQ(m->rowCount(), 3002);
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->index(1, 0).data().toString(), "Case");
    EXPECT_TRUE(grd->isRowHidden(0) && grd->isRowHidden(1) && !grd->isRowHidden(2));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Test\nCase");
    EXPECT_EQ(m->index(2, 0).data().toString(), "0");
    EXPECT_EQ(m->index(3001, 0).data().toString(), "2999");
    EXPECT_TRUE(m->index(2, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHCenter);
    g.SetTextMatrix(4, 1, "changed");
    EXPECT_EQ(m->index(4, 1).data().toString(), "changed");
    g.SetTextMatrix(0, 2, "Gain");
    // A heading joins the column's fixed rows with a line break. Column 2 has no text in row 1, so
    // "Gain" is followed by an empty second line.
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Gain\n");
    int clicks = 0;
    g.Click = [&] { ++clicks; };
    g.SetTopRow(2);
    grd->resize(400, 300);
    QCoreApplication::processEvents(); // headings and rows laid out
    QRect r = grd->visualRect(m->index(4, 1));
    test::Click(grd->viewport(), r.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 1);
    g.SetSelStartRow(2);
    g.SetSelEndRow(3);
    g.SetSelStartCol(0);
    g.SetSelEndCol(0);
    EXPECT_EQ(grd->selectionModel()->selectedIndexes().size(), 2);
    g.RemoveItem(2);
    EXPECT_EQ(m->rowCount(), 3001);
    // Removing row 2 moves the line "1" up into its place. The hidden rows must remain the two
    // headings, without the hiding shifting onto data.
    EXPECT_EQ(m->index(2, 0).data().toString(), "1");
    EXPECT_TRUE(grd->isRowHidden(1) && !grd->isRowHidden(2));
}

TEST(GridBinding, AGridShapedBeforeBindingShowsItsCells) {
    test::App();
    Form form("frm");
    Grid g(&form, "grd");
    g.SetCols(3);
    g.SetRows(3);
    g.SetFixedRows(2);
    g.SetTextMatrix(1, 2, "GAIN");
    QWidget root;
    auto* t = new QTableView(&root);
    t->setObjectName("grd");
    FormView view(form, &root);
    ASSERT_EQ(t->model()->rowCount(), 3);
    EXPECT_EQ(t->model()->index(1, 2).data().toString(), "GAIN");
    g.AddItem("a\tb\tc");
    EXPECT_EQ(t->model()->rowCount(), 4);
    EXPECT_EQ(t->model()->index(3, 2).data().toString(), "c");
}

TEST_F(Binding, AGridFilledWhileHiddenShowsItsTopRowWhenShown) {
    Grid& g = form.grdSummary;
    g.SetCols(2);
    grd->hide();
    for (int i = 0; i < 200; ++i) g.AddItem(std::to_string(i) + "\tx");
    g.SetTopRow(50);
    grd->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(grd->rowAt(0), 50);
    EXPECT_EQ(g.TopRow(), 50);
}

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    int paints = 0;
    // Returning false passes the event on to the widget; true would swallow the paints being
    // counted.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(Binding, AGridChangedManyTimesASecondIsRedrawnAtMostEveryTenthAndOnceMoreAtTheEnd) {
    // A run adds a row per test case and lets events through after each: a redraw per row
    // kept the run's thread painting.
    Grid& g = form.grdSummary;
    g.SetCols(3);
    QCoreApplication::processEvents();
    PaintCount count;
    // A table view paints its cells on its viewport, so the filter goes there. Events were handled
    // just before, so paints from setting up are not counted.
    grd->viewport()->installEventFilter(&count);
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 60; ++i) {
        g.AddItem(std::to_string(i) + "\tx\ty");
        g.SetTopRow(g.Rows() - 1);
        QCoreApplication::processEvents();
    }
    const int tenths = static_cast<int>(burst.elapsed() / 100);
    // The allowance grows with the time taken: a burst of 250 ms has 2 full tenths and may paint 4
    // times at most, far fewer than its 60 added rows.
    EXPECT_LE(count.paints, 2 + tenths) << burst.elapsed() << " ms";
    EXPECT_EQ(grd->model()->rowCount(), g.Rows()); // the rows are there at once
    // Once the changes stop, the view is drawn with all of them.
    const int before = count.paints;
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 300) QCoreApplication::processEvents();
    // Updates must not stay switched off after a burst, or the grid would stop repainting.
    EXPECT_TRUE(grd->updatesEnabled());
    EXPECT_GT(count.paints, before);
    EXPECT_EQ(grd->rowAt(0), g.TopRow());
}

TEST_F(Binding, SpinArrowsTakeNoFocusAndReachTheModel) {
    int ups = 0, downs = 0, lost = 0;
    form.spnStart.SpinUp = [&] { ++ups; };
    form.spnStart.SpinDown = [&] { ++downs; };
    form.txtBuymin.LostFocus = [&] { ++lost; };
    txt->setFocus();
    test::Click(spn->Up());
    test::Click(spn->Down());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
    // A click on an arrow must leave the focus in the text box; otherwise its LostFocus would run
    // on every spin.
    EXPECT_TRUE(txt->hasFocus());
    EXPECT_EQ(lost, 0);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

struct CommandForm : Form {
    CommandForm() : Form("frmCommands") {}
    MenuItem mnuGo{this, "mnuGo"};
    ToolButton cmdGo{this, "cmdGo"};
};

// While a window's views are held, a command the model has disabled still looks enabled on
// screen: the person's press of its action or button runs nothing.
TEST(CommandBinding, ADisabledCommandNeverRunsWhateverTheWidgetShows) {
    test::App();
    CommandForm form;
    QWidget root;
    root.setObjectName("frmCommands");
    auto* menu = new QAction("Go", &root);
    menu->setObjectName("mnuGo");
    root.addAction(menu);
    auto* button = new QToolButton(&root);
    button->setObjectName("cmdGo");
    FormView view(form, &root);
    ASSERT_EQ(view.Problems(), "");
    int ran = 0;
    form.mnuGo.Click = [&] { ++ran; };
    form.cmdGo.Click = [&] { ++ran; };
    menu->trigger();
    button->click();
    EXPECT_EQ(ran, 2);
    {
        // While this object lives, changes to the model are not drawn, so the widgets still accept
        // a press and the refusal has to come from the model's own state.
        ViewHold hold(form);
        form.mnuGo.SetEnabled(false);
        form.cmdGo.SetEnabled(false);
        ASSERT_TRUE(menu->isEnabled()); // the drawing is held
        ASSERT_TRUE(button->isEnabled());
        menu->trigger();
        button->click();
        EXPECT_EQ(ran, 2);
        // A gate that refuses stops an enabled command too.
        form.mnuGo.SetEnabled(true);
        // The menu command is enabled in both model and widget now, so the gate's false is the one
        // thing that stops it; clearing the gate lets the next trigger through as the third run.
        form.PressGate = [](const Control&) { return false; };
        menu->trigger();
        EXPECT_EQ(ran, 2);
        form.PressGate = nullptr;
        menu->trigger();
        EXPECT_EQ(ran, 3);
    }
    EXPECT_FALSE(button->isEnabled()); // drawn as it stands once the hold ends
}

} // namespace
} // namespace kv
