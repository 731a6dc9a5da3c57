// A 10×10 Execute on 500 generated funds and the money market over 5,000 trading days:
// RankRank, buy and sell periods 10..100 step 10, one and three slots, summary and detail
// files, through the tool bar's Execute. Wall time by the thread count in KELVIDORE_THREADS
// (1, or 0 for every core); a run on every core must write the one-thread run's files byte
// for byte. BM_ExecuteFundsHeld: funds held beyond what a small market can fill.
#include "bench_program.h"
#include "bench_run.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "results/summary_record.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace kv::bench {
namespace {

DemoDataOptions Generated(int funds, int days) {
    DemoDataOptions options;
    options.fundCount = funds;
    options.dayCount = days;
    return options;
}

const GeneratedFolder& Market() {
    static const GeneratedFolder folder("execute-bench", Generated(500, 5000));
    return folder;
}

/// What an Execute leaves for the person: the summary and detail files.
struct RunFiles {
    Bytes summary;
    Bytes detail;
    bool operator==(const RunFiles&) const = default;
};

/// The one-thread run's files by slot count, kept for the whole program.
std::map<int, RunFiles>& OneThreadFiles() {
    static std::map<int, RunFiles> files;
    return files;
}

/// Sets the screen for RankRank's 10×10 grid with `slots` funds held, from the day after
/// the longest period to the last, with summary and detail files.
void SetGrid(BenchProgram& p, int slots) {
    p.SetRankRank({10, 100, 10}, {10, 100, 10}, slots, 101);
    // Named before ticked, as a strategy file sets it: ticking an empty one asks for it.
    p.frmTab.txtPrintdetail.SetText(p.File("RUN.DET"));
    p.frmTab.chkPrintDetail.SetValue(1);
}

/// The last run's files; none (the benchmark skipped) when the run showed a message or a
/// file cannot be read.
std::optional<RunFiles> Files(const BenchProgram& p, benchmark::State& state) {
    if (!ShowedNothing(p.ui, state)) return std::nullopt;
    try {
        return RunFiles{ReadFileBytes(p.File("RUN.SUM")), ReadFileBytes(p.File("RUN.DET"))};
    } catch (const RuntimeError& e) {
        state.SkipWithError(("the run's files cannot be read: " + e.Description()).c_str());
        return std::nullopt;
    }
}

// Arguments: threads (1, or 0 for all) and slots; the two thread counts of one slot count
// run one after the other, so that a shared machine loads both alike.
void BM_Execute10x10(benchmark::State& state) {
    const auto threads = static_cast<int>(state.range(0));
    const auto slots = static_cast<int>(state.range(1));
    BenchProgram p(Market().Path());
    if (!p.Start()) return state.SkipWithError("the start-up failed");
    p.SelectEveryFund();
    SetGrid(p, slots);
    auto& reference = OneThreadFiles();
    if (threads != 1 && reference.count(slots) == 0) {
        // Run alone, the every-core case still needs the one-thread files to compare with.
        SetThreads(1);
        p.Execute();
        const std::optional<RunFiles> files = Files(p, state);
        if (!files) return;
        reference[slots] = *files;
    }
    SetThreads(threads);
    for (auto _ : state) {
        p.Execute();
        state.PauseTiming();
        const std::optional<RunFiles> files = Files(p, state);
        if (!files) return;
        if (threads == 1) {
            reference[slots] = *files;
        } else if (!(*files == reference[slots])) {
            state.SkipWithError("the files differ from the one-thread run's");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["funds"] = p.market.NumLoadedFunds - 1;
    state.counters["days"] = p.market.NumDays;
    state.counters["test_cases"] =
        static_cast<double>(reference[slots].summary.size() / SummaryRecordSize);
    state.counters["detail_bytes"] = static_cast<double>(reference[slots].detail.size());
}
BENCHMARK(BM_Execute10x10)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 3})
    ->Args({0, 3})
    ->ArgNames({"threads", "slots"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);

const GeneratedFolder& SmallMarket() {
    static const GeneratedFolder folder("held-bench", Generated(11, 900));
    return folder;
}

// Funds held beyond what the market can fill, through the tool bar's Execute on a small
// generated market (eleven funds and the money market over 900 days): Dravenhold ticked,
// RankRank or "Buy and sell using Tallisent", periods 10..50 step 20, 12 or 999 funds held,
// on one thread. 999 held should cost a few times 12 held.
void BM_ExecuteFundsHeld(benchmark::State& state) {
    BenchProgram p(SmallMarket().Path());
    if (!p.Start()) return state.SkipWithError("the start-up failed");
    p.SelectEveryFund();
    p.SetRankRank({10, 50, 20}, {10, 50, 20}, static_cast<int>(state.range(1)), 101);
    p.frmTab.cboStrategy.SetListIndex(static_cast<int>(state.range(0)));
    p.frmTab.chkUseDravenhold.SetValue(1);
    SetThreads(1);
    for (auto _ : state) {
        p.Execute();
        state.PauseTiming();
        if (!ShowedNothing(p.ui, state)) return;
        state.ResumeTiming();
    }
    state.counters["funds"] = p.market.NumLoadedFunds - 1;
    state.counters["days"] = p.market.NumDays;
    state.counters["test_cases"] =
        static_cast<double>(ReadFileBytes(p.File("RUN.SUM")).size() / SummaryRecordSize);
}
BENCHMARK(BM_ExecuteFundsHeld)
    ->ArgsProduct({{0, 4}, {12, 999}})
    ->ArgNames({"strategy", "held"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
} // namespace kv::bench
