// Randomized differential Executes: many generated strategy screens (strategy, buy and sell
// grids, slots, trading days and delay, stops and filters, bands, POP, periods adjusted by an
// index, the correlation limit, options, the FNU file),
// some cancelled after a random test case, each run on one thread and on several, and in
// the reference way: every ranking sorted in full, every price read from its fund's record.
// The files, grid, fund-rank lists, switch list and messages must be the one-thread run's,
// byte for byte.
#include "run_left.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace kv::regression {
namespace {

// How many random screens a test run tries; KV_RANDOM_RUNS asks for more.
int RandomRuns(int usual) {
    const char* v = std::getenv("KV_RANDOM_RUNS");
    return v ? std::max(1, std::atoi(v)) : usual;
}

struct RandomScreen {
    unsigned seed = 0;
    /// Cancel is pressed once this many test cases have finished; 0: never.
    std::size_t cancelAfter = 0;
};

// Sets the strategy screen of configuration `seed`.
RandomScreen SetRandomScreen(FrmTab& t, unsigned seed) {
    std::mt19937 rng(seed);
    auto between = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    auto range = [&](TextBox& min, TextBox& max, TextBox& step) {
        const int first = between(2, 40), by = between(1, 8), count = between(1, 5);
        min.SetText(std::to_string(first));
        max.SetText(std::to_string(first + by * (count - 1)));
        step.SetText(std::to_string(by));
    };
    t.cboStrategy.SetListIndex(between(0, static_cast<int>(StrategyListCaptions.size()) - 1));
    range(t.txtBuymin, t.txtBuymax, t.txtBuyDelta);
    t.chkBuysel.SetValue(chance(0.4) ? 1 : 0);
    range(t.txtSelmin, t.txtSelmax, t.txtSelDelta);
    t.txtMany.SetText(std::to_string(between(1, 3)));
    t.txtTopholdpcent.SetText(std::to_string(between(40, 100)));
    t.txtUMinHold.SetText(std::to_string(between(0, 6)));
    t.optTradingDays[between(0, 1)].SetValue(true);
    t.txtDelay.SetText(std::to_string(between(0, 1)));
    // The alpha method's index; room before the start day for the longer look-backs.
    t.txtAlphaIndex.SetText("SP-CP");
    t.txtDayone2.SetText("130");
    t.optBuySlope[between(0, 2)].SetValue(true);
    t.optSellSlope[between(0, 2)].SetValue(true);
    t.chkStopLoss.ForEach([&](int, CheckBox& c) { c.SetValue(chance(0.12) ? 1 : 0); });
    t.chkStopLoss2.ForEach([&](int, CheckBox& c) { c.SetValue(chance(0.08) ? 1 : 0); });
    t.txtcutlosspcent[0].SetText(std::to_string(between(2, 9)));
    t.txtcutlosspcent[1].SetText(std::to_string(between(2, 9)));
    for (CheckBox* c :
         {&t.chkBO, &t.chkBat, &t.chkLogTL, &t.chkUseDravenhold, &t.chkShorttrading, &t.chkExclude})
        c->SetValue(chance(0.15) ? 1 : 0);
    if (chance(0.2)) {
        t.chkSys1.SetValue(1);
        t.txtSys1Name.SetText("SP-CP");
        t.txtSys1Weight.SetText(std::to_string(between(10, 60)));
    }
    RandomScreen screen{seed};
    if (chance(0.3)) screen.cancelAfter = static_cast<std::size_t>(between(1, 12));
    // Options that change what the rankings read: POP, the periods adjusted by an index,
    // the correlation limit, user-defined trading days, RAT and the anchored SMA.
    if (chance(0.15)) {
        t.chkTrend.SetValue(1);
        t.txtTrend.SetText(std::to_string(between(1, 4)));
    }
    if (chance(0.15)) {
        t.chkAdjust.SetValue(1);
        t.txtAdjustIndex.SetText("SP-CP");
        t.txtAdjustPct.SetText(chance(0.5) ? ".5" : "2");
        t.txtAdjustDays.SetText(std::to_string(between(10, 60)));
    }
    if (chance(0.15)) {
        t.chkCorr.SetValue(1);
        t.txtCorrPeriod.SetText(std::to_string(between(10, 40)));
        t.txtMaxCorr.SetText(".8");
    }
    if (chance(0.1)) {
        t.optTradingDays[2].SetValue(true);
        t.txtTradingDays.SetText(std::to_string(between(2, 9)));
    }
    t.chkRATS.SetValue(chance(0.1) ? 1 : 0);
    t.txtSMAPeriod.SetText(std::to_string(between(3, 30)));
    return screen;
}

RunLeft RunOn(unsigned seed, int threads, std::size_t* cancelAfter = nullptr,
              bool reference = false) {
    RegressionProgram p;
    p.run.Threads = threads;
    p.run.ReferenceRankings = reference;
    const RandomScreen screen = SetRandomScreen(p.frmTab, seed);
    if (cancelAfter) *cancelAfter = screen.cancelAfter;
    if (seed % 2 == 0) MakeFnuFile(p);
    // Cancel as the person presses it: between two turns of the event loop, once the grid
    // shows that many rows under its three headings.
    if (screen.cancelAfter > 0) {
        p.ui.SetEventPumpHook([&p, &screen] {
            if (static_cast<std::size_t>(p.frmTab.grdSummary.Rows()) >= screen.cancelAfter + 3)
                p.run.CancelRequested = true;
        });
    }
    p.Execute();
    EXPECT_TRUE(p.form.cmdExecute.Enabled());
    return LeftBy(p);
}

// The first configuration a test run tries: KV_RANDOM_FIRST starts at another (to replay
// one that failed).
unsigned FirstRun(unsigned usual) {
    const char* from = std::getenv("KV_RANDOM_FIRST");
    return from ? static_cast<unsigned>(std::atoi(from)) : usual;
}

TEST(RandomExecutes, SeveralThreadsLeaveWhatOneThreadLeaves) {
    const unsigned first = FirstRun(500u);
    const unsigned runs = static_cast<unsigned>(RandomRuns(24));
    std::size_t withRows = 0, cancelled = 0;
    for (unsigned seed = first; seed < first + runs; ++seed) {
        SCOPED_TRACE("configuration " + std::to_string(seed));
        std::size_t cancelAfter = 0;
        const RunLeft one = RunOn(seed, 1, &cancelAfter);
        if (!one.summary.empty()) ++withRows;
        if (cancelAfter > 0 && one.summary.size() == cancelAfter * 119) ++cancelled;
        for (int threads : {2, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            ExpectSameRunLeft(RunOn(seed, threads), one);
        }
    }
    // Screens ran test cases, and among a dozen or more Cancel stopped some part-way (the
    // sanitizer runs try only a few).
    EXPECT_GT(withRows, 0u);
    if (runs >= 12) {
        EXPECT_GT(cancelled, 0u);
    }
}

// The day loop ranks from the rows of the day and sorts only where a decision needs the
// exact order; the reference way must leave the same.
TEST(RandomExecutes, TheDayLoopLeavesWhatTheFullSortOfEachRecordLeaves) {
    const unsigned first = FirstRun(500u);
    const unsigned runs = static_cast<unsigned>(RandomRuns(16));
    std::size_t withRows = 0;
    for (unsigned seed = first; seed < first + runs; ++seed) {
        SCOPED_TRACE("configuration " + std::to_string(seed));
        const RunLeft reference = RunOn(seed, 1, nullptr, true);
        if (!reference.summary.empty()) ++withRows;
        ExpectSameRunLeft(RunOn(seed, 1), reference);
    }
    EXPECT_GT(withRows, 0u);
}

} // namespace
} // namespace kv::regression
