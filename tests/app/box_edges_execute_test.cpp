// Each number box of the strategy screen at its edges, judged by Execute: the box's ends and
// one step past them, 0, -1, its design value and the ends the option screens give the box they
// feed, typed on the screen under a strategy whose run reads it. Execute runs a value exactly
// when the option screens take it and the screen keeps it; a run's strategy saved and opened
// again holds the same text and writes the same summary bytes. Boxes and strategies are drawn
// on fixed seeds (KV_SEED repeats one, KV_RANDOM_RUNS draws more).
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;
using test::RandomRuns;
using test::RandomSeeds;

// The limit of the option screens that feeds `key` under `strategy`: a strategy row's own.
const OptionBoxLimit* FeedingLimit(const std::string& key, int strategy) {
    const OptionBoxLimit* found = nullptr;
    for (const OptionBoxLimit& l : OptionBoxLimits()) {
        if (l.feeds != key) continue;
        const std::string& first = l.keys.front();
        const auto open = first.find('(');
        if (l.screen == 1 && open != std::string::npos) {
            if (std::stoi(first.substr(open + 1)) == strategy) return &l;
            continue;
        }
        found = &l;
    }
    return found;
}

// A factor whose range follows the periods it scales: the option screens' answer follows
// their own period boxes.
bool ScalesPeriods(const RunParameterRule& rule) {
    return rule.depends == RunRangeDepends::AdjustedPeriods ||
           rule.depends == RunRangeDepends::ScaledPeriod;
}

// The option screens set to draw what the strategy screen runs for a factor scaling periods:
// its strategy alone, its period ranges, sell = buy, BOOM and its minimum, the EMA stop's and
// EMA filter's periods and their adjustments.
void DrawAsScreen(OptionScreens& screens, const FrmTab& t) {
    FrmOpt& o1 = screens.frmOpt();
    const int s = t.cboStrategy.ListIndex();
    for (int i = 0; i < OptStrategyRows; ++i) o1.chkStrategy[i].SetValue(i == s ? 1 : 0);
    o1.txtBuymin[s].SetText(t.txtBuymin.Text());
    o1.txtBuyMax[s].SetText(t.txtBuymax.Text());
    o1.txtSellMin[s].SetText(t.txtSelmin.Text());
    o1.txtSellMax[s].SetText(t.txtSelmax.Text());
    o1.chkBuySell.SetValue(t.chkBuysel.Value());
    FrmOpt4& o4 = screens.frmOpt4();
    o4.optAdjust[t.chkAdjust.Value() == 1 ? 0 : 1].SetValue(true);
    o4.OptBO[t.chkBO.Value() == 1 ? 0 : 1].SetValue(true);
    o4.txtBOminmin.SetText(t.txtBOmin.Text());
    o4.txtBOminmax.SetText(t.txtBOmin.Text());
    FrmOpt2& o2 = screens.frmOpt2();
    o2.optAdj1[t.chkAdj[1].Value() == 1 ? 0 : 1].SetValue(true);
    o2.chkEMA.SetValue(t.chkStopLoss[4].Value());
    o2.chkEMA2.SetValue(t.chkStopLoss2[4].Value());
    for (TextBox* b : {&o2.txtemamin, &o2.txtemamax}) b->SetText(t.txtAvgPeriod[0].Text());
    for (TextBox* b : {&o2.txtEMAMin2, &o2.txtEMAMax2}) b->SetText(t.txtAvgPeriod[1].Text());
    FrmOpt5& o5 = screens.frmOpt5();
    o5.optAdj3[t.chkAdj[2].Value() == 1 ? 0 : 1].SetValue(true);
    o5.chkEMABuy.SetValue(t.chkStopLoss[9].Value());
    for (TextBox* b : {&o5.txtEMABuyPeriodMin, &o5.txtEMABuyPeriodMax})
        b->SetText(t.txtEMABuyPeriod.Text());
}

// The option screens as a run of `rule`'s box starts them.
std::unique_ptr<OptionScreens> ScreensFor(SweepProgram& p, const RunParameterRule& rule) {
    auto screens = std::make_unique<OptionScreens>(p.market, p.service, p.ui, p.File("prog"));
    screens->frmOpt().chkBuySell.SetValue(p.frmTab.chkBuysel.Value());
    if (ScalesPeriods(rule)) DrawAsScreen(*screens, p.frmTab);
    return screens;
}

// Whether the option screens, set as the strategy screen stands, take `value` for the box
// `limit` feeds; nothing when their answer follows boxes of their own the strategy screen has
// not (the Top % a factor multiplies: Start leaves its draws past all the funds to fail as
// evaluations).
std::optional<bool> OptionScreensTake(SweepProgram& p, const RunParameterRule& rule,
                                      const OptionBoxLimit* limit, double value) {
    if (!limit || rule.depends == RunRangeDepends::TopPct) return std::nullopt;
    const std::unique_ptr<OptionScreens> screens = ScreensFor(p, rule);
    if (!limit->read(*screens)) return std::nullopt;
    const OptionBoxRange r = UsableOptionRange(*screens, *limit);
    if (r.whole && value != std::round(value)) value = RoundHalfEven(value);
    // A lowest above its highest leaves no value between them, there too.
    const auto partner = [&p](const std::string& key) {
        return Val(static_cast<TextBox&>(ControlOf(p.frmTab, key)).Text());
    };
    if (!rule.below.empty() && partner(rule.below) > value) return false;
    for (const RunParameterRule& high : RunParameterRules())
        if (high.below == rule.key && partner(high.key) < value) return false;
    return value <= r.highest && (r.aboveLowest ? value > r.lowest : value >= r.lowest);
}

// The values tried in `rule`'s box: its ends and a step past them, 0, -1, the design text's
// value and the option screens' ends.
std::vector<double> EdgeValues(SweepProgram& p, const RunParameterRule& rule,
                               const OptionBoxLimit* limit, const std::string& design) {
    const RunValueRange range = UsableRange(rule, RunParameterContextFor(p.frmTab, rule));
    const double step = range.kind == RunNumberKind::Real ? 0.5 : 1;
    std::vector<double> values = {0, -1, Val(design)};
    for (double end : {range.lowest, range.highest})
        if (std::isfinite(end) && std::fabs(end) < 40000)
            for (double d : {-step, 0.0, step}) values.push_back(end + d);
    if (limit) {
        const std::unique_ptr<OptionScreens> screens = ScreensFor(p, rule);
        const OptionBoxRange r = UsableOptionRange(*screens, *limit);
        for (double end : {r.lowest, r.highest})
            if (std::fabs(end) < 40000) values.push_back(end);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::string ValueText(double v) {
    return GeneralText(v);
}

// What went wrong with `text` in `box` under its strategy; "" when every door agreed.
std::string EdgeFault(const SweptBox& box, const RunParameterRule& rule, const std::string& text,
                      const OptionBoxLimit* limit, int& reopened) {
    SweepProgram p;
    p.SetUp(box);
    const std::map<std::string, std::string> set = Texts(p.frmTab);
    TextBox& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
    const std::size_t before = p.ui.MessageTexts().size();
    b.TypeText(text);
    b.PersonLeaves();
    const bool kept = b.Text() == text;
    // A floor the screen holds a person's choice to, saying so (the slope rankings' shortest
    // periods); a file keeps the value and the run uses it.
    const bool told = p.ui.MessageTexts().size() > before;
    const std::string where = box.key + " = " + text + " under strategy " +
                              std::to_string(box.strategy) + " (the box shows \"" + b.Text() +
                              "\"): ";
    if (!RunReadsParameter(p.frmTab, rule)) return {};
    if (std::string f = ExecuteFault(p, set, {box.key}, where); !f.empty()) return f;
    // The run ran this value only when the box kept it.
    const bool ran = kept && p.runs.Engine().Records.Summary.HasValues;
    const std::string said = p.ui.MessageTexts().empty() ? "" : p.ui.MessageTexts().back();
    // A look-back refused for the start date it leaves is the begin-day guard's, at Start too.
    const bool lookBack = !ran && said.find("look-back") != std::string::npos;
    if (const std::optional<bool> taken = OptionScreensTake(p, rule, limit, Val(text));
        taken && ran != *taken && !lookBack) {
        if (ran) return where + "Execute runs it, the option screens refuse it";
        if (!kept && told) return {};
        if (!kept)
            return where + "the option screens take it, the strategy screen does not keep it";
        return where + "the option screens take it, Execute refuses: " + said;
    }
    if (!ran) return {};
    // Saved and opened again, the box holds the same text and the run the same figures.
    const Bytes summary = ReadFileBytes(p.File("RUN.SUM"));
    if (summary.empty()) return where + "ran and wrote no summary";
    const std::string file = p.File("EDGE.DFT");
    StrategyFileSession save = p.Session();
    p.ui.QueueSaveFile(FileDialogResult::Chosen(file));
    SaveStrategyFileAs(save);
    for (TextBox* other : {&b}) other->SetText("7");
    p.ui.QueueOpenFile(FileDialogResult::Chosen(file));
    StrategyFileSession open = p.Session();
    OpenStrategyFile(open);
    p.SelectEveryFund();
    p.frmTab.txtSummaryFile.SetText(p.File("RUN.SUM"));
    if (b.Text() != text) return where + "reopened as " + b.Text();
    if (std::string f = ExecuteFault(p, set, {box.key}, where + "reopened: "); !f.empty()) return f;
    if (!p.runs.Engine().Records.Summary.HasValues)
        return where + "reopened, refused: " + p.ui.MessageTexts().back();
    if (ReadFileBytes(p.File("RUN.SUM")) != summary) return where + "reopened, other figures";
    ++reopened;
    return {};
}

// The faults of every edge of `box` under its strategy.
void EdgeFaults(const SweptBox& box, std::vector<std::string>& faults, int& reopened) {
    const RunParameterRule* rule = FindRunParameterRule(box.key);
    if (!rule) return;
    const OptionBoxLimit* limit = FeedingLimit(box.key, box.strategy);
    std::string design;
    for (const ControlDesign& d : FrmTabDesign())
        if (d.key == box.key) design = d.value;
    std::vector<double> values;
    {
        SweepProgram p;
        p.SetUp(box);
        if (!RunReadsParameter(p.frmTab, *rule)) return;
        values = EdgeValues(p, *rule, limit, design);
    }
    for (double v : values)
        if (std::string f = EdgeFault(box, *rule, ValueText(v), limit, reopened); !f.empty())
            faults.push_back(f);
}

std::string FirstFaults(const std::vector<std::string>& faults) {
    std::string said;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) said += faults[k] + "\n";
    return said;
}

TEST(BoxEdgesExecute, EachEdgeRunsExactlyWhenEveryDoorKeepsIt) {
    const std::vector<SweptBox> all = SweptBoxes();
    for (const unsigned seed : RandomSeeds({20261217u, 7301u, 7302u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        std::vector<std::string> faults;
        int reopened = 0; // values that ran, were saved, reopened and ran the same
        const int runs = RandomRuns(6);
        for (int i = 0; i < runs; ++i) {
            SweptBox box = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
            if (box.anyStrategy)
                box.strategy = std::uniform_int_distribution<int>(0, StrategyCount - 1)(rng);
            EdgeFaults(box, faults, reopened);
        }
        EXPECT_GT(reopened, 0) << "KV_SEED=" << seed << ": no value ran";
        EXPECT_TRUE(faults.empty()) << "KV_SEED=" << seed << ": " << faults.size() << " faults\n"
                                    << FirstFaults(faults);
    }
}

// The factors that scale periods, under strategies whose rules for them differ: the gain
// ranking, the product of the ranks that scales twice, the UPI's floor of 1 day, the Sharpe
// ratio's of 2 days; with sell = buy and without.
TEST(BoxEdgesExecute, FactorsScalingPeriodsRunExactlyWhenTheOptionScreensTakeThem) {
    const std::vector<SweptBox> all = SweptBoxes();
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"txtAdjustPct", {0, 1, 3, 6, 7, 12}},
        {"txtAdjustPct2", {0, 2, 3, 6, 7, 12}},
        {"txtAdjFac(1)", {0, 7}},
        {"txtAdjFac(2)", {0, 7}},
    };
    std::vector<std::string> faults;
    int reopened = 0;
    for (const auto& [key, strategies] : cases)
        for (const int strategy : strategies)
            for (const bool sellEqualsBuy : {true, false}) {
                const auto found = std::find_if(all.begin(), all.end(),
                                                [key](const SweptBox& b) { return b.key == key; });
                ASSERT_NE(found, all.end()) << key;
                SweptBox box = *found;
                box.strategy = strategy;
                box.sellEqualsBuy = sellEqualsBuy;
                EdgeFaults(box, faults, reopened);
            }
    EXPECT_GT(reopened, 0) << "no value ran";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << FirstFaults(faults);
}

// Every box a run reads a number from is among the boxes drawn.
TEST(BoxEdgesExecute, EveryRunParameterBoxIsDrawn) {
    std::set<std::string> drawn;
    for (const SweptBox& b : SweptBoxes()) drawn.insert(b.key);
    for (const RunParameterRule& rule : RunParameterRules())
        EXPECT_TRUE(drawn.count(rule.key) || NotSwept.count(rule.key)) << rule.key;
}

} // namespace
} // namespace kv
