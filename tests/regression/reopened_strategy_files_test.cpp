// Strategy files the program writes after an optimizer run open again quietly, as exactly
// the strategy they hold, whatever the session opened before them: the best strategies and
// a Save As of each re-run to the figures their rows list, a best strategy opened, run and
// saved untouched keeps its bytes, and a Save after the run reopens to the same strategy.
#include "optimizer_run_harness.h"
#include "program_files.h"

#include "optimizer/run/best_strategy_files.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "strategy/defaults_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace kv::regression {
namespace {

// The optimized families the best files get are written into the data folder's userdef
// folder: a folder of their own keeps them from the other runs' family lists.
const bench::GeneratedFolder& BestFilesData() {
    static const bench::GeneratedFolder folder("reopened-best", [] {
        DemoDataOptions options;
        options.fundCount = 8;
        options.dayCount = 1000;
        return options;
    }());
    return folder;
}

// What configuration `seed` draws beyond the strategies, stops and filters.
struct RunChoices {
    bool optimizeFamily = false;    // each best file gets a family of its own
    bool unboundTrendlines = false; // the trendline tables sized for the screen alone
    Integer beginDay = 60;          // low enough that look-backs raise it
    bool topPctFromZero = false;    // the Top % range reaches 0
    // The option screens' guard of the begin day sees only short look-backs: the run raises
    // the begin day for those it does not count (RSI, BOOM, BAT, the buy filters' periods).
    bool shortGuard = false;
};

// A program that has run the optimizer of configuration `seed`: up to three strategies,
// most stops and buy filters optimized, the Min ROR rules always among them (their rates
// are decoded from 0, below what the screen lets a person type), the trendline rules among
// them or not, and the family, the trendline sizes, the begin day and the Top % range drawn.
struct OptimizedProgram : ProgramFiles {
    RunChoices choices;

    OptimizedProgram(unsigned seed, bool trendlines) : ProgramFiles(BestFilesData().Path()) {
        EXPECT_TRUE(p.Start());
        std::mt19937 rng(seed);
        std::bernoulli_distribution half(0.5);
        choices.optimizeFamily = half(rng);
        choices.unboundTrendlines = trendlines && half(rng);
        choices.beginDay = half(rng) ? std::uniform_int_distribution<Integer>(2, 40)(rng) : 60;
        choices.topPctFromZero = half(rng);
        choices.shortGuard = half(rng);
        const fs::path data = p.settings.DataDirectory;
        p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
        optimizer = std::make_unique<test::ProgramOptimizer<bench::BenchProgram>>(p);
        OptionScreens& screens = optimizer->screens;
        if (!choices.unboundTrendlines)
            BindOptimizerTrendlineSizes(p.runs.Engine().Loaders, screens);
        SetTinyRun(screens, FirstFamilyFile(data), std::to_string(p.market.NumDays));
        FrmOpt& o1 = screens.frmOpt();
        o1.txtMMKT.SetText(DemoMoneyMarket);
        o1.txtAlphaIndex.SetText(DemoMarketIndex);
        if (choices.optimizeFamily) {
            o1.chkOptFamily.SetValue(1);
            o1.txtNumFunds.SetText("3");
        }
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
        if (choices.topPctFromZero) {
            screens.frmOpt4().txttoppctmin.SetText("0");
            screens.frmOpt4().txttoppctmax.SetText("2");
        }
        Shake(screens.frmOpt5(), rng, 0.8, {});
        for (CheckBox* c :
             {&screens.frmOpt2().chkSell, &screens.frmOpt2().chkSell2, &screens.frmOpt5().chkBuy})
            c->SetValue(1);
        // Without trendline rules, or with those ticked above under the log choice drawn there.
        if (!trendlines)
            for (CheckBox* c :
                 {&screens.frmOpt2().chkTL, &screens.frmOpt2().chkTL2, &screens.frmOpt5().chkTLBuy})
                c->SetValue(0);
        if (choices.shortGuard) {
            FrmOpt2& o2 = screens.frmOpt2();
            FrmOpt5& o5 = screens.frmOpt5();
            for (CheckBox* c :
                 {&o2.chkEMA, &o2.chkEMA2, &o2.chkKasedev, &o2.chkKaseDev2, &o2.chkDynamic,
                  &o2.chkDynamic2, &o5.chkEMABuy, &o5.chkEMACrossBuy, &screens.frmOpt4().chkCorr})
                c->SetValue(0);
            for (OptionButton* o :
                 {&o2.optAdj1[1], &o5.optAdj3[1], &screens.frmOpt4().optAdjust[1]})
                o->SetValue(true);
        }
        // The begin day pasted last, past the option screens' own guard: the run raises it
        // for each strategy's look-backs.
        o1.txtBegDate.SetText(DayIndexDateText(p.market, choices.beginDay));
        o1.txtbegdate2.SetText(std::to_string(choices.beginDay));
        p.form.cmdVexil.SetEnabled(true);
        VuderavAri(optimizer->ctx);
    }

    // The run's in-sample begin day, as the option screens' guard left it.
    Integer BeginDay() const {
        return static_cast<Integer>(Val(optimizer->screens.frmOpt().txtbegdate2.Text()));
    }
};

// Over six configurations, each best strategy and a Save after the run reopen quietly, and
// each best strategy, opened after other files and saved again under another name, runs to
// the figures of its row.
void ExpectBestStrategiesReopenToTheirRows(bool trendlines) {
    std::size_t reopened = 0;
    std::size_t raised = 0;
    std::set<std::string> drawn;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        OptimizedProgram run(seed, trendlines);
        const RunChoices& c = run.choices;
        SCOPED_TRACE("configuration " + std::to_string(seed) +
                     (c.optimizeFamily ? ", family" : "") +
                     (c.unboundTrendlines ? ", unbound trendlines" : "") + ", begin day " +
                     std::to_string(c.beginDay) + (c.topPctFromZero ? ", Top % from 0" : "") +
                     (c.shortGuard ? ", short guard" : ""));
        if (c.optimizeFamily) drawn.insert("family");
        if (c.unboundTrendlines) drawn.insert("unbound");
        if (c.topPctFromZero) drawn.insert("top 0");
        if (c.shortGuard) drawn.insert("short guard");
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

        // Each best strategy reopens quietly and runs to the figures of its row, in an order
        // drawn, after the files opened before it; so does a Save As of it.
        const fs::path best = p.File("best.dft");
        p.ui.QueueSaveFile(FileDialogResult::Chosen(best.string()));
        const std::size_t said = p.ui.MessageTexts().size();
        cmdcreateDFT_Click(run.optimizer->ctx, {});
        EXPECT_EQ(p.ui.MessageTexts().size(), said);
        std::vector<std::size_t> order(rows.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        for (std::size_t k : order) {
            SCOPED_TRACE(rows[k]);
            const fs::path file = p.File("best" + std::to_string(k) + ".dft");
            ASSERT_TRUE(fs::exists(file));
            const fs::path copy = p.File("copy" + std::to_string(k) + ".dft");
            // The row's last day, which a file's end day does not carry to the screen.
            Integer lastDay = 0;
            for (const fs::path& opened : {file, copy}) {
                SCOPED_TRACE(opened.filename().string());
                if (opened == copy) {
                    // The best file, opened, run once and saved untouched, keeps its bytes.
                    p.Execute();
                    run.SaveAs(copy);
                    EXPECT_EQ(FileBytes(copy), FileBytes(file));
                }
                EXPECT_EQ(run.Open(opened), std::vector<std::string>{});
                const std::vector<std::string> screen = ScreenLines(p.frmTab);
                // The file holds the day its row was evaluated from, raised for its look-backs.
                EXPECT_EQ(p.frmTab.txtDayone2.Text(), std::to_string(p.record.StartDayIndex));
                if (opened == file && p.record.StartDayIndex > run.BeginDay()) ++raised;
                if (opened == file) lastDay = p.record.EndDayIndex;
                EXPECT_EQ(run.ExecutedStatistics(lastDay, rows[k]), test::RowStatistics(rows[k]));
                // The same file opened again, after itself, shows the same screen.
                EXPECT_EQ(run.Open(opened), std::vector<std::string>{});
                EXPECT_EQ(LineDifferences(ScreenLines(p.frmTab), screen), "");
            }
            ++reopened;
        }
    }
    EXPECT_GT(reopened, 8u);
    EXPECT_GT(raised, 0u);
    EXPECT_EQ(drawn.size(), trendlines ? 4u : 3u);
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
