// Every row a run lists is exactly the strategy that was evaluated: whole runs with every
// option of the screens on, robustness in the fitness and a trendline rule, with and
// without the family optimized, and then the faults that once broke it: trendline rules
// without their tables, failed evaluations, moved decodes redrawing the individual, and
// commands run from inside an evaluation.
#include "listed_rows_support.h"
#include "marketdata/day_index.h"
#include "optimizer/run/best_strategy_files.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt5.h"
#include "results/summary_record.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace kv {
namespace {

constexpr int EmaRatio = 8;

struct ListedRows : ::testing::Test, test::WholeRunFixture {
    explicit ListedRows(int days = 300) : test::WholeRunFixture(days) {
        // A run that never ends its first generation is stopped, so the test cannot hang.
        f.ui.SetEventPumpHook([this] {
            // The event loop runs after each individual: every row listed so far is seen.
            for (const ListBox* list : {&state.frmResults.lstResults, &state.frmResults.lstBest})
                for (int i = 0; i < list->ListCount(); ++i) listed.insert(list->List(i));
            if (pumpHook) pumpHook();
            if (++pumps > 40000) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
        f.frmMain.cmdVexil.SetEnabled(true);
    }
    int pumps = 0;
    std::function<void()> pumpHook;
    std::set<std::string> listed; ///< every row the lists showed during the run

    std::vector<std::string> Listed() const { return {listed.begin(), listed.end()}; }

    void Strategy(int t, const char* buyMin, const char* buyMax, const char* sellMin,
                  const char* sellMax) {
        test::TickStrategy(screens.frmOpt(), t, buyMin, buyMax, sellMin, sellMax);
    }

    void AllOptionsOn() { test::AllOptionsOn(screens); }

    void RobustnessOn() {
        FrmOpt3& o3 = screens.frmOpt3();
        o3.chkMaxRobust.SetValue(1);
        o3.optRobtype[1].SetValue(true);
    }

    void OptimizeFamily() {
        FrmOpt& o1 = screens.frmOpt();
        o1.chkOptFamily.SetValue(1);
        o1.txtNumFunds.SetText("2");
        screens.frmOpt4().TxtNumFundsMin.SetText("1");
        screens.frmOpt4().txtNumFundsMax.SetText("2");
        // The screen's own handler lists the family files; here the optimized one appears.
        f.frmTab.optSelect[0].Click = [this] {
            f.frmTab.lstNames.Clear();
            f.frmTab.lstNames.AddItem("TESTFAM Test family");
            f.frmTab.lstNames.AddItem("kvpro    Optimized family");
        };
    }

    // Each row of `rows` against what its chromosome gives; `part` picks what is compared.
    void ExpectRowsReevaluate(const std::vector<std::string>& rows,
                              std::string (*part)(const std::string&) = nullptr) {
        for (const std::string& row : rows) {
            const std::string again = test::ReevaluatedRow(ctx, row);
            if (part)
                EXPECT_EQ(part(again), part(row)) << row;
            else
                EXPECT_EQ(again, row);
        }
    }

    int Evaluations() const { return executes; }
};

// A market long enough for every option's look-back.
struct ListedRowsLongMarket : ListedRows {
    ListedRowsLongMarket() : ListedRows(900) {
        FrmOpt& o1 = screens.frmOpt();
        o1.txtBegDate.SetText(DayIndexDateText(f.market, 60));
        o1.txtenddate2.SetText("700");
        o1.txtOSbegdate2.SetText("700");
        o1.txtOSenddate2.SetText("900");
    }
};

// All options, robustness and the trendline rules.
struct ListedRowsAllOptions : ListedRowsLongMarket, ::testing::WithParamInterface<bool> {};

TEST_P(ListedRowsAllOptions, EveryBestRowIsWhatItsChromosomeGives) {
    AllOptionsOn();
    if (GetParam()) OptimizeFamily();

    VuderavAri(ctx);

    ASSERT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    ASSERT_EQ(state.Generation, 3);
    const std::vector<std::string> best = test::ListRows(state.frmResults.lstBest);
    ASSERT_FALSE(best.empty());
    // The trendline rules were drawn into listed strategies.
    bool trendline = false;
    for (const std::string& row : best) trendline = trendline || row[86] != 'N' || row[98] != 'N';
    EXPECT_TRUE(trendline);
    ExpectRowsReevaluate(Listed());
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheFamilyOptimized, ListedRowsAllOptions, ::testing::Bool());

TEST_F(ListedRows, TrendlineRulesHaveTheirTablesInEveryEvaluation) {
    FrmOpt2& o2 = screens.frmOpt2();
    o2.chkTL.SetValue(1);
    o2.txtTLSizeMin.SetText("2");
    o2.txtTLSizeMax.SetText("5");
    screens.frmOpt5().chkTLBuy.SetValue(1);
    screens.frmOpt4().optLogTL[2].SetValue(true);

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(state.Generation, 3);
    ExpectRowsReevaluate(Listed());
}

TEST_F(ListedRows, AFailedEvaluationIsRejectedNotScoredWithTheRunBefore) {
    // Strategies with an odd buy period fail as a run-time error in the engine would.
    int ran = 0;
    const auto execute = windows.execute;
    windows.execute = [this, execute, &ran] {
        if (record.BuyRangeMin % 2 == 1) {
            ++executes;
            f.ui.MsgBox("Execute error has occurred.  Error is: 9 Subscript out of range");
            f.control.NormalRun = true;
            return;
        }
        ++ran;
        execute();
    };

    VuderavAri(ctx);

    EXPECT_EQ(state.Generation, 3);
    EXPECT_GT(executes, ran); // some did fail
    EXPECT_LE(state.AcceptedCount, ran);
    ExpectRowsReevaluate(Listed());
}

TEST_F(ListedRows, RobustnessDecodesNeverRedrawTheListedChromosome) {
    // "Force Short < Long" with sell periods that a 1.1 move often lifts above the buy
    // period: the moved decodes redraw genes 7 and 8, on a copy. The statistics here tell
    // the periods that were evaluated: the annual return is buy + sell / 100.
    screens.frmOpt().chkStrategy[0].SetValue(0);
    Strategy(EmaRatio, "10", "11", "8", "40");
    screens.frmOpt().chkEMAForce.SetValue(1);
    RobustnessOn();
    windows.execute = [this] {
        ++executes;
        SummaryStatistics v;
        v.AnnualPct = record.BuyRangeMin + record.SellRangeMin / 100.0;
        v.UlcerPerfIndex = 1;
        v.MaxDrawDownPct = 5;
        v.SwitchesPerYear = Integer(4);
        FillSummaryRecord(f.records.Summary, v);
        f.control.NormalRun = true;
    };

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    const std::vector<std::string> best = test::ListRows(state.frmResults.lstBest);
    ASSERT_FALSE(best.empty());
    // The moved decodes draw from the individual alone: each row, its robustness and fitness
    // included, is what its chromosome gives decoded afresh after any other row.
    ExpectRowsReevaluate(Listed());
    const std::vector<std::string> rows = Listed();
    std::vector<std::string> reversed(rows.rbegin(), rows.rend());
    ExpectRowsReevaluate(reversed);
}

TEST_F(ListedRows, SaveDftsDuringAnEvaluationLeavesTheIndividualAlone) {
    const std::filesystem::path dft = f.folder.path / "best.dft";
    const auto execute = windows.execute;
    windows.execute = [this, execute, dft] {
        // The event loop runs inside every evaluation: the command runs from there.
        if (executes % 3 == 2 && state.frmResults.lstBest.ListCount() > 0) {
            f.ui.QueueSaveFile(FileDialogResult::Chosen(dft.string()));
            cmdcreateDFT_Click(ctx, {});
        }
        execute();
    };

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(f.folder.path / "best0.dft"));
    ExpectRowsReevaluate(Listed());
}

TEST_F(ListedRows, LoadParametersIsRefusedWhileARunIsActive) {
    // A parameter file of another layout: every strategy type ticked.
    FrmOpt& o1 = screens.frmOpt();
    for (int t = 0; t <= 12; ++t) o1.chkStrategy[t].SetValue(1);
    const auto path = f.folder.path / "wide.gpf";
    f.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveParam_Click(ctx);
    for (int t = 1; t <= 12; ++t) o1.chkStrategy[t].SetValue(0);
    bool loaded = false;
    pumpHook = [&] {
        if (loaded || state.Generation < 2 || !state.RunActive) return;
        loaded = true;
        f.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
        mnuvexilLoadParam_Click(ctx);
    };

    VuderavAri(ctx);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(
        f.ui.MessageTexts(),
        std::vector<std::string>{"Parameters cannot be loaded while the optimizer is running"});
    EXPECT_EQ(state.Generation, 3);
    for (std::size_t i = 1; i < state.Population.size(); ++i)
        EXPECT_EQ(state.Population[i].size(), std::size_t(chromosome.ChromLen));
    EXPECT_EQ(o1.chkStrategy[5].Value(), 0);
    ExpectRowsReevaluate(Listed());
}

} // namespace
} // namespace kv
