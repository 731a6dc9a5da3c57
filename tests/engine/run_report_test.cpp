// The engine reports a whole Execute through its one report and asks it alone for Cancel:
// the events in order, each finished test case with its record, and a refusal's message.
#include "engine/execute_strategy.h"
#include "engine/run_set_up_screen.h"
#include "engine_context_fixture.h"
#include "results/run_report.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Writes down every report; answers Cancel after `cancelAfter` finished test cases.
class RecordingReport final : public RunReport {
public:
    std::vector<std::string> events;
    int cancelAfter = -1;
    int finished = 0;

    void RunStarting() override { events.push_back("starting"); }
    void RunRefused(const std::string& message) override { events.push_back("refused " + message); }
    void RunStopped() override { events.push_back("stopped"); }
    void Progress(int percent) override { events.push_back("progress " + std::to_string(percent)); }
    void TestCasesStarting(bool interactive) override {
        events.push_back(interactive ? "test cases (interactive)" : "test cases");
    }
    void CancelOffered() override { events.push_back("cancel offered"); }
    void TestCaseFinished(const SummaryRecord& record, long testCaseNumber) override {
        ++finished;
        EXPECT_EQ(record.Values.TestCaseNo.Value, testCaseNumber);
        events.push_back("finished " + std::to_string(testCaseNumber));
    }
    void RunEnded() override { events.push_back("ended"); }
    bool CancelRequested() const override { return finished == cancelAfter; }
    void PumpEvents() override {}
};

struct RunReportTest : ::testing::Test {
    test::EngineFixture f;
    RecordingReport report;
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
