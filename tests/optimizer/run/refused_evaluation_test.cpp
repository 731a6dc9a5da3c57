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

} // namespace
} // namespace kv
