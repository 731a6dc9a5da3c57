// The number boxes of the strategy screen as the sweeps of Execute find them in the screen's
// design: each box with the switches and strategy that make a run read it, a program on a
// small generated market to type into or open a strategy file onto, and the verdict of one
// Execute: it ran, or it refused up front naming the box.
#pragma once

#include "../../bench/bench_program.h"

#include "control_keys.h"
#include "engine/engine_state.h"
#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/day_index.h"
#include "marketdata/fund_prices.h"
#include "platform/controls/form.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/upper_case.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/strategy_fields.h"
#include "strategy/strategy_file.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kv::box_sweep {

namespace fs = std::filesystem;

// A small generated market: every case of the sweep runs over it in a few milliseconds.
inline const bench::GeneratedFolder& SmallMarket() {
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

/// The strategies of the strategy screen's list.
inline const int StrategyCount = static_cast<int>(StrategyListCaptions.size());

inline Control& ControlOf(FrmTab& t, const std::string& key) {
    Control* c = t.Find(key);
    if (!c) throw std::logic_error("no control " + key);
    return *c;
}

inline void Tick(FrmTab& t, const std::string& key) {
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
inline const RowSwitch StrategyRows[] = {
    {"txtBO", {"chkBO"}, RankRank},
    {"txtBat", {"chkBat", "optBuySlope(0)", "optSellSlope(0)"}, SlopeSlope},
    {"txtTrend", {"chkTrend"}},
    {"txtMinTS", {}, Tallisent},
    {"txtMaxTS", {}, Tallisent},
    {"txtDeltaTS", {}, Tallisent},
    {"txtSMAPeriod", {}, GeneralAnchoredMomentum},
};

// Boxes every run reads, whatever is ticked.
inline const std::set<std::string> AlwaysRead = {
    "txtBuymin",   "txtBuymax",      "txtBuyDelta",     "txtSelmin",        "txtSelmax",
    "txtSelDelta", "txtMany",        "txtTopholdpcent", "txtDelay",         "txtMinhold",
    "txtUMinHold", "txtStratPeriod", "txtMmktminhold",  "txtShortsaleloss",
};

// Boxes a run reads only with a signal file of another run: the market risk, whose rule
// the offer tests follow, and the merged systems' weights.
inline const std::set<std::string> NotSwept = {"txtMarketRisk", "txtSys1Weight", "txtSys2Weight"};

// What a run needs ticked to read `key`, from the slot and frame it sits in; empty when the
// design does not say (the caller then looks in the tables above).
inline std::optional<std::vector<std::string>> SlotSwitches(const ControlDesign& d) {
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
    bool anyStrategy = true;   ///< read under every strategy, not only under `strategy`
};

// Every text box of the design whose design text is a number, with its switches.
inline std::vector<SweptBox> SweptBoxes() {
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
            box.anyStrategy = row->strategy < 0;
        }
        boxes.push_back(box);
    }
    return boxes;
}

// The program on the small market with one test case: buy and sell 20 days, one fund,
// from day 150 to the last.
struct SweepProgram : bench::BenchProgram {
    explicit SweepProgram(const fs::path& data = SmallMarket().Path()) : BenchProgram(data) {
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

    // A session of the File menu as the program makes one.
    StrategyFileSession Session() {
        StrategyFileSession s{ui, record, settings.CurrentDefaultsFile,
                              ApplyDefaultsTarget{frmTab, &form, market, settings.DataDirectory,
                                                  settings.ProgramDirectory}};
        s.sameRunValues = SameRunValuesOf(frmTab);
        return s;
    }

    // A strategy file of the screen with `value` in the box's field, as near as the field
    // holds it, opened with File > Open.
    void OpenWith(const std::string& key, double value) { OpenWith({{key, value}}); }

    // A strategy file of the screen with each value in its box's field, as near as the field
    // holds it, opened with File > Open.
    void OpenWith(const std::vector<std::pair<std::string, double>>& values) {
        StrategyRecord r;
        CollectDefaults(r, frmTab, settings.ProgramDirectory);
        for (const auto& [key, value] : values) {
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
        }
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
inline std::map<std::string, std::string> Texts(const FrmTab& t) {
    std::map<std::string, std::string> texts;
    for (Control* c : t.Controls())
        if (auto* b = dynamic_cast<TextBox*>(c)) texts[c->Key()] = b->Text();
    return texts;
}

// The words of a run-time error box: whatever the run reads, none may end in one.
inline const char* const RunTimeErrorWords[] = {"error has occurred", "Type mismatch", "Overflow",
                                                "Subscript", "Division by zero"};

// What one Execute of the program did, `set` being every box's text before the case put its
// values and `keys` the boxes it put them in; "" when it ran, or refused up front naming one
// of those boxes or a box its check moved the value into. `where` leads the fault.
inline std::string ExecuteFault(SweepProgram& p, const std::map<std::string, std::string>& set,
                                const std::vector<std::string>& keys, const std::string& where) {
    SummaryRecord& summary = p.runs.Engine().Records.Summary;
    summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    const std::vector<std::string> all = p.ui.MessageTexts();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(before),
                                        all.end());
    for (const std::string& m : said) {
        for (const char* words : RunTimeErrorWords)
            if (m.find(words) != std::string::npos) return where + m;
    }
    // Every message of the case, the boxes' own rules included, names boxes by their words.
    for (const std::string& m : all)
        if (const std::string key = test::ControlKeyIn(m); !key.empty())
            return where + "named " + key + " by its key: " + m;
    if (summary.HasValues) return {};
    if (said.empty()) return where + "Execute did nothing and said nothing";
    // A refusal names the box as the person finds it: its caption and its tab.
    // The box's own check may move the value into another box: that box may be the one named.
    std::vector<std::string> named = keys;
    for (const auto& [key, text] : Texts(p.frmTab))
        if (set.at(key) != text) named.push_back(key);
    // A box whose range follows the boxes the case changed may be the one refused: an
    // "Adjust " factor no longer fits the periods it scales.
    for (const RunParameterRule& rule : RunParameterRules())
        if (rule.depends == RunRangeDepends::AdjustedPeriods ||
            rule.depends == RunRangeDepends::TopPct ||
            rule.depends == RunRangeDepends::ScaledPeriod)
            named.push_back(rule.key);
    for (const std::string& key : named) {
        // The box by the caption its strategy's screen shows.
        const std::string title = FrmTabControlTitle(key);
        const std::string shown = StrategyBoxTitle(p.frmTab, key);
        for (const std::string& m : said)
            if (m.find(title) != std::string::npos || m.find(shown) != std::string::npos) return {};
        // A look-back the box's check moved the start date for: the refusal names the date.
        if (key == "txtDayone2")
            for (const std::string& m : said)
                if (m.find("start date") != std::string::npos) return {};
    }
    return where + "refused without naming " + FrmTabControlTitle(keys.front()) + ": " +
           said.back();
}

// The text boxes of the screen by the title a message gives them.
inline std::vector<std::pair<std::string, std::string>> BoxTitles(const FrmTab& t) {
    std::vector<std::pair<std::string, std::string>> titles;
    for (Control* c : t.Controls())
        if (dynamic_cast<TextBox*>(c)) titles.push_back({StrategyBoxTitle(t, c->Key()), c->Key()});
    return titles;
}

// The box a refusal is about: the one whose title opens it; "date" for a start date.
inline std::string SubjectOf(const FrmTab& t, const std::string& message) {
    std::string key;
    std::size_t longest = 0;
    bool holds = false; // the key found holds the text the message quotes
    for (const auto& [title, k] : BoxTitles(t)) {
        if (message.rfind(title + " ", 0) != 0 || title.size() < longest) continue;
        // Two boxes may show one caption ("Delta"): the one holding the text quoted.
        const auto* box = dynamic_cast<const TextBox*>(t.Find(k));
        const bool quoted =
            box && message.rfind(title + " holds " + TrimBlanks(box->Text()), 0) == 0;
        if (title.size() == longest && (holds || !quoted)) continue;
        longest = title.size();
        key = k;
        holds = quoted;
    }
    if (key.empty() && message.find("start date") != std::string::npos) return "date";
    return key;
}

// The ends of the values a refusal offers, as texts to type; none when it offers no range.
inline std::vector<std::string> OfferedEnds(const std::string& message) {
    const auto at = message.find("Please type ");
    if (at == std::string::npos) return {};
    const std::string offer = message.substr(at + 12);
    static const std::string number = "(-?[0-9]*\\.?[0-9]+(?:E[-+]?[0-9]+)?)";
    std::smatch m;
    const auto step = [](const std::string& low, bool whole) {
        const double v = std::stod(low);
        return whole ? GeneralText(std::floor(v) + 1) : GeneralText(v + std::fabs(v) * 1e-3 + 1e-6);
    };
    const bool whole = offer.rfind("a whole number", 0) == 0;
    if (std::regex_search(offer, m,
                          std::regex("^a (?:whole )?number from " + number + " to " + number)))
        return {m[1], m[2]};
    if (std::regex_search(
            offer, m, std::regex("^a (?:whole )?number above " + number + " and up to " + number)))
        return {step(m[1], whole), m[2]};
    if (std::regex_search(offer, m, std::regex("^a (?:whole )?number above " + number)))
        return {step(m[1], whole)};
    if (std::regex_search(offer, m, std::regex("^a (?:whole )?number of " + number + " or more")))
        return {m[1]};
    if (std::regex_search(offer, m, std::regex("^a (?:whole )?number up to " + number)))
        return {m[1]};
    if (std::regex_search(offer, m, std::regex("^" + number + " or less"))) return {m[1]};
    return {};
}

// Types `text` into the box `key` and leaves it, as a person does; false when the box is
// greyed or hidden.
inline bool TypeAndLeave(SweepProgram& p, const std::string& key, const std::string& text) {
    auto& box = static_cast<TextBox&>(ControlOf(p.frmTab, key));
    if (!box.Enabled() || !box.Visible()) return false;
    box.TypeText(text);
    box.PersonLeaves();
    return true;
}

// What Execute did with one value in one box; "" when it ran or refused as it should.
inline std::string Fault(const SweptBox& box, const std::string& value, bool fromFile) {
    SweepProgram p;
    p.SetUp(box);
    TextBox& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
    const std::map<std::string, std::string> set = Texts(p.frmTab);
    if (fromFile) {
        p.OpenWith(box.key, Val(value));
    } else {
        b.TypeText(value);
    }
    const std::string where = box.key + " = " + value + (fromFile ? " from a file" : " typed") +
                              " (the box shows \"" + b.Text() + "\"): ";
    return ExecuteFault(p, set, {box.key}, where);
}

} // namespace kv::box_sweep
