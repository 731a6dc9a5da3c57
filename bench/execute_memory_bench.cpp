// The memory an Execute holds against the raw prices (funds × days × 4 bytes): one RankRank
// test case (buy 60, sell 20, one slot) on 2,000 and 5,000 generated funds over 7,560 days,
// through the tool bar's Execute of a started program. Counters, each a multiple of the raw
// prices: heap_peak, the most heap bytes live at once during the Execute beyond those live
// before the start-up (the service's prices and the market's included); heap_held, what
// stays live after it; rss_peak, the resident set's high-water mark during the Execute
// beyond the resident set before the start-up. Run one size per process
// (--benchmark_filter=.../funds:2000) for a clean resident set.
#include "bench_program.h"
#include "bench_run.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>

namespace {

// Live heap bytes and their high-water mark, kept by the program's operator new and delete.
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void CountAllocation(void* p) {
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    CountAllocation(p);
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace kv::bench {
namespace {

constexpr int kDays = 7560;

/// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

/// Starts the resident set's high-water mark again from the current resident set.
void ResetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

const GeneratedFolder& Market(int funds) {
    static std::unique_ptr<GeneratedFolder> folder;
    static int made = 0;
    if (!folder || made != funds) {
        folder.reset();
        DemoDataOptions options;
        options.fundCount = funds;
        options.dayCount = kDays;
        options.firstYear = 1996;
        folder = std::make_unique<GeneratedFolder>("memory-bench", options);
        made = funds;
        // The first start-up reads every price file and writes the price cache; the measured
        // ones read the cache, as the program does from its second start on.
        BenchProgram p(folder->Path());
        p.Start();
    }
    return *folder;
}

// Argument: funds.
void BM_ExecuteMemory(benchmark::State& state) {
    const auto funds = static_cast<int>(state.range(0));
    const GeneratedFolder& folder = Market(funds);
    SetThreads(1);
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const std::size_t heapBefore = liveBytes.load();
        const double rssBefore = StatusBytes("VmRSS");
        auto p = std::make_unique<BenchProgram>(folder.Path());
        if (!p->Start()) return state.SkipWithError("the start-up failed");
        p->SelectEveryFund();
        p->SetRankRank({60, 60, 1}, {20, 20, 1}, 1, 61);
        peakBytes = liveBytes.load();
        ResetResidentPeak();
        state.ResumeTiming();
        p->Execute();
        state.PauseTiming();
        if (!ShowedNothing(p->ui, state)) return;
        const double raw = static_cast<double>(p->market.NumLoadedFunds) * p->market.NumDays * 4;
        state.counters["funds"] = p->market.NumLoadedFunds - 1;
        state.counters["days"] = p->market.NumDays;
        state.counters["raw_MB"] = raw / 1e6;
        state.counters["heap_peak"] = static_cast<double>(peakBytes.load() - heapBefore) / raw;
        state.counters["heap_held"] = static_cast<double>(liveBytes.load() - heapBefore) / raw;
        state.counters["rss_peak"] = (StatusBytes("VmHWM") - rssBefore) / raw;
        p.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExecuteMemory)
    ->Arg(2000)
    ->Arg(5000)
    ->ArgName("funds")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace kv::bench
