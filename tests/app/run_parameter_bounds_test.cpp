// Every limit of the run parameter table, tried on the run itself: the last value Execute
// accepts runs to its end where the data is long enough for its look-back, and the first it
// refuses is one the run cannot use: run without Execute's checks, it ends in a run-time error
// or the run's own refusal. Neither is the table stricter than the run, nor looser.
#include "app/numeric_box_sweep.h"

#include "app/run_value_check.h"
#include "engine/execute_strategy.h"
#include "results/screen_run_report.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using namespace box_sweep;

constexpr double MostWhole = 32767;

// The messages of one run of the screen as it stands, Execute's checks left out: the run's
// own errors and refusals.
const std::string NotTaken = "not taken: ";

std::vector<std::string> RunUnchecked(SweepProgram& p) {
    ScreenRunReport report(p.frmTab, p.form, p.run, p.ui);
    EngineContext context =
        MakeEngineContext(p.runs.Engine(), p.market, p.service, p.ui, report, p.run);
    const std::size_t before = p.ui.MessageTexts().size();
    p.runs.Engine().Records.Summary.HasValues = false;
    // A value the run cannot convert is refused as its values are taken, as the run-time
    // error of a run that converted it would.
    std::string problem;
    const RunSetUpValues values = TakeRunSetUpValues(p.frmTab, &problem);
    if (!problem.empty()) return {NotTaken + problem};
    ExecuteStrategy(context, values);
    const std::vector<std::string> all = p.ui.MessageTexts();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

bool RunTimeError(const std::vector<std::string>& said) {
    for (const std::string& m : said)
        if (m.find("error has occurred") != std::string::npos || m.starts_with(NotTaken))
            return true;
    return false;
}

std::string Text(double v) {
    return GeneralText(v);
}

// A limit of one rule: the value at it that the run can use, and the nearest beyond.
struct Edge {
    double accepted;
    double refused;
};

std::vector<Edge> EdgesOf(const RunValueRange& r) {
    std::vector<Edge> edges;
    const bool whole = r.kind != RunNumberKind::Real;
    const auto beyond = [whole](double v, double way) {
        return whole ? v + way : v + way * std::max(std::fabs(v) * 1e-6, 1e-6);
    };
    // The reading's own bounds (a 16-bit counter) are tried as well: past them lies Overflow.
    if (std::isfinite(r.lowest)) {
        const double first = !r.aboveLowest ? r.lowest
                             : whole        ? std::floor(r.lowest) + 1
                                            : beyond(r.lowest, 1);
        edges.push_back({first, r.aboveLowest ? r.lowest : beyond(r.lowest, -1)});
    }
    if (std::isfinite(r.highest))
        edges.push_back({whole ? std::floor(r.highest) : r.highest, beyond(r.highest, 1)});
    return edges;
}

// Limits of the table that a run goes on with beyond, though what it computes there means
// nothing: the table keeps to what the value stands for.
const std::set<std::string> MeaningBounds = {
    // A parabolic factor below 0 moves the line away from the price: short data or a small
    // factor leave it in range.
    "txtPBstart(0)",
    "txtPBMax(0)",
    "txtPBacc(0)",
    "txtPBstart(1)",
    "txtPBMax(1)",
    "txtPBacc(1)",
    "txtParaBuyStart",
    "txtParaBuyMax",
    "txtParaBuyAcc",
    "txtShortsaleloss", // a short sale loses at most all it held: 0 to 100 %
    "txtAdjustpct3",    // the Top % group holds at most all the funds
    "txtMany", // the program holds 999 funds at most; far more overflow a run's yearly counts
    // A ranking over periods of 0 days or fewer measures nothing; the alpha and Sharpe ratio
    // rankings divide by the period less 1.
    "txtBuymin",
    "txtBuymax",
    "txtSelmin",
    "txtSelmax",
    "txtMinTS1",
    "txtMaxTS1",
    "txtMinTS2",
    "txtMaxTS2",
};

// Floors the screen's own check of a person's entry holds a box to: below them the run goes
// on for some values, meaning nothing, and fails for others.
const std::set<std::string> ScreenFloors = {
    "txtDevperiod(0)",  "txtDevperiod(1)", "txtSellDays(0)", "txtSellDays(1)",
    "txtRSIPeriod(0)",  "txtRSIPeriod(1)", "txtBuyDays(0)",  "txtRSIBuyPeriod",
    "txtCorrBuyPeriod", "txtCorrPeriod",   "txtSMAPeriod",   "txtTrend",
};

// Limits that hold for every market and set-up, beyond which a run overflows only on some:
// the Top % group counted over the most funds; the factors below 0 scale periods below 0
// days, which some rankings and EMAs go on with and others divide by; the bands' widths,
// which multiply spreads of the dearest prices a file may give.
const std::set<std::string> AnyMarketBounds = {
    "txtTopholdpcent", "txtAdjustPct", "txtAdjustPct2", "txtAdjFac(1)", "txtAdjFac(2)",
    "txtBOstddev",     "txtBatstddev", "txtStdDev(0)",  "txtStdDev(1)",
};

// Rules whose limit is a reading's or a counter's, beyond which the value runs on data too
// short to show it: the first refused value then is named by the start-day check.
std::string EdgeFault(const SweptBox& box, const RunParameterRule& rule, double value,
                      bool accepted) {
    SweepProgram p;
    p.SetUp(box);
    FrmTab& t = p.frmTab;
    TextBox& b = static_cast<TextBox&>(ControlOf(t, rule.key));
    b.SetText(Text(value));
    // A range's other end goes along, so that only this limit is tried.
    if (!rule.below.empty()) static_cast<TextBox&>(ControlOf(t, rule.below)).SetText(Text(value));
    for (const RunParameterRule& r : RunParameterRules())
        if (r.below == rule.key) static_cast<TextBox&>(ControlOf(t, r.key)).SetText(Text(value));
    // The box's own rule at each change may refuse the value outright.
    if (ReadAsRun(rule, b.Text()) != ReadAsRun(rule, Text(value)))
        return accepted ? rule.key + " = " + Text(value) + ": the box does not keep it" : "";
    const int room = ScreenTrendlineRoom(t, p.market.NumDays);
    const std::string where = rule.key + " = " + Text(value) +
                              (accepted ? " (the last accepted): " : " (the first refused): ");
    const std::string problem = RunValueProblem(t, room);
    if (accepted != problem.empty())
        return where + (accepted ? "Execute refuses it: " + problem : "Execute accepts it");
    // The box by its drawn caption or by the one its strategy's screen shows.
    const auto names = [&problem, &t](const std::string& key) {
        return !key.empty() && (problem.find(FrmTabControlTitle(key)) != std::string::npos ||
                                problem.find(StrategyBoxTitle(t, key)) != std::string::npos);
    };
    std::string partner;
    for (const RunParameterRule& r : RunParameterRules())
        if (r.below == rule.key) partner = r.key;
    if (!accepted && !names(rule.key) && !names(rule.below) && !names(partner))
        return where + "refused without naming the box: " + problem;
    // The look-backs the value gives must leave the run its days, else the data is too short
    // to try it.
    const long minimum = RunMinimumStartDay(t);
    if (minimum > p.market.NumDays - 20) return {};
    t.txtDayone2.SetText(std::to_string(std::max<long>(minimum, 150)));
    StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
    const std::vector<std::string> said = RunUnchecked(p);
    const bool ran = p.runs.Engine().Records.Summary.HasValues;
    if (accepted) {
        if (RunTimeError(said)) return where + said.front();
        if (!ran) return where + "did not run: " + (said.empty() ? "" : said.front());
        return {};
    }
    if (ran && !RunTimeError(said) && !MeaningBounds.count(rule.key) &&
        !ScreenFloors.count(rule.key) && !AnyMarketBounds.count(rule.key))
        return where + "runs without the check";
    return {};
}

TEST(RunParameterBounds, TheLastValueAcceptedRunsAndTheFirstRefusedCannot) {
    std::map<std::string, SweptBox> boxes;
    for (const SweptBox& b : SweptBoxes()) boxes[b.key] = b;
    std::vector<std::string> faults;
    int tried = 0;
    for (const RunParameterRule& rule : RunParameterRules()) {
        const auto found = boxes.find(rule.key);
        if (found == boxes.end()) continue;
        SweepProgram p;
        p.SetUp(found->second);
        const RunValueRange range =
            UsableRange(rule, RunParameterContextFor(
                                  p.frmTab, rule, ScreenTrendlineRoom(p.frmTab, p.market.NumDays)));
        for (const Edge& e : EdgesOf(range)) {
            // Past a 16-bit counter's or a single's bounds only the reading is tried.
            if (std::fabs(e.accepted) > 1e29 && range.kind == RunNumberKind::Real) continue;
            ++tried;
            for (bool accepted : {true, false})
                if (std::string f =
                        EdgeFault(found->second, rule, accepted ? e.accepted : e.refused, accepted);
                    !f.empty())
                    faults.push_back(f);
        }
    }
    EXPECT_GT(tried, 100);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

} // namespace
} // namespace kv
