// The optimizer lists and writes no best strategy Execute refuses: over the demo data, an
// optimized family with Adjust on, a Top % up to 68 and Adjust Top % Pct up to 2.0 draw
// strategies whose Top % times its factor holds more than all the funds; those fail as
// evaluations, and every best file the run writes opens quietly, passes Execute's check and
// runs. The ranges begin at 22 and .25, or at 60 and 1.5, where most draws pass all the funds.
#include "optimizer_run_harness.h"

#include "app/run_value_check.h"
#include "optimizer/run/best_strategy_files.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "strategy/defaults_file.h"

#include <gtest/gtest.h>

namespace kv::regression {
namespace {

// The optimized families are written into the data folder: a folder of their own.
const bench::GeneratedFolder& AdjustedTopData() {
    static const bench::GeneratedFolder folder("refused-best", [] {
        DemoDataOptions options;
        options.fundCount = 8;
        options.dayCount = 1000;
        return options;
    }());
    return folder;
}

// The ranges of the example, from 22 and .25, or narrowed to where most draws pass all the
// funds.
struct Ranges {
    const char* topPct;
    const char* factor;
};

class RefusedBestFiles : public ::testing::TestWithParam<Ranges> {};

TEST_P(RefusedBestFiles, NoBestFileIsOneExecuteRefuses) {
    const char* TopPctMin = GetParam().topPct;
    const char* FactorMin = GetParam().factor;
    bench::BenchProgram p{AdjustedTopData().Path()};
    ASSERT_TRUE(p.Start());
    const fs::path data = p.settings.DataDirectory;
    p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
    test::ProgramOptimizer<bench::BenchProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    BindOptimizerTrendlineSizes(p.runs.Engine().Loaders, screens);
    SetTinyRun(screens, FirstFamilyFile(data), std::to_string(p.market.NumDays));
    FrmOpt& o1 = screens.frmOpt();
    o1.txtMMKT.SetText(DemoMoneyMarket);
    o1.txtAlphaIndex.SetText(DemoMarketIndex);
    o1.chkOptFamily.SetValue(1);
    o1.txtNumFunds.SetText("3");
    o1.txtenddate2.SetText("750");
    o1.txtOSbegdate2.SetText("750");
    FrmOpt3& o3 = screens.frmOpt3();
    o3.txtStratIndex.SetText(DemoMarketIndex);
    o3.txtFirstPop[1].SetText("24");
    o3.txtPopSize[1].SetText("24");
    o3.txtMaxGens.SetText("2");
    FrmOpt4& o4 = screens.frmOpt4();
    o4.txtSignal.SetText("");
    o4.optAdjust[0].SetValue(true);
    for (TextBox* index : {&o4.txtAdjIndex, &o4.txtAdjIndex2, &o4.txtAdjIndex3})
        index->SetText(DemoMarketIndex);
    o4.txttoppctmin.SetText(TopPctMin);
    o4.txttoppctmax.SetText("68");
    o4.txtAdjPctmin3.SetText(FactorMin);
    ASSERT_EQ(o4.txtAdjPctMax3.Text(), "2.0");
    p.ui.SetEventPumpHook([&p] {
        if (p.run.EvaluationCount > 4000) {
            p.run.PauseRequest = "pause";
            p.run.PauseAnswer = "stop";
        }
    });
    p.form.cmdVexil.SetEnabled(true);

    VuderavAri(optimizer.ctx);
    ASSERT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
    const OptimizerState& st = optimizer.parts.state;
    // Individuals that failed as refused are not counted as evaluations.
    EXPECT_GT(st.AcceptedCount, 0);

    const std::vector<std::string> rows = BestResultRows(st.frmResults.lstBest, {}, 0);
    ASSERT_FALSE(rows.empty());
    const fs::path best = p.File("best.dft");
    p.ui.QueueSaveFile(FileDialogResult::Chosen(best.string()));
    cmdcreateDFT_Click(optimizer.ctx, {});
    ASSERT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
    int checked = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k]);
        const fs::path file = p.File("best" + std::to_string(k) + ".dft");
        ASSERT_TRUE(fs::exists(file));
        p.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
        StrategyFileSession session{p.ui, p.record, p.settings.CurrentDefaultsFile,
                                    ApplyDefaultsTarget{p.frmTab, &p.form, p.market,
                                                        p.settings.DataDirectory,
                                                        p.settings.ProgramDirectory}};
        OpenStrategyFile(session);
        EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
        // The factor times the Top % holds at most all the funds.
        EXPECT_LE(Val(p.frmTab.txtTopholdpcent.Text()) * Val(p.frmTab.txtAdjustpct3.Text()),
                  100.0 + 1e-9);
        EXPECT_EQ(RunValueProblem(p.frmTab), "");
        SummaryRecord& summary = p.runs.Engine().Records.Summary;
        summary.HasValues = false;
        p.Execute();
        EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
        EXPECT_TRUE(summary.HasValues);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Adjusted, RefusedBestFiles,
                         ::testing::Values(Ranges{"22", ".25"}, Ranges{"60", "1.5"}));

} // namespace
} // namespace kv::regression
