// Every number box of the strategy screen that a run reads, its stop, filter or option
// switched on, holding a negative number, 0, 1, a fraction or a very large number, typed or
// opened from a strategy file: Execute either runs, or refuses before the run in a message
// that names the box by its caption and tab. Never a run-time error box, never an Execute
// that does nothing without a word. The boxes come from the screen's design.
#include "../../bench/bench_program.h"

#include "engine/engine_state.h"
#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/day_index.h"
#include "marketdata/fund_prices.h"
#include "platform/controls/form.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/upper_case.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/min_start_day.h"
#include "strategy/strategy_fields.h"
#include "strategy/strategy_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <variant>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A small generated market: every case of the sweep runs over it in a few milliseconds.
const bench::GeneratedFolder& SmallMarket() {
    static const bench::GeneratedFolder folder("numeric-boxes", [] {
        DemoDataOptions options;
        options.fundCount = 8;
        options.dayCount = 700;
        options.seed = 4512;
        return options;
    }());
    return folder;
}

constexpr int RankRank = 0;
constexpr int SlopeSlope = 3;
constexpr int Tallisent = 4;
constexpr int GeneralAnchoredMomentum = 9;

Control& ControlOf(FrmTab& t, const std::string& key) {
    Control* c = t.Find(key);
    if (!c) throw std::logic_error("no control " + key);
    return *c;
}

void Tick(FrmTab& t, const std::string& key) {
    Control& c = ControlOf(t, key);
    if (auto* box = dynamic_cast<CheckBox*>(&c)) box->SetValue(1);
    if (auto* option = dynamic_cast<OptionButton*>(&c)) option->SetValue(true);
}

// The switches the Strategy tab's boxes outside a frame belong to: a box named with one of
// these beginnings is read by a run with the switches listed set.
struct RowSwitch {
    const char* prefix;
    std::vector<std::string> ticks;
    int strategy = -1; ///< the strategy that reads it, -1 for any
};
const RowSwitch StrategyRows[] = {
    {"txtBO", {"chkBO"}, RankRank},
    {"txtBat", {"chkBat", "optBuySlope(0)", "optSellSlope(0)"}, SlopeSlope},
    {"txtTrend", {"chkTrend"}},
    {"txtMinTS", {}, Tallisent},
    {"txtMaxTS", {}, Tallisent},
    {"txtDeltaTS", {}, Tallisent},
    {"txtSMAPeriod", {}, GeneralAnchoredMomentum},
};

// Boxes every run reads, whatever is ticked.
const std::set<std::string> AlwaysRead = {
    "txtBuymin",   "txtBuymax",      "txtBuyDelta",     "txtSelmin",        "txtSelmax",
    "txtSelDelta", "txtMany",        "txtTopholdpcent", "txtDelay",         "txtMinhold",
    "txtUMinHold", "txtStratPeriod", "txtMmktminhold",  "txtShortsaleloss",
};

// Boxes that hold no number a run reads from the screen: the hidden market-risk box that no
// run reads, and the merged systems' weights, read only with a signal file of another run.
const std::set<std::string> NotSwept = {"txtMarketRisk", "txtSys1Weight", "txtSys2Weight"};

// What a run needs ticked to read `key`, from the slot and frame it sits in; empty when the
// design does not say (the caller then looks in the tables above).
std::optional<std::vector<std::string>> SlotSwitches(const ControlDesign& d) {
    auto element = [](const std::string& key) {
        const auto open = key.find('(');
        return open == std::string::npos ? -1 : std::stoi(key.substr(open + 1));
    };
    auto name = [](const std::string& key) { return key.substr(0, key.find('(')); };
    for (const SlotDesign& s : FrmTabSlots()) {
        const std::string first = "chkStopLoss(" + std::to_string(s.slot) + ")";
        const std::string second = "chkStopLoss2(" + std::to_string(s.slot) + ")";
        if (!s.dayBoxes.empty() && name(d.key) == s.dayBoxes)
            return element(d.key) >= 2 ? std::vector{first, second} : std::vector{first};
        for (const SlotParameter& p : s.params) {
            if (name(d.key) != p.box) continue;
            if (p.elements.empty()) return std::vector{first};
            const int e = element(d.key);
            if (std::find(p.elements.begin(), p.elements.end(), e) == p.elements.end()) continue;
            return e == 1 ? std::vector{first, second} : std::vector{first};
        }
        if (s.adjustment >= 0) {
            const std::string k = "(" + std::to_string(s.adjustment) + ")";
            if (d.key == "txtAdjFac" + k || d.key == "txtAdjDays" + k)
                return std::vector{first, "chkAdj" + k};
        }
    }
    if (!d.container.empty()) {
        // The frame's own check box switches its boxes on.
        for (const ControlDesign& c : FrmTabDesign())
            if (c.container == d.container && c.kind == ControlKind::CheckBox)
                return std::vector{c.key};
        for (const ControlDesign& c : FrmTabDesign())
            if (c.container == d.container && c.kind == ControlKind::OptionButton &&
                c.value == "User Defined")
                return std::vector{c.key};
    }
    return std::nullopt;
}

// One number box of the sweep and what makes a run read it.
struct SweptBox {
    std::string key;
    std::vector<std::string> ticks;
    int strategy = RankRank;
    bool sellEqualsBuy = true; ///< the sell range's boxes are read only while it is unticked
};

// Every text box of the design whose design text is a number, with its switches.
std::vector<SweptBox> SweptBoxes() {
    std::vector<SweptBox> boxes;
    for (const ControlDesign& d : FrmTabDesign()) {
        if (d.kind != ControlKind::TextBox || d.locked) continue;
        const std::string text = TrimBlanks(d.value);
        if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.'))
            continue;
        if (NotSwept.count(d.key)) continue;
        SweptBox box{d.key, {}, RankRank};
        box.sellEqualsBuy = d.key.rfind("txtSel", 0) != 0 && d.key.find("TS2") == std::string::npos;
        if (auto ticks = SlotSwitches(d)) {
            box.ticks = *ticks;
        } else if (!AlwaysRead.count(d.key)) {
            const RowSwitch* row = nullptr;
            for (const RowSwitch& r : StrategyRows)
                if (d.key.rfind(r.prefix, 0) == 0) row = &r;
            if (!row) throw std::logic_error(d.key + ": which switch makes a run read it?");
            box.ticks = row->ticks;
            if (row->strategy >= 0) box.strategy = row->strategy;
        }
        boxes.push_back(box);
    }
    return boxes;
}

const char* const SweptValues[] = {"-7", "0", "1", "2.5", "99999"};

// The program on the small market with one test case: buy and sell 20 days, one fund,
// from day 150 to the last.
struct SweepProgram : bench::BenchProgram {
    SweepProgram() : BenchProgram(SmallMarket().Path()) {
        if (!Start()) throw std::logic_error("the start-up ended the program");
        SelectEveryFund();
    }

    void SetUp(const SweptBox& box) {
        FrmTab& t = frmTab;
        t.cboStrategy.SetListIndex(box.strategy);
        for (const std::string& key : box.ticks) Tick(t, key);
        t.chkBuysel.SetValue(box.sellEqualsBuy ? 1 : 0);
        for (TextBox* b : {&t.txtBuymin, &t.txtBuymax, &t.txtSelmin, &t.txtSelmax})
            b->SetText("20");
        t.txtSelDelta.SetText("1");
        for (TextBox* b : {&t.txtMinTS1, &t.txtMaxTS1, &t.txtMinTS2, &t.txtMaxTS2})
            b->SetText("10");
        t.txtBuyDelta.SetText("1");
        t.txtDayone2.SetText("150");
        t.TxtDayend2.SetText(std::to_string(market.NumDays));
        StepDayIndex(market, t.txtDayone, t.txtDayone2, 0);
        StepDayIndex(market, t.txtDayend, t.TxtDayend2, 0);
        t.txtSummaryFile.SetText(File("RUN.SUM"));
    }

    StrategyFileSession Session() {
        return {ui, record, settings.CurrentDefaultsFile,
                ApplyDefaultsTarget{frmTab, &form, market, settings.DataDirectory,
                                    settings.ProgramDirectory}};
    }

    // A strategy file of the screen with `value` in the box's field, as near as the field
    // holds it, opened with File > Open.
    void OpenWith(const std::string& key, double value) {
        StrategyRecord r;
        CollectDefaults(r, frmTab, settings.ProgramDirectory);
        const StrategyField* field = nullptr;
        for (const StrategyField& f : StrategyFields().Fields())
            if (UpperCase(f.control) == UpperCase(key)) field = &f;
        if (!field) throw std::logic_error(key + " has no field in a strategy file");
        const FieldRef ref = field->ref(r);
        if (auto* i = std::get_if<Integer*>(&ref))
            **i = static_cast<Integer>(std::clamp(RoundHalfEven(value), -32768.0, 32767.0));
        else if (auto* s = std::get_if<Single*>(&ref))
            **s = static_cast<Single>(field->code == FieldCode::P ? value * 100 : value);
        else
            *std::get<std::string*>(ref) = TextForField(std::to_string(value), field->width);
        const fs::path file = File("SWEEP.DFT");
        const Bytes bytes = EncodeStrategyRecord(r);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
        StrategyFileSession session = Session();
        OpenStrategyFile(session);
        // The file names its own funds; the sweep keeps the small market's.
        SelectEveryFund();
        frmTab.txtSummaryFile.SetText(File("RUN.SUM"));
    }
};

// The text of every box of the screen, by key.
std::map<std::string, std::string> Texts(const FrmTab& t) {
    std::map<std::string, std::string> texts;
    for (Control* c : t.Controls())
        if (auto* b = dynamic_cast<TextBox*>(c)) texts[c->Key()] = b->Text();
    return texts;
}

// What Execute did with one value in one box; "" when it ran or refused as it should.
std::string Fault(const SweptBox& box, const std::string& value, bool fromFile) {
    SweepProgram p;
    p.SetUp(box);
    TextBox& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
    const std::map<std::string, std::string> set = Texts(p.frmTab);
    if (fromFile) {
        p.OpenWith(box.key, Val(value));
    } else {
        b.TypeText(value);
    }
    const std::string shown = b.Text();
    SummaryRecord& summary = p.runs.Engine().Records.Summary;
    summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    const std::vector<std::string> all = p.ui.MessageTexts();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(before),
                                        all.end());
    const std::string where = box.key + " = " + value + (fromFile ? " from a file" : " typed") +
                              " (the box shows \"" + shown + "\"): ";
    for (const std::string& m : said)
        if (m.find("error has occurred") != std::string::npos) return where + m;
    if (summary.HasValues) return {};
    if (said.empty()) return where + "Execute did nothing and said nothing";
    // A refusal names the box as the person finds it: its caption and its tab.
    // The box's own check may move the value into another box: that box may be the one named.
    std::vector<std::string> named{box.key};
    for (const auto& [key, text] : Texts(p.frmTab))
        if (key != box.key && set.at(key) != text) named.push_back(key);
    for (const std::string& key : named) {
        const std::string title = FrmTabControlTitle(key);
        for (const std::string& m : said)
            if (m.find(title) != std::string::npos) return {};
    }
    return where + "refused without naming " + FrmTabControlTitle(box.key) + ": " + said.back();
}

TEST(NumericBoxesRun, EveryValueOfEveryBoxRunsOrIsRefusedNamingTheBox) {
    const std::vector<SweptBox> boxes = SweptBoxes();
    ASSERT_GT(boxes.size(), 80u);
    std::vector<std::string> faults;
    for (const SweptBox& box : boxes)
        for (const char* value : SweptValues)
            for (bool fromFile : {false, true})
                if (std::string f = Fault(box, value, fromFile); !f.empty()) faults.push_back(f);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// What one Execute of a box holding `value` leaves on `threads` threads: its messages and
// the summary file's bytes, with the program's own folder named alike whatever it is.
std::string ExecuteOn(const SweptBox& box, const std::string& value, int threads,
                      bool* ran = nullptr) {
    SweepProgram p;
    p.run.Threads = static_cast<Integer>(threads);
    p.SetUp(box);
    // Several test cases, so that the threads share them out.
    p.frmTab.txtBuymin.SetText("18");
    p.frmTab.txtBuymax.SetText("22");
    p.frmTab.chkBuysel.SetValue(1);
    static_cast<TextBox&>(ControlOf(p.frmTab, box.key)).TypeText(value);
    p.Execute();
    std::string left;
    for (const std::string& m : p.ui.MessageTexts()) left += m + "\n";
    std::ifstream in(p.File("RUN.SUM"), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (ran) *ran = !bytes.empty();
    left += bytes;
    const std::string folder = p.work.Path().string();
    for (std::size_t at; (at = left.find(folder)) != std::string::npos;)
        left.replace(at, folder.size(), "FOLDER");
    return left;
}

// Every box with a value the run refuses, stops on or runs with: several threads leave the
// messages and bytes one thread leaves.
TEST(NumericBoxesRun, EveryBoxLeavesOnSeveralThreadsWhatItLeavesOnOne) {
    std::vector<std::string> differ;
    int runs = 0;
    for (const SweptBox& box : SweptBoxes())
        for (const char* value : {"-7", "2.5", "99999"}) {
            bool ran = false;
            if (ExecuteOn(box, value, 1, &ran) != ExecuteOn(box, value, 3))
                differ.push_back(box.key + " = " + value);
            runs += ran ? 1 : 0;
        }
    // Most values run: the threads had test cases to share.
    EXPECT_GT(runs, 100);
    std::string all;
    for (const std::string& d : differ) all += d + "\n";
    EXPECT_TRUE(differ.empty()) << differ.size() << " cases differ:\n" << all;
}

// The earliest start day the screen allows reaches back no further than the data: every
// strategy with each option and each stop or filter of the design switched on runs from it
// without a run-time error.
TEST(NumericBoxesRun, EveryStrategyAndSwitchRunsFromTheEarliestStartDay) {
    std::vector<std::vector<std::string>> switchSets = {
        {},
        {"chkBO"},
        {"chkBat", "optBuySlope(0)", "optSellSlope(0)"},
        {"chkTrend"},
        {"chkAdjust"},
        {"chkCorr"},
        {"optBuySlope(2)", "optSellSlope(2)"}};
    for (const SlotDesign& s : FrmTabSlots()) {
        const std::string first = "chkStopLoss(" + std::to_string(s.slot) + ")";
        switchSets.push_back({first});
        if (s.sellStop)
            switchSets.push_back({first, "chkStopLoss2(" + std::to_string(s.slot) + ")"});
        if (s.adjustment >= 0)
            switchSets.push_back({first, "chkAdj(" + std::to_string(s.adjustment) + ")"});
    }
    std::vector<std::string> faults;
    for (int strategy = 0; strategy < static_cast<int>(StrategyListCaptions.size()); ++strategy) {
        for (const std::vector<std::string>& ticks : switchSets) {
            SweepProgram p;
            SweptBox box{"", ticks, strategy};
            p.SetUp(box);
            FrmTab& t = p.frmTab;
            t.txtBuymin.SetText("30");
            t.txtBuymax.SetText("40");
            t.txtBuyDelta.SetText("10");
            t.txtSMAPeriod.SetText("7");
            t.txtDayone2.SetText(std::to_string(RunMinimumStartDay(t)));
            StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
            p.runs.Engine().Records.Summary.HasValues = false;
            p.Execute();
            std::string what = std::to_string(strategy);
            for (const std::string& k : ticks) what += " " + k;
            what += ", start day " + t.txtDayone2.Text() + ": ";
            for (const std::string& m : p.ui.MessageTexts())
                if (m.find("error has occurred") != std::string::npos) faults.push_back(what + m);
            if (!p.runs.Engine().Records.Summary.HasValues && p.ui.MessageTexts().empty())
                faults.push_back(what + "no run and no word");
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

} // namespace
} // namespace kv
