// Optimizer evaluations per second on the program's demo data (the folder the build
// generates): RankRank on the first company family with the demo money-market fund, ten
// generations of 32, the never-seeded generator's draws, through the main window's Execute.
// Argument: the thread count in KELVIDORE_THREADS (1, or 0 for every core); a run on every core
// must end with the one-thread run's best list.
#include "../tests/optimizer/run/tiny_run_options.h"
#include "bench_program.h"
#include "engine/engine_state.h"
#include "optimizer/run/optimizer_parts.h"
#include "optimizer/run/vuderav_ari.h"
#include "results/frm_order_handlers.h"
#include "strategy/strategy_record.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::bench {
namespace {

const GeneratedFolder& DemoData() {
    static const GeneratedFolder folder("optimizer-bench", DemoDataOptions{});
    return folder;
}

constexpr const char* Family = "ASHGROW";

/// The program with its option screens set for the run, and the optimizer's own parts
/// fresh, so every run draws the same individuals.
struct OptimizerProgram {
    BenchProgram p{DemoData().Path()};
    OptionScreens screens{p.market, p.service, p.ui, p.settings.ProgramDirectory};
    OptimizerParts parts{p.run};
    StrategyRecord record;
    OptimizerContext ctx = MakeOptimizerContext(
        parts,
        OptimizerLinks{screens, record, p.run, p.ui, p.market, p.frmTab, p.form,
                       p.runs.Engine().Records.Summary, p.settings.ProgramDirectory,
                       p.settings.DataDirectory, [this] { p.main->cmdExecute_Click(); }, [] {}});

    OptimizerProgram() {
        const std::filesystem::path data = p.settings.DataDirectory;
        p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
        p.frmTab.optSelect[0].SetValue(true);
        p.frmTab.lstNames.Clear();
        p.frmTab.lstNames.AddItem(std::string(Family) + "  Ashgrove family");
        screens.OptimizerDataDirectory = data.string();
        const std::string lastDay = std::to_string(p.market.NumDays);
        SetTinyRun(screens, data / "FTDEF" / (std::string(Family) + ".FAM"), lastDay);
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
        ctx.PausePoll = std::chrono::milliseconds(0);
        p.form.cmdVexil.SetEnabled(true);
    }
};

/// The one-thread run's best list, kept for the whole program.
std::optional<std::vector<std::string>>& OneThreadBest() {
    static std::optional<std::vector<std::string>> best;
    return best;
}

void SetThreads(int threads) {
    ::setenv("KELVIDORE_THREADS", std::to_string(threads).c_str(), 1);
}

/// What a finished run left: its evaluations and best list, or why it is no measure.
struct Outcome {
    long evaluations = 0;
    std::vector<std::string> best;
    std::string problem;
};

Outcome Finished(const OptimizerProgram& program) {
    Outcome o;
    o.evaluations = program.p.run.EvaluationCount;
    o.best = ListLines(program.parts.state.frmResults.lstBest);
    const std::vector<std::string> messages = program.p.ui.MessageTexts();
    if (!messages.empty()) o.problem = "the run said: " + messages.front();
    if (o.evaluations == 0) o.problem = "the run evaluated nothing";
    return o;
}

void BM_OptimizerEvaluations(benchmark::State& state) {
    const auto threads = static_cast<int>(state.range(0));
    auto& reference = OneThreadBest();
    if (threads != 1 && !reference) {
        // Run alone, the every-core case still needs the one-thread list to compare with.
        SetThreads(1);
        OptimizerProgram program;
        VuderavAri(program.ctx);
        const Outcome o = Finished(program);
        if (!o.problem.empty()) return state.SkipWithError(o.problem.c_str());
        reference = o.best;
    }
    double evaluations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetThreads(threads);
        auto program = std::make_unique<OptimizerProgram>();
        state.ResumeTiming();
        VuderavAri(program->ctx);
        state.PauseTiming();
        const Outcome o = Finished(*program);
        program.reset();
        if (!o.problem.empty()) return state.SkipWithError(o.problem.c_str());
        if (threads == 1) reference = o.best;
        if (o.best != *reference)
            return state.SkipWithError("the best list differs from the one-thread run's");
        evaluations += static_cast<double>(o.evaluations);
        state.ResumeTiming();
    }
    state.counters["evaluations"] =
        benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
    state.counters["evaluations_per_sec"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimizerEvaluations)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("threads")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
} // namespace kv::bench
