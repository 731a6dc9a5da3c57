// After a tiny whole run: the restart file saved and loaded resumes the run for one more
// generation, and the best results of a completed generation become strategy files.
#include "optimizer/run/best_strategy_files.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/vuderav_ari.h"
#include "strategy/strategy_file.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct AfterARun : ::testing::Test, test::WholeRunFixture {
    AfterARun() {
        f.ui.SetEventPumpHook([this] {
            if (++pumps > 4000) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
        VuderavAri(ctx); // two generations: stops with generation 3 bred
    }
    int pumps = 0;
};

TEST_F(AfterARun, RestartFileResumesForOneMoreGeneration) {
    ASSERT_EQ(state.Generation, 3);
    ASSERT_EQ(state.frmOS.lstOS.List(0).substr(0, 2), "01");
    ASSERT_EQ(state.frmOS.lstOS.List(1).substr(0, 2), "02");
    // The options saved with the run allow one more generation.
    screens.frmOpt3().txtMaxGens.SetText("3");
    const auto path = f.folder.path / "run.grf";
    f.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveRestart_Click(ctx);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(settings.GenerationsDone, 2);
    const std::string firstOsLine = state.frmOS.lstOS.List(0);
    const std::string bestRow = state.frmResults.lstBest.List(0);

    // A later session: the screens and lists come from the file.
    screens.frmOpt3().txtMaxGens.SetText("20");
    state.frmOS.lstOS.Clear();
    state.frmResults.lstBest.Clear();
    f.control.OptimizingFamily = 1; // left by another run
    f.control.EvaluationCount = 1000;
    f.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
    mnuVexilLoadrestart_Click(ctx);
    EXPECT_EQ(f.control.OptimizingFamily, 0);
    EXPECT_LT(f.control.EvaluationCount, 100);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(screens.frmOpt3().txtMaxGens.Text(), "3");
    EXPECT_EQ(state.Generation, 4);
    EXPECT_EQ(state.frmResults.txtCurrGen.Text(), "4");
    EXPECT_EQ(state.RestartFlag, 0);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
    EXPECT_TRUE(f.frmMain.mnuVexilExecute.Enabled());
    ASSERT_EQ(state.frmOS.lstOS.ListCount(), 3);
    EXPECT_EQ(state.frmOS.lstOS.List(0), firstOsLine.substr(0, 85));
    EXPECT_EQ(state.frmOS.lstOS.List(2).substr(0, 2), "03");
    // The restored diversity items stay; the resumed run's own breeding adds its third.
    EXPECT_EQ(state.frmResults.lstDiversity.ListCount(), 3);
    EXPECT_EQ(state.HistoryCount, 30);
    EXPECT_LE(RowFitness(bestRow), RowFitness(state.frmResults.lstBest.List(0)));
}

TEST_F(AfterARun, BestResultsOfAPastGenerationAsStrategyFiles) {
    const std::vector<std::string> history = state.HistoryRows;
    f.ui.QueueSaveFile(FileDialogResult::Chosen((programDir / "best.dft").string()));
    std::vector<std::string> choices;
    cmdcreateDFT_Click(ctx, [&](FrmGen& gen) {
        for (int i = 0; i < gen.cboGen.ListCount(); ++i) choices.push_back(gen.cboGen.List(i));
        gen.cboGen.SetListIndex(1); // "Generation 1"
        gen.chkCreateGenFNU.SetValue(1);
        gen.cmdGen.Press();
    });
    EXPECT_EQ(choices,
              (std::vector<std::string>{"Current Generation", "Generation 1", "Generation 2"}));
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    const auto dialogs = f.ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Select Kelvidore Default File");
    int written = 0;
    for (int k = 0; k < 10; ++k) {
        const auto file = programDir / ("best" + std::to_string(k) + ".dft");
        const bool filled = history[std::size_t(k)].size() > 151;
        EXPECT_EQ(std::filesystem::exists(file), filled) << k;
        if (!filled) continue;
        ++written;
        EXPECT_EQ(std::filesystem::file_size(file), 873u);
        const auto rec = ReadStrategyFile(file);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->GenFnuRequested, 1);
        EXPECT_EQ(rec->GenResultIndex, k);
        EXPECT_EQ(rec->GenDetailRequested, 0);
    }
    EXPECT_GE(written, 1);
    EXPECT_EQ(state.CreateGenFNU, 1);
    EXPECT_EQ(state.CreateGenDetail, 0);
}

TEST_F(AfterARun, CancelledFileDialogCanEndTheCommand) {
    f.ui.QueueSaveFile(FileDialogResult::Cancelled());
    f.ui.QueueMessageAnswer(MessageAnswer::Cancel); // choose again
    f.ui.QueueSaveFile(FileDialogResult::Cancelled());
    f.ui.QueueMessageAnswer(MessageAnswer::Ok); // give up
    cmdcreateDFT_Click(ctx, [](FrmGen& gen) { gen.cmdGen.Press(); });
    EXPECT_EQ(f.ui.MessageTexts(),
              (std::vector<std::string>(
                  2, "No file selected, press OK to continue. Press cancel to select a file")));
    EXPECT_FALSE(std::filesystem::exists(programDir / "best0.dft"));
}

} // namespace
} // namespace kv
