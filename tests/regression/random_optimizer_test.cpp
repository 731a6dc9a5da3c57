// Randomized differential runs of the optimizer: many generated option screens (strategies
// and their ranges, stops, buy filters, options, fitness and robustness, Top %), paused and
// continued or stopped at random points, each run on one thread and on several. Everything
// the person can see or open must be the same, at every pause and at the end, and every
// row the one-thread run lists must be what its chromosome alone gives when run again.
#include "optimizer_run_harness.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace kv::regression {
namespace {

// How many random configurations a test run tries; KV_RANDOM_RUNS asks for more.
int RandomRuns(int usual) {
    const char* v = std::getenv("KV_RANDOM_RUNS");
    return v ? std::max(1, std::atoi(v)) : usual;
}

// A random option screen for `seed`.
void RandomScreens(OptionScreens& screens, unsigned seed) {
    std::mt19937 rng(seed);
    auto between = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    FrmOpt& o1 = screens.frmOpt();
    // One to three strategies, each with its own buy and sell ranges inside 2..90 days.
    o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(0); });
    for (int k = between(1, 3); k > 0; --k) {
        const int t = between(0, 12);
        const int buyMin = between(2, 30), sellMin = between(2, 30);
        o1.chkStrategy[t].SetValue(1);
        o1.txtBuymin[t].SetText(std::to_string(buyMin));
        o1.txtBuyMax[t].SetText(std::to_string(between(buyMin, 90)));
        o1.txtSellMin[t].SetText(std::to_string(sellMin));
        o1.txtSellMax[t].SetText(std::to_string(between(sellMin, 90)));
    }
    for (CheckBox* c :
         {&o1.chkSlope1L, &o1.chkSlope1N, &o1.chkSlope1Q, &o1.chkSlope2L, &o1.chkSlope2N,
          &o1.chkSlope2Q, &o1.chkSlope3L, &o1.chkSlope3N, &o1.chkSlope3Q, &o1.chkSlope4L,
          &o1.chkSlope4N, &o1.chkSlope4Q, &o1.chkEMAForce, &o1.chkBuySell})
        c->SetValue(between(0, 1));
    Shake(screens.frmOpt2(), rng, 0.25, {});
    Shake(screens.frmOpt4(), rng, 0.4, {"chkToppct"});
    Shake(screens.frmOpt5(), rng, 0.25, {});
    FrmOpt3& o3 = screens.frmOpt3();
    for (CheckBox* c : {&o3.chkPenStop, &o3.chkMinSY, &o3.chkMinBeta, &o3.chkMinCorr,
                        &o3.chkMaxRobust, &o3.chkrandomMate})
        c->SetValue(between(0, 1));
    o3.optRobtype[between(0, 1)].SetValue(true);
    o3.optOptCrit[between(0, 2)].SetValue(true);
    FrmOpt4& o4 = screens.frmOpt4();
    const int top = between(0, 60);
    o4.txttoppctmin.SetText(std::to_string(top));
    o4.txttoppctmax.SetText(std::to_string(between(top, 100)));
}

// The run of configuration `seed`: sometimes paused and continued, sometimes stopped.
OptimizerRunSpec RandomRun(unsigned seed, bool reevaluate) {
    std::mt19937 rng(seed * 7919u + 1);
    OptimizerRunSpec plan;
    plan.setUp = [seed](OptionScreens& screens, const MarketData&) {
        RandomScreens(screens, seed);
    };
    const int shape = std::uniform_int_distribution<int>(0, 4)(rng);
    plan.restartInNewProgram = shape == 4;
    if (shape == 1) plan.stopAtEvaluation = std::uniform_int_distribution<int>(3, 30)(rng);
    if (shape == 2 || shape == 3)
        for (int k = std::uniform_int_distribution<int>(1, 3)(rng); k > 0; --k)
            plan.pauseAt.insert(std::uniform_int_distribution<int>(2, 40)(rng));
    plan.reevaluateRows = reevaluate;
    return plan;
}

TEST(RandomOptimizerRuns, ThreadCountsLeaveTheSameAndRowsAreTheirStrategies) {
    // KV_RANDOM_FIRST starts at another configuration (to replay one that failed). The
    // usual run adds configurations that once found a fault: an adjusted period reaching
    // before the data (1025), a taken evaluation that summed up no test case (2072), a POP
    // period adjusted down to 0 on the data's last day (46055), a sell range checked against
    // the slope type of the strategy shown before (49036).
    const char* from = std::getenv("KV_RANDOM_FIRST");
    const unsigned first = from ? static_cast<unsigned>(std::atoi(from)) : 1000u;
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed < first + static_cast<unsigned>(RandomRuns(16)); ++seed)
        seeds.push_back(seed);
    if (!from)
        for (unsigned seed : {1025u, 2072u, 46055u, 49036u}) seeds.push_back(seed);
    std::size_t rows = 0, fromThreads = 0;
    for (unsigned seed : seeds) {
        SCOPED_TRACE("configuration " + std::to_string(seed));
        const OptimizerRunLeft one = RunOptimizer(RandomRun(seed, true), 1);
        EXPECT_EQ(one.rowsThatDiffer, std::vector<std::string>{});
        // With the trendline tables sized for the option screens, no evaluation reads past
        // a table or before the data.
        for (const std::string& line : one.lines)
            EXPECT_EQ(line.find("Subscript out of range"), std::string::npos) << line;
        rows += one.rowsReevaluated;
        for (int threads : {2, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const OptimizerRunLeft many = RunOptimizer(RandomRun(seed, false), threads);
            EXPECT_EQ(LineDifferences(many.lines, one.lines), "");
            EXPECT_EQ(many.staleViews, std::vector<std::string>{});
            fromThreads += many.fromThreads;
        }
    }
    // The usual block's runs listed rows, and the threads took part. One configuration alone
    // may list none or run too little for the threads to take part (a run stopped early,
    // a set-up Start refuses): a replayed one is judged by its comparisons alone.
    if (!from) {
        EXPECT_GT(rows, 0u);
        EXPECT_GT(fromThreads, 0u);
    }
}

} // namespace
} // namespace kv::regression
