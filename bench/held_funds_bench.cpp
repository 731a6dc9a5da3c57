// Funds held beyond what the market can fill: "Buy and sell using Tallisent" and RankRank on
// eleven funds and the money market over 900 trading days, nine test cases, with as many
// funds held as are loaded (12) and with the most the strategy screen accepts. The slots
// past the eleventh hold the money market; a run should take about as long either way.
// sort_every:1 runs the reference path, which also runs every slot's day as written. With
// the Dravenhold order ticked each slot's day places the slot among the others; 999 held
// should still cost a few times 12 held (the reference path takes minutes there). The
// other options that run per slot per day (the correlation limit, balancing, market risk
// with a signal file, the BOSS switch, the trailing and Min ROR stops) should cost alike.
#include "engine/stop_slot.h"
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

// The options a run ticks, by the benchmark's argument.
enum class HeldOption { None, Dravenhold, Correlation, Balancing, MarketRisk, Boss, Stops };

void Tick(test::SimulationFixture& f, HeldOption option) {
    FrmTab& t = f.frmTab;
    switch (option) {
    case HeldOption::None:
        break;
    case HeldOption::Dravenhold:
        t.chkUseDravenhold.SetValue(1);
        break;
    case HeldOption::Correlation:
        t.chkCorr.SetValue(1);
        t.txtCorrPeriod.SetText("10");
        t.txtMaxCorr.SetText("0.5");
        break;
    case HeldOption::Balancing:
        f.params.BalanceFunds = 1;
        break;
    case HeldOption::MarketRisk:
        f.params.MarketRisk = 30;
        t.chkUseSigFile.SetValue(1);
        break;
    case HeldOption::Boss:
        t.chkStopLoss[SlotIndexOf(StopSlot::BossStop)].SetValue(1);
        f.params.StopDays[SlotIndexOf(StopSlot::BossStop)] = {1, 9999, 0, 0};
        t.txtAmaPeriod[0].SetText("0");
        break;
    case HeldOption::Stops:
        t.chkStopLoss[SlotIndexOf(StopSlot::TrailingStop)].SetValue(1);
        f.params.StopDays[SlotIndexOf(StopSlot::TrailingStop)] = {1, 9999, 0, 0};
        f.params.TrailingLossPct = 1;
        t.chkStopLoss[SlotIndexOf(StopSlot::MinRorSellStop)].SetValue(1);
        f.params.StopDays[SlotIndexOf(StopSlot::MinRorSellStop)] = {1, 9999, 0, 0};
        f.params.RorSellDays = 10;
        f.params.RorSellAnnPct = 5;
        break;
    }
}

// Arguments: strategy (4 Tallisent, 0 RankRank, 6 RankProduct, 1 RankSlope), funds held
// (0: the most accepted), 1 for the reference path and the option ticked (HeldOption).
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
    const auto option = static_cast<HeldOption>(state.range(3));
    Tick(f, option);
    f.Prepare();
    f.pairwise.Size(f.md.NumLoadedFunds);
    if (option == HeldOption::MarketRisk) {
        // The market turns every few weeks.
        for (int d = 1; d <= kDays; ++d)
            f.signals.SignalTable[static_cast<std::size_t>(d)] = (d / 23) % 3 == 2 ? 'S' : 'B';
    }
    f.rankingContext->SortEveryRanking = state.range(2) == 1;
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
    ->ArgsProduct({{4, 0, 6, 1}, {12, 0}, {0}, {1, 2, 3, 4, 5, 6}})
    ->ArgNames({"strategy", "held", "sort_every", "option"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

} // namespace
} // namespace kv
