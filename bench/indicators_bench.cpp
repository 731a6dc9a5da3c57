// Indicator table builders over a full-size market: 500 funds x 7,560 days. Each
// benchmark reports fund-days per second as items per second.
#include "indicators/bands.h"
#include "indicators/beta_corr_alpha.h"
#include "indicators/ema_rsi.h"
#include "indicators/indicator_table.h"
#include "indicators/parabolic_sar.h"
#include "indicators/ranking_state.h"
#include "indicators/rolling_correlation.h"
#include "indicators/volatility.h"
#include "marketdata/market_data.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace kv {
namespace {

// Funds are numbered from 1 to kFunds, so arrays by fund have kFunds + 1 elements and leave
// element 0 unused.
constexpr int kFunds = 500;
// Days also count from 1. The price rows are sized by MaxPriceDays and filled up to kDays, so
// kDays must not exceed it.
constexpr int kDays = MaxPriceDays;

// A deterministic random walk per fund; every tenth fund starts a year late.
struct BenchMarket {
    MarketData md;
    DayArray index;

    BenchMarket() {
        // The fixed seed gives the same prices in every process, which keeps timings comparable
        // from one run to the next.
        std::uint64_t seed = 12345;
        auto next = [&seed] {
            // The step relies on unsigned arithmetic wrapping at 64 bits; a signed seed would
            // overflow with undefined behaviour.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The shift keeps the top 53 bits, which a double holds exactly, and the divisor is 2
            // to the 53rd, so the result is at least 0 and always below 1.
            return static_cast<double>(seed >> 11) / 9007199254740992.0;
        };
        md.NumDays = kDays;
        md.MaxDays = kDays;
        md.NumLoadedFunds = kFunds;
        md.PriceTable.resize(kFunds + 1);
        for (int f = 1; f <= kFunds; ++f) {
            auto& price = md.PriceTable[f].Price;
            price.assign(MaxPriceDays + 1, 0.0f);
            // Funds 10, 20 and so on to 500 start on day 253, which leaves days 1 to 252 without a
            // price.
            const int start = f % 10 == 0 ? 253 : 1;
            double p = 10.0 + 40.0 * next();
            for (int d = 1; d <= kDays; ++d) {
                // The daily factor stays between about 0.985 and 1.015, so a price never reaches
                // zero or below and cannot be mistaken for the -1 that marks a missing day.
                p *= 1.0 + (next() - 0.497) * 0.03;
                // The walk also advances through the days before the start, so a late fund draws
                // as many random numbers as any other and moving its start leaves the other funds'
                // prices alone.
                price[d] = d < start ? -1.0f : static_cast<Single>(p);
            }
        }
        // The index draws from the same generator after all the funds, so a change to kFunds or
        // kDays changes the index as well.
        index.assign(kDays + 1, 0.0f);
        double p = 100.0;
        for (int d = 1; d <= kDays; ++d) {
            p *= 1.0 + (next() - 0.497) * 0.02;
            index[d] = static_cast<Single>(p);
        }
    }
};

const BenchMarket& Market() {
    // Built on the first call and shared by the later ones, so the builders are compared on
    // identical prices.
    static const BenchMarket market;
    return market;
}

IndicatorTable FreshTable() {
    IndicatorTable table;
    table.Size(kFunds, kDays);
    return table;
}

void Report(benchmark::State& state) {
    // One iteration counts 500 x 7,560 = 3,780,000 fund-days; the product passes the 32-bit range
    // after 568 iterations, hence the 64-bit cast at its start. Call this after the loop, when the
    // iteration count is complete.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFunds * kDays);
}

void BM_CalcFundEMA(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcFundEMA(Market().md, 50, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcFundEMA)->Unit(benchmark::kMillisecond);

// The same table after the run's threads copied it and let their copies go: it is written
// where it stands, as BM_CalcFundEMA, never copied whole first.
void BM_CalcFundEMAAfterCopies(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        {
            const IndicatorTable& shared = table;
            // The inner block ends the copy's life before the table is built again. Without it the
            // copy would still be alive during CalcFundEMA, which is a different case from the one
            // measured here.
            const IndicatorTable copy = shared;
            benchmark::DoNotOptimize(copy.Row(1));
        }
        CalcFundEMA(Market().md, 50, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcFundEMAAfterCopies)->Unit(benchmark::kMillisecond);

void BM_CalcRSI(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcRSI(Market().md, 14, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcRSI)->Unit(benchmark::kMillisecond);

void BM_CalcVolatility(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    DayArray indexVol(kDays + 1, 0.0f);
    for (auto _ : state) {
        CalcVolatility(Market().md, Market().index, 60, kFunds, kDays, table, indexVol);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcVolatility)->Unit(benchmark::kMillisecond);

void BM_CalcDynamicVolatility(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    DayArray mean(kDays + 1, 0.0f);
    for (auto _ : state) {
        CalcDynamicVolatility(Market().md, 20, kDays, mean, table);
        benchmark::DoNotOptimize(mean.data());
    }
    Report(state);
}
BENCHMARK(BM_CalcDynamicVolatility)->Unit(benchmark::kMillisecond);

void BM_CalcDevBands(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcDevBands(Market().md, 2.0f, 30, kFunds, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcDevBands)->Unit(benchmark::kMillisecond);

void BM_CalcBatBands(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcBatBands(Market().md, 2.0f, 30, kFunds, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcBatBands)->Unit(benchmark::kMillisecond);

void BM_CalcParabolicSAR(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcParabolicSAR(Market().md, 0.02f, 0.2f, 0.0001f, kFunds, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcParabolicSAR)->Unit(benchmark::kMillisecond);

void BM_CalcRollingCorrelation(benchmark::State& state) {
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcRollingCorrelation(Market().md, Market().index, 50, kDays, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcRollingCorrelation)->Unit(benchmark::kMillisecond);

void BM_CalcRollingBeta(benchmark::State& state) {
    IndicatorTable corr = FreshTable();
    // The correlations are an input of the beta builder, made once before the loop with the same
    // period of 50, so only the beta work is timed.
    CalcRollingCorrelation(Market().md, Market().index, 50, kDays, corr);
    IndicatorTable table = FreshTable();
    for (auto _ : state) {
        CalcRollingBeta(Market().md, Market().index, corr, 50, kFunds, kDays, true, table);
        benchmark::DoNotOptimize(table.Row(1));
    }
    Report(state);
}
BENCHMARK(BM_CalcRollingBeta)->Unit(benchmark::kMillisecond);

// One test case's statistics over the whole calendar: items are days.
void BM_CalcBetaCorrAlpha(benchmark::State& state) {
    // Fund 1's prices stand in for a test case's equity curve; it starts on day 1, so the curve
    // holds no -1.
    const DayArray curve = Market().md.PriceTable[1].Price.ToVector();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CalcBetaCorrAlpha(curve, 10.0f, 1, kDays, Market().index, 30.0f, 50, true));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDays);
}
BENCHMARK(BM_CalcBetaCorrAlpha)->Unit(benchmark::kMicrosecond);

// One day's ranking of 500 funds: scores with many ties, sorted and reversed.
void BM_ScoreSort(benchmark::State& state) {
    RankingState ranking;
    ranking.Dimension(kFunds);
    std::vector<Single> scores(kFunds + 1);
    for (int f = 1; f <= kFunds; ++f) {
        // The 71 multiples of 7 get no data. The others take values from 0.0 to 21.0 that repeat
        // every 211 funds: funds 1, 212 and 423 all score 11.2.
        scores[f] = f % 7 == 0 ? NoDataScore : static_cast<Single>((f * 7919) % 211) / 10.0f;
    }
    for (auto _ : state) {
        for (int f = 1; f <= kFunds; ++f) {
            // Scores and fund numbers are filled again on each pass, so every sort starts from the
            // same unsorted input; this refill is part of the measured time.
            ranking.RankScores[f] = scores[f];
            ranking.RankFunds[f] = static_cast<Integer>(f);
        }
        SortScoresIntoOrder(ranking, kFunds, ranking.BuyRankOrder);
        benchmark::DoNotOptimize(ranking.BuyRankOrder.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFunds);
}
BENCHMARK(BM_ScoreSort);

} // namespace
} // namespace kv
