// The option screens' Qt views, offscreen: each screen builds without warnings, every
// control has its widget, the widgets show the model and the person's clicks reach the
// handlers; the windows open maximised or at their own size and closing one discards
// what was entered on its screen.
#include "optimizer/settings/opt_screen_view.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>
#include <vector>

namespace kv {
namespace {

// Runs the real widgets on a model from ScreensWorld and checks both directions: model values
// appear in the widgets, and clicks change the model. One QApplication serves all the tests; it is
// made on first use, or an existing one is taken, and it is not deleted. The fixture routes Qt's
// messages into the shared Warnings list for the length of one test. The tests find widgets by
// object name, which is the control's key.
QApplication& App() {
    // QApplication keeps references to argc and argv for its whole life, so these are static and
    // not locals.
    static int argc = 1;
    static char name[] = "test_optimizer_settings";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Shared through a function because a Qt message handler is a plain function pointer and cannot
// carry a list of its own.
std::vector<std::string>& Warnings() {
    static std::vector<std::string> w;
    return w;
}

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    // The offscreen platform says this of every top-level window it cannot size.
    if (msg.contains(QLatin1String("does not support propagateSizeHints"))) return;
    // Debug and info messages are dropped; warnings and anything graver are kept.
    if (type != QtDebugMsg && type != QtInfoMsg) Warnings().push_back(msg.toStdString());
}

class OptionScreenViews : public ::testing::TestWithParam<int> {
protected:
    // The application comes first and the list is cleared after it, so messages from its start are
    // not charged to the test.
    void SetUp() override {
        App();
        Warnings().clear();
        previous_ = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

    // The handler in force before the test, put back in TearDown.
    QtMessageHandler previous_ = nullptr;
};

// Screens count from 1, so position 0 is an empty filler.
const char* const Captions[] = {
    "",        "Optimize Parameters", "Stop Loss Parameters", "Genetic Algorithm Parameters",
    "Options", "Buy Filters"};

TEST_P(OptionScreenViews, BuildsBindsAndShowsTheDesign) {
    const int n = GetParam();
    test::ScreensWorld w;
    std::unique_ptr<OptScreenView> view(MakeOptionScreenView(w.screens, n));
    ASSERT_NE(view, nullptr);
    view->resize(1280, 720);
    view->show();
    // Lets the pending show and layout events run before the view is examined and grabbed.
    QApplication::processEvents();
    EXPECT_EQ(view->Problems(), "");
    EXPECT_EQ(view->windowTitle().toStdString(), Captions[n]);
    const QPixmap shot = view->grab();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString::fromStdString("/tmp/frmopt-" + std::to_string(n) + ".png"));
    // Joined into one text so that a failure prints the messages themselves.
    std::string all;
    for (const std::string& m : Warnings()) all += m + "\n";
    EXPECT_TRUE(Warnings().empty()) << all;
}

// The end of Range is exclusive, so this gives screens 1 to 5.
INSTANTIATE_TEST_SUITE_P(Screens, OptionScreenViews, ::testing::Range(1, 6));

// TEST_F runs without a parameter even though the fixture can take one, so GetParam must not be
// called here.
TEST_F(OptionScreenViews, FirstScreenShowsItsDaysAndTakesThePersonsClicks) {
    test::ScreensWorld w;
    std::unique_ptr<OptScreenView> view(MakeOptionScreenView(w.screens, 1));
    view->show();
    auto* begin = view->findChild<QLineEdit*>(QStringLiteral("txtBegDate"));
    auto* index = view->findChild<QLineEdit*>(QStringLiteral("txtbegdate2"));
    auto* row10 = view->findChild<QCheckBox*>(QStringLiteral("chkStrategy(10)"));
    // findChild gives null for an unknown name, so stop before the pointers are used.
    ASSERT_TRUE(begin && index && row10);
    EXPECT_EQ(begin->text().toStdString(), DayIndexDateText(w.market, 51));
    // The day number sits in this hidden box while the visible box shows its date.
    EXPECT_FALSE(index->isVisible());
    // One click passes through the whole chain: the model's tick becomes 1, the hidden day number
    // goes from 51 to 191, and the visible date follows.
    row10->click();
    EXPECT_EQ(w.screens.frmOpt().chkStrategy[10].Value(), 1);
    EXPECT_EQ(w.screens.frmOpt().txtbegdate2.Text(), "191");
    EXPECT_EQ(begin->text().toStdString(), DayIndexDateText(w.market, 191));
}

TEST_F(OptionScreenViews, TheSavedStrategiesNameShowsOnlyWhileTicked) {
    test::ScreensWorld w;
    std::unique_ptr<OptScreenView> view(MakeOptionScreenView(w.screens, 3));
    view->show();
    auto* name = view->findChild<QLineEdit*>(QStringLiteral("txtSaveStrat"));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->isVisible());
    // The answer must be queued before the click, because ticking the box asks for the file name
    // at once.
    w.ui.QueueSaveFile(FileDialogResult::Chosen("/opt/kelvidore/s.PRN"));
    view->findChild<QCheckBox*>(QStringLiteral("chkSaveStrat"))->click();
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text().toStdString(), "/opt/kelvidore/s.PRN");
}

TEST_F(OptionScreenViews, WindowsOpenAsDesignedAndClosingDiscardsTheScreen) {
    test::ScreensWorld w;
    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    // Declared after the area and the world, so it is destroyed before both of them.
    OptionScreenWindows windows(w.screens, &area);
    // Screens 4 and 5 first: the area maximises every window shown after a maximised one.
    for (int n : {4, 5, 1, 2, 3}) {
        QMdiSubWindow* sub = windows.Show(n);
        ASSERT_NE(sub, nullptr);
        // Screens 1 to 3 open maximised, 4 and 5 at their own size.
        EXPECT_EQ(sub->isMaximized(), n <= 3) << n;
        EXPECT_EQ(area.activeSubWindow(), sub) << n;
        EXPECT_TRUE(w.screens.IsLoaded(n));
    }
    EXPECT_EQ(windows.Show(2), windows.Window(2)); // an open screen is brought forward
    EXPECT_EQ(area.activeSubWindow(), windows.Window(2));

    // A guard run from screen 4 gives screen 4 the focus back.
    w.screens.frmOpt4().optAdjust[0].SetValue(true);
    EXPECT_EQ(area.activeSubWindow(), windows.Window(4));

    w.screens.frmOpt().chkStrategy[0].SetValue(1);
    windows.Window(1)->close();
    QApplication::processEvents();
    // processEvents does not by itself carry out deferred deletions, so they are sent explicitly.
    // Without this the closed window could still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.Window(1), nullptr);
    EXPECT_FALSE(w.screens.IsLoaded(1));
    // The tick set to 1 above reads 0 again, so the form has returned to its design value.
    EXPECT_EQ(w.screens.frmOpt().chkStrategy[0].Value(), 0);
}

} // namespace
} // namespace kv
