// Trendline tables for 100 funds x 7,560 days x sizes 0..7: the direct day-by-day search
// (the tests' reference) against the production build that carries its state from day to
// day. The reference takes minutes; run it alone with --benchmark_filter=Reference.
#include "../tests/indicators/trendline_reference.h"
#include "indicators/trendline_calc.h"
#include "indicators/trendline_tables.h"
#include "marketdata/market_data.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

using namespace kv;

constexpr int FundCount = 100;
constexpr int DayCount = MaxPriceDays; // 7,560 days, a 30-year calendar
constexpr Integer LargestSize = 7;

// Daily-priced funds: geometric random walks with 0.5%..2% daily moves, prices in cents,
// a fifth of them starting later in the calendar.
const MarketData& Market() {
    static const MarketData market = [] {
        MarketData m;
        m.NumDays = DayCount;
        m.MaxDays = DayCount;
        m.NumLoadedFunds = FundCount;
        m.PriceTable.resize(FundCount + 1);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::normal_distribution<double> n(0.0, 1.0);
        for (int f = 1; f <= FundCount; ++f) {
            FundPriceRecord& r = m.PriceTable[f];
            r.Symbol = "B" + std::to_string(f);
            r.Price.assign(DayCount + 1, -1.0f);
            const double vol = 0.005 + 0.015 * u(rng);
            const int start = u(rng) < 0.2 ? 1 + static_cast<int>(u(rng) * DayCount / 2) : 1;
            double p = 10 + 40 * u(rng);
            for (int d = start; d <= DayCount; ++d) {
                p *= std::exp(0.0002 + vol * n(rng));
                r.Price[d] = static_cast<Single>(std::round(p * 100) / 100);
            }
        }
        return m;
    }();
    return market;
}

void BM_TrendlinesProduction(benchmark::State& state) {
    const MarketData& market = Market();
    TrendlineOptimizerSizes optimizer;
    optimizer.Stop = {true, 0, LargestSize};
    optimizer.LogChoice = static_cast<Integer>(TrendlineLogChoice::No);
    TrendlineTables tables;
    Integer useLog = 0;
    Integer endDay = 0;
    for (auto _ : state) {
        PrecomputeTrendlines(market, 0, {}, optimizer, useLog, endDay, tables);
        benchmark::DoNotOptimize(tables.TrendlineTable.Row(1, 0));
    }
    state.counters["funds"] = FundCount;
    state.counters["days"] = DayCount;
    state.counters["sizes"] = LargestSize + 1;
}
BENCHMARK(BM_TrendlinesProduction)->Unit(benchmark::kMillisecond);

void BM_TrendlinesReference(benchmark::State& state) {
    const MarketData& market = Market();
    TrendlineArray table;
    for (auto _ : state) {
        table.Size(FundCount, LargestSize, DayCount);
        for (Integer s = 0; s <= LargestSize; ++s)
            trendline_reference::CalcTrendlines(market, 0, s, FundCount, DayCount, table);
        benchmark::DoNotOptimize(table.Row(1, 0));
    }
    // Both builds must agree, cell for cell.
    TrendlineArray fast;
    fast.Size(FundCount, LargestSize, DayCount);
    CalcTrendlineSizes(market, 0, {0, 1, 2, 3, 4, 5, 6, 7}, FundCount, DayCount, fast);
    for (int f = 1; f <= FundCount; ++f)
        for (int s = 0; s <= LargestSize; ++s)
            if (std::memcmp(fast.Row(f, s), table.Row(f, s), sizeof(Single) * (DayCount + 1)) != 0)
                state.SkipWithError("reference and production tables differ");
}
BENCHMARK(BM_TrendlinesReference)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
