// Random values typed into random boxes of the strategy screen (fractions, long decimals,
// values at each box's edges), Execute, File > Save As, File > Open in a fresh program and
// Execute again. The save's question names exactly the boxes whose reopened value a run
// takes otherwise: given back its text alone, each named box changes what the reopened run
// takes, and no other box does; a save that names nothing runs the same bytes, and giving
// back the named boxes runs them again. Each seed draws cases until one runs both times:
// fixed seeds without KV_SEED; KV_SEED=s with KV_RANDOM_RUNS=n runs seeds s to s+n-1.
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>
#include <set>

namespace kv {
namespace {

using namespace box_sweep;

// A text for `box`: a fraction, a long decimal, or a value at or about an edge of its range.
std::string RandomText(std::mt19937& rng, SweepProgram& p, const std::string& key) {
    const RunParameterRule* rule = FindRunParameterRule(key);
    std::vector<double> near = {0, 1, 2, 3, 5, 20};
    if (rule) {
        const RunValueRange r = UsableRange(*rule, RunParameterContextFor(p.frmTab, *rule));
        for (double edge : {r.lowest, r.highest})
            if (std::isfinite(edge) && std::fabs(edge) < 1e5)
                for (double d : {-1.0, -0.5, 0.0, 0.5, 1.0}) near.push_back(edge + d);
    }
    const double design = Val(static_cast<TextBox&>(ControlOf(p.frmTab, key)).Text());
    near.push_back(design);
    double v = near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(rng)];
    char text[64];
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: // a fraction
        v = std::floor(v) + std::vector<double>{0.25, 0.5, 0.75, 0.2}[rng() % 4];
        break;
    case 1: // a long decimal near the value
        v += std::uniform_real_distribution<double>(-1, 1)(rng);
        std::snprintf(text, sizeof text, "%.10f", v);
        return text;
    case 2: // a long decimal about the design value's size
        std::snprintf(text, sizeof text, "%.10f",
                      design * std::uniform_real_distribution<double>(0.5, 1.5)(rng));
        return text;
    default: // the value itself
        break;
    }
    return GeneralText(v);
}

// What a run of `p`'s screen takes.
RunSetUpValues Taken(SweepProgram& p) {
    RunSetUpValues v;
    p.runs.TakeProblem(v);
    return v;
}

// The boxes a save's messages `said` name as reopening otherwise, by the captions of `t` and
// what each holds (two boxes may show one caption: "Delta").
std::set<std::string> NamedBoxes(const FrmTab& t, const std::string& said) {
    std::set<std::string> named;
    for (const auto& [key, text] : Texts(t))
        if (said.find("\n" + StrategyBoxTitle(t, key) + ": " + TrimBlanks(text) +
                      " will reopen as ") != std::string::npos)
            named.insert(key);
    return named;
}

// The boxes whose numbers a strategy file holds: the ones its save's question is about.
const std::set<std::string>& NumberBoxes() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> fields, k;
        for (const StrategyField& f : StrategyFields().Fields())
            if (!f.control.empty() &&
                (f.code == FieldCode::N || f.code == FieldCode::R || f.code == FieldCode::P))
                fields.insert(UpperCase(f.control));
        // The file spells some keys with other capitals than the screen.
        for (const ControlDesign& d : FrmTabDesign())
            if (fields.count(UpperCase(d.key))) k.insert(d.key);
        return k;
    }();
    return keys;
}

struct CaseOutcome {
    std::string fault;     ///< "" when the case passed
    bool compared = false; ///< Execute ran the typed values and the reopened file
    bool named = false;    ///< the save named boxes that reopen otherwise
    int refused = 0;       ///< drawings before it that Execute rightly refused
};

// Execute over `p`'s screen (`set` being its texts before the case typed into `keys`),
// File > Save As, File > Open of the file in a fresh program and Execute there: judged as
// the file's head says. `where` leads a fault.
CaseOutcome SaveAndReopen(SweepProgram& p, const std::map<std::string, std::string>& set,
                          const std::vector<std::string>& keys, const std::string& where) {
    CaseOutcome out;
    FrmTab& t = p.frmTab;
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    if (std::string f = ExecuteFault(p, set, keys, where); !f.empty()) return {f};
    if (!p.runs.Engine().Records.Summary.HasValues) return out; // rightly refused
    const Bytes summary = ReadFileBytes(p.File("RUN.SUM"));
    const std::map<std::string, std::string> before = Texts(t);

    const std::size_t saidBefore = p.ui.MessageTexts().size();
    const std::string file = p.File("REOPEN.DFT");
    StrategyFileSession save = p.Session();
    p.ui.QueueSaveFile(FileDialogResult::Chosen(file));
    SaveStrategyFileAs(save);
    std::string said;
    for (std::size_t k = saidBefore; k < p.ui.MessageTexts().size(); ++k)
        said += p.ui.MessageTexts()[k] + "\n";
    const std::set<std::string> named = NamedBoxes(t, said);
    out.named = !named.empty();

    // The file opened in a fresh program, on the same funds.
    SweepProgram q;
    q.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    q.ui.QueueOpenFile(FileDialogResult::Chosen(file));
    StrategyFileSession open = q.Session();
    OpenStrategyFile(open);
    q.SelectEveryFund();
    q.frmTab.txtSummaryFile.SetText(q.File("RUN.SUM"));
    const std::map<std::string, std::string> after = Texts(q.frmTab);
    if (std::string f = ExecuteFault(q, after, keys, where + "reopened: "); !f.empty()) return {f};
    if (!q.runs.Engine().Records.Summary.HasValues)
        return {where + "reopened, refused: " + q.ui.MessageTexts().back()};
    out.compared = true;
    const RunSetUpValues reran = Taken(q);

    // Each box that reopened with another text, given back its text alone: the run takes
    // other values exactly when the save named it.
    std::string wrong;
    for (const auto& [key, text] : before) {
        if (after.at(key) == text || !NumberBoxes().count(key)) continue;
        TextBox& box = static_cast<TextBox&>(ControlOf(q.frmTab, key));
        box.SetText(text);
        const bool differs = !(Taken(q) == reran);
        box.SetText(after.at(key));
        if (differs != (named.count(key) != 0))
            wrong += std::string(" ") + (differs ? "not named: " : "named: ") + key + " \"" + text +
                     "\" reopened as \"" + after.at(key) + "\";";
    }
    for (const std::string& key : named)
        if (after.at(key) == before.at(key)) wrong += " named: " + key + " reopened as it was;";
    if (!wrong.empty()) return {where + "the save's question is wrong:" + wrong + "\n" + said};
    if (named.empty()) {
        if (ReadFileBytes(q.File("RUN.SUM")) != summary)
            return {where + "the save named nothing and the reopened run gives other bytes"};
        return out;
    }
    // The named boxes given back their texts run the first figures again.
    for (const std::string& key : named)
        static_cast<TextBox&>(ControlOf(q.frmTab, key)).SetText(before.at(key));
    if (std::string f = ExecuteFault(q, after, keys, where + "named boxes given back: ");
        !f.empty())
        return {f};
    if (!q.runs.Engine().Records.Summary.HasValues)
        return {where + "named boxes given back, refused: " + q.ui.MessageTexts().back()};
    if (ReadFileBytes(q.File("RUN.SUM")) != summary)
        return {where + "other figures with the named boxes given back"};
    return out;
}

// One drawing of boxes and texts from `rng`, run, saved, reopened and run again.
CaseOutcome RunCase(std::mt19937& rng, const std::string& seedWords) {
    const std::vector<SweptBox> all = SweptBoxes();
    SweptBox first = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
    if (first.anyStrategy)
        first.strategy = std::uniform_int_distribution<int>(0, StrategyCount - 1)(rng);
    SweepProgram p;
    p.SetUp(first);
    FrmTab& t = p.frmTab;
    // More boxes of the same strategy, each with its switches.
    std::vector<std::string> keys = {first.key};
    const int more = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int k = 0; k < more; ++k) {
        const SweptBox& b = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
        if (!b.anyStrategy && b.strategy != first.strategy) continue;
        for (const std::string& key : b.ticks) Tick(t, key);
        keys.push_back(b.key);
    }
    std::string where = seedWords + " strategy " + std::to_string(first.strategy) + ":";
    const std::map<std::string, std::string> set = Texts(t);
    for (const std::string& key : keys) {
        TextBox& box = static_cast<TextBox&>(ControlOf(t, key));
        box.TypeText(RandomText(rng, p, key));
        box.PersonLeaves();
        where += " " + key + "=\"" + box.Text() + "\"";
    }
    return SaveAndReopen(p, set, keys, where + ": ");
}

// Drawings enough that a seed whose cases Execute keeps refusing still compares one.
constexpr int DrawingsPerSeed = 40;

// Draws cases of `seed` until one compares; a seed that compares none is a fault of the
// drawing.
CaseOutcome RunSeed(unsigned seed) {
    std::mt19937 rng(seed);
    const std::string words = "KV_SEED=" + std::to_string(seed);
    for (int draw = 1; draw <= DrawingsPerSeed; ++draw) {
        CaseOutcome out = RunCase(rng, words + " drawing " + std::to_string(draw));
        out.refused = draw - 1;
        if (!out.fault.empty() || out.compared) return out;
    }
    return {words + ": " + std::to_string(DrawingsPerSeed) +
            " drawings, and Execute refused every one: nothing was compared"};
}

TEST(SaveReopenRandom, ASaveKeepsWhatTheRunRanOrNamesWhatItChanges) {
    // 51079, 51172: a correlation period the run reads as a fraction and the check rounds.
    // 730282: a stop's second from day a fraction past the first to day that the run rounds
    // onto it; 730124, 730146, 730255: a value the run does not read changed.
    std::vector<unsigned> seeds = {1,  2,  3,  4,     5,     6,      7,      8,      9,
                                   10, 11, 12, 51079, 51172, 730124, 730146, 730255, 730282};
    if (const char* s = std::getenv("KV_SEED")) {
        seeds.clear();
        const unsigned from = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
        for (int i = 0; i < test::RandomRuns(1); ++i) seeds.push_back(from + unsigned(i));
    }
    int compared = 0, named = 0, refused = 0;
    std::vector<std::string> faults;
    for (const unsigned seed : seeds) {
        const CaseOutcome out = RunSeed(seed);
        compared += out.compared;
        named += out.named;
        refused += out.refused;
        if (!out.fault.empty()) faults.push_back(out.fault);
    }
    std::cout << seeds.size() << " seeds, " << compared << " compared (" << refused
              << " drawings refused before), " << named << " saves named boxes, " << faults.size()
              << " failed\n";
    std::string said;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) said += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << said;
}

// Typed texts a whole-number field holds as the run rounds them, a fraction the run keeps,
// and a caption the strategy relabels.
TEST(SaveReopenRandom, TheQuestionNamesOnlyValuesTheRunTakesOtherwise) {
    struct Case {
        int strategy;
        std::vector<std::pair<std::string, std::string>> typed;
        std::vector<std::string> lines; ///< the question's lines; none when it asks nothing
    };
    const std::vector<Case> cases = {
        // Rounded half to even by the run just as the file holds them.
        {RankRank,
         {{"txtDelay", "0.5"}, {"txtMany", "1.5"}, {"txtMinhold", "2.5"}, {"txtUMinHold", "3.5"}},
         {}},
        {MostAnchoredMomentumIndex, {{"txtSMAPeriod", "10.5"}}, {}},
        // The run keeps the fraction the file cannot.
        {RankRank, {{"txtTopholdpcent", "33.5"}}, {"\"Top %\" on the Strategy tab: 33.5 "}},
        // Named by the caption the screen shows under the strategy.
        {MostAnchoredMomentumIndex,
         {{"txtSMAPeriod", "10.5"}, {"txtBuymax", "20.5"}},
         {"\"Max Buy Period\" on the Strategy tab: 20.5 will reopen as 20"}},
        {GeneralAnchoredMomentum,
         {{"txtBuymax", "20.5"}},
         {"\"Max Period\" on the Strategy tab: 20.5 will reopen as 20"}},
        {5, {{"txtBuymax", "20.5"}}, {"\"Max Long\" on the Strategy tab: 20.5 will reopen as 20"}},
        {RankRank,
         {{"txtBuymax", "20.5"}},
         {"\"Buy Max\" on the Strategy tab: 20.5 will reopen as 20"}},
        // A box of a switch now off: the file keeps its number for a run with it on.
        {RankRank,
         {{"txtAdjustPct", "0.123456789123"}},
         {"\"Adjust Strategy Parm1\" on the Strategy tab: 0.123456789123 will reopen as "
          "0.12345679"}},
    };
    for (const Case& c : cases) {
        SweepProgram p;
        p.SetUp(SweptBox{"txtDelay", {}, c.strategy});
        const std::map<std::string, std::string> set = Texts(p.frmTab);
        std::vector<std::string> keys;
        std::string where = "strategy " + std::to_string(c.strategy) + ":";
        for (const auto& [key, text] : c.typed) {
            TextBox& box = static_cast<TextBox&>(ControlOf(p.frmTab, key));
            box.TypeText(text);
            box.PersonLeaves();
            keys.push_back(key);
            where += " " + key + "=\"" + box.Text() + "\"";
        }
        const std::size_t before = p.ui.MessageTexts().size();
        const CaseOutcome out = SaveAndReopen(p, set, keys, where + ": ");
        EXPECT_EQ(out.fault, "");
        EXPECT_TRUE(out.compared) << where;
        std::string said;
        for (std::size_t k = before; k < p.ui.MessageTexts().size(); ++k)
            said += p.ui.MessageTexts()[k] + "\n";
        EXPECT_EQ(out.named, !c.lines.empty()) << where << "\n" << said;
        for (const std::string& line : c.lines)
            EXPECT_NE(said.find("\n" + line), std::string::npos) << where << "\n" << said;
        EXPECT_EQ(said.find("GAM SMA Period"), std::string::npos) << where << "\n" << said;
    }
}

} // namespace
} // namespace kv
