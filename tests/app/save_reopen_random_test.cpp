// Random values typed into random boxes of the strategy screen (fractions, long decimals,
// values at each box's edges), Execute, File > Save As, File > Open and Execute again: the
// summary holds the same bytes, or the save named, before it wrote, every box that reopened
// with another number. Each case has its own seed: fixed ones without KV_SEED; KV_SEED=s with
// KV_RANDOM_RUNS=n runs seeds s to s+n-1.
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/loaded_value_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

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

struct CaseOutcome {
    std::string fault;  ///< "" when the case passed
    bool ran = false;   ///< Execute ran the typed values
    bool named = false; ///< the save named boxes that reopen otherwise
};

CaseOutcome RunCase(unsigned seed) {
    CaseOutcome out;
    std::mt19937 rng(seed);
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
    std::string where =
        "KV_SEED=" + std::to_string(seed) + " strategy " + std::to_string(first.strategy) + ":";
    const std::map<std::string, std::string> set = Texts(t);
    for (const std::string& key : keys) {
        TextBox& box = static_cast<TextBox&>(ControlOf(t, key));
        box.TypeText(RandomText(rng, p, key));
        box.PersonLeaves();
        where += " " + key + "=\"" + box.Text() + "\"";
    }
    where += ": ";
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    if (std::string f = ExecuteFault(p, set, keys, where); !f.empty()) return {f};
    out.ran = p.runs.Engine().Records.Summary.HasValues;
    if (!out.ran) return out;
    const Bytes summary = ReadFileBytes(p.File("RUN.SUM"));
    const std::map<std::string, std::string> before = Texts(t);

    const std::size_t saidBefore = p.ui.MessageTexts().size();
    const std::string file = p.File("REOPEN.DFT");
    StrategyFileSession save = p.Session();
    p.ui.QueueSaveFile(FileDialogResult::Chosen(file));
    SaveStrategyFileAs(save);
    std::string warning;
    for (std::size_t k = saidBefore; k < p.ui.MessageTexts().size(); ++k)
        warning += p.ui.MessageTexts()[k] + "\n";
    out.named = !warning.empty();
    for (const std::string& key : keys) static_cast<TextBox&>(ControlOf(t, key)).SetText("7");
    p.ui.QueueOpenFile(FileDialogResult::Chosen(file));
    StrategyFileSession open = p.Session();
    OpenStrategyFile(open);
    p.SelectEveryFund();
    t.txtSummaryFile.SetText(p.File("RUN.SUM"));
    const std::map<std::string, std::string> after = Texts(t);
    if (std::string f = ExecuteFault(p, set, keys, where + "reopened: "); !f.empty()) return {f};
    if (!p.runs.Engine().Records.Summary.HasValues)
        return {where + "reopened, refused: " + p.ui.MessageTexts().back()};
    if (ReadFileBytes(p.File("RUN.SUM")) == summary) return out;
    // Other figures: the boxes the save named, given back what they held, run the first
    // figures again; the boxes it did not name changed nothing a run reads.
    std::string unnamed;
    int named = 0;
    for (const auto& [key, text] : before) {
        if (after.at(key) == text) continue;
        if (warning.find(StrategyBoxTitle(key)) == std::string::npos) {
            unnamed += " " + key + " \"" + text + "\" reopened as \"" + after.at(key) + "\";";
            continue;
        }
        ++named;
        static_cast<TextBox&>(ControlOf(t, key)).SetText(text);
    }
    if (named == 0) return {where + "other figures, the save named no box:" + unnamed};
    if (std::string f = ExecuteFault(p, set, keys, where + "named boxes given back: "); !f.empty())
        return {f};
    if (ReadFileBytes(p.File("RUN.SUM")) != summary)
        return {where + "other figures with the named boxes given back; not named:" + unnamed};
    return out;
}

TEST(SaveReopenRandom, ASaveKeepsWhatTheRunRanOrNamesWhatItChanges) {
    // 51079, 51172: a correlation period the run reads as a fraction and the check rounds.
    std::vector<unsigned> seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 51079, 51172};
    if (const char* s = std::getenv("KV_SEED")) {
        seeds.clear();
        const unsigned from = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
        for (int i = 0; i < test::RandomRuns(1); ++i) seeds.push_back(from + unsigned(i));
    }
    int ran = 0, named = 0;
    std::vector<std::string> faults;
    for (const unsigned seed : seeds) {
        const CaseOutcome out = RunCase(seed);
        ran += out.ran;
        named += out.named;
        if (!out.fault.empty()) faults.push_back(out.fault);
    }
    std::cout << seeds.size() << " seeds, " << ran << " ran, " << named << " saves named boxes, "
              << faults.size() << " failed\n";
    EXPECT_GT(ran, 0);
    std::string said;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) said += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << said;
}

} // namespace
} // namespace kv
