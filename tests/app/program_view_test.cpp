// The assembled program: the main window starts maximised with the strategy screen
// inside, and its window-showing button finds it.
#include "app/program_view.h"

#include "qt_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kv {
namespace {

TEST(Program, StartsWithTheStrategyScreenInsideTheMainWindow) {
    test::App();
    Program program;
    program.Start();
    QCoreApplication::processEvents();
    EXPECT_EQ(program.Window().BindingProblems(), "");
    EXPECT_TRUE(program.Window().isMaximized());
    QMdiSubWindow* screen = program.Window().Child("frmTab");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isMaximized());
    EXPECT_EQ(screen->windowTitle(), "Kelvidore Main"); // and so its Window menu entry
    EXPECT_TRUE(program.MainForm().cmdTAB.Enabled());
    program.MainForm().cmdTAB.Press();
    EXPECT_EQ(program.Window().MdiArea()->subWindowList().size(), 1); // shown, not made twice
    if (const char* path = std::getenv("KV_PROGRAM_SCREENSHOT")) {
        program.Window().grab().save(path);
        program.StrategyScreen().tabMain.SetTab(5);
        Grid& g = program.StrategyScreen().grdSummary;
        for (int i = 1; i <= 200; ++i) g.AddItem(std::to_string(i) + "\t10\t20\t3.5\t12.25");
        g.SetTopRow(10);
        QCoreApplication::processEvents();
        program.Window().grab().save(QString(path) + ".grid.png");
    }
}

TEST(Program, CommandsOfLaterWindowsAreWiredAndCancelReachesTheRun) {
    test::App();
    Program program;
    program.Start();
    QCoreApplication::processEvents();
    // Reports, option screens, batch runs and the optimizer have their operations now.
    FrmMainForm& f = program.MainForm();
    for (const Control* c :
         {static_cast<const Control*>(&f.cmdPrintStrategy),
          static_cast<const Control*>(&f.cmdShowOpt), static_cast<const Control*>(&f.cmdShowOpt5),
          static_cast<const Control*>(&f.mnuBatchRun),
          static_cast<const Control*>(&f.mnuBatchCreate)}) {
        EXPECT_TRUE(c->Enabled()) << c->Key();
    }
    program.StrategyScreen().cmdCancel.Press();
    EXPECT_TRUE(program.Run().CancelRequested);
    EXPECT_EQ(f.pnlAction.Caption(), "Cancelling execution...");
}

// Lets timers run for `ms` milliseconds.
void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Separate windows are the main window's children, so the window manager keeps them above
// it when a dialog closes or another window goes.
TEST(Program, SeparateWindowsKeepTheMainWindowAsTheirParent) {
    test::App();
    Program program;
    program.Start();
    program.MainForm().mnuBatchCreate.Press();
    QCoreApplication::processEvents();
    for (const char* name : {"frmSort", "frmBatch"}) {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name) found = w;
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->parentWidget(), &program.Window()) << name;
    }
    // The window manager hears that the shown batch editor belongs to the main window.
    QWidget* batch = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmBatch") batch = w;
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->windowHandle(), nullptr);
    EXPECT_EQ(batch->windowHandle()->transientParent(), program.Window().windowHandle());
}

TEST(Program, APauseShowsInTheStatusBarAndBringsContinueAndStopForward) {
    test::App();
    Program program;
    program.Start();
    OptimizerParts& optimizer = program.Optimizer();
    program.MainForm().cmdPause.Press(); // no run: nothing to follow
    EXPECT_EQ(program.Window().Note(), "");

    optimizer.state.RunActive = true;
    program.MainForm().cmdPause.Press();
    EXPECT_EQ(program.Window().Note(), "Pausing after the strategy under test...");
    // The run reaches its pause point: Continue and Stop show.
    optimizer.state.frmResults.cmdCont.SetVisible(true);
    optimizer.state.frmResults.cmdStop.SetVisible(true);
    Wait(400);
    EXPECT_EQ(program.Window().Note(), "Paused: press Continue or Stop in the Best Results window");
    QMdiSubWindow* active = program.Window().MdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active, program.Window().Child("frmResults"));
    // Continue: the run goes on and the note goes.
    optimizer.state.frmResults.cmdCont.SetVisible(false);
    optimizer.state.frmResults.cmdStop.SetVisible(false);
    program.Run().PauseRequest.clear();
    Wait(400);
    EXPECT_EQ(program.Window().Note(), "");
    optimizer.state.RunActive = false;
}

// Every value a control shows to the person: caption or text, enabled, visible.
std::vector<std::string> ControlStates(const Form& form) {
    std::vector<std::string> lines;
    for (const Control* c : form.Controls()) {
        std::string v;
        if (const auto* t = dynamic_cast<const TextBox*>(c))
            v = t->Text();
        else if (const auto* l = dynamic_cast<const CaptionControl*>(c))
            v = l->Caption();
        lines.push_back(c->Key() + "=" + v + (c->Enabled() ? "" : " (off)") +
                        (c->Visible() ? "" : " (hidden)"));
    }
    return lines;
}

// While a run is paused, every optimizer command of the main window is refused or does its
// own small work, and leaves the status line, the pause buttons and every other control as
// they were; the pause is still followed afterwards.
TEST(Program, OptimizerCommandsDuringAPausedRunLeaveTheStatusLineAndButtonsAsTheyWere) {
    test::App();
    Program program;
    program.Start();
    OptimizerParts& optimizer = program.Optimizer();
    FrmResults& results = optimizer.state.frmResults;
    FrmMainForm& f = program.MainForm();
    // A run under way that evaluated 17 individuals, now paused.
    optimizer.state.RunActive = true;
    program.Run().EvaluationCount = 17;
    f.cmdVexil.SetEnabled(false);
    f.mnuVexilExecute.SetEnabled(false);
    f.cmdPause.Press();
    results.cmdCont.SetVisible(true);
    results.cmdStop.SetVisible(true);
    Wait(400);
    const std::string paused = "Paused: press Continue or Stop in the Best Results window";
    ASSERT_EQ(program.Window().Note(), paused);

    // Every dialog a command opens is closed as soon as it shows.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    closer.start();
    const std::vector<std::string> mainBefore = ControlStates(f);
    const std::vector<std::string> resultsBefore = ControlStates(results);
    int swept = 0;
    for (Control* c : f.Controls()) {
        const std::string key = c->Key();
        // The optimizer's start, parameter and restart commands; the best-results files
        // are written during a pause as at any time, asking for their file until one is
        // chosen.
        const bool optimizerCommand =
            (key.find("Vexil") != std::string::npos || key.find("vexil") != std::string::npos) &&
            key.find("DFT") == std::string::npos;
        if (!optimizerCommand) continue;
        auto* button = dynamic_cast<CommandButton*>(c);
        auto* menu = dynamic_cast<MenuItem*>(c);
        if (!button && !menu) continue;
        SCOPED_TRACE(key);
        ++swept;
        button ? button->Press() : menu->Press();
        Wait(60);
        EXPECT_EQ(program.Window().Note(), paused);
        EXPECT_EQ(ControlStates(f), mainBefore);
        EXPECT_EQ(ControlStates(results), resultsBefore);
        EXPECT_TRUE(optimizer.state.RunActive);
        EXPECT_EQ(program.Run().PauseRequest, "pause");
    }
    EXPECT_GE(swept, 6); // both starts, both parameter and both restart commands
    closer.stop();

    // Continue: the pause watch still sees the run go on.
    results.cmdCont.SetVisible(false);
    results.cmdStop.SetVisible(false);
    program.Run().PauseRequest.clear();
    Wait(400);
    EXPECT_EQ(program.Window().Note(), "");
    optimizer.state.RunActive = false;
}

// Load Restart resumes a run: the note that an earlier run ended goes as it starts.
TEST(Program, LoadRestartTakesAwayTheNoteOfTheEarlierRunsEnd) {
    test::App();
    Program program;
    program.Start();
    program.Window().ShowNote("Optimizer run ended after 381 evaluations");
    std::string noteWhileChoosing = "(no file dialog)";
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            noteWhileChoosing = program.Window().Note();
            dialog->close();
        }
    });
    program.MainForm().mnuVexilLoadRestart.Press(); // returns when the dialog is closed
    EXPECT_EQ(noteWhileChoosing, "");
    EXPECT_EQ(program.Window().Note(), ""); // nothing ran
}

} // namespace
} // namespace kv
