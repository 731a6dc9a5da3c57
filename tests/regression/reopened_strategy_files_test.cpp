// Strategy files the program writes after an optimizer run open again quietly, as exactly
// the strategy they hold: the best strategies re-run to the figures their rows list, and a
// Save after the run reopens to the same strategy.
#include "optimizer_run_harness.h"

#include "optimizer/run/best_strategy_files.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "strategy/defaults_file.h"

#include <gtest/gtest.h>

#include <random>

namespace kv::regression {
namespace {

// A program that has run the optimizer of configuration `seed`: up to three strategies,
// most stops and buy filters optimized, the Min ROR rules always among them (their rates
// are decoded from 0, below what the screen lets a person type), and the trendline rules
// among them or not.
struct OptimizedProgram {
    bench::BenchProgram p{OptimizerDemoData().Path()};
    std::unique_ptr<test::ProgramOptimizer<bench::BenchProgram>> optimizer;

    OptimizedProgram(unsigned seed, bool trendlines) {
        EXPECT_TRUE(p.Start());
        std::mt19937 rng(seed);
        const fs::path data = p.settings.DataDirectory;
        p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
        optimizer = std::make_unique<test::ProgramOptimizer<bench::BenchProgram>>(p);
        OptionScreens& screens = optimizer->screens;
        BindOptimizerTrendlineSizes(p.runs.Engine().Loaders, screens);
        SetTinyRun(screens, FirstFamilyFile(data), std::to_string(p.market.NumDays));
        FrmOpt& o1 = screens.frmOpt();
        o1.txtMMKT.SetText(DemoMoneyMarket);
        o1.txtAlphaIndex.SetText(DemoMarketIndex);
        o1.txtBegDate.SetText(DayIndexDateText(p.market, 60));
        o1.txtenddate2.SetText("750");
        o1.txtOSbegdate2.SetText("750");
        o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(0); });
        for (int k = 0; k < 3; ++k) {
            const int t = std::uniform_int_distribution<int>(0, 12)(rng);
            test::TickStrategy(o1, t, "5", "40", "5", "40");
        }
        FrmOpt3& o3 = screens.frmOpt3();
        o3.txtStratIndex.SetText(DemoMarketIndex);
        o3.txtFirstPop[1].SetText("6");
        o3.txtPopSize[1].SetText("6");
        o3.txtMaxGens.SetText("2");
        screens.frmOpt4().txtSignal.SetText("");
        Shake(screens.frmOpt2(), rng, 0.8, {});
        // The adaptive Top % draws a strategy's Top % afresh at every decode.
        Shake(screens.frmOpt4(), rng, 0.5, {"chkToppct"});
        Shake(screens.frmOpt5(), rng, 0.8, {});
        for (CheckBox* c :
             {&screens.frmOpt2().chkSell, &screens.frmOpt2().chkSell2, &screens.frmOpt5().chkBuy})
            c->SetValue(1);
        // Without trendline rules, or with those ticked above under the log choice drawn there.
        if (!trendlines)
            for (CheckBox* c :
                 {&screens.frmOpt2().chkTL, &screens.frmOpt2().chkTL2, &screens.frmOpt5().chkTLBuy})
                c->SetValue(0);
        p.form.cmdVexil.SetEnabled(true);
        VuderavAri(optimizer->ctx);
    }

    StrategyFileSession Session() {
        return {p.ui, p.record, p.settings.CurrentDefaultsFile,
                ApplyDefaultsTarget{p.frmTab, &p.form, p.market, p.settings.DataDirectory,
                                    p.settings.ProgramDirectory}};
    }

    // File > Open of `file`; the messages it showed.
    std::vector<std::string> Open(const fs::path& file) {
        const std::size_t before = p.ui.MessageTexts().size();
        p.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
        StrategyFileSession session = Session();
        OpenStrategyFile(session);
        const std::vector<std::string> all = p.ui.MessageTexts();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    // File > Save Defaults As `file`.
    void SaveAs(const fs::path& file) {
        p.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
        StrategyFileSession session = Session();
        SaveStrategyFileAs(session);
    }

    // Execute over the screen's start day to day `lastDay`, as the person who typed that
    // end date would run it; the statistics as a best-list row shows them.
    std::string ExecutedStatistics(Integer lastDay, const std::string& row) {
        p.frmTab.TxtDayend2.SetText(std::to_string(lastDay));
        StepDayIndex(p.market, p.frmTab.txtDayend, p.frmTab.TxtDayend2, 0);
        SummaryRecord& summary = p.runs.Engine().Records.Summary;
        summary.HasValues = false;
        p.Execute();
        if (!summary.HasValues) return "no figures";
        const EvaluationStatistics st = ReadEvaluationStatistics(summary);
        StrategyTypeCodeTable codes = InitialStrategyTypeCodes();
        ListingValues v = ListingValuesFromRecord(codes, p.record);
        v.annualPct = st.Ann;
        v.upi = st.Upi;
        v.mddPct = st.Mdd;
        v.switchesPerYear = st.Sy;
        v.beta = st.Beta;
        v.correlation = st.Corr;
        v.alpha = st.Alpha;
        v.chromosome = RowChromosome(row);
        return test::RowStatistics(BuildResultLine(v, 0));
    }
};

// Over eight configurations, each best strategy and a Save after the run reopen quietly, and
// each best strategy runs to the figures of its row.
void ExpectBestStrategiesReopenToTheirRows(bool trendlines) {
    std::size_t reopened = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("configuration " + std::to_string(seed));
        OptimizedProgram run(seed, trendlines);
        bench::BenchProgram& p = run.p;
        const std::vector<std::string> rows =
            BestResultRows(run.optimizer->parts.state.frmResults.lstBest, {}, 0);
        ASSERT_FALSE(rows.empty());

        // A Save after the run reopens to the very strategy it saved.
        const fs::path after = p.File("after.dft");
        run.SaveAs(after);
        EXPECT_EQ(run.Open(after), std::vector<std::string>{});
        run.SaveAs(p.File("again.dft"));
        EXPECT_EQ(FileBytes(p.File("again.dft")), FileBytes(after));

        // Each best strategy reopens quietly and runs to the figures of its row.
        const fs::path best = p.File("best.dft");
        p.ui.QueueSaveFile(FileDialogResult::Chosen(best.string()));
        cmdcreateDFT_Click(run.optimizer->ctx, {});
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(rows[k]);
            const fs::path file = p.File("best" + std::to_string(k) + ".dft");
            ASSERT_TRUE(fs::exists(file));
            EXPECT_EQ(run.Open(file), std::vector<std::string>{});
            EXPECT_EQ(run.ExecutedStatistics(p.record.EndDayIndex, rows[k]),
                      test::RowStatistics(rows[k]));
            ++reopened;
        }
    }
    EXPECT_GT(reopened, 8u);
}

TEST(ReopenedStrategyFiles, BestStrategiesAndASaveReopenQuietlyToTheirListedRows) {
    ExpectBestStrategiesReopenToTheirRows(false);
}

// Under "Use Log Trend Line" = Optimize a row's figures are those of its own log choice.
TEST(ReopenedStrategyFiles, BestStrategiesWithTrendlineRulesRunToTheirListedRows) {
    ExpectBestStrategiesReopenToTheirRows(true);
}

} // namespace
} // namespace kv::regression
