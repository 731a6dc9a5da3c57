// The assembled program: the main window starts maximised with the strategy screen
// inside, and its window-showing button finds it.
#include "app/program_view.h"

#include "qt_app.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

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

} // namespace
} // namespace kv
