// Whole runs of the test-case loop give the same results whether every ranking is sorted
// in full at once or only when a decision needs the exact order: random markets whose
// prices move in whole steps (so that most days hold equal scores), late starters, flat
// funds, one to three slots, the Dravenhold option, the BOSS switch, the correlation limit,
// market-signal turns and the excluded money-market fund, over several strategies, with
// the prices in each fund's record or also laid out in the rows of the day.
#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "indicators/strategy_type.h"
#include "marketdata/price_rows.h"
#include "platform/runtime/runtime_error.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace kv {
namespace {

constexpr int Days = 260;

std::vector<Single> RandomPrices(std::mt19937& rng, bool moneyMarket) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Single> p(static_cast<std::size_t>(Days) + 1, -1.0f);
    if (moneyMarket) {
        for (int d = 1; d <= Days; ++d) p[static_cast<std::size_t>(d)] = 1.0f;
        return p;
    }
    const double kind = u(rng);
    const int start = u(rng) < 0.2 ? 1 + static_cast<int>(u(rng) * 120) : 1;
    double level = 1 + static_cast<int>(u(rng) * 5);
    for (int d = start; d <= Days; ++d) {
        if (kind < 0.5) {
            // Whole steps among a few levels: the gains repeat from fund to fund.
            if (u(rng) < 0.3) level = 1 + static_cast<int>(u(rng) * 5);
        } else if (kind < 0.9) {
            level = std::max(0.5, std::round(level * (1 + (u(rng) - 0.48) * 0.06) * 100) / 100);
        }
        p[static_cast<std::size_t>(d)] = static_cast<Single>(level);
    }
    return p;
}

struct Outcome {
    int error = 0;
    TestCaseLoopEnd end = TestCaseLoopEnd::Completed;
    std::vector<std::string> summary;
    std::vector<Integer> sellOrder, buyOrder, rankFunds, dravenhold, holdings;
    std::vector<Single> rankScores, equity;
};

bool SameBits(const std::vector<Single>& a, const std::vector<Single>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(Single) * a.size()) == 0;
}

// rows: the prices are also laid out in the rows of the day. anchored: the strategies
// drawn include the anchored momentum ones.
Outcome RunCase(int seed, bool sortEvery, Integer threads = 1, bool rows = false,
                bool anchored = false) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int funds = 3 + static_cast<int>(u(rng) * 40);
    test::SimulationFixture f;
    f.LoadDrawn(funds, Days, [&](bool moneyMarket) { return RandomPrices(rng, moneyMarket); });
    if (rows) LayOutPriceRows(f.md);
    static const Integer strategies[] = {0, 0, 0, 1, 2, 3, 5, 7, 12, 9, 10};
    f.params.StrategyIndex = strategies[static_cast<int>(u(rng) * (anchored ? 11 : 9))];
    f.params.NumHoldingSlots = static_cast<Integer>(1 + u(rng) * 3);
    static const Single fractions[] = {0.05f, 0.1f, 0.25f, 0.5f};
    f.params.TopHoldFraction = fractions[static_cast<int>(u(rng) * 4)];
    f.params.ExcludeMoneyMarket = u(rng) < 0.3 ? 1 : 0;
    f.params.BuyPeriodMin = f.params.SellPeriodMin = 5;
    f.params.BuyPeriodMax = f.params.SellPeriodMax = 25;
    f.params.BuyPeriodStep = f.params.SellPeriodStep = 10;
    f.params.StartDay = 40;
    f.params.UserMinHold = static_cast<Integer>(u(rng) * 8);
    if (u(rng) < 0.4) f.frmTab.chkUseDravenhold.SetValue(1);
    if (u(rng) < 0.3) {
        f.frmTab.chkStopLoss[7].SetValue(1);
        f.params.StopDays[7] = {1, 9999, 0, 0};
        f.frmTab.txtAmaPeriod[0].SetText(u(rng) < 0.5 ? "0" : "20");
    }
    if (u(rng) < 0.3) {
        f.frmTab.chkCorr.SetValue(1);
        f.frmTab.txtCorrPeriod.SetText("10");
        f.frmTab.txtMaxCorr.SetText("0.5");
    }
    const bool turns = u(rng) < 0.3;
    f.Prepare();
    if (turns) {
        for (int d = 1; d <= Days; ++d)
            f.signals.SignalTable[static_cast<std::size_t>(d)] = (d / 17) % 3 == 2 ? 'S' : 'B';
    }
    f.rankingContext->SortEveryRanking = sortEvery;
    f.control.Threads = threads;

    Outcome o;
    try {
        o.end = f.Run();
    } catch (const RuntimeError& e) {
        o.error = e.Number();
    }
    const Grid& g = f.frmTab.grdSummary;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) o.summary.push_back(g.TextMatrix(r, c));
    o.sellOrder = f.ranking.SellRankOrder;
    o.buyOrder = f.ranking.BuyRankOrder;
    o.rankFunds = f.ranking.RankFunds;
    o.rankScores = f.ranking.RankScores;
    o.dravenhold = f.sim.DravenholdSellOrder;
    o.holdings = f.sim.Holdings;
    o.equity = f.sim.EquityCurve;
    return o;
}

void ExpectSameOutcome(const Outcome& a, const Outcome& b, int seed) {
    EXPECT_EQ(a.error, b.error) << "seed " << seed;
    EXPECT_EQ(a.end, b.end) << "seed " << seed;
    EXPECT_EQ(a.summary, b.summary) << "seed " << seed;
    EXPECT_EQ(a.sellOrder, b.sellOrder) << "seed " << seed;
    EXPECT_EQ(a.buyOrder, b.buyOrder) << "seed " << seed;
    EXPECT_EQ(a.rankFunds, b.rankFunds) << "seed " << seed;
    EXPECT_TRUE(SameBits(a.rankScores, b.rankScores)) << "seed " << seed;
    EXPECT_EQ(a.dravenhold, b.dravenhold) << "seed " << seed;
    EXPECT_EQ(a.holdings, b.holdings) << "seed " << seed;
    EXPECT_TRUE(SameBits(a.equity, b.equity)) << "seed " << seed;
}

TEST(DeferredRankingRun, RandomMarketsWithEqualScoresGiveIdenticalRuns) {
    int rows = 0;
    for (int seed = 1; seed <= 160; ++seed) {
        const Outcome full = RunCase(seed, true);
        const Outcome deferred = RunCase(seed, false);
        ExpectSameOutcome(deferred, full, seed);
        if (HasFailure()) return;
        if (full.error == 0) rows += static_cast<int>(full.summary.size());
    }
    EXPECT_GT(rows, 0);
}

// The test cases on several threads leave what one thread leaves: the grid in order, the
// final orders, holdings and equity curve of the last test case, and the same failures.
TEST(DeferredRankingRun, ThreadsGiveIdenticalRuns) {
    for (int seed = 1; seed <= 80; ++seed) {
        const Outcome one = RunCase(seed, false, 1);
        const Outcome many = RunCase(seed, false, 3);
        ExpectSameOutcome(many, one, seed);
        if (HasFailure()) return;
    }
}

// Rankings scored from the rows, on one thread or three, give the runs of the full sort
// over each fund's record.
TEST(DeferredRankingRun, RankingsFromTheRowsGiveTheRunsOfTheFullSort) {
    int rows = 0;
    for (int seed = 1; seed <= 120; ++seed) {
        const Outcome full = RunCase(seed, true, 1, false, true);
        ExpectSameOutcome(RunCase(seed, false, 1, true, true), full, seed);
        ExpectSameOutcome(RunCase(seed, false, 3, true, true), full, seed);
        if (HasFailure()) return;
        if (full.error == 0) rows += static_cast<int>(full.summary.size());
    }
    EXPECT_GT(rows, 0);
}

} // namespace
} // namespace kv
