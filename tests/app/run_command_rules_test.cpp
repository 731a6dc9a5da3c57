// What the gate says to a command pressed during each kind of run, and the commands it
// does not know.
#include "app/run_command_rules.h"
#include "forms/frm_main/frm_main_form.h"
#include "platform/controls/controls.h"
#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kv {
namespace {

// Checks what the run rules answer when a command is pressed while some kind of run is under way.
// Two tables look a control up in the main form by key, pass it with the kind of run to
// RunCommandRefusal and compare the whole sentence, where nullopt means no refusal. A third asks
// RunCommandRule and DuringRunOf for the verdict itself, by form and command name, so no such form
// has to be built. The last test sends presses through a RunCommandGate, which reads the current
// run through a callback.
struct RefusalCase {
    const char* command;
    RunUnderWay run;
    std::optional<std::string> said;
};

// The advice depends on what a pause would change. cmdRank is refused while the optimizer runs but
// allowed once it is paused, so its sentence says to pause and wait; mnuVexilLoadRestart is
// refused in both states, so its sentence says to end the run with Stop.
TEST(RunCommandRules, EachKindOfRunSaysWhyAndWhatToDo) {
    FrmMainForm f;
    const RefusalCase cases[] = {
        {"mnuVexilLoadRestart", RunUnderWay::OptimizerPaused,
         "\"Load DI Vud Restart File\" cannot be used while the optimizer is paused. Press Stop "
         "in the Best Results window to end the run, then try again."},
        {"mnuVexilLoadRestart", RunUnderWay::Optimizer,
         "\"Load DI Vud Restart File\" cannot be used while the optimizer is running. Press "
         "Pause, then Stop in the Best Results window to end the run, then try again."},
        {"cmdRank", RunUnderWay::Optimizer,
         "\"Show Fund Rank\" cannot be used while the optimizer is running. Press Pause and wait "
         "until Continue and Stop show in the Best Results window, then try again."},
        {"cmdRank", RunUnderWay::OptimizerPaused, std::nullopt},
        {"mnuFilePrintSummary", RunUnderWay::Batch,
         "\"Print Summary\" cannot be used while a batch run is under way. Wait for the batch run "
         "to end, then try again."},
        {"mnuFileOpen", RunUnderWay::Execute,
         "\"Open defaults\" cannot be used while Execute is running. Wait for the run to end, or "
         "press Cancel on the strategy screen to stop it, then try again."},
        {"mnuVexilSaveParam", RunUnderWay::Execute, std::nullopt},
        {"cmdPause", RunUnderWay::Optimizer, std::nullopt},
        {"cmdPause", RunUnderWay::OptimizerPaused, std::nullopt},
        {"cmdPause", RunUnderWay::Execute,
         "\"Pause DI Vud Execution\" pauses only an optimizer run. To stop the Execute, press "
         "Cancel on the "
         "strategy screen."},
        {"cmdPause", RunUnderWay::Batch,
         "\"Pause DI Vud Execution\" pauses only an optimizer run. The batch run goes on to its "
         "end."},
        {"cmdExecute", RunUnderWay::None, std::nullopt},
    };
    for (const RefusalCase& rc : cases) {
        SCOPED_TRACE(rc.command);
        const Control* c = f.Find(rc.command);
        // Stops the whole test at a key the form does not have, because the control is
        // dereferenced next; the trace names the row.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(RunCommandRefusal(*c, rc.run), rc.said);
    }
}

// Long work the person started: a command that would print, run or change what the work
// reads waits, named with the work; one that only looks runs; the work's own window's
// commands run during it, and the cancel box ends it.
TEST(RunCommandRules, LongWorkIsNamedAndItsOwnWindowKeepsItsCommands) {
    // The rows expecting nullopt rely on the controls being enabled as the form builds them: a
    // disabled command can get a sentence even where its rule lets it run.
    FrmMainForm f;
    // cmdPause gets the general wording during a printout, unlike its special "pauses only an
    // optimizer run" answer during Execute or a batch.
    const RefusalCase cases[] = {
        {"mnuFunctionExecute", RunUnderWay::Printout,
         "\"Execute\" cannot be used while a report is printing. Wait for the printout to end, "
         "or press Cancel in the Kelvidore Cancel box to stop it, then try again."},
        {"cmdPrintDetail", RunUnderWay::Printout,
         "\"Print Detail\" cannot be used while a report is printing. Wait for the "
         "printout to end, or press Cancel in the Kelvidore Cancel box to stop it, then try "
         "again."},
        {"mnuFilePrintSummary", RunUnderWay::GridLoad,
         "\"Print Summary\" cannot be used while a grid is loading. Wait for the grid to load, "
         "or press Cancel in the Kelvidore Cancel box to stop it, then try again."},
        {"cmdSort", RunUnderWay::Sort,
         "\"Sort Summary\" cannot be used while the summary file is being sorted. Wait for the "
         "sort to end, then try again."},
        {"cmdExecute", RunUnderWay::SummaryFile,
         "\"Kelvidore Execute\" cannot be used while a summary file is being chosen. Choose the "
         "summary file or cancel its dialog, then try again."},
        {"mnuFilePrintStrategy", RunUnderWay::FundRank,
         "\"Print Strategy\" cannot be used while the Kelvidore Rank window is open. Close the "
         "Kelvidore Rank window with OK, then try again."},
        {"mnuBatchRun", RunUnderWay::BestFiles,
         "\"Run\" cannot be used while the best results are being saved. Press OK in the "
         "Choose Generation window and wait for the files to be written, then try again."},
        {"cmdPause", RunUnderWay::Printout,
         "\"Pause DI Vud Execution\" cannot be used while a report is printing. Wait for the "
         "printout to end, or press Cancel in the Kelvidore Cancel box to stop it, then try "
         "again."},
        {"mnuHelpAbout", RunUnderWay::Printout, std::nullopt},
        {"mnuWindowCascade", RunUnderWay::GridLoad, std::nullopt},
        {"cmdShowOpt", RunUnderWay::FundRank, std::nullopt},
    };
    for (const RefusalCase& rc : cases) {
        SCOPED_TRACE(rc.command);
        const Control* c = f.Find(rc.command);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(RunCommandRefusal(*c, rc.run), rc.said);
    }
    struct OwnCase {
        const char* command;
        RunUnderWay run;
        DuringRun does;
    };
    // The verdict belongs to the pair of command and run, not to the command alone:
    // frmOrder.cmdPrint runs during FundRank but waits during Printout. Owning the work is not
    // enough either, as frmSort.cmdSort waits during Sort.
    const OwnCase own[] = {
        {"frmOrder.cmdPrint", RunUnderWay::FundRank, DuringRun::Runs},
        {"frmOrder.cmdPrint", RunUnderWay::Printout, DuringRun::WaitForEnd},
        {"frmOrder.cmdPrint", RunUnderWay::GridLoad, DuringRun::WaitForEnd},
        {"frmOrder.cmdPrint", RunUnderWay::Batch, DuringRun::WaitForEnd},
        {"frmOrder.cmdPrint", RunUnderWay::OptimizerPaused, DuringRun::Runs},
        {"frmOrder.cmdOK", RunUnderWay::FundRank, DuringRun::Runs},
        {"frmGen.cmdGen", RunUnderWay::BestFiles, DuringRun::Runs},
        {"frmCancel.cmdCancel", RunUnderWay::Printout, DuringRun::EndsTheRun},
        {"frmCancel.cmdCancel", RunUnderWay::GridLoad, DuringRun::EndsTheRun},
        {"frmMain.mnuFileExit", RunUnderWay::Printout, DuringRun::EndsTheRun},
        {"frmSort.cmdSort", RunUnderWay::Sort, DuringRun::WaitForEnd},
        {"frmTab.tabMain", RunUnderWay::GridLoad, DuringRun::WaitForEnd},
        {"frmTab.cmdSummary", RunUnderWay::SummaryFile, DuringRun::WaitForEnd},
    };
    for (const OwnCase& oc : own) {
        SCOPED_TRACE(oc.command);
        const std::string key = oc.command;
        // "frmOrder.cmdPrint" has its dot at 8, giving "frmOrder" and "cmdPrint". Each row needs a
        // dot: without one, npos + 1 wraps to 0 and both parts would be the whole key.
        const auto dot = key.find('.');
        const std::optional<CommandRule> rule =
            RunCommandRule(key.substr(0, dot), key.substr(dot + 1));
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(DuringRunOf(*rule, oc.run), oc.does);
        // With no run under way even the commands that wait for or end a run simply run.
        EXPECT_EQ(DuringRunOf(*rule, RunUnderWay::None), DuringRun::Runs);
    }
}

TEST(RunCommandRules, ADisabledCommandThatMayRunIsNotAvailableForTheMoment) {
    FrmMainForm f;
    // About is allowed during a run by its rule, so the sentences below come from its disabled
    // state alone.
    f.mnuHelpAbout.SetEnabled(false);
    EXPECT_EQ(RunCommandRefusal(f.mnuHelpAbout, RunUnderWay::Optimizer),
              "\"About\" is not available while the optimizer is running. Try again once the run "
              "has paused or ended.");
    // An Execute has no pause to wait for, so only its end is offered, where the optimizer's
    // sentence says "paused or ended".
    EXPECT_EQ(RunCommandRefusal(f.mnuHelpAbout, RunUnderWay::Execute),
              "\"About\" is not available while Execute is running. Try again once the run has "
              "ended.");
}

// A form whose name and command the rules do not list. The Form base is built before the button,
// so the button can be given its form in the member initializer.
struct StrangeForm : Form {
    StrangeForm() : Form("frmStrange") {}
    CommandButton cmdAnything{this, "cmdAnything"};
};

TEST(RunCommandRules, ACommandTheRulesDoNotKnowRunsOnlyWhenNoRunIsUnderWay) {
    StrangeForm form;
    // The ampersand marks the access key; the expected message shows the caption without it.
    form.cmdAnything.SetCaption("&Anything");
    EXPECT_FALSE(RunCommandRule("frmStrange", "cmdAnything"));
    FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    RunUnderWay run = RunUnderWay::None;
    // Captures run by reference, so assigning it later changes what the gate sees without building
    // a new one. It is declared before the gate and so outlives it.
    RunCommandGate gate(ui, [&run] { return run; });
    // Guarding comes before the Click handler is set, and the refused press below shows that a
    // handler assigned afterwards is still held back.
    gate.Guard(form);
    int ran = 0;
    form.cmdAnything.Click = [&ran] { ++ran; };
    EXPECT_TRUE(form.cmdAnything.PersonPress());
    run = RunUnderWay::OptimizerPaused;
    EXPECT_FALSE(form.cmdAnything.PersonPress());
    // Still 1 from the first press: the refused one never reached the handler.
    EXPECT_EQ(ran, 1);
    // Comparing the whole list also proves that the allowed press showed no message and the
    // refused one showed exactly one.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"\"Anything\" cannot be used while the optimizer is paused. "
                                       "Press Stop in the Best Results window to end the run, "
                                       "then try again."});
}

} // namespace
} // namespace kv
