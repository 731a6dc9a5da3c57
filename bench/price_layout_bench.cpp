// The prices' layout against the day loop. BM_GainPass times the gain measure alone over
// every fund on every day, per fund-day, at 500 / 2,000 / 5,000 funds over 7,560 days:
// rows:0 reads each fund's own record (a price table without rows), rows:1 the rows of
// the day (as an Execute lays them out). BM_RankRankLayout runs RankRank's day loop (one
// test case, buy 60 / sell 20) on 500 funds × 4,000 days with 3 slots and 500 / 2,000 /
// 5,000 funds × 7,560 days with 1 slot (how the cost per fund-day grows with the funds),
// both ways. The two ways of one size run one after the other, so that a shared machine
// loads both alike; compare the ratios within one run. The counter ns_per_fund_day is CPU
// nanoseconds per fund and day (printed with an "s"): on a loaded machine the wall time
// also counts the waits for a core.
// BM_RankingTake times RankRank's two gain passes of each day as the day loop keeps their
// scores. BM_MeasurePass times the measures that walk every fund through a window of days,
// both ways. BM_FundEMAPass times a walk of each fund through all its days, from its own
// array and from its column of the rows. This machine's memory bandwidth puts a floor of
// about 0.6-0.8 ns per fund-day under a pass over two rows of the day.
#include "indicators/deferred_ranking.h"
#include "indicators/ema_rsi.h"
#include "indicators/indicator_table.h"
#include "indicators/rank_anchored.h"
#include "indicators/rank_gain.h"
#include "indicators/rank_slope.h"
#include "indicators/rank_upi_sharpe.h"
#include "indicators/strategy_type.h"
#include "marketdata/price_rows.h"

#include "walk_market.h"

#include "../tests/engine/simulation_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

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

// The ns_per_fund_day counter: CPU time per fund and day over `fundDays` a pass.
void ReportNsPerFundDay(benchmark::State& state, double fundDays) {
    state.counters["ns_per_fund_day"] =
        benchmark::Counter(fundDays * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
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
    ReportNsPerFundDay(state, fundDays);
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

// Arguments: funds. The ranking pass as the day loop takes it, per fund-day of each side:
// RankRank's sell (20) and buy (60) gains of every day from the rows, each kept by the
// day loop's rankings (scores kept and checked, no sort). Against BM_GainPass's rows:1 it
// shows what keeping the scores adds to the measure.
void BM_RankingTake(benchmark::State& state) {
    const auto funds = static_cast<int>(state.range(0));
    test::SimulationFixture f;
    LoadWalks(f, funds, kPassDays, true);
    f.Prepare();
    RankingContext& ctx = *f.rankingContext;
    const Integer n = f.md.NumLoadedFunds;
    std::vector<Integer> dravenhold(static_cast<std::size_t>(n) + 1, 0);
    const int firstDay = kBuyPeriod + 1;
    for (auto _ : state) {
        auto rankings = std::make_unique<DeferredRanking>(ctx, dravenhold);
        for (int day = firstDay; day <= kPassDays; ++day) {
            const RankingCall call{static_cast<Integer>(day), kBuyPeriod, kSellPeriod, n};
            rankings->Rank(RankSide::Sell, call, 1, OrderSlot::Sell);
            rankings->Rank(RankSide::Buy, call, 1, OrderSlot::Buy);
        }
        benchmark::DoNotOptimize(f.ranking.RankScores.data());
        state.PauseTiming(); // the last orders' sorts
        rankings.reset();
        state.ResumeTiming();
    }
    const double fundDays = 2.0 * n * (kPassDays - firstDay + 1);
    ReportNsPerFundDay(state, fundDays);
}
BENCHMARK(BM_RankingTake)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->ArgName("funds")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// The other measures that walk every fund through a window of days.
enum PassMeasure : int { UlcerPass, SharpePass, AnchoredPass, SlopePass, PopGainPass };

// Arguments: measure, funds and rows. One measure alone over every fund on every 7th day,
// per fund-day, with a 20-day window (the most-anchored momentum: 10 days each side), read
// from each fund's record (rows:0) or from the rows of the window's days (rows:1).
void BM_MeasurePass(benchmark::State& state) {
    const auto measure = static_cast<PassMeasure>(state.range(0));
    const auto funds = static_cast<int>(state.range(1));
    test::SimulationFixture f;
    LoadWalks(f, funds, kPassDays, state.range(2) == 1);
    f.options.chkTrend = measure == PopGainPass ? 1 : 0;
    f.options.txtTrend = 3;
    f.Prepare();
    if (measure == AnchoredPass) {
        f.tables.MomentumEMATable.Size(f.md.NumLoadedFunds, kPassDays);
        CalcFundEMA(f.md, 10, kPassDays, f.tables.MomentumEMATable);
    }
    RankingContext& ctx = *f.rankingContext;
    const Integer n = f.md.NumLoadedFunds;
    constexpr Integer period = 20;
    constexpr int step = 7;
    const int firstDay = 2 * period + 2;
    std::vector<Single>& scores = f.ranking.RankScores;
    std::vector<Integer>& order = f.ranking.RankFunds;
    int days = 0;
    for (auto _ : state) {
        days = 0;
        for (int day = firstDay; day <= kPassDays; day += step, ++days) {
            switch (measure) {
            case UlcerPass:
                RankByUlcerAdjustedGain(ctx, RankSide::Buy, n, day, period, scores, order);
                break;
            case SharpePass:
                RankByVolatilityAdjustedGain(ctx, RankSide::Buy, n, day, period, scores, order);
                break;
            case AnchoredPass:
                RankAnchoredMomentum(ctx, StrategyIndexOf(StrategyType::MostAnchoredMomentum),
                                     period / 2, day);
                break;
            case SlopePass:
                RankBySlope(ctx, RankSide::Buy, 0, n, day, period, scores, order);
                break;
            case PopGainPass:
                RankByGain(ctx, RankSide::Buy, n, day, period, scores, order);
                break;
            }
        }
        benchmark::DoNotOptimize(scores.data());
        benchmark::ClobberMemory();
    }
    const double fundDays = static_cast<double>(n) * days;
    ReportNsPerFundDay(state, fundDays);
}

void MeasurePasses(benchmark::internal::Benchmark* b) {
    b->ArgNames({"measure", "funds", "rows"});
    for (int measure : {UlcerPass, SharpePass, AnchoredPass, SlopePass, PopGainPass})
        for (int funds : {500, 5000})
            for (int rows : {0, 1}) b->Args({measure, funds, rows});
}
BENCHMARK(BM_MeasurePass)->Apply(MeasurePasses)->Unit(benchmark::kMillisecond)->MinTime(0.3);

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
    ReportNsPerFundDay(state, fundDays);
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
    ReportNsPerFundDay(state, fundDays);
}
BENCHMARK(BM_RankRankLayout)
    ->Args({500, 4000, 3, 0})
    ->Args({500, 4000, 3, 1})
    ->Args({5000, MaxPriceDays, 1, 0})
    ->Args({5000, MaxPriceDays, 1, 1})
    ->Args({500, MaxPriceDays, 1, 0})
    ->Args({500, MaxPriceDays, 1, 1})
    ->Args({2000, MaxPriceDays, 1, 0})
    ->Args({2000, MaxPriceDays, 1, 1})
    ->ArgNames({"funds", "days", "slots", "rows"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
} // namespace kv
