// Pause, Continue and Stop through their two words, the missing family, the maximum
// generation met or passed, and a second run refused while one is under way.
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/vuderav_ari.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct PauseStop : ::testing::Test, test::WholeRunFixture {
    FrmResults& r = state.frmResults;
    int pauses = 0;  // event-loop passes made while the pause buttons were shown
    int runaway = 0; // safety: a run that never ends is stopped
    std::string answer = "stop";

    PauseStop() {
        f.ui.SetEventPumpHook([this] {
            if (r.cmdStop.Visible() && r.cmdCont.Visible()) {
                ++pauses;
                if (answer == "stop")
                    r.cmdStop.Press();
                else if (answer == "cont")
                    r.cmdCont.Press();
            }
            if (++runaway > 4000) {
                f.control.PauseRequest = "pause";
                answer = "stop";
            }
        });
    }
};

TEST_F(PauseStop, PausePressedBeforeTheRunStopsItAfterItsFirstIndividual) {
    PauseOptimizer(f.control);
    PauseOptimizer(f.control); // twice is one pause
    EXPECT_EQ(f.control.PauseRequest, "pause");
    VuderavAri(ctx);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(executes, f.control.EvaluationCount); // no out-of-sample run happened
    EXPECT_GE(executes, 1);
    EXPECT_EQ(state.NextIndividual, 1);        // the individual was scored
    EXPECT_EQ(state.EvaluatedInGeneration, 0); // but not counted
    EXPECT_EQ(state.Generation, 1);
    EXPECT_EQ(f.control.PauseRequest, "");
    EXPECT_EQ(f.control.PauseAnswer, "stop"); // kept until the next run's set-up
    EXPECT_FALSE(r.cmdStop.Visible());
    EXPECT_FALSE(r.cmdCont.Visible());
    EXPECT_FALSE(state.RunActive);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
}

TEST_F(PauseStop, ContinueClearsBothWordsAndTheRunGoesOn) {
    answer = "cont";
    PauseOptimizer(f.control);
    VuderavAri(ctx);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(f.control.PauseRequest, "");
    EXPECT_EQ(f.control.PauseAnswer, "");
    EXPECT_FALSE(r.cmdCont.Visible());
    EXPECT_EQ(state.Generation, 3); // ended at the maximum generation
    EXPECT_EQ(r.txtCurrGen.Text(), "3");
}

TEST_F(PauseStop, TheNextRunsSetUpEmptiesTheAnswerWord) {
    PauseOptimizer(f.control);
    VuderavAri(ctx);
    ASSERT_EQ(f.control.PauseAnswer, "stop");
    answer = "";
    VuderavAri(ctx); // no pause: runs to the maximum generation
    EXPECT_EQ(state.Generation, 3);
    EXPECT_EQ(pauses, 1);
}

TEST_F(PauseStop, MaximumGenerationOneStopsAfterTheFirstBreeding) {
    screens.frmOpt3().txtMaxGens.SetText("1");
    VuderavAri(ctx);
    EXPECT_EQ(state.Generation, 2);
    EXPECT_EQ(r.txtCurrGen.Text(), "2");
    EXPECT_EQ(r.txtCurrPop.Text(), "0");
    EXPECT_EQ(r.lstDiversity.ListCount(), 1);
}

TEST_F(PauseStop, AMaximumThatIsNeverMetRunsUntilStop) {
    screens.frmOpt3().txtMaxGens.SetText("2.5");
    answer = "stop";
    int passes = 0;
    f.ui.SetEventPumpHook([&] {
        if (r.cmdStop.Visible()) r.cmdStop.Press();
        // Once the fourth generation is under way, ask for a pause.
        if (state.Generation == 4 && ++passes == 1) PauseOptimizer(f.control);
    });
    VuderavAri(ctx);
    EXPECT_EQ(state.Generation, 4);
    EXPECT_EQ(f.control.PauseAnswer, "stop");
}

TEST_F(PauseStop, MissingFamilyEndsTheRunAtOnce) {
    // A family the list names but whose file is in no family folder.
    f.frmTab.lstNames.AddItem("NOFAM    No family");
    screens.frmOpt().txtFamily.SetText((dataDir / "FTDEF" / "NOFAM.FAM").string());
    VuderavAri(ctx);
    EXPECT_EQ(executes, 1);
    EXPECT_EQ(state.NextIndividual, 0);
    EXPECT_EQ(state.AcceptedCount, 0);
    EXPECT_EQ(state.EvaluatedInGeneration, 0);
    EXPECT_FALSE(f.control.FamilyNotFound);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].rfind("Family not found.", 0), 0u) << messages[0];
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
}

TEST_F(PauseStop, NoSecondRunWhileOneIsUnderWay) {
    RunEnd inner = RunEnd::MaximumGenerations;
    f.ui.SetEventPumpHook([&] {
        if (executes == 1 && inner == RunEnd::MaximumGenerations) {
            inner = RunGeneticOptimizer(ctx);
            PauseOptimizer(f.control);
        }
        if (r.cmdStop.Visible()) r.cmdStop.Press();
    });
    VuderavAri(ctx);
    EXPECT_EQ(inner, RunEnd::Refused);
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{"The optimizer is already running"});
    EXPECT_FALSE(state.RunActive);
}

TEST_F(PauseStop, AWorkingFileThatCannotBeWrittenStartsNoEvaluation) {
    ctx.ProgramDirectory = (f.folder.path / "missing" / "folder").string();
    VuderavAri(ctx);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("An error has occurred", 0), 0u);
    EXPECT_NE(messages[0].find("kvpro.dft"), std::string::npos) << messages[0];
    EXPECT_EQ(executes, 0);
    EXPECT_FALSE(state.RunActive);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
}

TEST_F(PauseStop, ARunTimeErrorInTheLoopIsReportedAndEndsTheRun) {
    // Start refuses a Maximum Generations that is no number, and so does the check of a
    // person's edits during the run: only a fault can put one among the values the run
    // works with (here a box of the run's copy taken past every check), and it is read when
    // the first generation ends.
    f.ui.SetEventPumpHook([this] {
        if (OptionScreens* values = screens.RunValues()) {
            values->frmOpt3().txtMaxGens.SetText("twenty");
            values->TakeValues();
        }
    });
    VuderavAri(ctx);
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{"An error has occurred13  Type mismatch"});
    EXPECT_EQ(state.Generation, 2); // the first generation was bred before the test failed
    EXPECT_FALSE(state.RunActive);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
}

} // namespace
} // namespace kv
