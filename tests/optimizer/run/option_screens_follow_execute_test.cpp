// The option screens against Execute's check of the strategy-screen box each option box
// feeds: a value Execute runs is never refused at Start, and a value Start lets through is one
// the run can use. Pinned values, then random values of random fed boxes under random
// strategies (KV_SEED repeats a run, KV_RANDOM_RUNS lengthens it).
#include "option_box_cases.h"
#include "random_seeds.h"

#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"

#include <cstdlib>
#include <iostream>
#include <random>

namespace kv {
namespace {

using namespace test;

// The limit whose boxes include `key` on screen `screen` and feed a strategy-screen box.
const OptionBoxLimit& LimitOf(int screen, const std::string& key) {
    for (const OptionBoxLimit& l : OptionBoxLimits())
        if (l.screen == screen && std::find(l.keys.begin(), l.keys.end(), key) != l.keys.end() &&
            !l.feeds.empty())
            return l;
    throw std::logic_error("no fed limit holds " + key);
}

// Start's refusal with every box of `limit` holding `text`, its feature on.
std::optional<std::string> OptionRefusal(SweepCase& c, const OptionBoxLimit& limit,
                                         const std::string& text) {
    Form& form = OptionScreenForm(c.screens, limit.screen);
    SwitchOn(form, SwitchesOf(limit.screen, limit.keys));
    for (const std::string& key : limit.keys) dynamic_cast<TextBox&>(*form.Find(key)).SetText(text);
    return OptionBoxRefusal(c.screens);
}

// Brings on what makes a run read the strategy-screen box `key`.
void ReadOn(FrmTab& t, const std::string& key, int strategy) {
    t.cboStrategy.SetListIndex(strategy);
    if (const auto place = SlotBoxOf(key)) {
        t.chkStopLoss[place->slot].SetValue(1);
        if (place->range == 1) t.chkStopLoss2[place->slot].SetValue(1);
        return;
    }
    if (key == "txtTrend") t.chkTrend.SetValue(1);
    if (key == "txtBOperiod") t.chkBO.SetValue(1);
    if (key == "txtCorrPeriod") t.chkCorr.SetValue(1);
    if (key.rfind("txtAdjust", 0) == 0) t.chkAdjust.SetValue(1);
    if (key == "txtSelmin" || key == "txtMinTS2") t.chkBuysel.SetValue(0);
}

// Execute's verdict on `text` in the box `key` of the strategy screen: "" when it runs.
std::string ExecuteProblem(EngineFixture& f, const std::string& key, const std::string& text,
                           int strategy, bool& read) {
    ReadOn(f.frmTab, key, strategy);
    const RunParameterRule* rule = FindRunParameterRule(key);
    read = rule && RunReadsParameter(f.frmTab, *rule);
    if (!read) return {};
    dynamic_cast<TextBox&>(*f.frmTab.Find(key)).SetText(text);
    return RunParameterProblem(*rule, text, RunParameterContextFor(f.frmTab, *rule),
                               StrategyBoxTitle(key));
}

TEST(OptionScreensFollowExecute, ValuesExecuteRunsAreNotRefusedAtStart) {
    struct Case {
        int screen;
        const char* key;
        const char* text;
    };
    // A Kase stop of period 2, an RSI trigger past 100 and a crossover EMA of 0 days all run on
    // Execute.
    const Case cases[] = {
        {2, "txtkaseperiodmin", "2"},      {2, "txtKasePeriodMin2", "2"},
        {2, "txtRSITriggerMax", "101"},    {2, "txtRSITriggerMax2", "150"},
        {5, "txtRSIBuyTriggerMax", "101"}, {2, "txtShortEMACrossMin", "0"},
        {2, "txtLongEMACrossMin2", "0"},   {5, "txtShortEMACrossBuyMin", "0"},
        {5, "txtLongEMACrossBuyMin", "0"},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        const OptionBoxLimit& limit = LimitOf(c.screen, c.key);
        // The fixture's screens start from the design values: both ends take the text.
        SweepCase sweep;
        const std::optional<std::string> refused = OptionRefusal(sweep, limit, c.text);
        EXPECT_FALSE(refused.has_value()) << *refused;
        bool read = false;
        const std::string fed = limit.feeds;
        EXPECT_EQ(ExecuteProblem(sweep.f, fed, c.text, 0, read), "");
        EXPECT_TRUE(read) << fed;
    }
}

TEST(OptionScreensFollowExecute, ValuesTheRunCannotUseAreStillRefused) {
    // A Kase spread over 1 day, an EMA over -1 days and POP of 0 fail in a run.
    struct Case {
        int screen;
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{2, "txtkaseperiodmin", "1"}, Case{2, "txtShortEMACrossMin", "-1"},
                          Case{5, "txtShortEMACrossBuyMin", "-1"}, Case{4, "txtpopmin", "0"}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        SweepCase sweep;
        const std::optional<std::string> refused =
            OptionRefusal(sweep, LimitOf(c.screen, c.key), c.text);
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->find("a run can use only"), std::string::npos) << *refused;
    }
}

// A text for a fed box: whole and fractional numbers about the table's ends and the
// option screens' old ones.
std::string RandomValue(std::mt19937& rng, const RunParameterRule& rule) {
    std::vector<double> near = {-1, 0, 1, 2, 3, 0.5, 1.5, 99, 100, 101, 150, 181, 182, 250};
    for (double edge : {rule.range.lowest, rule.range.highest})
        if (std::isfinite(edge) && std::fabs(edge) < 300)
            for (double d : {-1.0, -0.5, 0.0, 0.5, 1.0}) near.push_back(edge + d);
    double v = near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(rng)];
    if (std::bernoulli_distribution(0.3)(rng))
        v = std::uniform_real_distribution<double>(-5, 250)(rng);
    if (std::bernoulli_distribution(0.5)(rng)) v = std::round(v);
    return GeneralText(v);
}

// What Execute does with `text` in the strategy-screen box `key` under `strategy`: its check
// (as Execute's command makes it, the market's days counted) and, when it passes, the run.
enum class Verdict { Runs, RefusesTheBox, Other };

Verdict ExecuteVerdict(const std::string& key, const std::string& text, int strategy,
                       std::string& said) {
    SweepCase sweep;
    FrmTab& t = sweep.f.frmTab;
    // The market's funds chosen one by one, as Execute runs them.
    sweep.f.SetUpScreen();
    bool read = false;
    ExecuteProblem(sweep.f, key, text, strategy, read);
    if (!read) return Verdict::Other;
    const long days = sweep.f.market.NumDays;
    said = ScreenParameterProblem(t, ScreenTrendlineRoom(t, int(days)), false, days);
    if (!said.empty())
        return said.rfind(StrategyBoxTitle(key) + " holds", 0) == 0 ? Verdict::RefusesTheBox
                                                                    : Verdict::Other;
    // The start day past the look-backs, as the boxes' own rules keep it; a look-back that
    // leaves no run its market days is refused for the box.
    const double least = RunMinimumStartDay(t);
    if (least > days - MinimumRunDays + 1) {
        said = "the look-back leaves too few days";
        return Verdict::RefusesTheBox;
    }
    if (Val(t.txtDayone2.Text()) < least) t.txtDayone2.SetText(GeneralText(least));
    SummaryRecord& summary = sweep.f.records.Summary;
    summary.HasValues = false;
    ExecuteStrategy(sweep.f.ctx, TakeRunSetUpValues(t));
    for (const std::string& m : sweep.f.ui.MessageTexts()) said += m + " ";
    if (said.find("error has occurred") != std::string::npos) return Verdict::RefusesTheBox;
    return summary.HasValues ? Verdict::Runs : Verdict::Other;
}

// What Start does with every box of `limit` holding `text`, its feature on and `strategy`
// the one drawn: a tiny run that evaluates, or a refusal naming the limit's boxes.
Verdict StartVerdict(const OptionBoxLimit& limit, const std::string& text, int strategy,
                     std::string& said) {
    SweepCase c;
    c.screens.frmOpt().chkStrategy.ForEach(
        [strategy](int i, CheckBox& box) { box.SetValue(i == strategy ? 1 : 0); });
    Form& form = OptionScreenForm(c.screens, limit.screen);
    SwitchOn(form, SwitchesOf(limit.screen, limit.keys));
    for (const std::string& key : limit.keys) dynamic_cast<TextBox&>(*form.Find(key)).SetText(text);
    said = StartProblem(c);
    if (!said.empty()) return Verdict::RefusesTheBox; // an error box, or silence
    if (c.executes > 0) return Verdict::Runs;
    said = c.f.ui.MessageTexts().empty() ? "" : c.f.ui.MessageTexts().front();
    return said.find(limit.caption) != std::string::npos ? Verdict::RefusesTheBox : Verdict::Other;
}

// Random values of fed boxes under random strategies, judged by running Execute on the
// strategy screen and Start on the option screens: a value Execute runs is not refused at
// Start, and a value Start runs Execute runs.
TEST(OptionScreensFollowExecute, RandomValuesOfFedBoxesGetOneAnswer) {
    for (const unsigned seed : RandomSeeds({20261216u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        std::vector<const OptionBoxLimit*> fed;
        for (const OptionBoxLimit& l : OptionBoxLimits()) {
            // The strategy rows' periods and the factors that scale them, the Top % factor and the
            // EMA adjustments depend on other boxes' values; their sweeps run whole runs.
            const RunParameterRule* rule = FindRunParameterRule(l.feeds);
            // The Parabolic boxes keep 0 to 1: a run fails on a negative start or acceleration,
            // which the strategy screen's boxes never pass on.
            if (l.feeds.empty() || l.screen == 1 || !rule || l.feeds.find("Para") == 0 ||
                l.feeds.find("txtPB") == 0 || l.feeds.find("txtPara") == 0 ||
                rule->depends == RunRangeDepends::AdjustedPeriods ||
                rule->depends == RunRangeDepends::TopPct ||
                rule->depends == RunRangeDepends::ScaledPeriod ||
                rule->depends == RunRangeDepends::TrendlineRoom)
                continue;
            fed.push_back(&l);
        }
        ASSERT_GT(fed.size(), 20u);
        const int runs = RandomRuns(60);
        std::vector<std::string> faults;
        int judged = 0;
        for (int i = 0; i < runs; ++i) {
            const OptionBoxLimit& limit =
                *fed[std::uniform_int_distribution<std::size_t>(0, fed.size() - 1)(rng)];
            const std::string key = limit.feeds;
            const RunParameterRule& rule = *FindRunParameterRule(key);
            const std::string text = RandomValue(rng, rule);
            // Gain rankings, a slope ranking and the pairwise one.
            const int strategy =
                std::vector<int>{0, 1, 2, 3, 5, 6}[std::uniform_int_distribution<int>(0, 5)(rng)];
            std::string executed, started;
            const Verdict execute = ExecuteVerdict(key, text, strategy, executed);
            if (std::getenv("KV_SHOW_VERDICTS"))
                std::cout << key << "=" << text << " s" << strategy << ": " << int(execute) << " "
                          << executed << "\n";
            if (execute == Verdict::Other) continue;
            const Verdict start = StartVerdict(limit, text, strategy, started);
            if (start == Verdict::Other) continue;
            ++judged;
            const std::string where = limit.keys.front() + " (feeding " + key + ") = " + text +
                                      " under strategy " + std::to_string(strategy) + ": ";
            // A look-back past the tiny run's in-sample days is Start's to refuse, naming it.
            const bool pastDays = Val(text) > 150;
            if (execute == Verdict::Runs && start == Verdict::RefusesTheBox && !pastDays)
                faults.push_back(where + "Execute runs it, Start refuses: " + started);
            if (start == Verdict::Runs && execute == Verdict::RefusesTheBox)
                faults.push_back(where + "Start runs it, Execute: " + executed);
        }
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 30; ++i) all += faults[i] + "\n";
        EXPECT_GT(judged, runs / 4) << "KV_SEED=" << seed;
        EXPECT_TRUE(faults.empty()) << "KV_SEED=" << seed << ": " << faults.size() << " faults\n"
                                    << all;
    }
}

// A factor that stretches the look-backs past the in-sample days is named, and the refused
// Start leaves the begin dates as they were.
TEST(OptionScreensFollowExecute, ALookBackAFactorStretchesNamesTheFactorAndMovesNoDate) {
    SweepCase c;
    FrmOpt4& o4 = c.screens.frmOpt4();
    o4.optAdjust[2].SetValue(true);
    // 50-day periods a run can scale by 100, past this market's 300 days.
    o4.txtadjpctmax.SetText("1d2");
    FrmOpt& o1 = c.screens.frmOpt();
    for (int i = 0; i < OptStrategyRows; ++i) {
        o1.txtBuyMax[i].SetText("50");
        o1.txtSellMax[i].SetText("50");
    }
    const std::string begins = o1.txtBegDate.Text() + " " + o1.txtbegdate2.Text() + " " +
                               o1.txtOSbegdate.Text() + " " + o1.txtOSbegdate2.Text();
    const std::size_t before = c.f.ui.MessageTexts().size();
    VuderavAri(c.ctx);
    ASSERT_EQ(c.executes, 0);
    ASSERT_GT(c.f.ui.MessageTexts().size(), before);
    const std::string said = c.f.ui.MessageTexts().back();
    EXPECT_NE(said.find("Adjust Strategy Parm1"), std::string::npos) << said;
    EXPECT_EQ(o1.txtBegDate.Text() + " " + o1.txtbegdate2.Text() + " " + o1.txtOSbegdate.Text() +
                  " " + o1.txtOSbegdate2.Text(),
              begins);
}

} // namespace
} // namespace kv
