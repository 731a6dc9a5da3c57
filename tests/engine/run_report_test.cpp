// The engine reports a whole Execute through its one report and asks it alone for Cancel:
// the events in order, each finished test case with its record, and a refusal's message.
#include "engine/execute_strategy.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine_context_fixture.h"
#include "recording_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

struct RunReportTest : ::testing::Test {
    test::EngineFixture f;
    test::RecordingReport report;
    EngineContext ctx = MakeEngineContext(f.state, f.market, f.service, f.ui, report, f.control);
};

TEST_F(RunReportTest, AWholeExecuteReportsEachStepInOrder) {
    ExecuteStrategy(ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    // Three test cases (buy 20, 30, 40, sell = buy): a third of the run each.
    EXPECT_EQ(report.events,
              (std::vector<std::string>{"starting", "progress 0", "test cases (interactive)",
                                        "cancel offered", "finished 1", "progress 33", "finished 2",
                                        "progress 67", "finished 3", "progress 100", "ended"}));
    // The engine itself wrote nothing onto the windows.
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), FrmTab().grdSummary.Rows());
    EXPECT_FALSE(f.frmTab.cmdCancel.Visible());
}

TEST_F(RunReportTest, CancelIsAskedOfTheReportBeforeEachTestCase) {
    report.cancelAfter = 1;
    ExecuteStrategy(ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(report.events,
              (std::vector<std::string>{"starting", "progress 0", "test cases (interactive)",
                                        "cancel offered", "finished 1", "progress 33", "ended"}));
}

TEST_F(RunReportTest, ARefusalIsReportedWithItsMessage) {
    for (int i = 0; i < f.frmTab.lstNames.ListCount(); ++i) f.frmTab.lstNames.SetSelected(i, false);
    ExecuteStrategy(ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(report.events,
              (std::vector<std::string>{"starting", "refused Please select one or more funds"}));
}

} // namespace
} // namespace kv
