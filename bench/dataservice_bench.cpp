// Speed of the market-data service on a large folder: 2,000 funds over 7,560 trading days.
// The folder is generated once into the temp folder when the program starts.
#include "generated_folder.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/price_cache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const kv::bench::GeneratedFolder folder("dataservice-bench",
                                                   kv::bench::LargeMarketOptions());
    return folder.Path();
}

/// What start-up asks of the service: open, calendar, then every issue with its name.
void OpenAndWalk(kv::DataService& service, benchmark::State& state) {
    if (service.FTopen() != kv::ftstatus::Ok) state.SkipWithError("open failed");
    const kv::Integer days = service.FTgetMaxDays();
    for (kv::Long d = 1; d <= days; ++d) benchmark::DoNotOptimize(service.FTgetJulian(d));
    std::string symbol(static_cast<std::size_t>(service.FTgetSymSize()), ' ');
    std::string name(static_cast<std::size_t>(service.FTgetNameSize()), ' ');
    const kv::Long walk = service.FTgetIssueIter();
    int issues = 0;
    while (service.FTissueNext(walk, symbol) != 0) {
        service.FTgetIssueName(symbol, name);
        ++issues;
    }
    service.FTcloseIssueIter(walk);
    state.counters["issues"] = issues;
    state.counters["days"] = days;
}

// The first open reads every CSV file and writes the cache.
void BM_OpenWithoutCache(benchmark::State& state) {
    const fs::path folder = Folder();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(folder / kv::PriceCacheFileName);
        kv::DataService service(kv::FolderSource(folder));
        state.ResumeTiming();
        OpenAndWalk(service, state);
    }
}
BENCHMARK(BM_OpenWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every later open: the cache is current.
void BM_OpenFromCache(benchmark::State& state) {
    const fs::path folder = Folder();
    {
        kv::DataService warm(kv::FolderSource(folder));
        warm.FTopen();
    }
    for (auto _ : state) {
        kv::DataService service(kv::FolderSource(folder));
        OpenAndWalk(service, state);
    }
}
BENCHMARK(BM_OpenFromCache)->Unit(benchmark::kMillisecond);

// One fund's prices into the caller's day buffer, then its first day, as a load does.
void BM_GetIssue(benchmark::State& state) {
    kv::DataService service(kv::FolderSource(Folder()));
    if (service.FTopen() != kv::ftstatus::Ok) state.SkipWithError("open failed");
    std::vector<kv::Single> days(static_cast<std::size_t>(service.FTgetMaxNumDays()) + 1);
    std::string symbol(8, ' ');
    const kv::Long walk = service.FTgetIssueIter();
    for (int i = 0; i < 1000; ++i) service.FTissueNext(walk, symbol); // a fund mid-list
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.FTgetIssue(symbol, days));
        benchmark::DoNotOptimize(service.FTgetStartDateBySym(symbol));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GetIssue)->Unit(benchmark::kMicrosecond);

} // namespace
