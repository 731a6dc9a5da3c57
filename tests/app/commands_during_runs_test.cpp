// Every command of the program's menus, tool bar and windows, pressed by the person while an
// Execute runs, while the optimizer evaluates a strategy, between two evaluations and while
// it is paused: each is done or refused with a message saying why and what to do, and the
// runs end exactly as the same runs nobody disturbed.
#include "app/run_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

TEST(CommandsDuringRuns, EveryCommandIsDoneOrRefusedAndTheRunsEndAsUndisturbed) {
    const Left& want = Undisturbed();
    ASSERT_GT(want.optimizer.size(), 10u);
    Session s(Disturb::EveryCommand);
    const Left got = s.RunBoth();
    EXPECT_EQ(got.moments, (std::set<std::string>{"during Execute", "during an evaluation",
                                                  "between two evaluations", "paused"}));
    EXPECT_EQ(Joined(got.execute), Joined(want.execute));
    EXPECT_EQ(Joined(got.optimizer), Joined(want.optimizer));
    EXPECT_EQ(got.messages, want.messages);
    // Each moment pressed the whole design, and somewhere each command was refused or done.
    const std::size_t commands = got.presses.size() / got.moments.size();
    EXPECT_EQ(got.presses.size(), commands * got.moments.size());
    EXPECT_GT(commands, 60u);
    // The strategy screen, Best Results and Out of Sample at each moment; five screens at
    // three moments of the optimizer run.
    EXPECT_EQ(got.closes.size(), 3 * got.moments.size() + 15u);
    // KV_SHOW_PRESSES=1 lists what each press did, and what the runs left.
    if (HasFailure() || std::getenv("KV_SHOW_PRESSES"))
        std::cout << Joined(got.presses) << Joined(got.closes) << Joined(got.execute)
                  << Joined(got.optimizer) << Joined(got.messages);
}

// The reported crash: the tool bar's Execute action, drawn enabled during an evaluation,
// ran a person's Execute inside it; between two evaluations it set the count back.
TEST(CommandsDuringRuns, ToolBarExecuteDuringAnOptimizerRunIsRefusedAndChangesNothing) {
    const Left& want = Undisturbed();
    Session s(Disturb::ToolBarExecute);
    const Left got = s.RunBoth();
    const std::string refusal =
        "\"Kelvidore Execute\" cannot be used while the optimizer is running. Press Pause, "
        "then Stop in the Best Results window to end the run, then try again.";
    EXPECT_EQ(got.presses, (std::vector<std::string>{
                               "during an evaluation: tool bar Execute -> " + refusal,
                               "between two evaluations: tool bar Execute -> " + refusal}));
    EXPECT_EQ(Joined(got.optimizer), Joined(want.optimizer));
    EXPECT_EQ(got.messages, want.messages);
}

// Every box and switch of the strategy screen and the option screens, changed by the person
// to a random text or choice and set back (the screens' own rules may leave other boxes
// changed) during an Execute: the run works with what the screen held when it started, and
// ends as undisturbed.
TEST(CommandsDuringRuns, BoxesAndSwitchesEditedDuringAnExecuteChangeNothingOfIt) {
    const Left& want = Undisturbed();
    Session s(Disturb::EditEveryBox);
    s.editAt = "during Execute";
    s.RunExecute();
    EXPECT_EQ(s.left().moments, std::set<std::string>{"during Execute"});
    EXPECT_EQ(Joined(s.left().execute), Joined(want.execute));
    EXPECT_EQ(s.left().presses.size(), 6u);
}

// The same edits during an evaluation, between two evaluations and while paused: the run
// reads the option screens at its next decode, so what it does next follows them; it never
// crashes, and ends (as asked, or with a message saying why) with its commands back.
TEST(CommandsDuringRuns, BoxesAndSwitchesEditedDuringAnOptimizerRunLeaveItSound) {
    for (const char* moment : {"during an evaluation", "between two evaluations", "paused"}) {
        SCOPED_TRACE(moment);
        Session s(Disturb::EditEveryBox);
        s.editAt = moment;
        s.RunOptimizer();
        Program& p = s.program();
        EXPECT_EQ(s.left().moments.count(moment), 1u);
        EXPECT_EQ(s.left().presses.size(), 6u);
        EXPECT_EQ(p.RunNow(), RunUnderWay::None);
        EXPECT_FALSE(p.Optimizer().state.RunActive);
        EXPECT_TRUE(p.MainForm().cmdVexil.Enabled());
        EXPECT_TRUE(p.MainForm().cmdExecute.Enabled());
        if (HasFailure() || std::getenv("KV_SHOW_PRESSES"))
            std::cout << Joined(s.ui().MessageTexts()) << Joined(s.left().optimizer);
    }
}

// Pause, Continue and Stop keep working through the person's door; Cancel stops an Execute
// and is refused during an optimizer run.
TEST(CommandsDuringRuns, PauseContinueStopAndCancelStillWork) {
    const Left& want = Undisturbed();
    Session s(Disturb::Nothing);
    Program& p = s.program();
    FrmTab& t = p.StrategyScreen();
    FrmResults& r = p.Optimizer().state.frmResults;

    // Cancel at the first turn of an Execute stops it.
    bool cancelled = false;
    s.onPump = [&] {
        if (p.RunNow() == RunUnderWay::Execute && !cancelled) {
            EXPECT_TRUE(t.cmdCancel.PersonPress());
            cancelled = p.Run().CancelRequested;
        }
    };
    s.RunExecute();
    EXPECT_TRUE(cancelled);
    EXPECT_LT(s.left().execute.size(), want.execute.size());

    // Pause, then Continue; Pause again, then Stop. Cancel is refused meanwhile.
    int pauses = 0;
    std::vector<std::string> cancelSaid;
    s.onPump = [&] {
        const RunUnderWay run = p.RunNow();
        if (run == RunUnderWay::Optimizer && p.Run().PauseRequest.empty() && pauses < 2) {
            if (p.Handlers().Executing() && t.cmdCancel.Visible() && cancelSaid.empty()) {
                const std::vector<std::string> was = s.ui().MessageTexts();
                EXPECT_FALSE(t.cmdCancel.PersonPress());
                const std::vector<std::string> now = s.ui().MessageTexts();
                cancelSaid.assign(now.begin() + long(was.size()), now.end());
            }
            EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
        }
        if (run == RunUnderWay::OptimizerPaused) {
            ++pauses;
            EXPECT_TRUE(r.cmdStop.Visible());
            EXPECT_TRUE(pauses == 1 ? r.cmdCont.PersonPress() : r.cmdStop.PersonPress());
        }
    };
    s.RunOptimizer();
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(cancelSaid,
              std::vector<std::string>{"\"Cancel\" stops only a run started with Execute. To end "
                                       "the optimizer run, press Pause, then Stop in the Best "
                                       "Results window."});
    EXPECT_FALSE(p.Optimizer().state.RunActive);
    EXPECT_FALSE(r.cmdCont.Visible());
    EXPECT_FALSE(r.cmdStop.Visible());
    EXPECT_EQ(p.Run().PauseRequest, "");
    EXPECT_EQ(p.Run().PauseAnswer, "stop");
    EXPECT_TRUE(p.MainForm().cmdVexil.Enabled());
    EXPECT_LT(p.Run().EvaluationCount, 15);
    EXPECT_GE(p.Run().EvaluationCount, 2);
}

// The two doors to the program's end, taken at each moment of the runs: closing the main
// window stops the run where it stands, and so does Exit (asked first) wherever the run has
// not switched it off. The windows go once the run has returned; nothing more is written or
// asked.
TEST(CommandsDuringRuns, ClosingTheMainWindowOrExitDuringARunStopsItAndEndsTheProgram) {
    for (const char* moment :
         {"during Execute", "during an evaluation", "between two evaluations", "paused"})
        for (const bool exit : {false, true}) {
            SCOPED_TRACE(std::string(moment) + (exit ? ": File > Exit" : ": close"));
            Session s(Disturb::Nothing);
            Program& p = s.program();
            bool taken = false;
            std::optional<std::string> refusal;
            std::map<std::string, std::string> filesThen;
            std::size_t callsThen = 0;
            s.onPump = [&] {
                if (taken) return;
                const std::string now = MomentOf(p);
                if (std::string(moment) == "paused" && now == "between two evaluations" &&
                    p.Run().PauseRequest.empty()) {
                    EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
                }
                if (now != moment) return;
                taken = true;
                filesThen = FolderFiles(s.Folder());
                callsThen = s.ui().Calls().size();
                if (!exit) {
                    p.Window().close();
                } else {
                    s.ui().exitOk = true;
                    refusal = RunCommandRefusal(p.MainForm().mnuFileExit, p.RunNow());
                    EXPECT_EQ(p.MainForm().mnuFileExit.PersonPress(), !refusal);
                }
                // The run is still on the stack: what it reads stays until it has returned.
                EXPECT_FALSE(p.Handlers().DataServiceClosed());
                for (const char* name : {"frmOpt", "frmOpt2", "frmOpt3", "frmOpt4", "frmResults"})
                    if (const QMdiSubWindow* w = p.Window().Child(name)) {
                        EXPECT_FALSE(w->isHidden()) << name;
                    }
            };
            if (std::string(moment) == "during Execute")
                s.RunExecute();
            else
                s.RunOptimizer();
            ASSERT_TRUE(taken);
            EXPECT_EQ(p.RunNow(), RunUnderWay::None);
            std::vector<std::string> said;
            for (std::size_t i = callsThen; i < s.ui().Calls().size(); ++i) {
                const UiCall& c = s.ui().Calls()[i];
                if (c.kind != UiCallKind::ProcessEvents && c.kind != UiCallKind::EndProgram)
                    said.push_back(c.text);
            }
            if (refusal) {
                // Switched off by the person's Execute: it says so, and the run goes on.
                EXPECT_EQ(said, std::vector<std::string>{*refusal});
                EXPECT_FALSE(s.ui().EndCode().has_value());
                EXPECT_FALSE(p.Handlers().DataServiceClosed());
                continue;
            }
            EXPECT_EQ(said, exit ? std::vector<std::string>{"Are you sure you want to exit?"}
                                 : std::vector<std::string>{});
            EXPECT_EQ(s.ui().EndCode(), std::optional<int>(0));
            EXPECT_EQ(s.ui().CallsOf(UiCallKind::EndProgram).size(), 1u);
            EXPECT_TRUE(p.Handlers().Unloading());
            EXPECT_TRUE(p.Handlers().DataServiceClosed());
            // The windows the run read are closed once it has returned.
            for (const char* name :
                 {"frmOpt", "frmOpt2", "frmOpt3", "frmOpt4", "frmResults", "frmOS"}) {
                const QMdiSubWindow* w = p.Window().Child(name);
                EXPECT_TRUE(!w || w->isHidden()) << name;
            }
            EXPECT_EQ(FolderFiles(s.Folder()), filesThen);
            EXPECT_FALSE(p.Optimizer().state.RunActive);
        }
}

} // namespace
} // namespace kv
