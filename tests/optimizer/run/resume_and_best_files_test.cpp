// After a tiny whole run: the restart file saved and loaded resumes the run for one more
// generation, and the best results of a completed generation become strategy files.
#include "optimizer/run/best_strategy_files.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/run_start_checks.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/restart_file.h"
#include "platform/runtime/file_bytes.h"
#include "strategy/strategy_file.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

#include <set>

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

TEST_F(AfterARun, BestResultsOfARestoredPastGenerationSkipItsEmptySlots) {
    // Generation 1 listed fewer than ten best rows; its empty history slots come back from
    // the restart file padded with blanks.
    ASSERT_LE(state.HistoryRows.at(9).size(), 151u);
    screens.frmOpt3().txtMaxGens.SetText("3");
    const auto path = f.folder.path / "run.grf";
    f.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveRestart_Click(ctx);
    f.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
    mnuVexilLoadrestart_Click(ctx);
    ASSERT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    ASSERT_EQ(state.Generation, 4);

    f.ui.QueueSaveFile(FileDialogResult::Chosen((programDir / "best.dft").string()));
    cmdcreateDFT_Click(ctx, [](FrmGen& gen) {
        gen.cboGen.SetListIndex(1); // "Generation 1"
        gen.cmdGen.Press();
    });
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    for (int k = 0; k < 10; ++k) {
        const std::string& slot = state.HistoryRows.at(std::size_t(k));
        const bool filled = slot.find_first_not_of(' ') != std::string::npos;
        EXPECT_EQ(std::filesystem::exists(programDir / ("best" + std::to_string(k) + ".dft")),
                  filled)
            << k;
    }
}

// A restart file of as many completed generations as a run keeps resumes and ends in order
// at the end of the one it breeds; one more is refused as it opens, naming its count, for its
// run could not count the next generation's best rows.
TEST_F(AfterARun, RestartFilesAtTheLimitOfKeptGenerations) {
    screens.frmOpt3().txtMaxGens.SetText("2.5"); // never met: only the kept rows end the run
    const auto saved = f.folder.path / "run.grf";
    f.ui.QueueSaveFile(FileDialogResult::Chosen(saved.string()));
    mnuVexilSaveRestart_Click(ctx);
    RestartFileContents run;
    std::string problem;
    ASSERT_TRUE(DecodeRestartFile(ReadFileBytes(saved), run, problem)) << problem;
    struct Case {
        Long generations;
        bool opens;
    };
    for (const Case c : {Case{MaxKeptGenerations, true}, Case{MaxKeptGenerations + 1, false}}) {
        SCOPED_TRACE(c.generations);
        // The run's lists, its history rows and diversity items repeated to the count.
        OptimizerSettings s = run.settings;
        s.GenerationsDone = Integer(c.generations);
        RestartBlocks b = run.blocks;
        for (std::size_t k = b.historyRows.size(); k < std::size_t(10 * c.generations); ++k)
            b.historyRows.push_back(b.historyRows[k % 10]);
        b.diversity.resize(std::size_t(c.generations), b.diversity[0]);
        const auto path = f.folder.path / ("g" + std::to_string(c.generations) + ".grf");
        ReplaceFileSafely(path, EncodeRestartFile(s, b));

        test::WholeRunFixture later;
        later.f.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
        mnuVexilLoadrestart_Click(later.ctx);
        const std::vector<std::string> said = later.f.ui.MessageTexts();
        if (!c.opens) {
            EXPECT_EQ(said, std::vector<std::string>{
                                "The file " + path.string() +
                                " is not a complete restart file: its count of completed "
                                "generations is 3277, more than the 3276 a run keeps. Nothing "
                                "was loaded."});
            EXPECT_EQ(later.executes, 0);
            continue;
        }
        EXPECT_EQ(said, std::vector<std::string>{GenerationsFullMessage(3277)});
        EXPECT_EQ(later.state.Generation, 3277);
        EXPECT_EQ(later.state.HistoryCount, 32760);
        EXPECT_GT(later.executes, 0);
        EXPECT_GT(later.state.frmResults.lstBest.ListCount(), 0);
        EXPECT_FALSE(later.state.RunActive);
    }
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

namespace kv {
namespace {

// A restart saved after the first generation, resumed by a program started since: the
// resumed run breeds from the restored lists and evaluates only bred individuals.
TEST(ARestartAfterTheFirstGeneration, ResumesInANewSessionByBreeding) {
    const auto stopper = [](test::WholeRunFixture& w, int& pumps) {
        w.f.ui.SetEventPumpHook([&w, &pumps] {
            if (++pumps > 4000) {
                w.f.control.PauseRequest = "pause";
                w.f.control.PauseAnswer = "stop";
            }
        });
    };
    test::WholeRunFixture first;
    int firstPumps = 0;
    stopper(first, firstPumps);
    first.screens.frmOpt3().txtMaxGens.SetText("1");
    VuderavAri(first.ctx);
    ASSERT_EQ(first.state.Generation, 2);
    first.screens.frmOpt3().txtMaxGens.SetText("2");
    const auto path = first.f.folder.path / "gen1.grf";
    first.f.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveRestart_Click(first.ctx);
    ASSERT_EQ(first.settings.GenerationsDone, 1);

    test::WholeRunFixture later;
    int laterPumps = 0;
    stopper(later, laterPumps);
    std::set<std::string> bred;
    std::vector<std::string> evaluated;
    const auto execute = later.windows.execute;
    later.windows.execute = [&] {
        if (bred.empty())
            bred.insert(later.state.Population.begin() + 1, later.state.Population.end());
        // The individuals of the resumed generation, not its out-of-sample runs.
        const bool outOfSample =
            later.f.frmTab.txtDayone2.Text() == later.screens.frmOpt().txtOSbegdate2.Text();
        if (later.state.Generation == 2 && !outOfSample)
            evaluated.push_back(later.chromosome.Chromosome);
        execute();
    };
    later.f.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
    mnuVexilLoadrestart_Click(later.ctx);

    EXPECT_EQ(later.f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(later.state.Generation, 3);
    EXPECT_EQ(later.state.FirstPopulationSize, 4);
    ASSERT_FALSE(evaluated.empty());
    for (const std::string& c : evaluated) EXPECT_EQ(bred.count(c), 1u) << c;
}

} // namespace
} // namespace kv
