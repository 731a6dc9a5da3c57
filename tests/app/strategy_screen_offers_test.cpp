// The values a refusal of the strategy screen offers are values the screen runs. Random
// set-ups (strategy, period ranges, "Adjust " factors, stops, buy filters and dates) that run
// get one box typed and left as a person does; when Execute or File > Save then refuses with
// an offer, each end of the offer is typed into the box the refusal names, left, and Execute
// pressed: it runs, or refuses naming only a box the first refusal told the person to change.
// Seeds are fixed (KV_SEED and KV_RANDOM_RUNS draw others).
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "strategy/loaded_value_bounds.h"
#include "strategy/test_case_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <regex>

namespace kv {
namespace {

using namespace box_sweep;

// The set-up a case draws: every box by key, every switch by key, and the dates as day
// numbers.
struct Drawn {
    int strategy = 0;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> ticks;
    bool sellEqualsBuy = true;
    int start = 150; ///< 0: the latest that leaves a run its market days
    int end = 0;     ///< 0: the last day
    std::string Describe() const {
        std::string d = "strategy " + std::to_string(strategy) +
                        (sellEqualsBuy ? ", sell = buy" : "") + ", start " + std::to_string(start) +
                        ", end " + std::to_string(end);
        for (const auto& t : ticks) d += ", " + t;
        for (const auto& [k, v] : texts) d += ", " + k + "=" + v;
        return d;
    }
};

// What a case types: `text` into `key`, then leaves the box.
struct Typed {
    std::string key;
    std::string text;
};

// The boxes a case may type into and the texts it may type.
const char* const TypedBoxes[] = {
    "txtBuymin",       "txtBuymax",     "txtSelmin",        "txtSelmax",        "txtSMAPeriod",
    "txtAdjustPct",    "txtAdjustPct2", "txtBetaBuyPeriod", "txtCorrBuyPeriod", "txtStratPeriod",
    "txtEMABuyPeriod", "txtAdjFac(2)",  "txtAvgPeriod(0)",  "txtAdjFac(1)",     "txtDevperiod(0)",
    "txtCorrPeriod",   "txtBOperiod",   "txtDynPeriod(0)",  "txtBuyDays(0)",    "txtSellDays(0)"};

std::string DrawText(std::mt19937& r) {
    static const char* const fixed[] = {"40000", "32767", "99999999999999999999",
                                        "1580",  "680",   "1e-5",
                                        ".05",   "104.5", "0",
                                        "-3",    "1",     "2",
                                        "5000",  "900",   "1.5",
                                        ".25",   "20000"};
    switch (r() % 5) {
    case 0:
    case 1:
        return fixed[r() % std::size(fixed)];
    case 2:
        return std::to_string(300 + r() % 1000);
    case 3:
        return std::to_string(r() % 200) + "." + std::to_string(r() % 100);
    default:
        return std::to_string(r() % 40000);
    }
}

Drawn DrawSetUp(std::mt19937& r) {
    Drawn u;
    u.strategy = static_cast<int>(r() % 13);
    u.sellEqualsBuy = r() % 2 == 0;
    const auto period = [&r](int most) { return std::to_string(1 + r() % unsigned(most)); };
    const int buy = 1 + static_cast<int>(r() % 120), sell = 1 + static_cast<int>(r() % 120);
    u.texts = {{"txtBuymin", std::to_string(buy)},
               {"txtBuymax", std::to_string(buy + static_cast<int>(r() % 3))},
               {"txtSelmin", std::to_string(sell)},
               {"txtSelmax", std::to_string(sell + static_cast<int>(r() % 3))},
               {"txtMinTS1", period(40)},
               {"txtMaxTS1", "40"},
               {"txtMinTS2", period(40)},
               {"txtMaxTS2", "40"},
               {"txtSMAPeriod", period(60)}};
    if (r() % 2) {
        u.ticks.push_back("chkAdjust");
        static const char* const factors[] = {".05", ".5", "1", "1.5", "3", "104.5", ".25"};
        u.texts.push_back({"txtAdjustPct", factors[r() % std::size(factors)]});
        u.texts.push_back({"txtAdjustPct2", factors[r() % std::size(factors)]});
    }
    // Stops and buy filters with look-backs: Kase Dev, Dynamic, EMA (adjusted or not), Min ROR,
    // the EMA, correlation and beta buy filters, and the correlation limit.
    const std::pair<const char*, std::vector<std::pair<const char*, std::string>>> slots[] = {
        {"chkStopLoss(2)", {{"txtDevperiod(0)", period(200)}}},
        {"chkStopLoss(3)", {{"txtDynPeriod(0)", period(100)}}},
        {"chkStopLoss(4)", {{"txtAvgPeriod(0)", period(200)}}},
        {"chkStopLoss(6)", {{"txtSellDays(0)", period(200)}}},
        {"chkStopLoss(5)", {{"txtBuyDays(0)", period(200)}}},
        {"chkStopLoss(9)", {{"txtEMABuyPeriod", period(200)}}},
        {"chkStopLoss(12)", {{"txtCorrBuyPeriod", period(300)}}},
        {"chkStopLoss(13)", {{"txtBetaBuyPeriod", period(300)}}},
        {"chkCorr", {{"txtCorrPeriod", period(300)}}},
    };
    for (const auto& [tick, boxes] : slots) {
        if (r() % 4) continue;
        u.ticks.push_back(tick);
        for (const auto& [key, text] : boxes) u.texts.push_back({key, text});
    }
    for (int k : {1, 2})
        if (r() % 3 == 0) {
            u.ticks.push_back("chkAdj(" + std::to_string(k) + ")");
            u.texts.push_back({k == 1 ? "txtAdjFac(1)" : "txtAdjFac(2)", r() % 2 ? "1.5" : "3"});
        }
    u.texts.push_back({"txtStratPeriod", period(400)});
    u.start = 1 + static_cast<int>(r() % 690);
    u.end = r() % 3 ? 0 : u.start + 20 + static_cast<int>(r() % 300);
    return u;
}

// Values far above and far below each box's range.
const char* const FarTexts[] = {"99999", "2000", "1e308", "32768", ".", "-5", "0"};

// A set-up whose lowest and highest periods are alike, short or far past the data, with
// the "Adjust " factors often 3.
Drawn DrawEqualSetUp(std::mt19937& r) {
    Drawn u = DrawSetUp(r);
    static const char* const periods[] = {"20", "120", "300", "800", "20000"};
    // Two days or more, which every ranking reads: a pair no ranking can read is refused on
    // its own, whatever else is asked.
    const std::string buy =
        r() % 2 ? periods[r() % std::size(periods)] : std::to_string(2 + r() % 119);
    // With sell = buy the sell periods are the buy periods, as the screen shows them.
    const std::string drawnSell = r() % 2 ? buy : periods[r() % std::size(periods)];
    const std::string sell = u.sellEqualsBuy ? buy : drawnSell;
    for (auto& [key, text] : u.texts) {
        if (key == "txtBuymin" || key == "txtBuymax") text = buy;
        if (key == "txtSelmin" || key == "txtSelmax") text = sell;
        if ((key == "txtAdjustPct" || key == "txtAdjustPct2") && r() % 2) text = "3";
    }
    // The latest start, past every look-back that leaves one: the dates as set are never
    // what a refusal is about.
    u.start = 0;
    u.end = 0;
    return u;
}

// A set-up of two loops stepping by 1 from a few days to hundreds: mostly Tallisent's pairwise
// ranges, else the buy and sell periods. Their test cases are many, often more than a run
// numbers; the dates are the latest that leave a run its market days.
Drawn DrawCountSetUp(std::mt19937& r) {
    Drawn u;
    u.strategy = r() % 3 ? Tallisent : static_cast<int>(r() % 13);
    u.sellEqualsBuy = r() % 8 == 0;
    const std::tuple<const char*, const char*, unsigned> loops[] = {
        {"txtMinTS1", "txtMaxTS1", 120},
        {"txtMinTS2", "txtMaxTS2", 680},
        {"txtBuymin", "txtBuymax", 200},
        {"txtSelmin", "txtSelmax", 680}};
    const bool firstWide = r() % 2;
    for (const auto& [min, max, most] : loops) {
        const bool first =
            std::string(min).find('1') != std::string::npos || std::string(min) == "txtBuymin";
        const unsigned width = first == firstWide ? 680 : most;
        // Two days or more, which every ranking reads: the set-up runs but for its loops.
        const int low = 2 + static_cast<int>(r() % 20);
        u.texts.push_back({min, std::to_string(low)});
        u.texts.push_back({max, std::to_string(low + static_cast<int>(r() % width))});
    }
    u.start = 0;
    u.end = 0;
    return u;
}

// The boxes of the loops and the texts a count case types.
const char* const CountBoxes[] = {"txtMaxTS1",   "txtMaxTS2",   "txtMinTS1",   "txtMinTS2",
                                  "txtDeltaTS1", "txtDeltaTS2", "txtBuymax",   "txtSelmax",
                                  "txtBuymin",   "txtSelmin",   "txtBuyDelta", "txtSelDelta"};
const char* const CountTexts[] = {"2147483648", "40000", "680", "600", "32767", "1",
                                  "0",          "-5",    "abc", "300", "2",     "450"};

// The program with the set-up on its screen, as a file would put it there.
void PutSetUp(SweepProgram& p, const Drawn& u) {
    FrmTab& t = p.frmTab;
    t.cboStrategy.PersonPick(u.strategy);
    t.chkBuysel.SetValue(u.sellEqualsBuy ? 1 : 0);
    for (const std::string& key : u.ticks) Tick(t, key);
    for (const auto& [key, text] : u.texts) static_cast<TextBox&>(ControlOf(t, key)).SetText(text);
    t.txtBuyDelta.SetText("1");
    t.txtSelDelta.SetText("1");
    const int end = u.end <= 0 || u.end > p.market.NumDays ? p.market.NumDays : u.end;
    t.txtDayone2.SetText(std::to_string(u.start > 0 ? u.start : end - MinimumRunDays + 1));
    t.TxtDayend2.SetText(std::to_string(end));
    StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
    StepDayIndex(p.market, t.txtDayend, t.TxtDayend2, 0);
    t.txtSummaryFile.SetText(p.File("RUN.SUM"));
}

// Types `text` into the box and leaves it, as a person does.
void TypeAndLeave(SweepProgram& p, const Typed& typed) {
    auto& box = static_cast<TextBox&>(ControlOf(p.frmTab, typed.key));
    if (!box.Enabled() || !box.Visible()) return;
    box.TypeText(typed.text);
    box.PersonLeaves();
}

// Test cases past which a run is cancelled once under way: thousands would cost seconds, and
// a run that starts its test cases takes them all.
constexpr long long CancelledAbove = 400;

// Execute pressed: "" when it ran, else the last thing it said.
std::string Execute(SweepProgram& p) {
    const auto count = ScreenTestCaseCount(p.frmTab);
    const bool cancel = count && *count > CancelledAbove;
    if (cancel) p.ui.SetEventPumpHook([&p] { p.frmTab.cmdCancel.Press(); });
    struct Unhook {
        SweepProgram& p;
        ~Unhook() { p.ui.SetEventPumpHook({}); }
    } unhook{p};
    SummaryRecord& summary = p.runs.Engine().Records.Summary;
    summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    if (summary.HasValues) return {};
    const std::vector<std::string>& said = p.ui.MessageTexts();
    return said.size() > before ? said.back() : "(nothing said)";
}

// File > Save As: "" when it saved, else what it said.
std::string Save(SweepProgram& p) {
    const std::size_t before = p.ui.MessageTexts().size();
    StrategyFileSession save = p.Session();
    p.ui.QueueSaveFile(FileDialogResult::Chosen(p.File("OFFER.DFT")));
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Yes);
    SaveStrategyFileAs(save);
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    const std::vector<std::string>& said = p.ui.MessageTexts();
    for (std::size_t k = before; k < said.size(); ++k)
        if (said[k].find("Please type") != std::string::npos) {
            // "Default file not saved", then the refusal.
            const auto at = said[k].find("\n\n");
            return at == std::string::npos ? said[k] : said[k].substr(at + 2);
        }
    return {};
}

// The box a refusal of the start date asks to change: the last one it says "holds" a value
// before "Please type"; "" when it asks for none.
std::string AskedBox(const FrmTab& t, const std::string& message) {
    const auto please = message.find("Please type ");
    if (please == std::string::npos) return {};
    std::string key;
    std::size_t last = 0;
    for (const auto& [title, k] : BoxTitles(t)) {
        const auto at = message.rfind(title + " holds ", please);
        if (at != std::string::npos && (key.empty() || at > last)) {
            last = at;
            key = k;
        }
    }
    return key;
}

// How many cases ran before the typing, were refused after it, and had an offer tried.
struct Counts {
    int ran = 0, refused = 0, offers = 0;
} counts;

// One case: "" when every offer it met ran, else what went wrong.
// `drawn`: only a set-up that ran before the typing counts.
std::vector<Typed> AskedInOrder(const FrmTab& t, const std::string& message,
                                const std::string& subject, const std::string& typedThere = "");

// `datesFit`: only a set-up whose start date its look-backs leave before the typing counts,
// and every other value the refusal asks for is typed, in its order, after the end of the
// offer, as a person follows the whole message.
std::string OfferFault(const Drawn& u, const Typed& typed, bool save, bool drawn = true,
                       bool datesFit = false) {
    const std::string where = u.Describe() + "; typed " + typed.text + " in " + typed.key +
                              (save ? ", File > Save" : ", Execute") + ": ";
    std::string first;
    std::string subject;
    {
        SweepProgram p;
        PutSetUp(p, u);
        if (drawn && !Execute(p).empty()) return {}; // only set-ups that ran
        if (datesFit && Execute(p).rfind("The start date ", 0) == 0) return {};
        ++counts.ran;
        const std::size_t before = p.ui.MessageTexts().size();
        const std::map<std::string, std::string> was = Texts(p.frmTab);
        TypeAndLeave(p, typed);
        // Leaving a box changes another only saying so.
        std::string told;
        for (std::size_t k = before; k < p.ui.MessageTexts().size(); ++k)
            told += p.ui.MessageTexts()[k] + "\n";
        for (const auto& [key, text] : Texts(p.frmTab)) {
            if (key == typed.key || was.at(key) == text) continue;
            const bool date = key == "txtDayone" || key == "txtDayone2";
            if (date ? told.find("start date") == std::string::npos
                     : told.find(StrategyBoxTitle(p.frmTab, key)) == std::string::npos)
                return where + "leaving it changed " + key + " from " + was.at(key) + " to " +
                       text + " saying \"" + told + "\"";
        }
        first = save ? Save(p) : Execute(p);
        if (first.empty()) return {};
        ++counts.refused;
        for (std::size_t k = before; k < p.ui.MessageTexts().size(); ++k)
            if (std::string key = test::ControlKeyIn(p.ui.MessageTexts()[k]); !key.empty())
                return where + "named " + key + " by its key: " + p.ui.MessageTexts()[k];
        if (std::string key = test::ControlKeyIn(first); !key.empty())
            return where + "named " + key + " by its key: " + first;
        subject = SubjectOf(p.frmTab, first);
        // Every refusal names the box to change, or the date.
        if (subject.empty()) return where + "refused naming no box: " + first;
        // A save offers what Execute offers for the same box.
        if (save) {
            const std::string executed = Execute(p);
            if (SubjectOf(p.frmTab, executed) == subject &&
                OfferedEnds(executed) != OfferedEnds(first))
                return where + "File > Save offered \"" + first + "\", Execute \"" + executed +
                       "\"";
        }
    }
    const std::vector<std::string> ends = OfferedEnds(first);
    if (std::getenv("KV_OFFER_TRACE")) std::cerr << "refused: " << first << "\n";
    if (subject == "date") return {};
    // A refusal of a box offers the values that work there.
    if (ends.empty()) return where + "offered no value: " + first;
    ++counts.offers;
    for (const std::string& end : ends) {
        SweepProgram p;
        PutSetUp(p, u);
        TypeAndLeave(p, typed);
        // A sell box greyed under sell = buy is typed with the switch unticked.
        const bool greyed =
            first.find("unticking \"" + p.frmTab.chkBuysel.Caption()) != std::string::npos;
        if (greyed) p.frmTab.chkBuysel.SetValue(0);
        if (datesFit) {
            // The whole message followed in its order, the end typed where it asks "there".
            std::vector<Typed> asked = AskedInOrder(p.frmTab, first, subject, end);
            if (std::none_of(asked.begin(), asked.end(),
                             [&](const Typed& a) { return a.key == subject; }))
                asked.insert(asked.begin(), {subject, end});
            for (const Typed& a : asked) TypeAndLeave(p, a);
        } else {
            TypeAndLeave(p, {subject, end});
        }
        if (greyed) p.frmTab.chkBuysel.SetValue(1);
        const std::string again = Execute(p);
        if (again.empty()) continue;
        std::string other = SubjectOf(p.frmTab, again);
        // A start date the look-backs leave none for asks for the box whose look-back it is.
        if (other == "date") other = AskedBox(p.frmTab, again);
        // The box the case typed holds the person's own text, whatever the offer mended.
        if (!other.empty() && other != subject && other == typed.key) continue;
        // A refusal naming a box the first told the person to change as well.
        if (!other.empty() && other != subject) {
            const std::string title = StrategyBoxTitle(p.frmTab, other);
            if (first.find(title) != std::string::npos) continue;
        }
        // A start date the first refusal told the person to move back as well.
        if (again.rfind("The start date ", 0) == 0 &&
            first.find(", then a start date on ") != std::string::npos)
            continue;
        std::string all;
        for (const std::string& m : p.ui.MessageTexts()) all += "  said: " + m + "\n";
        if (std::getenv("KV_OFFER_TRACE")) std::cerr << all;
        return where + "offered \"" + first + "\"; " + end + " typed in " + subject +
               ", Execute said \"" + again + "\"";
    }
    return {};
}

// The set-ups of the reports that found the fault, typed as the person typed them.
struct Reported {
    const char* what;
    Drawn setUp;
    Typed typed;
    bool save = false;
};

Drawn Reported1() {
    Drawn u;
    u.strategy = 6; // "Long Rank * Short Rank"
    u.sellEqualsBuy = false;
    u.texts = {{"txtBuymin", "3"}, {"txtBuymax", "3"},        {"txtSelmin", "3"},
               {"txtSelmax", "3"}, {"txtAdjustPct", "104.5"}, {"txtAdjustPct2", "104.5"}};
    u.ticks = {"chkAdjust"};
    u.start = 400;
    return u;
}

Drawn Reported3(int strategy) {
    Drawn u;
    u.strategy = strategy;
    u.sellEqualsBuy = false;
    u.texts = {{"txtBuymin", "100"}, {"txtBuymax", "100"},  {"txtSelmin", "2"},
               {"txtSelmax", "2"},   {"txtAdjustPct", "1"}, {"txtAdjustPct2", "1"}};
    u.ticks = {"chkAdjust"};
    u.start = 150;
    return u;
}

Drawn Reported5(const char* tick) {
    Drawn u;
    u.texts = {{"txtBuymin", "20"}, {"txtBuymax", "20"}};
    if (*tick) u.ticks = {tick};
    u.start = 150;
    return u;
}

TEST(StrategyScreenOffers, TheReportedOffersRun) {
    Drawn anchored;
    anchored.strategy = 9;
    anchored.texts = {{"txtBuymin", "20"}, {"txtBuymax", "20"}, {"txtSMAPeriod", "9"}};
    const Reported cases[] = {
        {"factors of the rank product past the data", Reported1(), {"txtAdjustPct", "104.5"}},
        {"a smoothing period past what a run counts", anchored, {"txtSMAPeriod", "40000"}},
        {"a smoothing period whose half passes the data", anchored, {"txtSMAPeriod", "20000"}},
        {"a beta period of no days", Reported5("chkStopLoss(13)"), {"txtBetaBuyPeriod", "1e-5"}},
        {"a beta period past the start date",
         Reported5("chkStopLoss(13)"),
         {"txtBetaBuyPeriod", "1580"}},
        {"a correlation period past the data",
         Reported5("chkStopLoss(12)"),
         {"txtCorrBuyPeriod", "1580"}},
        {"a test case period too large to save",
         Reported5(""),
         {"txtStratPeriod", "99999999999999999999"},
         true},
    };
    for (const Reported& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OfferFault(c.setUp, c.typed, c.save, false), "");
    }
    // Buy max and Sell max share one look-back, named by the longer: a refusal of another box
    // names both, as shortening one hands the look-back to the other.
    for (const char* typed : {"abc", "-5"}) {
        Drawn both;
        both.sellEqualsBuy = false;
        both.texts = {
            {"txtBuymin", "5"}, {"txtBuymax", "1590"}, {"txtSelmin", "5"}, {"txtSelmax", "1590"}};
        both.start = 150;
        SCOPED_TRACE(typed);
        EXPECT_EQ(OfferFault(both, {"txtTopholdpcent", typed}, false, false), "");
    }
    // Min = Max on both sides, each scaled by an "Adjust " factor of 3, the sell rank apart
    // from the buy rank: a Max offered below its Min is taken only once the Min is lowered
    // too, so the refusal asks for the Min first.
    for (int strategy : {0, 6})
        for (const char* period : {"800", "20000"}) {
            Drawn equal;
            equal.strategy = strategy;
            equal.sellEqualsBuy = false;
            equal.texts = {{"txtBuymin", period}, {"txtBuymax", period}, {"txtSelmin", period},
                           {"txtSelmax", period}, {"txtAdjustPct", "3"}, {"txtAdjustPct2", "3"}};
            equal.ticks = {"chkAdjust"};
            equal.start = 300;
            SCOPED_TRACE(std::to_string(strategy) + " " + period);
            for (const char* key : {"txtBuymax", "txtSelmax", "txtAdjustPct"})
                EXPECT_EQ(OfferFault(equal,
                                     {key, std::string(key) == "txtAdjustPct" ? "3" : period},
                                     false, false),
                          "");
        }
    // Each side's periods scaled by its own factor: 100 x .05 is 5 days, a period the UPI and
    // the Sharpe ratio measure.
    for (int strategy : {7, 12}) {
        SCOPED_TRACE(strategy);
        SweepProgram p;
        PutSetUp(p, Reported3(strategy));
        TypeAndLeave(p, {"txtAdjustPct", ".05"});
        EXPECT_EQ(Execute(p), "");
    }
}

// The values a refusal asks for, box by box in the order it names them: "680 or less in
// <title>", "then in <title>" (the same value), "a number from 0 to .1844 in <title>" (its
// highest) and "... there" (the box it refuses).
// `typedThere`: the value typed in the box refused, for "there" and the boxes asked for the
// same.
std::vector<Typed> AskedInOrder(const FrmTab& t, const std::string& message,
                                const std::string& subject, const std::string& typedThere) {
    const auto please = message.find("Please type ");
    if (please == std::string::npos) return {};
    const std::string asked = message.substr(please + 12);
    // "after typing the same or less in <title>" asks for that box before the one just named,
    // "then the same in <title>" after it.
    static const std::regex step(
        "(?:a (?:whole )?number (?:from -?[0-9.E+-]+ to|above -?[0-9.E+-]+ and up to) "
        "(-?[0-9.E+-]+)|(-?[0-9.]+) or less|then|(after typing) the same or less|then the same)"
        " (?:in (\"[^\"]+\"(?: of \"[^\"]+\")? on the [A-Za-z/ ]+ tab)|(there))");
    std::vector<Typed> typed;
    std::string value;
    for (auto it = std::sregex_iterator(asked.begin(), asked.end(), step);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) value = m[1];
        if (m[2].matched) value = m[2];
        if (m[5].matched && !typedThere.empty()) value = typedThere;
        std::string key = m[5].matched ? subject : std::string();
        for (const auto& [title, k] : BoxTitles(t))
            if (m[4].matched && title == m[4].str()) key = k;
        if (key.empty() || value.empty()) continue;
        if (m[3].matched && !typed.empty())
            typed.insert(typed.end() - 1, {key, value});
        else
            typed.push_back({key, value});
    }
    return typed;
}

// Min = Max on both sides, far past what the dates leave, each scaled by an "Adjust " factor
// of 3: Execute asks for the Min of each pair before its Max (leaving a Max below its Min
// puts the Min's value back), and a factor once. Every value typed in the order asked, each
// box left, Execute runs or refuses only a box the refusal named.
TEST(StrategyScreenOffers, AMaxAskedBelowItsMinIsTakenWhenTypedInOrder) {
    for (int strategy : {0, 6})
        for (const char* period : {"800", "20000"}) {
            SCOPED_TRACE(std::to_string(strategy) + " " + period);
            Drawn u;
            u.strategy = strategy;
            u.sellEqualsBuy = false;
            u.texts = {{"txtBuymin", period}, {"txtBuymax", period}, {"txtSelmin", period},
                       {"txtSelmax", period}, {"txtAdjustPct", "3"}, {"txtAdjustPct2", "3"}};
            u.ticks = {"chkAdjust"};
            u.start = 300;
            SweepProgram p;
            PutSetUp(p, u);
            const std::string first = Execute(p);
            ASSERT_NE(first, "");
            const std::vector<Typed> asked =
                AskedInOrder(p.frmTab, first, SubjectOf(p.frmTab, first));
            ASSERT_FALSE(asked.empty()) << first;
            // Each highest asked for comes after its lowest.
            for (std::size_t k = 0; k < asked.size(); ++k)
                for (const char* pair : {"txtBuym", "txtSelm"}) {
                    if (asked[k].key != std::string(pair) + "ax") continue;
                    EXPECT_TRUE(k > 0 && asked[k - 1].key == std::string(pair) + "in") << first;
                }
            for (const Typed& t : asked) TypeAndLeave(p, t);
            for (const Typed& t : asked) {
                EXPECT_EQ(static_cast<TextBox&>(ControlOf(p.frmTab, t.key)).Text(), t.text)
                    << first;
            }
            const std::string again = Execute(p);
            if (again.empty()) continue;
            const std::string other = SubjectOf(p.frmTab, again);
            EXPECT_TRUE(!other.empty() && other != "date" &&
                        first.find(StrategyBoxTitle(p.frmTab, other)) != std::string::npos)
                << first << "\n  then: " << again;
        }
}

// Leaving the smoothing period changes Min Period and Max Period saying so, by the captions
// the screen shows for the strategy, and a period past what a run counts changes neither.
TEST(StrategyScreenOffers, TheSmoothingPeriodSaysWhatItMoves) {
    SweepProgram p;
    Drawn u;
    u.strategy = 9;
    u.texts = {{"txtBuymin", "20"}, {"txtBuymax", "20"}, {"txtSMAPeriod", "9"}};
    PutSetUp(p, u);
    TypeAndLeave(p, {"txtSMAPeriod", "40000"});
    EXPECT_EQ(p.frmTab.txtBuymin.Text(), "20");
    EXPECT_EQ(p.frmTab.txtBuymax.Text(), "20");
    const std::size_t before = p.ui.MessageTexts().size();
    TypeAndLeave(p, {"txtSMAPeriod", "61"});
    ASSERT_EQ(p.frmTab.txtBuymin.Text(), "30");
    const std::vector<std::string>& said = p.ui.MessageTexts();
    std::string all;
    for (std::size_t k = before; k < said.size(); ++k) all += said[k] + "\n";
    EXPECT_NE(all.find("\"Min Period\" on the Strategy tab held 20 and now holds 30"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("\"Max Period\" on the Strategy tab held 20 and now holds 30"),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("Buy m"), std::string::npos) << all;
}

constexpr int CasesPerSeed = 6;

// True when Execute runs the set-up.
bool Runs(const Drawn& u) {
    SweepProgram p;
    PutSetUp(p, u);
    return Execute(p).empty();
}

// The boxes DrawEqualSetUp draws far out.
const char* const EqualBoxes[] = {"txtBuymin", "txtBuymax",    "txtSelmin",
                                  "txtSelmax", "txtAdjustPct", "txtAdjustPct2"};

// Of a set-up drawn far out, only one whose other boxes run counts: the refusals followed are
// those of the periods, the factors and the box typed. A set-up that does not run as drawn has
// a value far out typed among those boxes.
bool FarCaseCounts(const Drawn& u, std::string& key, std::mt19937& r) {
    Drawn base = u;
    for (auto& [k, text] : base.texts)
        if (std::find(std::begin(EqualBoxes), std::end(EqualBoxes), k) != std::end(EqualBoxes))
            text = k.rfind("txtAdjust", 0) == 0 ? "1" : "20";
    if (!Runs(base)) return false;
    if (!Runs(u)) key = EqualBoxes[r() % std::size(EqualBoxes)];
    return true;
}

// A case of loops whose test cases reach what a run numbers: a loop box typed, each refusal
// followed in its order.
std::vector<std::string> CountFaults(unsigned seed, int cases) {
    std::mt19937 r(seed);
    std::vector<std::string> faults;
    for (int k = 0; k < cases; ++k) {
        const Drawn u = DrawCountSetUp(r);
        const Typed typed{CountBoxes[r() % std::size(CountBoxes)],
                          CountTexts[r() % std::size(CountTexts)]};
        const bool save = r() % 4 == 0;
        if (std::string f = OfferFault(u, typed, save, false, true); !f.empty())
            faults.push_back("seed " + std::to_string(seed) + " case " + std::to_string(k) + ": " +
                             f);
    }
    return faults;
}

std::vector<std::string> Faults(unsigned seed, int cases, bool far = false) {
    std::mt19937 r(seed);
    std::vector<std::string> faults;
    for (int k = 0; k < cases; ++k) {
        const Drawn u = far ? DrawEqualSetUp(r) : DrawSetUp(r);
        // Mostly a box the set-up uses, else any of them.
        std::string key =
            r() % 3 ? u.texts[r() % u.texts.size()].first : TypedBoxes[r() % std::size(TypedBoxes)];
        if (far && !FarCaseCounts(u, key, r)) continue;
        const Typed typed{key, far ? FarTexts[r() % std::size(FarTexts)] : DrawText(r)};
        const bool save = r() % 4 == 0;
        // A set-up far out of range is followed from its first refusal, whether or not it
        // ran before the typing, while its start date fits.
        if (std::string f = OfferFault(u, typed, save, !far, far); !f.empty())
            faults.push_back("seed " + std::to_string(seed) + " case " + std::to_string(k) + ": " +
                             f);
    }
    return faults;
}

TEST(StrategyScreenOffers, EachEndOfAnOfferRuns) {
    std::vector<std::string> faults;
    for (unsigned seed : test::RandomSeedsFrom({7201u, 7202u, 7203u, 7204u, 7205u, 7206u, 7207u,
                                                7208u, 5127u, 5268u, 120176u, 120267u, 140292u,
                                                160046u, 170222u, 180155u, 920029u, 920187u})) {
        const std::vector<std::string> f = Faults(seed, CasesPerSeed);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) all += faults[k] + "\n";
    if (std::getenv("KV_OFFER_TRACE"))
        std::cerr << counts.ran << " ran, " << counts.refused << " refused, " << counts.offers
                  << " offers tried\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << all;
}

// The same with lowest and highest periods alike, often far past the data, and a value far
// out of range typed: each end of each offer runs, or is refused for a box the refusal named.
TEST(StrategyScreenOffers, EachEndOfAnOfferAfterAValueFarOutOfRangeRuns) {
    std::vector<std::string> faults;
    for (unsigned seed : test::RandomSeedsFrom(
             {7301u,   7302u,   7303u,   7304u,   7305u,   7306u,   780010u, 780084u,
              780123u, 780124u, 780141u, 780170u, 780180u, 780185u, 780187u, 780199u,
              780224u, 780281u, 780283u, 790170u, 790271u, 790295u, 910012u, 910024u,
              910052u, 910093u, 910152u, 910216u, 920057u, 950255u, 950050u})) {
        const std::vector<std::string> f = Faults(seed, CasesPerSeed, true);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << all;
}

// Loops whose test cases reach what a run numbers, a loop box typed: every refusal names its
// box and offers values, and each end of the offer, typed with the rest of the message in its
// order, runs or is refused for a box the refusal named.
TEST(StrategyScreenOffers, EachEndOfAnOfferAtTheTestCaseLimitRuns) {
    std::vector<std::string> faults;
    for (unsigned seed :
         test::RandomSeedsFrom({7401u, 7402u, 7403u, 7404u, 7405u, 7406u, 910015u, 910069u, 910110u,
                                910126u, 910152u, 910169u, 980075u})) {
        const std::vector<std::string> f = CountFaults(seed, CasesPerSeed);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << all;
}

// Boxes no rule bounds, typed past what the run reads of them, and a weight too large for any
// number: each refusal names its box and offers values, and each end typed runs.
TEST(StrategyScreenOffers, ABoxNoRuleBoundsOffersTheNumbersARunReads) {
    const Drawn u = Reported5("");
    const Typed cases[] = {{"txtMarketRisk", "40000"},
                           {"txtMarketRisk", "1e400"},
                           {"txtSys1Weight", "1e400"},
                           {"txtSys2Weight", "1e400"}};
    for (const Typed& typed : cases) {
        SCOPED_TRACE(typed.key + " " + typed.text);
        SweepProgram p;
        PutSetUp(p, u);
        auto& box = static_cast<TextBox&>(ControlOf(p.frmTab, typed.key));
        box.SetVisible(true);
        box.SetEnabled(true);
        const std::size_t before = p.ui.MessageTexts().size();
        TypeAndLeave(p, typed);
        // What leaving the box said, then Execute's refusal.
        std::vector<std::string> said = p.ui.MessageTexts();
        said.erase(said.begin(), said.begin() + long(before));
        if (std::string executed = Execute(p); !executed.empty()) said.push_back(executed);
        for (const std::string& m : said) {
            EXPECT_EQ(SubjectOf(p.frmTab, m), typed.key) << m;
            const std::vector<std::string> ends = OfferedEnds(m);
            EXPECT_FALSE(ends.empty()) << m;
            for (const std::string& end : ends) {
                SweepProgram q;
                PutSetUp(q, u);
                static_cast<TextBox&>(ControlOf(q.frmTab, typed.key)).SetText(end);
                EXPECT_EQ(Execute(q), "") << end << " after " << m;
            }
        }
    }
}

// A start date after the end date offers the dates that run: each typed in its date box, as
// the refusal asks, Execute runs.
TEST(StrategyScreenOffers, AStartDateAfterTheEndDateOffersDatesThatRun) {
    struct Case {
        int start, end;
    };
    for (const Case c : {Case{500, 300}, Case{300, 299}, Case{700, 40}}) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
        Drawn u = Reported5("");
        u.start = c.start;
        u.end = c.end;
        SweepProgram p;
        PutSetUp(p, u);
        const std::string first = Execute(p);
        ASSERT_EQ(first.rfind("The start date ", 0), 0u) << first;
        // "to <date> or later" for the end date, "to <date> or earlier" for the start date.
        static const std::regex moved(
            "(end|start) date(?: on the Strategy tab)? to ([0-9]{2}/[0-9]{2}/[0-9]{4}) or "
            "(?:later|earlier)");
        int offers = 0;
        for (auto it = std::sregex_iterator(first.begin(), first.end(), moved);
             it != std::sregex_iterator(); ++it, ++offers) {
            SweepProgram q;
            PutSetUp(q, u);
            const bool end = (*it)[1] == "end";
            TypeAndLeave(q, {end ? "txtDayend" : "txtDayone", (*it)[2]});
            EXPECT_EQ(Execute(q), "") << (*it)[0] << " after " << first;
        }
        EXPECT_GT(offers, 0) << first;
    }
}

} // namespace
} // namespace kv
