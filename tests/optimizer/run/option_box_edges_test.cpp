// Every number box of the option screens whose value reaches a run, typed as a person does
// (typed, the box left) with the edges of what a single holds: the tiniest positive ones, tiny
// ones, the largest, a negative near zero; in its lowest box, its highest, or both. Then
// Start and a few evaluations, on markets of two funds, of funds whose prices fall alike and
// of a fund that falls 95 % and recovers: every set-up runs, or is refused with an offer whose
// ends, typed the same way, run or turn Start to another box. None ends in an error box.
// A failure names the market, the strategy row or criterion, the texts typed and what was said;
// KV_EDGE_BOX=<caption> tries only the boxes of that caption.
#include "option_box_cases.h"
#include "random_seeds.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace kv {
namespace {

using namespace test;

// The edges of what a run keeps in a single, as a person types them. A box the run rounds to
// a whole number takes 0 from each tiny one: the tiniest, a negative and the largest serve.
const std::vector<std::string>& EdgeTexts(bool whole) {
    static const std::vector<std::string> fractions = {"1E-45", "1.401298E-45",  "1E-38", "1E-30",
                                                       "1E-16", "3.4028235E+38", "-1E-30"};
    static const std::vector<std::string> wholes = {"1E-45", "3.4028235E+38", "-1E-30"};
    return whole ? wholes : fractions;
}

// The words of an error box.
bool ErrorBox(const std::string& m) {
    for (const char* word :
         {"error has occurred", "Division by zero", "Overflow", "Subscript", "Type mismatch"})
        if (m.find(word) != std::string::npos) return true;
    return false;
}

// A market the runs are tried on: the fixture's funds changed before Start.
struct Market {
    const char* name;
    std::function<void(SweepCase&)> make;
};

// Sets the prices of `symbol` from day 1 on.
void Reprice(SweepCase& c, const std::string& symbol, const std::function<double(int)>& price) {
    for (auto& issue : c.f.service.issues)
        if (issue.symbol == symbol)
            for (std::size_t d = 1; d < issue.prices.size(); ++d)
                issue.prices[d] = static_cast<Single>(price(static_cast<int>(d)));
}

// The prices of `symbol`, day 0 unused.
std::vector<Single> Prices(SweepCase& c, const std::string& symbol) {
    for (const auto& issue : c.f.service.issues)
        if (issue.symbol == symbol) return issue.prices;
    return {};
}

// The family's twelve funds: the fixture's three and nine more, FUNDD to FUNDL, each priced by
// `price(fund, day)` (fund 3 to 11) unless `price` is empty, when each keeps a shape of its own.
void TwelveFunds(SweepCase& c, const std::function<double(int, int)>& price = {}) {
    std::vector<std::string> symbols = {"FUNDA", "FUNDB", "FUNDC"};
    for (int i = 3; i < 12; ++i) {
        const std::string symbol = std::string("FUND") + char('A' + i);
        const auto own = [i](int d) { return 20.0 + 0.01 * i * d + 3.0 * std::sin(d / (6.0 + i)); };
        if (price)
            c.f.AddIssue(symbol, [&price, i](int d) { return price(i, d); });
        else
            c.f.AddIssue(symbol, own);
        symbols.push_back(symbol);
    }
    WholeRunFixture::WriteFamily(c.dataDir / "FTDEF" / "TESTFAM.FAM", symbols);
}

const std::vector<Market>& Markets() {
    static const std::vector<Market> markets = {
        // The family holds two funds.
        {"TwoFunds",
         [](SweepCase& c) {
             WholeRunFixture::WriteFamily(c.dataDir / "FTDEF" / "TESTFAM.FAM", {"FUNDA", "FUNDB"});
         }},
        // Twelve funds, each the first scaled by a power of 2: one shape, the same gains and
        // draw-downs.
        {"EqualDrawDowns",
         [](SweepCase& c) {
             const std::vector<Single> a = Prices(c, "FUNDA");
             const auto scaled = [&a](int fund, int d) {
                 return std::ldexp(double(a[std::size_t(d)]), fund - 4);
             };
             Reprice(c, "FUNDB", [&](int d) { return scaled(1, d); });
             Reprice(c, "FUNDC", [&](int d) { return scaled(2, d); });
             TwelveFunds(c, scaled);
         }},
        // Twelve funds, the first rising, falling 95 % from day 100 to day 160 and recovering
        // by day 260: its draw-down lies three deviations and more past the others'.
        {"OneLargeDrawDown",
         [](SweepCase& c) {
             Reprice(c, "FUNDA", [](int d) {
                 const double top = 10.0 * (1 + 0.002 * 100);
                 if (d <= 100) return 10.0 * (1 + 0.002 * d);
                 if (d <= 160) return top * std::pow(0.05, (d - 100) / 60.0);
                 if (d <= 260) return top * std::pow(0.05, (260 - d) / 100.0);
                 return top * (1 + 0.002 * (d - 260));
             });
             TwelveFunds(c);
         }},
    };
    return markets;
}

// The limits of the five screens, each set of boxes once.
std::vector<const OptionBoxLimit*> EdgeLimits() {
    std::vector<const OptionBoxLimit*> limits;
    std::set<std::pair<int, std::vector<std::string>>> seen;
    for (const OptionBoxLimit& l : OptionBoxLimits())
        // The market risk is read from a signal file a run of the strategy screen makes.
        if (l.caption != "Market Risk" && seen.insert({l.screen, l.keys}).second)
            limits.push_back(&l);
    return limits;
}

// Whether a run reads `limit`'s boxes, by it or another limit of the same boxes.
bool Read(OptionScreens& s, const OptionBoxLimit& limit) {
    for (const OptionBoxLimit& l : OptionBoxLimits())
        if (l.screen == limit.screen && l.keys == limit.keys && l.read(s)) return true;
    return false;
}

// Brings on what makes a run read `limit`'s boxes: the switches laid out before them, and the
// check boxes of their screen a feature needs besides (a stop's adjustment reads its stop).
// False when the run still does not read them.
bool ReadOn(OptionScreens& s, const OptionBoxLimit& limit) {
    SwitchOn(OptionScreenForm(s, limit.screen), SwitchesOf(limit.screen, limit.keys));
    // Saving the strategies asks for a file; the hidden Top % model is not a person's choice.
    const std::set<std::string> keep = {"chkToppct", "chkSaveStrat"};
    for (Control* c : OptionScreenForm(s, limit.screen).Controls())
        if (auto* b = dynamic_cast<CheckBox*>(c);
            b && !keep.count(b->Name()) && !Read(s, limit) && b->Value() != 1) {
            b->SetValue(1);
            if (!Read(s, limit)) b->SetValue(0);
        }
    return Read(s, limit);
}

// What else a limit is tried under: a strategy row alone, a fitness criterion, switches that
// bring on what reads the boxes' values.
struct Variant {
    std::string name;
    std::function<void(OptionScreens&)> set;
};

Variant Row(int row) {
    return {"row " + std::to_string(row), [row](OptionScreens& s) {
                s.frmOpt().chkStrategy.ForEach([row](int i, CheckBox& b) { b.SetValue(i == row); });
            }};
}

// The tiny run's first row under fitness criterion `criterion` (0 annual, 1 UPI, 2 MDD), the
// check boxes `ticked` of the screens ticked.
Variant Criterion(int criterion, std::vector<std::pair<int, std::string>> ticked = {}) {
    std::string name = "criterion " + std::to_string(criterion);
    for (const auto& [screen, key] : ticked) name += " " + key;
    return {name, [criterion, ticked](OptionScreens& s) {
                Row(0).set(s);
                s.frmOpt3().optOptCrit[criterion].SetValue(true);
                for (const auto& [screen, key] : ticked)
                    dynamic_cast<CheckBox&>(*OptionScreenForm(s, screen).Find(key)).SetValue(1);
            }};
}

// The variants a limit is tried under: the tiny run's first row, or for the boxes whose
// weights and factors each ranking works out its own way, each ranking that reads them; the
// fitness limits under each criterion and the switches that make the fitness read them.
std::vector<Variant> VariantsFor(const OptionBoxLimit& l) {
    std::vector<int> rows = {0};
    // KV_EDGE_ROWS=all tries every limit under each row.
    if (const char* all = std::getenv("KV_EDGE_ROWS"); all && std::string(all) == "all")
        rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    else if (l.caption == "POP")
        rows = {0, 1, 2, 5, 6};
    else if (l.caption == "Adjust Strategy Parm1" || l.caption == "Adjust Strategy Parm2")
        rows = {0, 3, 5, 6, 7, 12};
    std::vector<Variant> variants;
    for (int row : rows) variants.push_back(Row(row));
    const std::map<std::string, std::vector<std::pair<int, std::string>>> fitness = {
        {"Min Acceptable Annual %", {}},
        {"Min Acceptable UPI", {}},
        {"Max Acceptable MDD", {}},
        {"Penalize Number of Stop Losses", {{3, "chkPenStop"}, {2, "chKLoss"}}},
        {"Minimize Switches per Year", {{3, "chkMinSY"}}},
        {"Minimize Beta", {{3, "chkMinBeta"}}},
        {"Minimize Correlation", {{3, "chkMinCorr"}}},
        {"Beta/Corr Period", {{3, "chkMinBeta"}, {3, "chkMinCorr"}}},
        {"Robust Factor", {{3, "chkMaxRobust"}}},
        {"Maximize Robustness", {{3, "chkMaxRobust"}}}};
    if (const auto f = fitness.find(l.caption); f != fitness.end()) {
        variants.clear();
        for (int criterion = 0; criterion < 3; ++criterion)
            variants.push_back(Criterion(criterion, f->second));
    }
    return variants;
}

// What one Start came to.
struct Tried {
    std::string problem; ///< what went wrong, "" when nothing did
    bool ran = false;
    std::string refusal; ///< Start's first message when nothing ran
};

Tried TryOnce(const Market& market, const OptionBoxLimit& limit, const Variant& variant,
              const std::vector<BoxText>& texts) {
    Tried t;
    SweepCase c;
    // The genetic parameters breed and end the run: its two generations are let run out.
    c.evaluations = limit.screen == 3 ? 100 : 3;
    market.make(c);
    variant.set(c.screens);
    if (!ReadOn(c.screens, limit)) {
        t.problem = "no run reads the boxes";
        return t;
    }
    for (const BoxText& typed : texts) TypeAndLeave(c.screens, typed);
    const std::size_t before = c.f.ui.MessageTexts().size();
    t.problem = StartProblem(c);
    const std::vector<std::string> all = c.f.ui.MessageTexts();
    for (const std::string& m : all)
        if (ErrorBox(m) && t.problem.empty()) t.problem = m;
    t.ran = c.executes > 0;
    if (!t.ran && all.size() > before) t.refusal = all[before];
    return t;
}

Tried Try(const Market& market, const OptionBoxLimit& limit, const Variant& variant,
          const std::vector<BoxText>& texts) {
    try {
        return TryOnce(market, limit, variant, texts);
    } catch (const std::exception& e) {
        return {std::string("threw ") + e.what(), false, {}};
    } catch (...) {
        return {"threw an exception of no known kind", false, {}};
    }
}

// The box a refusal names first ("The lowest POP on the Options screen is ..."); none for a
// refusal of no one box.
std::optional<BoxText> RefusedBox(OptionScreens& s, const std::string& m) {
    for (const OptionBoxLimit& l : OptionBoxLimits())
        for (std::size_t k = 0; k < l.keys.size(); ++k) {
            const std::string which = l.keys.size() == 1 ? "" : (k == 0 ? "lowest " : "highest ");
            const std::string phrase = "The " + which + l.caption + " on the " +
                                       OptionScreenForm(s, l.screen).Caption() + " screen is ";
            if (m.rfind(phrase, 0) == 0) return BoxText{l.screen, l.keys[k], ""};
        }
    return std::nullopt;
}

std::string Shown(const std::string& variant, const std::vector<BoxText>& texts) {
    std::string said = " " + variant + ",";
    for (const BoxText& t : texts) said += " " + t.key + "=\"" + t.text + "\"";
    return said;
}

// The offers followed one after another from a set-up.
constexpr int MostSteps = 2;

// The refusal names again the box an offer was just typed into, for its value.
bool RefusedAgain(OptionScreens& s, const std::string& refusal, const BoxText& box) {
    const std::optional<BoxText> named = RefusedBox(s, refusal);
    return named && named->key == box.key && named->screen == box.screen &&
           refusal.find(", above its highest") == std::string::npos;
}

// Starts `texts`, then types each end of each offer into the box it refuses: what went wrong,
// "" when every set-up ran or was refused for another box. `counts` tallies the outcomes.
std::string Follow(const Market& market, const OptionBoxLimit& limit, const Variant& variant,
                   std::vector<BoxText> texts, std::map<std::string, int>& counts) {
    SweepCase names; // the screens' captions, to read a refusal by
    std::optional<BoxText> offered;
    std::string offer;
    for (int step = 0;; ++step) {
        const Tried t = Try(market, limit, variant, texts);
        const std::string as =
            Shown(variant.name, texts) + (offered ? " (as offered by \"" + offer + "\")" : "");
        if (!t.problem.empty()) return as + ": " + t.problem;
        if (t.ran) {
            ++counts[offered ? "ran as offered" : "ran"];
            return {};
        }
        if (offered && RefusedAgain(names.screens, t.refusal, *offered))
            return as + ": the offer \"" + offer + "\" typed, then refused: " + t.refusal;
        ++counts[offered ? "refused another box as offered" : "refused"];
        const std::optional<BoxText> box = RefusedBox(names.screens, t.refusal);
        std::vector<double> ends = OfferedEnds(t.refusal);
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        if (!box || ends.empty() || step == MostSteps) return {};
        // Each end typed where the refused value stood; the chain goes on from the last.
        const auto with = [&texts, &box](double end) {
            std::vector<BoxText> next = texts;
            std::erase_if(next, [&](const BoxText& b) { return b.key == box->key; });
            next.push_back({box->screen, box->key, GeneralText(end)});
            return next;
        };
        for (std::size_t e = 0; e + 1 < ends.size(); ++e) {
            const std::vector<BoxText> next = with(ends[e]);
            const Tried end = Try(market, limit, variant, next);
            if (!end.problem.empty())
                return Shown(variant.name, next) + " (as offered by \"" + t.refusal +
                       "\"): " + end.problem;
            if (!end.ran && RefusedAgain(names.screens, end.refusal, *box))
                return Shown(variant.name, next) + ": the offer \"" + t.refusal +
                       "\" typed, then refused: " + end.refusal;
            ++counts[end.ran ? "ran as offered" : "refused another box as offered"];
        }
        texts = with(ends.back());
        offered = box;
        offer = t.refusal;
    }
}

// Each limit's boxes with each edge: the lowest, the highest, both; a box alone once.
std::vector<std::vector<BoxText>> EdgeSetUps(const OptionBoxLimit& l) {
    std::vector<std::vector<BoxText>> setUps;
    for (const std::string& edge : EdgeTexts(l.whole)) {
        if (l.keys.size() == 1) {
            setUps.push_back({{l.screen, l.keys[0], edge}});
            continue;
        }
        setUps.push_back({{l.screen, l.keys[0], edge}});
        setUps.push_back({{l.screen, l.keys[1], edge}});
        setUps.push_back({{l.screen, l.keys[0], edge}, {l.screen, l.keys[1], edge}});
    }
    // The widest range: a decoded value anywhere from the tiniest to the largest.
    if (l.keys.size() == 2)
        setUps.push_back({{l.screen, l.keys[0], "1E-45"}, {l.screen, l.keys[1], "3.4028235E+38"}});
    return setUps;
}

// A market and a part of the screens: the strategy rows and stops, or the rest.
struct Shard {
    int market = 0;
    bool firstScreens = true; ///< screens 1 and 2, else 3 to 5
};

Shard ShardOf(int param) {
    return {param / 2, param % 2 == 0};
}

class OptionBoxEdges : public ::testing::TestWithParam<int> {};

TEST_P(OptionBoxEdges, EachEdgeRunsOrIsRefusedWithAnOfferThatRuns) {
    const Shard shard = ShardOf(GetParam());
    // The market whose weights reach their extreme is the one tried under the sanitizers.
    if (!test::LongRuns() &&
        std::string(Markets()[std::size_t(shard.market)].name) != "OneLargeDrawDown")
        GTEST_SKIP();
    const Market& market = Markets()[std::size_t(shard.market)];
    std::map<std::string, int> counts;
    std::vector<std::string> faults;
    // KV_EDGE_BOX tries only the limits whose caption holds it.
    const char* only = std::getenv("KV_EDGE_BOX");
    for (const OptionBoxLimit* limit : EdgeLimits()) {
        if ((limit->screen <= 2) != shard.firstScreens) continue;
        if (only && limit->caption.find(only) == std::string::npos) continue;
        for (const Variant& variant : VariantsFor(*limit))
            for (const std::vector<BoxText>& texts : EdgeSetUps(*limit))
                if (std::string f = Follow(market, *limit, variant, texts, counts); !f.empty())
                    faults.push_back(std::string(market.name) + ", " + limit->caption + ":" + f);
    }
    std::cout << market.name << ":";
    for (const auto& [what, count] : counts) std::cout << " " << count << " " << what << ";";
    std::cout << "\n";
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " set-ups failed\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Markets, OptionBoxEdges, ::testing::Range(0, 6), [](const auto& info) {
    const Shard shard = ShardOf(info.param);
    return std::string(Markets()[std::size_t(shard.market)].name) +
           (shard.firstScreens ? "Screens1To2" : "Screens3To5");
});

// During a run: an edge typed into both boxes of a limit (or its one box) and left, then a
// few more evaluations. The run takes the edit and goes on, or refuses it; no error box.
std::string EditDuringRun(const Market& market, const OptionBoxLimit& limit,
                          const std::vector<BoxText>& texts, bool& started, bool& taken) {
    SweepCase c;
    market.make(c);
    c.screens.frmOpt3().txtMaxGens.SetText("60");
    if (!ReadOn(c.screens, limit)) return "no run reads the boxes";
    int typedAt = -1;
    std::size_t said = 0;
    c.f.ui.SetEventPumpHook([&] {
        const bool stop = c.executes > 200 || (typedAt >= 0 && c.executes >= typedAt + 4);
        if (stop) {
            c.f.control.PauseRequest = "pause";
            c.f.control.PauseAnswer = "stop";
        } else if (typedAt < 0 && c.executes >= 2) {
            typedAt = c.executes;
            said = c.f.ui.MessageTexts().size();
            for (const BoxText& t : texts) TypeAndLeave(c.screens, t);
        }
    });
    try {
        VuderavAri(c.ctx);
    } catch (const std::exception& e) {
        return std::string("threw ") + e.what();
    }
    const std::vector<std::string> all = c.f.ui.MessageTexts();
    for (const std::string& m : all)
        if (ErrorBox(m)) return m;
    // A set-up Start refuses as it stands is the other test's.
    started = typedAt >= 0;
    taken = started && all.size() == said;
    return {};
}

class OptionBoxEdgesDuringRuns : public ::testing::TestWithParam<int> {};

TEST_P(OptionBoxEdgesDuringRuns, EachEdgeTypedDuringARunIsTakenOrRefused) {
    const Market& market = Markets()[std::size_t(GetParam())];
    if (!test::LongRuns() && std::string(market.name) != "OneLargeDrawDown") GTEST_SKIP();
    std::vector<std::string> faults;
    int taken = 0, refused = 0, notStarted = 0;
    const char* only = std::getenv("KV_EDGE_BOX");
    for (const OptionBoxLimit* limit : EdgeLimits()) {
        if (only && limit->caption.find(only) == std::string::npos) continue;
        for (const std::string& edge : EdgeTexts(true)) {
            std::vector<BoxText> texts;
            for (const std::string& key : limit->keys) texts.push_back({limit->screen, key, edge});
            bool started = false, followed = false;
            if (std::string f = EditDuringRun(market, *limit, texts, started, followed); !f.empty())
                faults.push_back(std::string(market.name) + ", " + limit->caption + ":" +
                                 Shown("row 0", texts) + ": " + f);
            ++(!started ? notStarted : followed ? taken : refused);
        }
    }
    std::cout << market.name << ": " << taken << " edits taken, " << refused << " refused, "
              << notStarted << " set-ups not started\n";
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " edits failed\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Markets, OptionBoxEdgesDuringRuns, ::testing::Range(0, 3),
                         [](const auto& info) { return Markets()[std::size_t(info.param)].name; });

} // namespace
} // namespace kv
