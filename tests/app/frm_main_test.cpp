// The main window's commands: Execute's disable and enable lists, Exit, closing the
// window, About, and the commands whose operations are not there.
#include "app/frm_main.h"
#include "app/strategy_runner_double.h"
#include "forms/frm_main/status_panels.h"
#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kv {
namespace {

/// Records every change of the Enabled flags, in order, as "-name" / "+name".
struct EnableLog {
    // Flag changes, tab changes and the run's own marker go into this one list, so a single
    // comparison checks their order against each other.
    std::vector<std::string> entries;
    // The sign is read from the control when the listener is called, so it shows the state after
    // the change. The listener keeps the log and the control by reference, so neither may move or
    // go away while changes can still come.
    void Watch(Control& c) {
        c.SetListener([this, &c](Aspect a, int, int) {
            if (a == Aspect::Enabled) entries.push_back((c.Enabled() ? "+" : "-") + c.Key());
        });
    }
    // A tab strip reports a change of its items without a name, so the log looks at tab 6 alone.
    // An Items change of another tab would also be logged, with tab 6's current sign.
    void WatchTabs(TabStrip& tab) {
        tab.SetListener([this, &tab](Aspect a, int, int) {
            if (a == Aspect::Items)
                entries.push_back((tab.TabEnabled(6) ? "+" : "-") + std::string("tab6"));
        });
    }
};

// A main window without a screen: FrmMain works on the real form controls, while the hooks only
// record what they are asked. The form, the run and the user interface are declared before `main`,
// which uses them, so they are built first and destroyed after it.
struct Program {
    // With `withAll` false the file, print, optimizer and batch operations stay empty, which is
    // how MissingOperations gets commands with nothing behind them.
    explicit Program(bool withAll = true) {
        // Tabs count from 0, so seven are needed for tab 6 to exist. It is done before the strip
        // is watched and leaves no entry in the log.
        tabMain.SetTabs(7);
        hooks.Runner = &runner;
        // The marker splits the log into what came before the run and what came after. The count
        // is copied here because only a value read during the run shows what the run itself saw.
        runner.run = [this] {
            log.entries.push_back("ExecuteStrategy");
            countDuringRun = run.EvaluationCount;
        };
        hooks.CloseDataService = [this] { ++closes; };
        hooks.UnloadWindow = [this](const std::string& w) { unloaded.push_back(w); };
        hooks.ShowWindow = [this](const std::string& w) { shown.push_back(w); };
        hooks.Arrange = [this](WindowArrangement a) { arranged.push_back(a); };
        // Charts and plain windows are recorded in the same list, so `shown` tells which window
        // was asked for but not which hook was used.
        hooks.RefreshAndShowChart = [this](const std::string& w) { shown.push_back(w); };
        hooks.tabMain = &tabMain;
        hooks.chkPrintDetail = &chkPrintDetail;
        if (withAll)
            for (auto* f :
                 {&hooks.OpenDefaults, &hooks.SaveDefaults, &hooks.SaveDefaultsAs,
                  &hooks.PrintDetail, &hooks.PrintSummary, &hooks.PrintStrategy, &hooks.Preferences,
                  &hooks.FundRank, &hooks.SortSummary, &hooks.VexilExecute, &hooks.CreateDFT,
                  &hooks.SaveParam, &hooks.LoadParam, &hooks.SaveRestart, &hooks.LoadRestart,
                  &hooks.Pause, &hooks.BatchRun, &hooks.BatchCreate, &hooks.BatchUpdate})
                *f = [] {};
        // The hooks are filled first because the constructor already disables commands that have
        // no operation. A test that changes a hook later builds a second FrmMain on the same form.
        main = std::make_unique<FrmMain>(form, run, ui, hooks);
        // Watching starts only after FrmMain is built, so the flags its constructor sets are not
        // logged and each test begins with an empty log.
        for (Control* c : form.Controls()) log.Watch(*c);
        log.WatchTabs(tabMain);
    }
    FrmMainForm form;
    RunControl run;
    FakeUserInterface ui;
    TabStrip tabMain{nullptr, "tabMain"};
    CheckBox chkPrintDetail{nullptr, "chkPrintDetail"};
    test::StrategyRunnerDouble runner;
    FrmMainHooks hooks;
    std::unique_ptr<FrmMain> main;
    EnableLog log;
    int closes = 0;
    // No run leaves -1 here, so a runner that was never called cannot pass for one that saw a
    // count of 0.
    Long countDuringRun = -1;
    std::vector<std::string> unloaded, shown;
    std::vector<WindowArrangement> arranged;
};

// The names are taken by value, so the signs are added to a copy that is then returned.
std::vector<std::string> Prefixed(const char* sign, std::vector<std::string> names) {
    for (auto& n : names) n = sign + n;
    return names;
}

// The order is part of the check, since the log is compared entry by entry. "tab6" comes from the
// tab strip's listener; the other names are the controls' keys.
const std::vector<std::string> kDisabled = Prefixed("-", {"mnuFunctionExecute",
                                                          "cmdExecute",
                                                          "mnuFileOpen",
                                                          "cmdOpenDefaults",
                                                          "mnuFilePreferences",
                                                          "mnuFilePrint",
                                                          "mnuFileExit",
                                                          "mnuFilePrintDetail",
                                                          "cmdPrintDetail",
                                                          "mnuFilePrintSummary",
                                                          "cmdPrintSummary",
                                                          "cmdPrintStrategy",
                                                          "mnuFileSave",
                                                          "cmdSaveDefaults",
                                                          "mnuFileSaveAs",
                                                          "cmdSaveDefaultsAs",
                                                          "tab6",
                                                          "cmdRank",
                                                          "mnuFunctionRank",
                                                          "cmdSort",
                                                          "mnuFunctionSort"});

// These 14 come back after every run, in an order that differs from the disabling. With the 3 of
// the detail group and the 4 of the last group they make up the 21 that were disabled.
const std::vector<std::string> kEnabledFirst =
    Prefixed("+", {"mnuFunctionExecute", "cmdExecute", "mnuFileOpen", "cmdOpenDefaults",
                   "mnuFilePreferences", "mnuFilePrintSummary", "cmdPrintSummary", "mnuFileSave",
                   "cmdSaveDefaults", "mnuFileSaveAs", "cmdSaveDefaultsAs", "mnuFilePrint",
                   "mnuFileExit", "cmdPrintStrategy"});
// Expected only when a detail file was asked for; otherwise these three stay disabled after the
// run, and 18 of the 21 come back.
const std::vector<std::string> kEnabledDetail = {"+tab6", "+mnuFilePrintDetail", "+cmdPrintDetail"};
// Kept apart from the first group because the detail entries, when there are any, come between the
// two.
const std::vector<std::string> kEnabledLast =
    Prefixed("+", {"cmdRank", "mnuFunctionRank", "cmdSort", "mnuFunctionSort"});

// The two flags are independent: `detailFile` decides which entries are expected, while `fromMenu`
// only changes how Execute is started and must not change the log.
struct ExecuteCase {
    const char* name;
    bool detailFile;
    bool fromMenu;
};

/// Names the case in test listings.
void PrintTo(const ExecuteCase& c, std::ostream* os) {
    *os << c.name;
}

class ExecuteLists : public ::testing::TestWithParam<ExecuteCase> {};

// Compares the whole log with one expected sequence. With a detail file that is 21 + 1 + 14 + 3 +
// 4 = 43 entries, without one 40, so an extra, missing or misplaced change fails the test.
TEST_P(ExecuteLists, DisableRunEnableInTheWindowsOrder) {
    const ExecuteCase& ec = GetParam();
    Program p;
    p.chkPrintDetail.SetValue(ec.detailFile ? 1 : 0);
    if (ec.fromMenu)
        p.form.mnuFunctionExecute.Press();
    else
        p.form.cmdExecute.Press();

    std::vector<std::string> expected = kDisabled;
    expected.push_back("ExecuteStrategy");
    expected.insert(expected.end(), kEnabledFirst.begin(), kEnabledFirst.end());
    if (ec.detailFile)
        expected.insert(expected.end(), kEnabledDetail.begin(), kEnabledDetail.end());
    expected.insert(expected.end(), kEnabledLast.begin(), kEnabledLast.end());
    EXPECT_EQ(p.log.entries, expected);
    EXPECT_EQ(kDisabled.size(), 21u); // 20 commands and the tab; About touches no run

    // The log holds changes only. These lines read the controls themselves, so a tab or print
    // command wrongly left enabled or disabled shows up here too.
    EXPECT_EQ(p.tabMain.TabEnabled(6), ec.detailFile);
    EXPECT_EQ(p.form.mnuFilePrintDetail.Enabled(), ec.detailFile);
    EXPECT_EQ(p.form.cmdPrintDetail.Enabled(), ec.detailFile);
    // Print > Strategy follows its submenu and is never touched on its own.
    EXPECT_TRUE(p.form.mnuFilePrintStrategy.Enabled());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// different, so the case names are written without spaces.
INSTANTIATE_TEST_SUITE_P(All, ExecuteLists,
                         ::testing::Values(ExecuteCase{"ToolBarWithDetail", true, false},
                                           ExecuteCase{"ToolBarWithoutDetail", false, false},
                                           ExecuteCase{"MenuWithDetail", true, true},
                                           ExecuteCase{"MenuWithoutDetail", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// 57 stands for a count left over from earlier work. It has to be 0 before the runner is called,
// not merely after the run.
TEST(Execute, ARunByThePersonResetsTheEvaluationCount) {
    Program p;
    p.run.EvaluationCount = 57;
    p.form.cmdExecute.Press();
    EXPECT_EQ(p.countDuringRun, 0);
    EXPECT_TRUE(p.run.NormalRun);
}

// NormalRun set to false is what marks an evaluation, and it keeps the count at 5. The flag is
// true again afterwards, so it must be cleared before each further evaluation.
TEST(Execute, AnEvaluationKeepsTheOptimizersCountAndEndsAsANormalRun) {
    Program p;
    p.run.NormalRun = false;
    p.run.EvaluationCount = 5;
    p.main->cmdExecute_Click();
    EXPECT_EQ(p.countDuringRun, 5);
    EXPECT_EQ(p.run.EvaluationCount, 5);
    EXPECT_TRUE(p.run.NormalRun);
}

// The names are searched for as parts of the entries, so "mnuVexil" also catches mnuVexilExecute
// and the other items that begin with it.
TEST(Execute, OptimizerAndWindowCommandsAreNotTouched) {
    Program p;
    p.form.cmdExecute.Press();
    for (const std::string& e : p.log.entries)
        for (const char* name : {"mnuVexil", "cmdVexil", "cmdPause", "cmdShowOpt", "cmdTAB",
                                 "mnuGraph", "mnuBatch", "mnuWindow"})
            EXPECT_EQ(e.find(name), std::string::npos) << e;
}

// The error must end inside cmdExecute_Click; if it got out, the test itself would fail. The
// commands have to be enabled on this path as well, or the person would be left with no Execute
// and no Exit.
TEST(Execute, AnEscapedRunErrorIsReportedAndTheCommandsComeBack) {
    Program p;
    p.runner.run = [] { throw RuntimeError(53); };
    FrmMain main(p.form, p.run, p.ui, p.hooks);
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    main.cmdExecute_Click();
    ASSERT_EQ(p.ui.MessageTexts().size(), 1u);
    EXPECT_EQ(p.ui.MessageTexts()[0], "Execute error has occurred.  Error is: 53 File not found");
    EXPECT_TRUE(p.form.cmdExecute.Enabled());
    EXPECT_TRUE(p.form.mnuFileExit.Enabled());
}

// An Execute reached from inside a run (code, or a press the window had not yet drawn
// disabled) would free the run's tables under it: it is refused, and the run goes on.
TEST(Execute, ASecondExecuteInsideARunIsRefusedAndTheRunGoesOn) {
    Program p;
    int runs = 0;
    // This takes the place of the runner set by Program, so no "ExecuteStrategy" entry is logged
    // here. Executing() is checked after both refused calls, because a refusal must not clear the
    // mark of the run still under way.
    p.runner.run = [&p, &runs] {
        ++runs;
        p.main->cmdExecute_Click();
        p.main->mnuFunctionExecute_Click();
        EXPECT_TRUE(p.main->Executing());
    };
    // With NormalRun false the count is kept, so finding 9 at the end shows that neither refused
    // call reset it.
    p.run.NormalRun = false;
    p.run.EvaluationCount = 9;
    // Two boxes come up, one for each refused call, so one default answer serves both.
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    p.main->cmdExecute_Click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(p.main->Executing());
    EXPECT_EQ(p.run.EvaluationCount, 9);
    EXPECT_TRUE(p.run.NormalRun);
    const std::string refusal =
        "\"Kelvidore Execute\" cannot be used while Execute is running. Wait for the run to "
        "end, or press Cancel on the strategy screen to stop it, then try again.";
    // The button and the menu item give the same text, which names the command by the button's
    // tool tip.
    EXPECT_EQ(p.ui.MessageTexts(), (std::vector<std::string>{refusal, refusal}));
    EXPECT_TRUE(p.form.cmdExecute.Enabled());
}

// Cancel must leave no trace: no window unloaded, the data service open, no end code and no
// command disabled before the question was answered.
TEST(Exit, CancelChangesNothing) {
    Program p;
    p.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    p.form.mnuFileExit.Press();
    ASSERT_EQ(p.ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
    UiCall asked = p.ui.CallsOf(UiCallKind::MessageBox)[0];
    EXPECT_EQ(asked.text, "Are you sure you want to exit?");
    EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(p.unloaded.empty());
    EXPECT_EQ(p.closes, 0);
    EXPECT_FALSE(p.ui.EndCode().has_value());
    EXPECT_TRUE(p.log.entries.empty());
}

// The list's size is fixed at 17, so a window added to or dropped from UnloadOrder must be changed
// here too.
TEST(Exit, OkUnloadsInOrderClosesTheServiceOnceAndEnds) {
    Program p;
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    p.form.mnuFileExit.Press();
    const auto& order = FrmMain::UnloadOrder();
    ASSERT_EQ(order.size(), 17u);
    // More names may follow the first 17, so only those are compared. This check also keeps
    // `begin() + 17` inside the vector.
    ASSERT_GE(p.unloaded.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(p.unloaded.begin(), p.unloaded.begin() + 17), order);
    EXPECT_EQ(p.closes, 1);
    // EndCode is an optional: an empty one, meaning the program was not ended, does not equal 0.
    EXPECT_EQ(p.ui.EndCode(), 0);
    // The window then closes: its unload runs again but closes nothing twice.
    p.main->MDIForm_Unload();
    EXPECT_EQ(p.closes, 1);
}

// After two calls the unloaded names are still a single pass through the list, so the second call
// adds none.
TEST(Close, ClosingTheWindowAsksNothingAndClosesTheServiceOnce) {
    Program p;
    p.main->MDIForm_Unload();
    p.main->MDIForm_Unload();
    EXPECT_TRUE(p.ui.CallsOf(UiCallKind::MessageBox).empty());
    EXPECT_EQ(p.unloaded, FrmMain::UnloadOrder());
    EXPECT_EQ(p.closes, 1);
    EXPECT_TRUE(p.main->DataServiceClosed());
    EXPECT_EQ(p.ui.EndCode(), 0);
}

TEST(Load, LoadsTheStrategyScreen) {
    Program p;
    int loads = 0;
    // Set after Program built its own FrmMain, so a second one is made with this hook. The count
    // of 1 also shows that constructing the window loads nothing by itself.
    p.hooks.LoadStrategyScreen = [&] { ++loads; };
    FrmMain main(p.form, p.run, p.ui, p.hooks);
    main.MDIForm_Load();
    EXPECT_EQ(loads, 1);
}

// Only the name and the version are looked for, so the wording around them may change freely.
TEST(About, ShowsTheProgramsNameAndVersion) {
    Program p;
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    p.form.mnuHelpAbout.Press();
    ASSERT_EQ(p.ui.MessageTexts().size(), 1u);
    EXPECT_NE(p.ui.MessageTexts()[0].find("Kelvidore"), std::string::npos);
    EXPECT_NE(p.ui.MessageTexts()[0].find(FrmMain::Version), std::string::npos);
}

// The windows are listed in the order of the presses, which is not the order of their numbers.
// Tile asks for the horizontal arrangement.
TEST(Windows, ShowingButtonsAndTheWindowMenu) {
    Program p;
    for (ToolButton* b :
         {&p.form.cmdShowOpt, &p.form.cmdShowOpt4, &p.form.cmdShowOpt2, &p.form.cmdShowOpt5,
          &p.form.cmdShowOpt3, &p.form.cmdResult, &p.form.cmdOS, &p.form.cmdTAB})
        b->Press();
    EXPECT_EQ(p.shown, (std::vector<std::string>{"frmOpt", "frmOpt4", "frmOpt2", "frmOpt5",
                                                 "frmOpt3", "frmResults", "frmOS", "frmTab"}));
    p.form.mnuWindowCascade.Press();
    p.form.mnuwindowTile.Press();
    p.form.mnuWindowArrange.Press();
    EXPECT_EQ(p.arranged, (std::vector<WindowArrangement>{WindowArrangement::Cascade,
                                                          WindowArrangement::TileHorizontal,
                                                          WindowArrangement::ArrangeIcons}));
}

TEST(MissingOperations, StayDisabledEvenAfterExecute) {
    Program p(false);
    // Only frmTab is said to exist, so cmdTAB is enabled while cmdShowOpt, whose window is frmOpt,
    // is not.
    p.hooks.HasWindow = [](const std::string& w) { return w == "frmTab"; };
    FrmMain main(p.form, p.run, p.ui, p.hooks);
    EXPECT_FALSE(p.form.mnuFileOpen.Enabled());
    EXPECT_FALSE(p.form.cmdVexil.Enabled());
    EXPECT_FALSE(p.form.cmdShowOpt.Enabled());
    EXPECT_TRUE(p.form.cmdTAB.Enabled());
    // mnuFileOpen and cmdRank are among the commands a run normally enables again. Enabling them
    // blindly would offer commands with nothing to run.
    main.cmdExecute_Click();
    EXPECT_FALSE(p.form.mnuFileOpen.Enabled());
    EXPECT_FALSE(p.form.cmdRank.Enabled());
    EXPECT_TRUE(p.form.cmdExecute.Enabled());
    EXPECT_TRUE(p.form.mnuFileExit.Enabled());
}

TEST(Form, MenusAndToolBarInOrderWithTheirTexts) {
    FrmMainForm f;
    EXPECT_EQ(f.Caption(), "Kelvidore");
    std::vector<MenuNode> menuBar = f.MenuBar();
    std::vector<std::string> menus;
    for (const MenuNode& m : menuBar) menus.push_back(m.item->Caption());
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "F&unction", "&Pro Functions", "G&raph",
                                               "&Batch", "&Window", "&Help"}));
    std::vector<std::string> file;
    for (const MenuNode& m : menuBar[0].children) file.push_back(m.item->Caption());
    EXPECT_EQ(file,
              (std::vector<std::string>{"&Open defaults", "&Save Defaults", "Save Defaults As",
                                        "&Print", "-", "&Preferences", "-", "Exit"}));
    // The positions matter: the tool bar on screen is compared with this list index by index.
    auto bar = f.ToolBar();
    ASSERT_EQ(bar.size(), 20u);
    EXPECT_EQ(bar[0]->ToolTipText(), "Kelvidore Execute");
    EXPECT_EQ(bar[10]->ToolTipText(), "Create Best Results DFT Files");
    EXPECT_EQ(bar[16]->ToolTipText(), "Show DI Vud GA Screen ");
    EXPECT_EQ(bar[19]->Name(), "cmdTAB");
    EXPECT_FALSE(f.pnlAction.Visible());
    EXPECT_TRUE(f.pnlMeter.IsMeter());
}

TEST(StatusPanels, ShownWhileAnOperationWorksAndHiddenAfter) {
    FrmMainForm f;
    // A percentage of 0 still shows the meter; only leaving the argument out hides it.
    ShowStatus(f, "Loading Prices", 0);
    EXPECT_TRUE(f.pnlAction.Visible());
    EXPECT_TRUE(f.pnlMeter.Visible());
    EXPECT_EQ(f.pnlAction.Caption(), "Loading Prices");
    // 105 is cut to 100, so a caller whose progress overshoots still gets a full meter.
    SetStatusPercent(f, 105);
    EXPECT_EQ(f.pnlMeter.FloodPercent(), 100);
    HideStatus(f);
    EXPECT_FALSE(f.pnlAction.Visible());
    EXPECT_FALSE(f.pnlMeter.Visible());
    ShowStatus(f, "Printing");
    EXPECT_FALSE(f.pnlMeter.Visible()); // no percentage: the meter stays hidden
}

// Built without Program, so that exactly ten operations exist and the commands of the rest can be
// seen disabled.
TEST(Commands, EachMenuItemAndItsButtonRunTheSameOperation) {
    FrmMainForm form;
    RunControl run;
    FakeUserInterface ui;
    FrmMainHooks h;
    std::vector<std::string> ran;
    // Makes an operation that adds its own word to `ran`, which is held by reference and so must
    // outlive `main`.
    auto note = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    h.OpenDefaults = note("open");
    h.SaveDefaults = note("save");
    h.SaveDefaultsAs = note("saveas");
    h.PrintDetail = note("detail");
    h.PrintSummary = note("summary");
    h.PrintStrategy = note("strategy");
    h.FundRank = note("rank");
    h.SortSummary = note("sort");
    h.VexilExecute = note("optimize");
    h.CreateDFT = note("dft");
    FrmMain main(form, run, ui, h);
    // The members are references, so the real controls can be pressed even through a const Pair.
    struct Pair {
        MenuItem& item;
        ToolButton& button;
        const char* op;
    };
    // The first entry names its type so that the list's type can be deduced; the others can then
    // be plain braces.
    for (const Pair& p : {Pair{form.mnuFileOpen, form.cmdOpenDefaults, "open"},
                          {form.mnuFileSave, form.cmdSaveDefaults, "save"},
                          {form.mnuFileSaveAs, form.cmdSaveDefaultsAs, "saveas"},
                          {form.mnuFilePrintDetail, form.cmdPrintDetail, "detail"},
                          {form.mnuFilePrintSummary, form.cmdPrintSummary, "summary"},
                          {form.mnuFilePrintStrategy, form.cmdPrintStrategy, "strategy"},
                          {form.mnuFunctionRank, form.cmdRank, "rank"},
                          {form.mnuFunctionSort, form.cmdSort, "sort"},
                          {form.mnuVexilExecute, form.cmdVexil, "optimize"},
                          {form.mnuVexilSaveDFT, form.cmdcreateDFT, "dft"}}) {
        // Emptied for each pair, so that exactly two equal words are expected: one from the item
        // and one from the button.
        ran.clear();
        p.item.Press();
        p.button.Press();
        EXPECT_EQ(ran, (std::vector<std::string>{p.op, p.op})) << p.item.Name();
    }
    // Their operations are there: the commands are enabled; the others are not.
    EXPECT_TRUE(form.cmdcreateDFT.Enabled());
    // No batch or graph operation was given, so those items are disabled. The Window menu stays
    // enabled even with no Arrange hook.
    EXPECT_FALSE(form.mnuBatchRun.Enabled());
    EXPECT_FALSE(form.mnuGraphAnn.Enabled());
    EXPECT_TRUE(form.mnuWindowCascade.Enabled());
}

} // namespace
} // namespace kv
