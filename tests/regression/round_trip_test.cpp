// What the optimizer lists, a file reopens and Execute runs: random option screens (the
// strategies with their ranges, random switches on every screen, each number box drawn from
// the values the option screens accept), a short run, and each best strategy saved as the
// optimizer saves it, opened with File > Open and Executed. The screen holds exactly what was
// saved, with no message, and Execute runs it to the figures of its row; a set-up Start
// refuses lists nothing. A seed draws set-ups until one lists strategies to compare; a seed
// that compares none in its draws fails, naming why. Fixed seeds by default; each seed is
// printed, KV_SEED=n runs seed n and KV_RANDOM_RUNS=k the k seeds from it.
#include "optimizer_run_harness.h"
#include "program_files.h"
#include "random_seeds.h"

#include "optimizer/run/best_strategy_files.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_box_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

namespace kv::regression {
namespace {

const bench::GeneratedFolder& RoundTripData() {
    static const bench::GeneratedFolder folder("round-trip", [] {
        DemoDataOptions options;
        options.fundCount = 8;
        options.dayCount = 1000;
        return options;
    }());
    return folder;
}

// The widest a strategy row's range of periods is drawn: each period is a test case of every
// evaluation, so this bounds how long one run tries.
constexpr double MostPeriodsApart = 6;

// The most evaluations a run may make before its first generation fills; past them the run
// is stopped and the seed draws another set-up: a set-up whose strategies rarely pass the
// fitness gate would otherwise try up to 32,767 of them. What a stopped run listed is never
// compared.
constexpr Long MostFirstGenerationEvaluations = 600;

// A run is stopped sooner when, after trying this many individuals, it has accepted too few
// to fill half its first generation by the most evaluations at the pace it goes: most drawn
// set-ups whose strategies pass the gate at all pass it early, and one none pass costs little.
constexpr Integer PaceCheckedFrom = 100;

// The most individuals a run may try before its first generation fills: those Execute
// refuses cost no evaluation, and a set-up whose strategies it always refuses ends here.
constexpr Integer MostFirstGenerationTries = 2000;

// The set-ups a seed draws, one after another, for one that lists strategies to compare.
// About one in three fills; a stopped one costs about two hundred evaluations.
constexpr int MostDraws = 24;

// Whether a run whose first generation has not filled is stopped: it has tried too many, or
// goes too slowly to fill.
bool FirstGenerationHopeless(Long evaluations, Integer tried, Integer accepted, Integer needed) {
    if (evaluations >= MostFirstGenerationEvaluations || tried >= MostFirstGenerationTries)
        return true;
    return tried >= PaceCheckedFrom &&
           2 * Long{accepted} * MostFirstGenerationEvaluations < Long{needed} * evaluations;
}

// A number drawn near `at` (spread over `span` either side) held to `range`.
double Near(std::mt19937& rng, double at, double span, const OptionBoxRange& range) {
    double v = at + std::uniform_real_distribution<double>(-span, span)(rng);
    if (range.whole) v = std::round(v);
    const double low = range.aboveLowest ? range.lowest + (range.whole ? 1 : 1e-3) : range.lowest;
    return std::clamp(v, low, range.highest);
}

// Each number box whose feature is on takes a value near its design value, within the
// values its screen accepts; a pair stays in order.
void DrawBoxes(OptionScreens& screens, std::mt19937& rng) {
    std::bernoulli_distribution half(0.5);
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (!limit.read(screens) || !half(rng)) continue;
        const OptionBoxRange range = UsableOptionRange(screens, limit);
        if (range.lowest > range.highest) continue;
        Form& form = OptionScreenForm(screens, limit.screen);
        std::vector<TextBox*> boxes;
        for (const std::string& key : limit.keys)
            if (auto* b = dynamic_cast<TextBox*>(form.Find(key))) boxes.push_back(b);
        if (boxes.size() != limit.keys.size()) continue;
        // The generations, populations and fitness are the run's frame, not the strategy's.
        if (limit.screen == 3) continue;
        const double at = Val(boxes[0]->Text());
        const double span = std::max(2.0, std::fabs(at));
        const double first = Near(rng, at, span, range);
        boxes[0]->SetText(BoxNumberText(first));
        if (boxes.size() == 2) {
            double to = std::max(first, Near(rng, first + span / 2, span / 2, range));
            // A strategy row's periods make a test case each: a few keep one run short.
            if (limit.screen == 1) to = std::min(to, first + MostPeriodsApart);
            boxes[1]->SetText(BoxNumberText(to));
        }
    }
}

// Every value control of the strategy screen but the caption naming the file opened.
std::vector<std::string> Screen(const FrmTab& tab) {
    std::vector<std::string> lines = ScreenLines(tab);
    std::erase_if(lines, [](const std::string& l) { return l.rfind("lblDefault=", 0) == 0; });
    return lines;
}

struct RoundTripRun : ProgramFiles {
    std::string refused; // Start's refusal, when it refused
    bool gaveUp = false; // stopped: the first generation would not fill
    std::string pace;    // when stopped, how far its first generation had come

    // `adaptiveTop`: the Top % by the adaptive model, with the Top % adjusted by the index
    // (yes or optimized) over factors whose product with the Top % may pass 100.
    // `rng` draws the set-up, and goes on from there for the seed's next one.
    RoundTripRun(std::mt19937& rng, bool adaptiveTop) : ProgramFiles(RoundTripData().Path()) {
        EXPECT_TRUE(p.Start());
        const fs::path data = p.settings.DataDirectory;
        p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
        optimizer = std::make_unique<test::ProgramOptimizer<bench::BenchProgram>>(p);
        OptionScreens& screens = optimizer->screens;
        BindOptimizerTrendlineSizes(p.runs.Engine().Loaders, screens);
        SetTinyRun(screens, FirstFamilyFile(data), std::to_string(p.market.NumDays));
        FrmOpt& o1 = screens.frmOpt();
        o1.txtMMKT.SetText(DemoMoneyMarket);
        o1.txtAlphaIndex.SetText(DemoMarketIndex);
        o1.txtenddate2.SetText("750");
        o1.txtOSbegdate2.SetText("750");
        o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(0); });
        for (int k = std::uniform_int_distribution<int>(1, 3)(rng); k > 0; --k) {
            const int t = std::uniform_int_distribution<int>(0, 12)(rng);
            test::TickStrategy(o1, t, "5", "11", "5", "11");
        }
        for (CheckBox* c :
             {&o1.chkSlope1L, &o1.chkSlope1N, &o1.chkSlope1Q, &o1.chkSlope2L, &o1.chkSlope2N,
              &o1.chkSlope2Q, &o1.chkSlope3L, &o1.chkSlope3N, &o1.chkSlope3Q, &o1.chkSlope4L,
              &o1.chkSlope4N, &o1.chkSlope4Q, &o1.chkEMAForce})
            c->SetValue(rng() % 2);
        FrmOpt3& o3 = screens.frmOpt3();
        o3.txtStratIndex.SetText(DemoMarketIndex);
        o3.txtFirstPop[1].SetText("6");
        o3.txtPopSize[1].SetText("6");
        o3.txtMaxGens.SetText("2");
        for (CheckBox* c : {&o3.chkMaxRobust, &o3.chkPenStop}) c->SetValue(rng() % 2);
        screens.frmOpt4().txtSignal.SetText("");
        Shake(screens.frmOpt2(), rng, 0.4, {});
        // The adaptive Top % draws a strategy's Top % afresh at every decode.
        Shake(screens.frmOpt4(), rng, 0.4, {"chkToppct", "chkOptFamily"});
        Shake(screens.frmOpt5(), rng, 0.4, {});
        DrawBoxes(screens, rng);
        // More than ten funds, and minimum returns below 0: values the run uses.
        FrmOpt4& o4 = screens.frmOpt4();
        if (rng() % 2) {
            o4.TxtNumFundsMin.SetText("8");
            o4.txtNumFundsMax.SetText("15");
        }
        if (rng() % 2) {
            FrmOpt2& o2 = screens.frmOpt2();
            o2.chkSell.SetValue(1);
            o2.txtsellannmin.SetText("-15");
            o2.txtsellannmax.SetText("-1");
            screens.frmOpt5().chkBuy.SetValue(1);
            screens.frmOpt5().txtbuyannmin.SetText("-9");
        }
        if (adaptiveTop) {
            o4.chkToppct.SetValue(1);
            o4.optAdjust[rng() % 2 == 0 ? 0 : 2].SetValue(true);
            o4.txttoppctmin.SetText("20");
            o4.txttoppctmax.SetText("70");
            o4.txtAdjPctmin3.SetText(".5");
            o4.txtAdjPctMax3.SetText("3");
        }
        p.form.cmdVexil.SetEnabled(true);
        const std::size_t before = p.ui.MessageTexts().size();
        OptimizerContext& ctx = optimizer->ctx;
        p.ui.SetEventPumpHook([this, &ctx] {
            const OptimizerState& st = ctx.state;
            if (gaveUp || st.AcceptedCount > st.FirstPopulationSize ||
                !FirstGenerationHopeless(ctx.control.EvaluationCount, st.NextIndividual,
                                         st.AcceptedCount, st.FirstPopulationSize + 1))
                return;
            gaveUp = true;
            pace = std::to_string(st.AcceptedCount) + " of " +
                   std::to_string(st.FirstPopulationSize + 1) + " accepted after " +
                   std::to_string(st.NextIndividual) + " tried (" +
                   std::to_string(ctx.control.EvaluationCount) + " evaluations)";
            ctx.control.PauseRequest = "pause";
            ctx.control.PauseAnswer = "stop";
        });
        VuderavAri(ctx);
        p.ui.SetEventPumpHook({});
        const std::vector<std::string> said = p.ui.MessageTexts();
        if (said.size() > before) refused = said[before];
    }
};

// Runs one set-up drawn by `rng` and checks every best strategy it
// lists, counting them in `compared`; what the run did when it listed none.
std::string CompareDraw(std::mt19937& rng, bool adaptiveTop, std::size_t& compared) {
    RoundTripRun run(rng, adaptiveTop);
    if (run.gaveUp)
        return "the first generation would not fill in " +
               std::to_string(MostFirstGenerationEvaluations) + " evaluations: " + run.pace;
    bench::BenchProgram& p = run.p;
    const std::vector<std::string> rows =
        BestResultRows(run.optimizer->parts.state.frmResults.lstBest, {}, 0);
    // Start refused, as a refusal reads (never a run-time error), and listed nothing; or
    // the run went on without a word, or ended early saying so (the fitness gate turned
    // too many away) with what it listed by then.
    const bool endedEarly = run.refused.rfind("The optimizer stopped after", 0) == 0;
    if (!run.refused.empty() && !endedEarly) {
        EXPECT_EQ(run.refused.find("error has occurred"), std::string::npos) << run.refused;
        EXPECT_TRUE(rows.empty()) << run.refused;
        if (rows.empty()) return "Start refused: " + run.refused;
    }
    if (rows.empty())
        return "the run listed no strategy" +
               (run.refused.empty() ? std::string() : ": " + run.refused);
    const fs::path best = p.File("best.dft");
    p.ui.QueueSaveFile(FileDialogResult::Chosen(best.string()));
    cmdcreateDFT_Click(run.optimizer->ctx, {});
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k]);
        const fs::path file = p.File("best" + std::to_string(k) + ".dft");
        EXPECT_TRUE(fs::exists(file));
        if (!fs::exists(file)) return "no best file " + file.string();
        EXPECT_EQ(run.Open(file), std::vector<std::string>{});
        // The screen holds what the file holds: saved and opened again, it shows the same.
        const std::vector<std::string> screen = Screen(p.frmTab);
        const Integer lastDay = p.record.EndDayIndex;
        const fs::path copy = p.File("copy" + std::to_string(k) + ".dft");
        run.SaveAs(copy);
        EXPECT_EQ(run.Open(copy), std::vector<std::string>{});
        EXPECT_EQ(LineDifferences(Screen(p.frmTab), screen), "");
        EXPECT_EQ(run.Open(file), std::vector<std::string>{});
        EXPECT_EQ(run.ExecutedStatistics(lastDay, rows[k]), test::RowStatistics(rows[k]));
        ++compared;
    }
    return {};
}

// Runs `seeds` (or KV_SEED's KV_RANDOM_RUNS seeds from it) and checks every best strategy
// each lists; with no KV_SEED, more than `fewestReopened` of them.
void CheckRoundTrips(std::vector<unsigned> seeds, bool adaptiveTop, std::size_t fewestReopened) {
    if (const char* s = std::getenv("KV_SEED")) {
        seeds.clear();
        const unsigned first = unsigned(std::strtoul(s, nullptr, 10));
        for (int i = 0; i < kv::test::RandomRuns(1); ++i) seeds.push_back(first + unsigned(i));
    }
    std::size_t reopened = 0;
    for (const unsigned seed : seeds) {
        std::cout << "KV_SEED=" << seed << std::endl;
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed) + " KV_RANDOM_RUNS=1");
        std::mt19937 rng(seed);
        std::size_t compared = 0;
        std::string why; // what each draw that compared nothing did
        int draws = 0;
        while (draws < MostDraws && compared == 0) {
            const std::string said = CompareDraw(rng, adaptiveTop, compared);
            if (compared == 0) why += "\n  set-up " + std::to_string(draws + 1) + ": " + said;
            ++draws;
        }
        reopened += compared;
        std::cout << "KV_SEED=" << seed << " compared " << compared << " best strategies in set-up "
                  << draws << std::endl;
        if (compared == 0)
            ADD_FAILURE() << "KV_SEED=" << seed << " compared nothing in " << MostDraws
                          << " set-ups:" << why;
    }
    std::cout << reopened << " best strategies reopened" << std::endl;
    if (std::getenv("KV_SEED") == nullptr) {
        EXPECT_GT(reopened, fewestReopened);
    }
}

TEST(RoundTrip, EachListedStrategyReopensAsSavedAndRunsToItsRow) {
    // 42056: a short loss whose hundredfold Single reopened a step away.
    CheckRoundTrips({1, 3, 5, 6, 7000, 7009, 7012, 7013, 8121, 8235, 42056}, false, 15);
}

// The adaptive Top % draws a strategy's Top % afresh at every decode: the best files hold
// the Top % each listed strategy ran with.
TEST(RoundTrip, AdaptiveTopPctBestFilesHoldTheTopPctTheirRowsRan) {
    CheckRoundTrips({1, 10020, 10032, 10122, 10141}, true, 30);
}

} // namespace
} // namespace kv::regression
