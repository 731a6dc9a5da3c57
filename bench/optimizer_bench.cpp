// Optimizer evaluations per second on the program's demo data (the folder the build
// generates): RankRank on the first company family (or on a family of every generated fund)
// with the demo money-market fund, ten generations of 32, the never-seeded generator's draws,
// through the main window's Execute. Arguments: the thread count in KELVIDORE_THREADS (1, or 0
// for every core) and the universe; a run on every core must end with the one-thread run's
// best list.
#include "../tests/optimizer/run/program_optimizer.h"
#include "../tests/optimizer/run/tiny_run_options.h"
#include "app/program_optimizer_windows.h"
#include "bench_program.h"
#include "bench_run.h"
#include "engine/engine_state.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt4.h"
#include "results/frm_order_handlers.h"
#include "strategy/strategy_record.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::bench {
namespace {

const GeneratedFolder& DemoData() {
    static const GeneratedFolder folder("optimizer-bench", DemoDataOptions{});
    static const bool family = (WriteEveryFundFamily(folder.Path()), true);
    (void)family;
    return folder;
}

/// The universes the optimizer ranks: the first company family (about ten funds), or a
/// family of every generated fund.
enum Universe : int { FirstFamily = 0, EveryFund = 1 };

std::filesystem::path FamilyFile(Universe universe) {
    return DemoData().Path() / "FTDEF" / (universe == FirstFamily ? "ASHGROW.FAM" : "EVERYFND.FAM");
}

/// The started program with its option screens set for the run, and the optimizer's state
/// and generator fresh, so every run draws the same individuals.
struct OptimizerProgram {
    Universe universe;
    BenchProgram p{DemoData().Path()};
    bool started = p.Start();
    test::ProgramOptimizer<BenchProgram> optimizer{p};

    explicit OptimizerProgram(Universe u) : universe(u) {
        if (!started) return;
        const std::filesystem::path data = p.settings.DataDirectory;
        p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
        OptionScreens& screens = optimizer.screens;
        const std::string lastDay = std::to_string(p.market.NumDays);
        SetTinyRun(screens, FamilyFile(universe), lastDay);
        FrmOpt& o1 = screens.frmOpt();
        o1.txtMMKT.SetText(DemoMoneyMarket);
        o1.txtBuyMax[0].SetText("100");
        o1.txtSellMax[0].SetText("100");
        o1.txtbegdate2.SetText("300");
        o1.txtenddate2.SetText("4000");
        o1.txtOSbegdate2.SetText("4000");
        FrmOpt3& o3 = screens.frmOpt3();
        o3.txtFirstPop[1].SetText("32");
        o3.txtPopSize[1].SetText("32");
        o3.txtMaxGens.SetText("10");
        p.form.cmdVexil.SetEnabled(true);
    }
};

/// The one-thread run's best list of each universe, kept for the whole program.
std::optional<std::vector<std::string>>& OneThreadBest(Universe universe) {
    static std::optional<std::vector<std::string>> best[2];
    return best[universe];
}

/// A fresh program on `threads` threads, started and set for the run; none (the benchmark
/// skipped) when its start-up failed.
std::unique_ptr<OptimizerProgram> NewProgram(int threads, Universe universe,
                                             benchmark::State& state) {
    SetThreads(threads);
    auto program = std::make_unique<OptimizerProgram>(universe);
    if (program->started) return program;
    state.SkipWithError("the start-up failed");
    return nullptr;
}

/// The run's evaluations, or none (the benchmark skipped) when it showed a message or
/// evaluated nothing.
std::optional<long> Evaluations(const OptimizerProgram& program, benchmark::State& state) {
    if (!ShowedNothing(program.p.ui, state)) return std::nullopt;
    if (program.p.run.EvaluationCount > 0) return program.p.run.EvaluationCount;
    state.SkipWithError("the run evaluated nothing");
    return std::nullopt;
}

std::vector<std::string> Best(const OptimizerProgram& program) {
    return ListLines(program.optimizer.parts.state.frmResults.lstBest);
}

void BM_OptimizerEvaluations(benchmark::State& state) {
    const auto threads = static_cast<int>(state.range(0));
    const auto universe = static_cast<Universe>(state.range(1));
    auto& reference = OneThreadBest(universe);
    if (threads != 1 && !reference) {
        // Run alone, the every-core case still needs the one-thread list to compare with.
        const auto program = NewProgram(1, universe, state);
        if (!program) return;
        VuderavAri(program->optimizer.ctx);
        if (!Evaluations(*program, state)) return;
        reference = Best(*program);
    }
    double evaluations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = NewProgram(threads, universe, state);
        if (!program) return;
        // The longest the windows waited for a turn of the event loop.
        auto lastTurn = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration longestWait{};
        program->p.ui.SetEventPumpHook([&] {
            const auto now = std::chrono::steady_clock::now();
            longestWait = std::max(longestWait, now - lastTurn);
            lastTurn = now;
        });
        state.ResumeTiming();
        lastTurn = std::chrono::steady_clock::now();
        VuderavAri(program->optimizer.ctx);
        state.PauseTiming();
        const std::optional<long> count = Evaluations(*program, state);
        if (!count) return;
        if (threads == 1) reference = Best(*program);
        if (Best(*program) != *reference)
            return state.SkipWithError("the best list differs from the one-thread run's");
        evaluations += static_cast<double>(*count);
        const auto taken = static_cast<double>(program->p.runs.EvaluationsFromThreads());
        const auto finished = static_cast<double>(program->p.runs.EvaluationsFinishedOnThreads());
        state.counters["from_threads"] = taken;
        // Evaluations the run found nothing queued for, and so ran on its own thread.
        state.counters["misses"] = static_cast<double>(program->p.runs.EvaluationMisses());
        // Evaluations the threads finished and the run never took, against all they finished.
        state.counters["thrown_away"] = finished > 0 ? 1.0 - taken / finished : 0.0;
        state.counters["longest_event_wait_ms"] =
            std::chrono::duration<double, std::milli>(longestWait).count();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["evaluations"] =
        benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
    state.counters["evaluations_per_sec"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimizerEvaluations)
    ->ArgsProduct({{1, 0}, {FirstFamily, EveryFund}})
    ->ArgNames({"threads", "universe"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);

// Funds held beyond what the market can fill, in the optimizer: Dravenhold ticked, # of
// funds 12 or the most accepted (999) on the first family, RankRank or Tallisent, on one
// thread. Money-market slots seldom pass the fitness gate, so a generation may try without
// end: the run is stopped at its pause point after 40 evaluations. An evaluation with 999
// held should cost a few times one with 12.
void BM_OptimizerFundsHeld(benchmark::State& state) {
    const auto strategy = static_cast<int>(state.range(0));
    const std::string held = std::to_string(state.range(1));
    double evaluations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = NewProgram(1, FirstFamily, state);
        if (!program) return;
        OptionScreens& screens = program->optimizer.screens;
        screens.frmOpt().chkStrategy.ForEach(
            [&](int i, CheckBox& c) { c.SetValue(i == strategy ? 1 : 0); });
        FrmOpt4& o4 = screens.frmOpt4();
        o4.chkDraven.SetValue(1);
        o4.TxtNumFundsMin.SetText(held);
        o4.txtNumFundsMax.SetText(held);
        RunControl& control = program->optimizer.ctx.control;
        program->p.ui.SetEventPumpHook([&] {
            if (program->p.run.EvaluationCount < 40) return;
            control.PauseRequest = "pause";
            control.PauseAnswer = "stop";
        });
        state.ResumeTiming();
        VuderavAri(program->optimizer.ctx);
        state.PauseTiming();
        const std::optional<long> count = Evaluations(*program, state);
        if (!count) return;
        evaluations += static_cast<double>(*count);
        program.reset();
        state.ResumeTiming();
    }
    state.counters["evaluations"] =
        benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
    state.counters["sec_per_evaluation"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OptimizerFundsHeld)
    ->ArgsProduct({{0, 4}, {12, 999}})
    ->ArgNames({"strategy", "held"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace kv::bench
