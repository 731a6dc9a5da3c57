// Start-up on a data folder whose price cache is current: 2,000 generated funds over 7,560
// trading days. The strategy screen's load as the program runs it (the service opens from
// the cache, the calendar is built, the lists fill), then, as the first Execute does, every
// fund's prices into the price table. Bytes per second are of the cache file.
#include "bench_program.h"
#include "bench_run.h"
#include "marketdata/fund_loading.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_context.h"
#include "platform/dataservice/price_cache.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace kv::bench {
namespace {

/// The large folder with its price cache written by a first open.
const GeneratedFolder& CachedMarket() {
    static const GeneratedFolder folder("startup-bench", LargeMarketOptions());
    [[maybe_unused]] static const Long opened = DataService(FolderSource(folder.Path())).FTopen();
    return folder;
}

/// The selected funds into the price table, as Execute loads them.
void LoadSelectedFunds(BenchProgram& p) {
    MarketContext lists{p.market,         p.service,       p.ui,  p.frmTab,
                        p.form.pnlAction, p.form.pnlMeter, p.run, p.settings.DataDirectory};
    ResizePriceTable(p.market, p.frmTab.lstNames.SelCount() + 1, false);
    p.market.NumLoadedFunds = 0;
    LoadSelectedListFunds(lists, p.frmTab.lstNames.SelectedLines());
}

// Argument: 0 for the start-up alone, 1 for the start-up and every fund's prices loaded.
void BM_CachedStartup(benchmark::State& state) {
    const bool load = state.range(0) == 1;
    const std::filesystem::path data = CachedMarket().Path();
    int funds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<BenchProgram>(data);
        state.ResumeTiming();
        if (!p->Start()) return state.SkipWithError("the start-up failed");
        if (load) {
            state.PauseTiming();
            p->SelectEveryFund();
            state.ResumeTiming();
            LoadSelectedFunds(*p);
        }
        state.PauseTiming();
        if (!ShowedNothing(p->ui, state)) return;
        funds = p->market.NumLoadedFunds;
        p.reset();
        state.ResumeTiming();
    }
    const auto cacheBytes = std::filesystem::file_size(data / PriceCacheFileName);
    state.SetBytesProcessed(static_cast<std::int64_t>(cacheBytes) * state.iterations());
    state.counters["cache_MB"] = static_cast<double>(cacheBytes) / 1e6;
    state.counters["funds_loaded"] = funds;
}
BENCHMARK(BM_CachedStartup)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("load_prices")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
} // namespace kv::bench
