// Hostile texts in the strategy screen's number boxes, under all 13 strategies and random
// switches, at Execute: the run either refuses naming a box or runs, never ends in a
// run-time error; once the check took the values the run reads no control of the screen;
// and a box the set-up does not read changes nothing the run writes.
// KV_SEED repeats a run; KV_RANDOM_RUNS asks for more cases.
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "platform/runtime/file_bytes.h"
#include "strategy/run_parameter_rules.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;

using test::RandomRuns;
using test::RandomSeeds;

// Texts a person can type or paste, or a strategy file from elsewhere can hold, that are no
// plain number, or a number past a counter's or a single's range.
std::vector<std::string> HostileTexts() {
    return {"12 abc",     "0b101",  "\t",   "Infinity", "NaN",    std::string(300, '9'),
            "4294967296", "-40000", "",     " ",        "1E3",    "&H10",
            "1e400",      "-1e400", "2.5",  "0x10",     "1,5",    "32768",
            "-32769",     "+5",     "1e39", "abc",      "3.5e38", "-0"};
}

// Every number box the set-up may read.
std::vector<std::string> NumberBoxes() {
    std::vector<std::string> keys;
    for (const RunParameterRule& r : RunParameterRules()) keys.push_back(r.key);
    for (const char* key : {"txtSys1Weight", "txtSys2Weight"}) keys.push_back(key);
    return keys;
}

std::vector<std::string> Switches() {
    std::vector<std::string> pool = {
        "chkBO",   "chkBat",         "chkTrend",          "chkAdjust",
        "chkCorr", "optBuySlope(0)", "optBuySlope(2)",    "optSellSlope(0)",
        "chkRATS", "chkBRats",       "optTradingDays(2)", "chkSys1"};
    for (const SlotDesign& s : FrmTabSlots()) {
        pool.push_back("chkStopLoss(" + std::to_string(s.slot) + ")");
        if (s.sellStop) pool.push_back("chkStopLoss2(" + std::to_string(s.slot) + ")");
        if (s.adjustment >= 0) pool.push_back("chkAdj(" + std::to_string(s.adjustment) + ")");
    }
    return pool;
}

struct HostileCase {
    int strategy = 0;
    std::vector<std::string> ticks;
    std::vector<std::pair<std::string, std::string>> texts;

    std::string Describe() const {
        std::string d = "strategy " + std::to_string(strategy) + ",";
        for (const std::string& t : ticks) d += " " + t;
        for (const auto& [key, text] : texts)
            d += ", " + key + " = \"" + (text.size() > 20 ? text.substr(0, 20) + "…" : text) + "\"";
        return d + ": ";
    }
};

HostileCase DrawCase(std::mt19937& rng, int strategy) {
    static const std::vector<std::string> pool = Switches();
    static const std::vector<std::string> boxes = NumberBoxes();
    static const std::vector<std::string> texts = HostileTexts();
    HostileCase c;
    c.strategy = strategy;
    for (const std::string& s : pool)
        if (std::bernoulli_distribution(0.1)(rng)) c.ticks.push_back(s);
    const int count = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < count; ++i)
        c.texts.push_back(
            {boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)],
             texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(rng)]});
    return c;
}

struct Outcome {
    std::vector<std::string> said;
    std::vector<std::string> reads; ///< controls read after the values were taken
    bool ran = false;
    Bytes summary;
};

// Sets the case up with the texts of `texts` and presses Execute.
Outcome Execute(const HostileCase& c,
                const std::vector<std::pair<std::string, std::string>>& texts) {
    SweepProgram p;
    SweptBox box;
    box.strategy = c.strategy;
    box.ticks = c.ticks;
    p.SetUp(box);
    for (const auto& [key, text] : texts)
        static_cast<TextBox&>(ControlOf(p.frmTab, key)).SetText(text);
    Form::ReadWatch watch;
    p.frmTab.WatchReads(&watch);
    const std::size_t before = p.ui.MessageTexts().size();
    p.runs.Engine().Records.Summary.HasValues = false;
    p.Execute();
    p.frmTab.WatchReads(nullptr);
    Outcome out;
    const std::vector<std::string> all = p.ui.MessageTexts();
    out.said.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    out.reads = std::move(watch.reads);
    out.ran = p.runs.Engine().Records.Summary.HasValues;
    if (out.ran) out.summary = ReadFileBytes(p.File("RUN.SUM"));
    return out;
}

// The texts of the case's boxes the set-up does not read put back as the screen's design
// has them.
std::vector<std::pair<std::string, std::string>> ReadTextsOnly(const HostileCase& c) {
    SweepProgram p;
    SweptBox box;
    box.strategy = c.strategy;
    box.ticks = c.ticks;
    p.SetUp(box);
    std::map<std::string, std::string> design;
    for (const auto& [key, text] : c.texts)
        design.emplace(key, static_cast<TextBox&>(ControlOf(p.frmTab, key)).Text());
    for (const auto& [key, text] : c.texts)
        static_cast<TextBox&>(ControlOf(p.frmTab, key)).SetText(text);
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& [key, text] : c.texts) {
        const RunParameterRule* rule = FindRunParameterRule(key);
        const bool read = !rule || RunReadsParameter(p.frmTab, *rule);
        kept.push_back({key, read ? text : design[key]});
    }
    return kept;
}

std::string CaseFault(const HostileCase& c) {
    const std::string where = c.Describe();
    const Outcome out = Execute(c, c.texts);
    for (const std::string& m : out.said)
        if (m.find("error has occurred") != std::string::npos) return where + m;
    if (!out.reads.empty()) return where + "the run read " + out.reads.front() + " after its check";
    if (!out.ran) {
        if (out.said.empty()) return where + "nothing ran and nothing was said";
        return {};
    }
    // What the set-up does not read leaves the run's file as it was.
    const auto kept = ReadTextsOnly(c);
    if (kept == c.texts) return {};
    const Outcome plain = Execute(c, kept);
    if (!plain.ran) return where + "ran only with an unread box's text: " + plain.said.front();
    if (plain.summary != out.summary) return where + "an unread box changed the summary file";
    return {};
}

TEST(RunTakesValues, HostileTextsRunOrAreRefusedAndTheRunReadsNoBox) {
    // 20206: the beta filter's own period is no look-back while the correlation filter lends
    // it its period. 30025, 30035: an offer's look-back meets another box too large to read.
    // 40071: an EMA factor's change, unread while its adjustment is off, moved no period.
    for (const unsigned seed :
         RandomSeeds({60u, 61u, 5004u, 5007u, 20206u, 30025u, 30035u, 40071u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        const int runs = RandomRuns(2 * StrategyCount);
        std::vector<std::string> faults;
        for (int i = 0; i < runs; ++i)
            if (std::string f = CaseFault(DrawCase(rng, i % StrategyCount)); !f.empty())
                faults.push_back(f);
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 20; ++i) all += faults[i] + "\n";
        EXPECT_TRUE(faults.empty())
            << "KV_SEED=" << seed << ", " << faults.size() << " of " << runs << " cases:\n"
            << all;
    }
}

} // namespace
} // namespace kv
