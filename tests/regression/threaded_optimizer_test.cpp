// Whole optimizer runs with their evaluations run ahead on worker threads, against the same
// runs one evaluation after another: every list, file, message, count, the summary grid and
// the fund-rank lists the run leaves are the same, with every option on and when the run is
// stopped part-way.
#include "../../bench/bench_program.h"
#include "app/program_optimizer_windows.h"
#include "marketdata/day_index.h"
#include "optimizer/run/listed_rows_support.h"
#include "optimizer/run/program_optimizer.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/optimizer_trendline_sizes.h"
#include "optimizer/settings/option_screens.h"
#include "reference_files.h"
#include "regression_program.h"
#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace kv::regression {
namespace {

namespace fs = std::filesystem;

// A small generated market: 8 funds over 1,000 days.
const bench::GeneratedFolder& DemoData() {
    static const bench::GeneratedFolder folder("threaded-optimizer", [] {
        DemoDataOptions options;
        options.fundCount = 8;
        options.dayCount = 1000;
        return options;
    }());
    return folder;
}

fs::path FirstFamilyFile(const fs::path& data) {
    std::set<fs::path> files;
    for (const auto& e : fs::directory_iterator(data / "FTDEF")) files.insert(e.path());
    return files.empty() ? fs::path() : *files.begin();
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Everything a run leaves that the person can see or open.
struct RunLeft {
    std::vector<std::string> lines;
    std::size_t fromThreads = 0;
    /// The strategy screen's boxes whose view does not show what the box holds.
    std::vector<std::string> staleViews;
};

/// What a view of each text box, check box and option button of `form` shows: the control's
/// state when it last told its view of a change.
struct ShownState {
    std::map<const Control*, std::string> shown;

    static std::string StateOf(const Control& c) {
        if (const auto* t = dynamic_cast<const TextBox*>(&c)) return t->Text();
        if (const auto* b = dynamic_cast<const CheckBox*>(&c)) return std::to_string(b->Value());
        if (const auto* o = dynamic_cast<const OptionButton*>(&c)) return o->Value() ? "1" : "0";
        return {};
    }
    explicit ShownState(Form& form) {
        for (Control* c : form.Controls()) {
            if (!dynamic_cast<TextBox*>(c) && !dynamic_cast<CheckBox*>(c) &&
                !dynamic_cast<OptionButton*>(c))
                continue;
            shown[c] = StateOf(*c);
            c->SetListener([this, c](Aspect, int, int) { shown[c] = StateOf(*c); });
        }
    }
    std::vector<std::string> Stale() const {
        std::vector<std::string> stale;
        for (const auto& [c, text] : shown)
            if (text != StateOf(*c)) stale.push_back(c->Key() + " shows \"" + text + "\"");
        return stale;
    }
};

struct Scenario {
    const char* name;
    bool allOptions;       ///< every stop, filter and option the option screens have
    bool maximizeRobust;   ///< robustness in the fitness rather than in the best list
    long stopAtEvaluation; ///< 0: the run ends by its generations
    /// The market load sizes the trendline tables for the strategy screen, not for the
    /// option screens' ranges: evaluations with a larger size fail.
    bool unboundTrendlines = false;
};

RunLeft RunOptimizer(const Scenario& sc, int threads) {
    bench::BenchProgram p{DemoData().Path()};
    EXPECT_TRUE(p.Start());
    ShownState views(p.frmTab);
    p.run.Threads = threads;
    const fs::path data = p.settings.DataDirectory;
    p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
    int pumps = 0;
    p.ui.SetEventPumpHook([&] {
        const bool stop = sc.stopAtEvaluation > 0 && p.run.EvaluationCount >= sc.stopAtEvaluation;
        if (++pumps > 50000 || stop) {
            p.run.PauseRequest = "pause";
            p.run.PauseAnswer = "stop";
        }
    });

    test::ProgramOptimizer<bench::BenchProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    OptimizerContext& ctx = optimizer.ctx;
    if (!sc.unboundTrendlines) BindOptimizerTrendlineSizes(p.runs.Engine().Loaders, screens);
    SetTinyRun(screens, FirstFamilyFile(data), std::to_string(p.market.NumDays));
    FrmOpt& o1 = screens.frmOpt();
    o1.txtMMKT.SetText(DemoMoneyMarket);
    o1.txtAlphaIndex.SetText(DemoMarketIndex);
    o1.txtBegDate.SetText(DayIndexDateText(p.market, 60));
    o1.txtenddate2.SetText("750");
    o1.txtOSbegdate2.SetText("750");
    FrmOpt3& o3 = screens.frmOpt3();
    o3.txtStratIndex.SetText(DemoMarketIndex);
    if (sc.allOptions) test::AllOptionsOn(screens);
    o3.chkMaxRobust.SetValue(sc.maximizeRobust ? 1 : 0);
    o3.txtFirstPop[1].SetText("5");
    o3.txtPopSize[1].SetText("6");
    o3.txtMaxGens.SetText("2");
    screens.frmOpt4().txtSignal.SetText("");
    const fs::path saved = p.File("saved.prn");
    p.ui.QueueSaveFile(FileDialogResult::Chosen(saved.string()));
    o3.chkSaveStrat.SetValue(1);
    p.form.cmdVexil.SetEnabled(true);

    VuderavAri(ctx);

    RunLeft left;
    auto add = [&left](const std::string& heading, const std::vector<std::string>& lines) {
        left.lines.push_back("== " + heading);
        left.lines.insert(left.lines.end(), lines.begin(), lines.end());
    };
    const OptimizerState& s = optimizer.parts.state;
    add("messages", p.ui.MessageTexts());
    add("counts", {"generation " + std::to_string(s.Generation),
                   "accepted " + std::to_string(s.AcceptedCount),
                   "evaluations " + std::to_string(p.run.EvaluationCount),
                   "pumps over the guard " + std::to_string(pumps > 50000)});
    add("results", ListLines(s.frmResults.lstResults));
    add("best", ListLines(s.frmResults.lstBest));
    add("diversity", ListLines(s.frmResults.lstDiversity));
    add("out of sample", ListLines(s.frmOS.lstOS));
    add("saved", FileLines(saved));
    add("working strategy", {FileBytes(fs::path(p.settings.ProgramDirectory) / "kvpro.dft")});
    add("grid", GridLinesOf(p.frmTab));
    add("start day", {p.frmTab.txtDayone2.Text()});
    add("rankings", RankLinesOf(p.frmTab, p.runs, p.market, p.service, p.ui));
    left.fromThreads = p.runs.EvaluationsFromThreads();
    left.staleViews = views.Stale();
    return left;
}

class ThreadedOptimizer : public ::testing::TestWithParam<Scenario> {};

TEST_P(ThreadedOptimizer, LeavesWhatOneThreadLeaves) {
    const RunLeft one = RunOptimizer(GetParam(), 1);
    EXPECT_EQ(one.fromThreads, 0u);
    for (int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        const RunLeft many = RunOptimizer(GetParam(), threads);
        EXPECT_EQ(many.lines, one.lines);
        // What the look-ahead put on the strategy screen unseen was drawn afterwards.
        EXPECT_EQ(many.staleViews, std::vector<std::string>{});
        // The threads did take part.
        EXPECT_GT(many.fromThreads, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ThreadedOptimizer,
    ::testing::Values(Scenario{"RankRankRobustInTheBestList", false, false, 0},
                      Scenario{"RankRankRobustInTheFitness", false, true, 0},
                      Scenario{"EveryOptionRobustInTheBestList", true, false, 0},
                      Scenario{"StoppedInTheFirstGeneration", true, false, 6},
                      Scenario{"StoppedInTheSecondGeneration", false, false, 17},
                      Scenario{"EvaluationsThatFail", true, false, 0, true}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
} // namespace kv::regression
