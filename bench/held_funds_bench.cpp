// Funds held beyond what the market can fill: "Buy and sell using Tallisent" and RankRank on
// eleven funds and the money market over 900 trading days, nine test cases, with as many
// funds held as are loaded (12) and with the most the strategy screen accepts. The slots
// past the eleventh hold the money market; a run should take about as long either way.
// sort_every:1 runs the reference path, which also runs every slot's day as written. With
// the Dravenhold order ticked each slot's day places the slot among the others; 999 held
// should still cost a few times 12 held (the reference path takes minutes there).
#include "engine/test_case_loop.h"
#include "indicators/rank_pairwise.h"
#include "strategy/run_parameter_rules.h"

#include "walk_market.h"

#include "../tests/engine/simulation_fixture.h"

#include <benchmark/benchmark.h>

namespace kv {
namespace {

constexpr int kFunds = 11;
constexpr int kDays = 900;

const WalkMarket& Market() {
    static const WalkMarket market(kFunds, kDays);
    return market;
}

Integer MostFundsHeld() {
    return static_cast<Integer>(FindRunParameterRule("txtMany")->range.highest);
}

// Arguments: strategy (4 Tallisent, 0 RankRank, 6 RankProduct, 1 RankSlope), funds held
// (0: the most accepted), 1 for the reference path and 1 for the Dravenhold order.
void BM_FundsHeld(benchmark::State& state) {
    test::SimulationFixture f;
    const WalkMarket& m = Market();
    f.Load(m.symbols, m.prices, kDays);
    f.params.StrategyIndex = static_cast<Integer>(state.range(0));
    f.params.NumHoldingSlots =
        state.range(1) == 0 ? MostFundsHeld() : static_cast<Integer>(state.range(1));
    f.params.TopHoldFraction = 0.5f;
    f.params.UserMinHold = 30;
    f.params.MoneyMarketMinHold = 30;
    f.params.BuyPeriodMin = f.params.SellPeriodMin = 10;
    f.params.BuyPeriodMax = f.params.SellPeriodMax = 50;
    f.params.BuyPeriodStep = f.params.SellPeriodStep = 20;
    f.params.StartDay = 60;
    f.params.EndDay = kDays;
    f.control.Threads = 1;
    f.Prepare();
    f.pairwise.Size(f.md.NumLoadedFunds);
    f.rankingContext->SortEveryRanking = state.range(2) == 1;
    f.frmTab.chkUseDravenhold.SetValue(state.range(3) == 1 ? 1 : 0);
    for (auto _ : state) {
        f.params.TestCaseNumber = 0;
        f.frmTab.grdSummary.SetRows(3);
        benchmark::DoNotOptimize(f.Run());
    }
    state.counters["funds_held"] = f.params.NumHoldingSlots;
    state.counters["sec_per_test_case"] = benchmark::Counter(
        9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FundsHeld)
    ->ArgsProduct({{4, 0}, {12, 0}, {0, 1}, {0}})
    ->ArgsProduct({{4, 0, 6, 1}, {12, 0}, {0}, {1}})
    ->ArgNames({"strategy", "held", "sort_every", "dravenhold"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

} // namespace
} // namespace kv
