// The prices' layout against the day loop. BM_GainPass times the gain measure alone over
// every fund on every day, per fund-day, at 500 / 2,000 / 5,000 funds over 7,560 days:
// rows:0 reads each fund's own record (a price table without rows), rows:1 the rows of
// the day (as an Execute lays them out). BM_RankRankLayout runs RankRank's day loop (one
// test case, buy 60 / sell 20) on 500 funds × 4,000 days with 3 slots and 5,000 funds ×
// 7,560 days with 1 slot, both ways. The two ways of one size run one after the other, so
// that a shared machine loads both alike; compare the ratios within one run. The counter
// ns_per_fund_day is CPU nanoseconds per fund and day (printed with an "s"): on a loaded
// machine the wall time also counts the waits for a core. BM_FundEMAPass times a walk of
// each fund through all its days, from its own array and from its column of the rows.
#include "indicators/ema_rsi.h"
#include "indicators/indicator_table.h"
#include "indicators/rank_gain.h"
#include "marketdata/price_rows.h"

#include "walk_market.h"

#include "../tests/engine/simulation_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace kv {
namespace {

// One market per size at a time: the largest take hundreds of megabytes.
const WalkMarket& Walks(int funds, int days) {
    static std::unique_ptr<WalkMarket> market;
    static std::pair<int, int> size;
    if (!market || size != std::pair{funds, days}) {
        market.reset();
        market = std::make_unique<WalkMarket>(funds, days);
        size = {funds, days};
    }
    return *market;
}

// A loaded market as the run's set-up leaves it, with or without the rows.
void LoadWalks(test::SimulationFixture& f, int funds, int days, bool rows) {
    const WalkMarket& walks = Walks(funds, days);
    f.Load(walks.symbols, walks.prices, days);
    if (rows) LayOutPriceRows(f.md);
}

constexpr Integer kBuyPeriod = 60;
constexpr Integer kSellPeriod = 20;
constexpr int kPassDays = MaxPriceDays;

// Arguments: funds and rows (0: each fund's record, 1: the rows of the day).
void BM_GainPass(benchmark::State& state) {
    const auto funds = static_cast<int>(state.range(0));
    test::SimulationFixture f;
    LoadWalks(f, funds, kPassDays, state.range(1) == 1);
    f.Prepare();
    RankingContext& ctx = *f.rankingContext;
    const Integer n = f.md.NumLoadedFunds;
    const int firstDay = kBuyPeriod + 1;
    for (auto _ : state) {
        for (int day = firstDay; day <= kPassDays; ++day) {
            RankByGain(ctx, RankSide::Buy, n, day, kBuyPeriod, f.ranking.RankScores,
                       f.ranking.RankFunds);
        }
        benchmark::DoNotOptimize(f.ranking.RankScores.data());
        benchmark::ClobberMemory();
    }
    const double fundDays = static_cast<double>(n) * (kPassDays - firstDay + 1);
    state.counters["ns_per_fund_day"] =
        benchmark::Counter(fundDays * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_GainPass)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->ArgNames({"funds", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// Arguments: funds and rows. A walk of each fund through all its days (its 50-day EMA):
// rows:0 reads the fund's own array, rows:1 its column of the rows, as an Execute's
// indicators do.
void BM_FundEMAPass(benchmark::State& state) {
    const auto funds = static_cast<int>(state.range(0));
    test::SimulationFixture f;
    LoadWalks(f, funds, kPassDays, state.range(1) == 1);
    IndicatorTable table;
    table.Size(f.md.NumLoadedFunds, kPassDays);
    for (auto _ : state) {
        CalcFundEMA(f.md, 50, kPassDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    const double fundDays = static_cast<double>(f.md.NumLoadedFunds) * kPassDays;
    state.counters["ns_per_fund_day"] =
        benchmark::Counter(fundDays * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_FundEMAPass)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->ArgNames({"funds", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// Arguments: funds, days, slots and rows.
void BM_RankRankLayout(benchmark::State& state) {
    const auto funds = static_cast<int>(state.range(0));
    const auto days = static_cast<int>(state.range(1));
    test::SimulationFixture f;
    LoadWalks(f, funds, days, state.range(3) == 1);
    f.params.NumHoldingSlots = static_cast<Integer>(state.range(2));
    f.params.TopHoldFraction = 0.1f;
    f.params.BuyPeriodMin = f.params.BuyPeriodMax = kBuyPeriod;
    f.params.SellPeriodMin = f.params.SellPeriodMax = kSellPeriod;
    f.params.StartDay = 101;
    f.params.EndDay = static_cast<Integer>(days);
    f.frmTab.txtStratPeriod.SetText("50");
    f.control.Threads = 1;
    f.Prepare();
    for (auto _ : state) {
        f.params.TestCaseNumber = 0;
        f.frmTab.grdSummary.SetRows(3);
        benchmark::DoNotOptimize(f.Run());
    }
    const double fundDays =
        static_cast<double>(f.md.NumLoadedFunds) * (f.params.EndDay - f.params.StartDay + 1);
    state.counters["ns_per_fund_day"] =
        benchmark::Counter(fundDays * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_RankRankLayout)
    ->Args({500, 4000, 3, 0})
    ->Args({500, 4000, 3, 1})
    ->Args({5000, MaxPriceDays, 1, 0})
    ->Args({5000, MaxPriceDays, 1, 1})
    ->ArgNames({"funds", "days", "slots", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
} // namespace kv
