// The main window on screen (offscreen): menus, tool bar, status panels, the binding to
// the controls, the Window menu's list and closing the window.
#include "app/frm_main.h"
#include "app/frm_main_view.h"
#include "app/strategy_runner_double.h"
#include "platform/ui/fake_user_interface.h"

#include "qt_app.h"
#include <QAction>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kv {
namespace {

// Separators become "-" and the "&" of the shortcut letters is kept, so the lists read like those
// of the form's own test.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList r;
    for (QAction* a : actions) r << (a->isSeparator() ? QString("-") : a->text());
    return r;
}

// Joins the real window to FrmMain through the shared form: an action on screen reaches FrmMain by
// the form's controls, and changes FrmMain makes to the form appear in the widgets. Messages and
// the end of the program go to the fake user interface, so no box blocks a test.
class MainView : public ::testing::Test {
protected:
    MainView() {
        hooks.Runner = &runner;
        // The enabled state is read inside the run, since the commands are back before trigger()
        // returns to the test.
        runner.run = [this] {
            // While the run works, the disabled commands show disabled.
            printEnabledDuringRun =
                view.findChild<QMenu*>("mnuFilePrint")->menuAction()->isEnabled();
            executeEnabledDuringRun = view.findChild<QAction*>("cmdExecute")->isEnabled();
        };
        hooks.CloseDataService = [this] { ++closes; };
        // Lets Window > Tile go the whole way: from the action to FrmMain and back to the window's
        // own arranging.
        hooks.Arrange = [this](WindowArrangement a) { view.Arrange(a); };
        main = std::make_unique<FrmMain>(form, run, ui, hooks);
        // The window knows nothing of FrmMain; this is the one link by which closing it reaches
        // the unload.
        view.OnClose = [this] { main->MDIForm_Unload(); };
        view.resize(1200, 800);
        view.show();
        // Handles the waiting show and layout events, so the tests meet a window already laid out.
        QCoreApplication::processEvents();
    }
    // Members are initialized in the order they are declared, so this must stay above `view`. The
    // comma calls App() and stores only `true`.
    bool appReady = (test::App(), true); // before any widget
    FrmMainForm form;
    RunControl run;
    FakeUserInterface ui;
    test::StrategyRunnerDouble runner;
    FrmMainHooks hooks;
    FrmMainView view{form};
    std::unique_ptr<FrmMain> main;
    int closes = 0;
    // Both start as true, so the test that expects false also fails if the run never took place.
    bool printEnabledDuringRun = true;
    bool executeEnabledDuringRun = true;
};

TEST_F(MainView, EveryControlHasItsWidget) {
    // The problems come back as text, so a failure prints what is wrong with the binding.
    EXPECT_EQ(view.BindingProblems(), "");
    EXPECT_EQ(view.windowTitle(), "Kelvidore");
    // The window state is a set of flags, so one bit is tested rather than the whole value.
    EXPECT_TRUE(view.windowState() & Qt::WindowMaximized);
    EXPECT_NE(view.findChild<QMdiArea*>(), nullptr);
}

TEST_F(MainView, MenusInOrderWithTheirItems) {
    EXPECT_EQ(Texts(view.menuBar()->actions()),
              (QStringList{"&File", "F&unction", "&Pro Functions", "G&raph", "&Batch", "&Window",
                           "&Help"}));
    auto* file = view.findChild<QMenu*>("mnuFile");
    EXPECT_EQ(Texts(file->actions()),
              (QStringList{"&Open defaults", "&Save Defaults", "Save Defaults As", "&Print", "-",
                           "&Preferences", "-", "Exit"}));
    EXPECT_EQ(Texts(view.findChild<QMenu*>("mnuFilePrint")->actions()),
              (QStringList{"&Detail", "&Summary", "S&trategy"}));
    EXPECT_EQ(Texts(view.findChild<QMenu*>("mnuVexil")->actions()),
              (QStringList{"E&xecute DI Vud", "Save &Kelvidore DFTs", "Save DI Vud &Parameters",
                           "&Load DI Vud Parameters", "Save DI Vud &Restart File",
                           "Load DI Vud Restart &File"}));
    // Only the three fixed items are here, because the menu has not been opened; the open windows
    // are added when it is about to show.
    EXPECT_EQ(Texts(view.findChild<QMenu*>("mnuWindow")->actions()),
              (QStringList{"&Cascade", "&Tile", "&Arrange Icons"}));
}

TEST_F(MainView, TwentyToolButtonsWithTipsAndPictures) {
    auto* bar = view.findChild<QToolBar*>("pnlTool");
    ASSERT_NE(bar, nullptr);
    QList<QAction*> buttons = bar->actions();
    // Stops the test on a wrong count, since the loop below indexes both lists up to 19.
    ASSERT_EQ(buttons.size(), 20);
    auto order = form.ToolBar();
    for (int i = 0; i < 20; ++i) {
        // The action's object name equals the control's name, which is also how the other tests
        // find it.
        EXPECT_EQ(buttons[i]->objectName().toStdString(),
                  order[static_cast<std::size_t>(i)]->Name());
        EXPECT_EQ(buttons[i]->toolTip().toStdString(),
                  order[static_cast<std::size_t>(i)]->ToolTipText());
        EXPECT_FALSE(buttons[i]->icon().isNull());
    }
}

TEST_F(MainView, StatusPanelsShowWhatTheOperationsSet) {
    auto* action = view.findChild<QLabel*>("pnlAction");
    auto* meter = view.findChild<QProgressBar*>("pnlMeter");
    ASSERT_TRUE(action && meter);
    EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(meter->isVisible());
    // Only the form is changed from here on. The widgets are read with no event handling in
    // between, so they must follow at once.
    form.pnlAction.SetCaption("Loading VFINX");
    form.pnlAction.SetVisible(true);
    form.pnlMeter.SetVisible(true);
    form.pnlMeter.SetFloodPercent(40);
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->text(), "Loading VFINX");
    EXPECT_EQ(meter->value(), 40);
    form.pnlMeter.SetVisible(false);
    EXPECT_FALSE(meter->isVisible());
}

TEST_F(MainView, ExecuteFromTheToolBarDisablesAroundTheRun) {
    // trigger() returns after the whole run, so the two flags taken during it can be read on the
    // next lines.
    view.findChild<QAction*>("cmdExecute")->trigger();
    EXPECT_FALSE(printEnabledDuringRun);
    EXPECT_FALSE(executeEnabledDuringRun);
    EXPECT_TRUE(view.findChild<QAction*>("cmdExecute")->isEnabled());
    EXPECT_TRUE(view.findChild<QMenu*>("mnuFilePrint")->menuAction()->isEnabled());
    // No strategy file commands yet: they stay disabled.
    EXPECT_FALSE(view.findChild<QAction*>("mnuFileOpen")->isEnabled());
}

TEST_F(MainView, WindowMenuListsTheChildren) {
    for (const char* title : {"Kelvidore Main", "Best Results"}) {
        auto* w = new QTextEdit;
        w->setWindowTitle(title);
        view.AddChild(w, title)->show();
    }
    auto* menu = view.findChild<QMenu*>("mnuWindow");
    // Sent by hand in place of opening the menu, because the list of windows is built on this
    // signal.
    emit menu->aboutToShow();
    QStringList texts = Texts(menu->actions());
    // Three fixed items, one entry between and two windows make 6, which puts the windows at
    // indexes 4 and 5.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[4], "&1 Kelvidore Main");
    EXPECT_EQ(texts[5], "&2 Best Results");
    emit menu->aboutToShow(); // rebuilt, not added twice
    EXPECT_EQ(menu->actions().size(), 6);
    view.findChild<QAction*>("mnuwindowTile")->trigger();
    auto children = view.MdiArea()->subWindowList();
    // Horizontal tiling gives each window the full width and stacks them, so the first must lie
    // above the second.
    EXPECT_EQ(children[0]->width(), view.MdiArea()->viewport()->width());
    EXPECT_LT(children[0]->y(), children[1]->y());
}

// Window > Tile at 1024 x 768 with windows whose controls stand at fixed places, as the
// option screens' do: each keeps the room its controls need, and none lies over another.
TEST_F(MainView, TileGivesEveryWindowTheRoomOfItsControls) {
    // The new size has to be handled before tiling, which works from the space then available.
    view.resize(1024, 768);
    QCoreApplication::processEvents();
    // Two screens of 250 need 500 of the 768 in height. Three need 750 before titles, menus and
    // the tool bar are counted, so 3 and 5 take the other arrangement.
    for (int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        // Deleted at once, not later, so that the next round tiles only its own windows. The loop
        // runs over a returned list, which the deletions do not alter.
        for (QMdiSubWindow* w : view.MdiArea()->subWindowList()) delete w;
        for (int i = 0; i < count; ++i) {
            auto* screen = new QWidget;
            auto* last = new QLabel("a control at the far corner", screen);
            // 380 + 200 gives the width and 230 + 20 the height. The screen has no layout, so only
            // the label's place tells how much room is needed.
            last->setGeometry(380, 230, 200, 20); // the screen needs 580 x 250
            view.AddChild(screen, "screen" + std::to_string(i))->show();
        }
        view.findChild<QAction*>("mnuwindowTile")->trigger();
        const auto shown = view.MdiArea()->subWindowList();
        // The inner widget is measured, not the window around it, because the frame and title take
        // room of their own.
        for (QMdiSubWindow* w : shown) {
            EXPECT_GE(w->widget()->width(), 580);
            EXPECT_GE(w->widget()->height(), 250);
        }
        bool apart = true;
        for (QMdiSubWindow* a : shown)
            for (QMdiSubWindow* b : shown)
                if (a != b && a->geometry().intersects(b->geometry())) apart = false;
        // Two fit one above the other; more are cascaded whole, each title in sight.
        if (count == 2) {
            EXPECT_TRUE(apart);
            EXPECT_EQ(shown[0]->width(), view.MdiArea()->viewport()->width());
        } else {
            // A cascade overlaps on purpose, so only the steps downward are checked; two windows
            // at the same height would hide a title.
            for (int i = 1; i < count; ++i) EXPECT_GT(shown[i]->y(), shown[i - 1]->y());
        }
    }
}

TEST_F(MainView, ClosingTheWindowAsksNothingAndClosesTheServiceOnce) {
    // A picture is saved only when the variable names a file; the checks below are the same either
    // way.
    if (const char* path = std::getenv("KV_SCREENSHOT")) {
        form.pnlAction.SetCaption("Loading prices");
        form.pnlAction.SetVisible(true);
        form.pnlMeter.SetFloodPercent(60);
        form.pnlMeter.SetVisible(true);
        // Lets the panels just shown be laid out before the picture is taken.
        QCoreApplication::processEvents();
        view.grab().save(path);
    }
    // Closing goes through OnClose to MDIForm_Unload. The fake user interface only notes the end
    // code, so the test can carry on and read it.
    view.close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ui.CallsOf(UiCallKind::MessageBox).empty());
    EXPECT_EQ(ui.EndCode(), 0);
}

} // namespace
} // namespace kv
