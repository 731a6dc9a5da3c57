// A decoded individual Execute would refuse fails as an evaluation that sums up nothing:
// it never runs, is never listed, and says nothing, while the rest of the run goes on.
#include "optimizer/run/vuderav_ari.h"
#include "platform/runtime/number_text.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct RefusedEvaluation : ::testing::Test, test::WholeRunFixture {
    RefusedEvaluation() {
        f.ui.SetEventPumpHook([this] {
            if (++pumps > 4000) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
    }
    int pumps = 0;
};

TEST_F(RefusedEvaluation, AnIndividualExecuteRefusesIsNeitherRunNorListedNorTold) {
    // Execute's check of this test: buy periods above 20 cannot run.
    int refused = 0;
    windows.refusal = [this, &refused] {
        if (Val(f.frmTab.txtBuymin.Text()) <= 20) return std::string();
        ++refused;
        return std::string("The buy period is above 20");
    };
    std::vector<double> ran;
    const std::function<void()> execute = windows.execute;
    windows.execute = [this, &ran, execute] {
        ran.push_back(Val(f.frmTab.txtBuymin.Text()));
        execute();
    };
    screens.frmOpt3().txtMaxGens.SetText("3");
    f.frmMain.cmdVexil.SetEnabled(true);

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_GT(refused, 0);
    ASSERT_FALSE(ran.empty());
    for (double buy : ran) EXPECT_LE(buy, 20);
    EXPECT_GE(state.frmResults.lstBest.ListCount(), 1);
    EXPECT_EQ(state.Generation, 4);
}

// A hold of no days is refused before the run, naming the box, as a strategy file would open
// it as 1.
TEST_F(RefusedEvaluation, AUserMinHoldOfNoDaysIsRefusedAtStart) {
    screens.frmOpt4().txtUminholdmin.SetText("0");
    screens.frmOpt4().txtUminholdmax.SetText("0");
    VuderavAri(ctx);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("The lowest User Min Hold on the Options screen is 0, but a run "
                                "can use only values from 1 to ",
                                0),
              0u)
        << messages[0];
    EXPECT_EQ(executes, 0);
}

// Every individual refused by Execute's own check (stood in for by the windows' refusal, as
// "Buy using Rank, Sell using Slope" with RAT over a hold the run rounds to 0 days would be):
// the run ends after as many as a generation tries, quoting the check's refusal and naming the
// option screens' boxes that give the refused value.
TEST_F(RefusedEvaluation, ARunWhoseIndividualsAreAllRefusedSaysWhichCheckAndWhichBoxes) {
    const std::string refusal =
        "RAT except BAT spreads each linear slope's distance from the last price over the "
        "minimum hold, but the User Min Hold box on the Strategy tab holds 0 days.  Please type "
        "a hold of 1 day or more there, or untick RAT except BAT on the Strategy tab";
    windows.refusal = [&refusal] { return refusal + ", then press execute again"; };
    pumps = -1000000; // the run ends by itself, after as many tries as a generation counts
    screens.frmOpt4().txtUminholdmin.SetText("1");
    screens.frmOpt4().txtUminholdmax.SetText("1");
    VuderavAri(ctx);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    for (const std::string& part :
         {std::string("32,767 could not be evaluated, 32,767 of them refused by Execute's check "
                      "of the strategy screen, which said: \"") +
              refusal + "\".  ",
          std::string("The option screens give that value in the lowest User Min Hold on the "
                      "Options screen: please change its range so that Execute runs the "
                      "strategies they give, then start the optimizer again.")})
        EXPECT_NE(messages[0].find(part), std::string::npos) << part << "\n" << messages[0];
    EXPECT_EQ(messages[0].find("widen"), std::string::npos) << messages[0];
    EXPECT_EQ(executes, 0);
    EXPECT_EQ(state.frmResults.lstBest.ListCount(), 0);
}

} // namespace
} // namespace kv
