// One optimizer run of two generations of four over the fixed market, through the tool
// bar's Execute, pinned: the best-results, diversity and out-of-sample lists, the saved
// strategies, the working strategy file, the last evaluation's fund-rank lists and every
// message shown.
#include "app/frm_main.h"
#include "app/program_optimizer_windows.h"
#include "optimizer/run/program_optimizer.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/option_screens.h"
#include "reference_files.h"
#include "regression_family.h"
#include "regression_program.h"
#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv::regression {
namespace {

constexpr std::size_t StrategyFileSize = 873;

/// The pinned run with its evaluations on `threads` threads (1: one after another).
void RunTwoGenerations(int threads) {
    const std::string scenario = "optimizer_two_generations";
    RegressionProgram p;
    p.run.Threads = threads;
    const std::filesystem::path family = PrepareRegressionFamily(p);
    // A run that never ends its first generation is stopped, so the test cannot hang.
    int pumps = 0;
    p.ui.SetEventPumpHook([&] {
        if (++pumps > 20000) {
            p.run.PauseRequest = "pause";
            p.run.PauseAnswer = "stop";
        }
    });

    test::ProgramOptimizer<RegressionProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    OptimizerContext& ctx = optimizer.ctx;
    SetTinyRun(screens, family, "320");
    const std::filesystem::path saved = p.folder.path / "saved.prn";
    p.ui.QueueSaveFile(FileDialogResult::Chosen(saved.string())); // ticking asks for the file
    screens.frmOpt3().chkSaveStrat.SetValue(1);
    p.form.cmdVexil.SetEnabled(true);
    // The person's own strategy file was on the screen.
    const std::string own = (p.folder.path / "MINE.DFT").string();
    p.settings.CurrentDefaultsFile = own;
    p.frmTab.lblDefault.SetCaption("Defaults : " + own);

    VuderavAri(ctx);

    // The screen holds the optimizer's last trial now, and says so; a Save asks for a name.
    EXPECT_EQ(p.frmTab.lblDefault.Caption(), OptimizerTrialCaption);
    EXPECT_EQ(p.settings.CurrentDefaultsFile, " ");

    ExpectSameLines(scenario, "messages.txt", p.ui.MessageTexts());
    OptimizerState& s = optimizer.parts.state;
    ExpectSameLines(scenario, "counts.txt",
                    {"generation " + std::to_string(s.Generation),
                     "accepted " + std::to_string(s.AcceptedCount),
                     "history " + std::to_string(s.HistoryCount),
                     "evaluations " + std::to_string(p.run.EvaluationCount)});
    ExpectSameLines(scenario, "best.txt", ListLines(s.frmResults.lstBest));
    ExpectSameLines(scenario, "diversity.txt", ListLines(s.frmResults.lstDiversity));
    ExpectSameLines(scenario, "out_of_sample.txt", ListLines(s.frmOS.lstOS));
    ExpectSameLines(scenario, "saved_strategies.txt", FileLines(saved));
    ExpectSameRecords(scenario, "kvpro.dft",
                      std::filesystem::path(p.settings.ProgramDirectory) / "kvpro.dft",
                      StrategyFileSize);
    ExpectSameLines(scenario, "rankings.txt", p.RankLines());
    EXPECT_LE(pumps, 20000) << "the run was stopped by the guard";
}

TEST(OptimizerRun, TwoGenerationsMatchTheirReferences) {
    RunTwoGenerations(1);
}

// Evaluations run ahead on worker threads leave every list, file and ranking as one thread.
TEST(OptimizerRun, TwoGenerationsOnSeveralThreadsMatchTheSameReferences) {
    for (int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        RunTwoGenerations(threads);
    }
}

} // namespace
} // namespace kv::regression
