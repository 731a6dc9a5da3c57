// Whole Executes over the fixed market give the same files, grid, fund-rank lists and
// messages on several threads as on one: grids of buy and sell periods under every
// strategy, several slots, every stop and filter, merged systems, the FNU and signal
// files, weekly days with a delay, a box that fails inside the test cases, and Cancel.
#include "run_left.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace kv::regression {
namespace {

struct Scenario {
    std::string name;
    std::function<void(FrmTab&)> set; ///< changes from the common screen
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

// Buy periods 20..40 and sell periods 10..30, both step 10: nine test cases.
void Grid(FrmTab& t) {
    t.chkBuysel.SetValue(0);
    t.txtSelmin.SetText("10");
    t.txtSelmax.SetText("30");
    t.txtSelDelta.SetText("10");
}

std::vector<Scenario> Scenarios() {
    std::vector<Scenario> list = {
        {"sell_equals_buy", [](FrmTab&) {}},
        {"grid", Grid},
        {"grid_three_slots",
         [](FrmTab& t) {
             Grid(t);
             t.txtMany.SetText("3");
             t.txtTopholdpcent.SetText("60");
             t.txtUMinHold.SetText("5");
         }},
        {"grid_stops_and_filters",
         [](FrmTab& t) {
             Grid(t);
             t.chkStopLoss.ForEach([](int, CheckBox& c) { c.SetValue(1); });
             t.chkStopLoss2.ForEach([](int, CheckBox& c) { c.SetValue(1); });
             t.txtcutlosspcent[0].SetText("3");
             t.txtcutlosspcent[1].SetText("4");
         }},
        {"grid_merged_fnu",
         [](FrmTab& t) {
             Grid(t);
             t.chkSys1.SetValue(1);
             t.txtSys1Name.SetText("SP-CP");
             t.txtSys1Weight.SetText("30");
         }},
        {"grid_weekly_delay",
         [](FrmTab& t) {
             Grid(t);
             t.optTradingDays[1].SetValue(true);
             t.txtDelay.SetText("1");
         }},
        {"grid_bad_boss_box",
         [](FrmTab& t) {
             Grid(t);
             t.chkStopLoss[7].SetValue(1);
             t.txtAmaPeriod[0].SetText("x");
         }},
    };
    for (int s = 1; s < static_cast<int>(StrategyListCaptions.size()); ++s) {
        list.push_back({"grid_strategy_" + std::to_string(s), [s](FrmTab& t) {
                            Grid(t);
                            t.cboStrategy.SetListIndex(s);
                        }});
    }
    return list;
}

RunLeft RunOn(const Scenario& s, int threads,
              const std::function<void(RegressionProgram&)>& more = {}) {
    RegressionProgram p;
    p.run.Threads = threads;
    s.set(p.frmTab);
    MakeFnuFile(p);
    if (more) more(p);
    p.Execute();
    EXPECT_TRUE(p.form.cmdExecute.Enabled()) << s.name;
    return LeftBy(p);
}

class ThreadedRun : public ::testing::TestWithParam<Scenario> {};

TEST_P(ThreadedRun, GivesWhatOneThreadGives) {
    const Scenario& s = GetParam();
    const RunLeft one = RunOn(s, 1);
    for (int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        ExpectSameRunLeft(RunOn(s, threads), one);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ThreadedRun, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return info.param.name; });

// The grid scenarios run more than one test case, so they take the threaded path.
TEST(ThreadedRun, GridScenarioRunsNineTestCases) {
    const RunLeft r = RunOn(Scenarios()[1], 4);
    EXPECT_EQ(r.summary.size(), 9u * 119u);
}

// Cancel pressed while the test cases run: the run stops at the start of a test case, and
// the files, grid and rankings are those of the test cases before it, in order.
TEST(ThreadedRun, CancelKeepsTheTestCasesBeforeIt) {
    const Scenario grid = Scenarios()[1];
    const RunLeft all = RunOn(grid, 1);
    const RunLeft cancelled = RunOn(grid, 4, [](RegressionProgram& p) {
        p.ui.SetEventPumpHook([&p] { p.run.CancelRequested = true; });
    });
    ASSERT_EQ(cancelled.summary.size() % 119, 0u);
    ASSERT_LT(cancelled.summary.size(), all.summary.size());
    EXPECT_EQ(cancelled.summary, all.summary.substr(0, cancelled.summary.size()));
    EXPECT_EQ(all.detail.substr(0, cancelled.detail.size()), cancelled.detail);
    const std::size_t rows = cancelled.summary.size() / 119;
    // The grid holds its three heading rows and the rows of the test cases that finished.
    ASSERT_EQ(cancelled.grid.size(), rows + 3);
    EXPECT_EQ(cancelled.grid,
              std::vector<std::string>(all.grid.begin(), all.grid.begin() + rows + 3));
}

} // namespace
} // namespace kv::regression
