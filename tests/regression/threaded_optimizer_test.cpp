// Whole optimizer runs with their evaluations run ahead on worker threads, against the same
// runs one evaluation after another: every list, file, message, count, the summary grid and
// the fund-rank lists the run leaves are the same, with every option on and when the run is
// stopped part-way.
#include "optimizer_run_harness.h"

#include <gtest/gtest.h>

namespace kv::regression {
namespace {

struct Scenario {
    const char* name;
    bool allOptions;       ///< every stop, filter and option the option screens have
    bool maximizeRobust;   ///< robustness in the fitness rather than in the best list
    long stopAtEvaluation; ///< 0: the run ends by its generations
    /// The market load sizes the trendline tables for the strategy screen, not for the
    /// option screens' ranges: evaluations with a larger size fail.
    bool unboundTrendlines = false;
};

OptimizerRunLeft RunOptimizer(const Scenario& sc, int threads) {
    OptimizerRunSpec plan;
    plan.setUp = [&sc](OptionScreens& screens, const MarketData&) {
        if (sc.allOptions) test::AllOptionsOn(screens);
        screens.frmOpt3().chkMaxRobust.SetValue(sc.maximizeRobust ? 1 : 0);
    };
    plan.stopAtEvaluation = sc.stopAtEvaluation;
    plan.unboundTrendlines = sc.unboundTrendlines;
    return regression::RunOptimizer(plan, threads);
}

class ThreadedOptimizer : public ::testing::TestWithParam<Scenario> {};

TEST_P(ThreadedOptimizer, LeavesWhatOneThreadLeaves) {
    const OptimizerRunLeft one = RunOptimizer(GetParam(), 1);
    EXPECT_EQ(one.fromThreads, 0u);
    for (int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        const OptimizerRunLeft many = RunOptimizer(GetParam(), threads);
        EXPECT_EQ(LineDifferences(many.lines, one.lines), "");
        // What the look-ahead put on the strategy screen unseen was drawn afterwards.
        EXPECT_EQ(many.staleViews, std::vector<std::string>{});
        // The threads did take part.
        EXPECT_GT(many.fromThreads, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ThreadedOptimizer,
    ::testing::Values(Scenario{"RankRankRobustInTheBestList", false, false, 0},
                      Scenario{"RankRankRobustInTheFitness", false, true, 0},
                      Scenario{"EveryOptionRobustInTheBestList", true, false, 0},
                      Scenario{"StoppedInTheFirstGeneration", true, false, 6},
                      Scenario{"StoppedInTheSecondGeneration", false, false, 17},
                      Scenario{"EvaluationsThatFail", true, false, 0, true}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
} // namespace kv::regression
