// The message refusing a person's edit during a run names a switch or box as its screen shows
// it and says what the person can do while the run goes on.
#include "control_keys.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/run_edit_check.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "run_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RunEditMessage, ASwitchWhoseCaptionAlsoLabelsABoxIsNamedByItsOwnWords) {
    test::RunWorld w;
    FrmOpt& o1 = w.screens.frmOpt();
    ASSERT_EQ(o1.chkOptFamily.Caption(), "Optimize Family        Min Family Size");
    RunEditRefusal why;
    why.genes = true;
    const std::string said = RunEditRefusalMessage(w.screens, why, o1.chkOptFamily, false);
    EXPECT_NE(said.find("\"Optimize Family\" on the "), std::string::npos) << said;
    EXPECT_EQ(said.find("Min Family Size\""), std::string::npos) << said;
}

// Boxes and switches with no caption of their own, or whose key once stood in the message.
TEST(RunEditMessage, ControlsAreNamedAsTheScreenShowsThem) {
    test::RunWorld w;
    FrmOpt& o1 = w.screens.frmOpt();
    FrmOpt2& o2 = w.screens.frmOpt2();
    const struct {
        const Control* edited;
        bool genes;
        const char* named;
    } cases[] = {
        {&o2.chkLoss2, true,
         "The second-set switch of \"Loss %\" on the Stop Loss Parameters screen cannot be "
         "changed"},
        {&o1.txtMMKT, false, "  The \"MMKT\" box on the Optimize Parameters screen keeps"},
        {&o1.txtBegDate, false,
         "  The \"IS Start Date\" box on the Optimize Parameters screen keeps"},
        {&o2.OptAdj0[2], true,
         "\"Optimize\" of \"Adjust Trailing Loss\" on the Stop Loss Parameters screen cannot"},
    };
    for (const auto& c : cases) {
        RunEditRefusal why;
        why.genes = c.genes;
        why.reason = "The begin date is after its end date.";
        const std::string said = RunEditRefusalMessage(w.screens, why, *c.edited, false);
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_EQ(test::ControlKeyIn(said), "") << said;
    }
}

// Unticking "All available" would leave no strategy to draw: the message says what can be
// done while the run goes on, not what cannot.
TEST(RunEditMessage, UntickingEveryStrategyTellsHowToRunFewer) {
    test::RunWorld w;
    FrmOpt& o1 = w.screens.frmOpt();
    o1.chkAllStrat.SetValue(1);
    o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(1); });
    ChromosomeState run;
    run.GeneTable = GeneLayout(
        GeneTableScreens{o1, w.screens.frmOpt2(), w.screens.frmOpt4(), w.screens.frmOpt5()}, 0,
        run.ChromLen);
    const std::optional<RunEditRefusal> ticked = RunEditRefused(w.screens, run);
    EXPECT_FALSE(ticked && ticked->noStrategy);
    // What unticking it does: every strategy unticked.
    o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(0); });
    const std::optional<RunEditRefusal> why = RunEditRefused(w.screens, run);
    ASSERT_TRUE(why.has_value());
    EXPECT_TRUE(why->noStrategy);
    const std::string said = RunEditRefusalMessage(w.screens, *why, o1.chkAllStrat, false);
    EXPECT_NE(said.find("\"Buy and Sell Strategies (All available)\" on the Optimize Parameters "
                        "screen stays ticked"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("untick them one at a time"), std::string::npos) << said;
    EXPECT_EQ(said.find("once the boxes it brings in"), std::string::npos) << said;
}

} // namespace
} // namespace kv
