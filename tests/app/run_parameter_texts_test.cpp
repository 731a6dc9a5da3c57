// Random texts in the number boxes of the strategy screen, drawn from everything a person can
// type or a strategy file can hold (empty, blanks around, letters, a number followed by
// letters, comma decimals, signs, fractions, magnitudes across the 16- and 32-bit edges, a
// range's ends either way round), under random strategies and switches: every Execute runs,
// or refuses up front naming the box; none ends in a run-time error or says nothing.
// KV_SEED repeats a run; KV_RANDOM_RUNS asks for more cases.
#include "app/numeric_box_sweep.h"
#include "app/shaped_markets.h"
#include "random_seeds.h"

#include "strategy/loaded_value_bounds.h"
#include "strategy/run_parameter_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;

using test::RandomRuns;
using test::RandomSeeds;

// The numbers near the edges a run's counters and conversions have, and near a rule's own.
std::vector<double> EdgeNumbers(const RunParameterRule* rule) {
    std::vector<double> v = {0, 1, 2, 3, 7, 30, 100, 181, 182, 1000, 16383, 16384, 32766, 32767,
                             32768, 65535, 65536, 99999, 1e6, 2147483647, 2147483648., 4294967296.,
                             1e10, 1e30, 3.4e38, 3.5e38, 0.5, 1.5, 2.5, 1e-5,
                             // The edges of a Single: the tiniest, tiny ones whose sums with 1
                             // round it away, the largest.
                             1.401298e-45, 1e-45, 1e-38, 1e-30, 1e-16, 3.4028235e38};
    if (rule) {
        for (double edge : {rule->range.lowest, rule->range.highest})
            if (std::isfinite(edge))
                for (double d : {-1.0, -0.5, 0.0, 0.5, 1.0}) v.push_back(std::fabs(edge + d));
    }
    return v;
}

// One text of the whole space a person can type.
std::string RandomText(std::mt19937& rng, const RunParameterRule* rule) {
    auto pick = [&rng](auto const& options) {
        return options[std::uniform_int_distribution<std::size_t>(0, std::size(options) - 1)(rng)];
    };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    const std::vector<double> edges = EdgeNumbers(rule);
    double n = pick(edges);
    if (chance(0.2)) n = std::uniform_real_distribution<double>(0, 400)(rng);
    if (chance(0.15)) n = std::floor(n);
    std::string number = GeneralText(n);
    if (chance(0.3))
        number = "-" + number;
    else if (chance(0.05))
        number = "+" + number;
    switch (std::uniform_int_distribution<int>(0, 14)(rng)) {
    case 0:
        return "";
    case 1:
        return pick(std::vector<std::string>{" ", "   ", "\t"});
    case 2:
        return pick(std::vector<std::string>{"abc", "x", "e", ".", "-", "+", "--5", "1e", "$5",
                                             "five", "1 2", "0x10", "1e400", "-1e400", "1d2",
                                             "&H10", "5%"});
    case 3:
        return number + pick(std::vector<std::string>{"abc", "x", "%", " days", ".", "e"});
    case 4: {
        const auto whole = std::uniform_int_distribution<int>(0, 99)(rng);
        return std::to_string(whole) + "," +
               std::to_string(std::uniform_int_distribution<int>(0, 9)(rng));
    }
    case 5:
        return " " + number + pick(std::vector<std::string>{" ", "  ", "\t", ""});
    case 6:
        return GeneralText(n) + "E" +
               std::to_string(std::uniform_int_distribution<int>(-3, 40)(rng));
    default:
        return number;
    }
}

// Switches a case may add to those that make the run read its box.
std::vector<std::string> ExtraSwitchPool() {
    std::vector<std::string> pool = {"chkBO",          "chkBat",          "chkTrend",
                                     "chkAdjust",      "chkCorr",         "optBuySlope(0)",
                                     "optBuySlope(2)", "optSellSlope(0)", "optSellSlope(2)",
                                     "chkRATS",        "chkBRats",        "optTradingDays(1)"};
    for (const SlotDesign& s : FrmTabSlots()) {
        pool.push_back("chkStopLoss(" + std::to_string(s.slot) + ")");
        if (s.sellStop) pool.push_back("chkStopLoss2(" + std::to_string(s.slot) + ")");
        if (s.adjustment >= 0) pool.push_back("chkAdj(" + std::to_string(s.adjustment) + ")");
    }
    return pool;
}

// The box that pairs with `key` as a range's lowest or highest, if any.
std::string PartnerOf(const std::string& key) {
    if (const RunParameterRule* r = FindRunParameterRule(key); r && !r->below.empty())
        return r->below;
    for (const RunParameterRule& r : RunParameterRules())
        if (r.below == key) return r.key;
    return {};
}

struct RandomCase {
    SweptBox box;
    std::vector<std::string> extras;
    std::vector<std::pair<std::string, std::string>> texts; ///< box and partner
    bool fromFile = false;
    int market = -1; ///< a shaped market (test::MarketShape), -1 the small one

    fs::path Data() const {
        return market < 0 ? SmallMarket().Path()
                          : test::ShapedMarket(static_cast<test::MarketShape>(market)).Path();
    }
};

RandomCase DrawCase(std::mt19937& rng, const std::vector<SweptBox>& boxes,
                    const std::vector<std::string>& pool) {
    RandomCase c;
    c.box = boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
    if (c.box.anyStrategy)
        c.box.strategy = std::uniform_int_distribution<int>(
            0, static_cast<int>(StrategyListCaptions.size()) - 1)(rng);
    for (const std::string& s : pool)
        if (std::bernoulli_distribution(0.08)(rng)) c.extras.push_back(s);
    c.texts.push_back({c.box.key, RandomText(rng, FindRunParameterRule(c.box.key))});
    if (const std::string partner = PartnerOf(c.box.key);
        !partner.empty() && std::bernoulli_distribution(0.6)(rng))
        c.texts.push_back({partner, RandomText(rng, FindRunParameterRule(partner))});
    c.fromFile = std::bernoulli_distribution(0.35)(rng);
    c.market = std::uniform_int_distribution<int>(-1, 2)(rng);
    return c;
}

std::string Describe(const RandomCase& c) {
    std::string d = "strategy " + std::to_string(c.box.strategy) + ",";
    for (const std::string& t : c.box.ticks) d += " " + t;
    for (const std::string& t : c.extras) d += " +" + t;
    for (const auto& [key, text] : c.texts) d += ", " + key + " = \"" + text + "\"";
    if (c.market >= 0)
        d += std::string(", on a market of ") +
             test::ShapeName(static_cast<test::MarketShape>(c.market));
    return d + (c.fromFile ? " from a file" : " typed") + ": ";
}

// Sets the program up for the case; false when its switches alone do not run (another box
// the extras read would be the one refused), so the extras are left out.
void SetUpCase(SweepProgram& p, const RandomCase& c, bool withExtras) {
    p.SetUp(c.box);
    if (!withExtras) return;
    for (const std::string& key : c.extras) Tick(p.frmTab, key);
    // The box's own switches stay on whatever the extras did.
    for (const std::string& key : c.box.ticks) Tick(p.frmTab, key);
    p.frmTab.chkBuysel.SetValue(c.box.sellEqualsBuy ? 1 : 0);
}

bool BaselineRuns(const RandomCase& c) {
    SweepProgram p(c.Data());
    SetUpCase(p, c, true);
    p.runs.Engine().Records.Summary.HasValues = false;
    p.Execute();
    return p.runs.Engine().Records.Summary.HasValues;
}

std::string CaseFault(const RandomCase& c) {
    const bool extras = !c.extras.empty() && BaselineRuns(c);
    SweepProgram p(c.Data());
    SetUpCase(p, c, extras);
    const std::map<std::string, std::string> set = Texts(p.frmTab);
    std::vector<std::string> keys;
    bool file = c.fromFile;
    std::vector<std::pair<std::string, double>> numbers;
    for (const auto& [key, text] : c.texts) {
        keys.push_back(key);
        try {
            const double v = Val(text);
            if (std::isfinite(v))
                numbers.push_back({key, v});
            else
                file = false;
        } catch (const RuntimeError&) {
            file = false; // a file holds numbers only
        }
    }
    if (file) {
        p.OpenWith(numbers);
    } else {
        for (const auto& [key, text] : c.texts)
            static_cast<TextBox&>(ControlOf(p.frmTab, key)).TypeText(text);
    }
    RandomCase shown = c;
    shown.fromFile = file;
    if (!extras) shown.extras.clear();
    return ExecuteFault(p, set, keys, Describe(shown));
}

TEST(RunParameterTexts, RandomTextsUnderRandomSwitchesRunOrAreRefusedNamingTheBox) {
    // 40036, 40097: a Buy max of x.5 days, x odd, which the run rounds a day past x.5 + 1.
    // 41080: 998 funds held under the correlation limit measured each fund once per slot.
    for (const unsigned seed : RandomSeeds({20261216u, 40036u, 40097u, 41080u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        const std::vector<SweptBox> boxes = SweptBoxes();
        const std::vector<std::string> pool = ExtraSwitchPool();
        const int runs = RandomRuns(700);
        std::vector<std::string> faults;
        for (int i = 0; i < runs; ++i)
            if (std::string f = CaseFault(DrawCase(rng, boxes, pool)); !f.empty())
                faults.push_back(f);
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 40; ++i) all += faults[i] + "\n";
        EXPECT_TRUE(faults.empty())
            << "KV_SEED=" << seed << ": " << faults.size() << " of " << runs << " cases fail:\n"
            << all;
    }
}

// The box a refusal names first ("<title> holds ..."), the longest title that leads it; "" for
// a refusal that names none (the dates, an index).
std::string NamedBox(const std::string& said) {
    std::string best;
    std::size_t bestLength = 0;
    for (const ControlDesign& d : FrmTabDesign()) {
        if (d.kind != ControlKind::TextBox) continue;
        const std::string lead = StrategyBoxTitle(d.key) + " holds ";
        if (said.rfind(lead, 0) == 0 && lead.size() > bestLength) {
            best = d.key;
            bestLength = lead.size();
        }
    }
    return best;
}

// The values the refusal offers for its box: both ends of "from A to B", else "A or more",
// "up to B", "above A", "N or less"; none when it offers no number.
std::vector<double> OfferedEnds(const std::string& said) {
    const auto at = said.rfind("Please type ");
    if (at == std::string::npos) return {};
    const std::string offer = said.substr(at + 12);
    const auto number = [&offer](std::size_t from) -> std::optional<double> {
        std::size_t end = from;
        while (end < offer.size() &&
               (std::isdigit(static_cast<unsigned char>(offer[end])) || offer[end] == '.' ||
                offer[end] == '-' || offer[end] == 'E' || offer[end] == '+'))
            ++end;
        if (end == from) return std::nullopt;
        try {
            return StrictNumber(offer.substr(from, end - from));
        } catch (const RuntimeError&) {
            return std::nullopt;
        }
    };
    const auto after = [&](const std::string& words) -> std::optional<double> {
        const auto w = offer.find(words);
        return w == std::string::npos ? std::nullopt : number(w + words.size());
    };
    std::optional<double> v;
    const auto from = after("from "), to = after(" to "), upTo = after("up to "),
               above = after("above "), of = after(" of ");
    if (from && to)
        return {*from, *to};
    else if (upTo)
        v = *upTo;
    else if (above)
        v = *above + (offer.find("whole") != std::string::npos ? 1 : 0.5);
    else if (of && offer.find("or more") != std::string::npos)
        v = *of;
    else if (offer.find(" or less") != std::string::npos)
        v = number(0);
    if (!v) return {};
    return {*v};
}

// A value the refusal offers for its box, one of its ends drawn; none when it offers no number.
std::optional<std::string> OfferedValue(const std::string& said, std::mt19937& rng) {
    const std::vector<double> ends = OfferedEnds(said);
    if (ends.empty()) return std::nullopt;
    if (ends.size() == 1) return GeneralText(ends[0]);
    return GeneralText(std::bernoulli_distribution(0.5)(rng) ? ends[0] : ends[1]);
}

// Why a refusal refuses: its words between the value held and the advice.
std::string Reason(const std::string& said) {
    const auto holds = said.find(" holds ");
    const auto comma = holds == std::string::npos ? holds : said.find(',', holds);
    const auto advice = said.rfind("Please type ");
    if (comma == std::string::npos || advice == std::string::npos || advice < comma) return said;
    return said.substr(comma, advice - comma);
}

TEST(RunParameterTexts, TypingTheValueARefusalOffersClearsThatRefusal) {
    // 3031309744: a GAM SMA Period from a file holds Buy min up past the advice given for it.
    for (const unsigned seed : RandomSeeds({20261216u, 3031309744u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        const std::vector<SweptBox> boxes = SweptBoxes();
        const std::vector<std::string> pool = ExtraSwitchPool();
        const int runs = RandomRuns(150);
        std::vector<std::string> faults;
        int followed = 0;
        for (int i = 0; i < runs; ++i) {
            const RandomCase c = DrawCase(rng, boxes, pool);
            SweepProgram p;
            SetUpCase(p, c, true);
            for (const auto& [key, text] : c.texts)
                static_cast<TextBox&>(ControlOf(p.frmTab, key)).TypeText(text);
            std::string said;
            // Each refusal's advice is followed in turn; a refusal that names the same box again
            // after its advice was typed there is the fault.
            for (int step = 0; step < 4; ++step) {
                SummaryRecord& summary = p.runs.Engine().Records.Summary;
                summary.HasValues = false;
                const std::size_t before = p.ui.MessageTexts().size();
                p.Execute();
                if (summary.HasValues || p.ui.MessageTexts().size() == before) break;
                const std::string now = p.ui.MessageTexts().back();
                const std::string box = NamedBox(now);
                // The same box may be refused next for another reason (a value the run counts
                // that reaches back past this market's days), with advice of its own.
                if (step > 0 && !box.empty() && box == NamedBox(said) &&
                    Reason(now) == Reason(said)) {
                    faults.push_back(Describe(c) + "after \"" + said +
                                     "\" the box still refused: " + now);
                    break;
                }
                said = now;
                const std::optional<std::string> value = OfferedValue(now, rng);
                if (box.empty() || !value) break;
                ++followed;
                static_cast<TextBox&>(ControlOf(p.frmTab, box)).TypeText(*value);
            }
        }
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 30; ++i) all += faults[i] + "\n";
        // Too few cases (a sanitizer's run) may offer no advice to follow.
        if (runs >= 50) {
            EXPECT_GT(followed, runs / 10);
        }
        EXPECT_TRUE(faults.empty())
            << "KV_SEED=" << seed << ": " << faults.size() << " of " << runs << " cases fail:\n"
            << all;
    }
}

// The box a refusal asks to change: the first "<title> holds " in it, wherever it stands (a
// refusal of the dates ends with the look-back that holds them back); "" when none.
std::string AdvisedBox(const std::string& said) {
    std::string best;
    std::size_t at = std::string::npos, length = 0;
    for (const ControlDesign& d : FrmTabDesign()) {
        if (d.kind != ControlKind::TextBox) continue;
        const std::string lead = StrategyBoxTitle(d.key) + " holds ";
        const std::size_t found = said.find(lead);
        if (found == std::string::npos) continue;
        if (found < at || (found == at && lead.size() > length)) {
            best = d.key;
            at = found;
            length = lead.size();
        }
    }
    return best;
}

// Texts a box's own check cannot read, or reads only in part: very long digit strings, past
// what any number holds, and numbers the leading-number reading cuts.
std::string TextPastReading(std::mt19937& rng) {
    static const std::vector<std::string> texts = {std::string(4000, '9'),
                                                   std::string(40, '7'),
                                                   "-" + std::string(400, '8'),
                                                   "1e400",
                                                   "-1e400",
                                                   "1d400",
                                                   "32768abc",
                                                   "2147483648 days",
                                                   "123456789012",
                                                   "99999999999999999999x",
                                                   "65536%",
                                                   std::string(310, '1') + "abc"};
    return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(rng)];
}

// The values a refusal offers, in its words: what follows "Please type " up to " there".
std::string OfferWords(const std::string& said) {
    const auto at = said.rfind("Please type ");
    if (at == std::string::npos) return {};
    const auto end = said.find(" there", at);
    return said.substr(at + 12, end == std::string::npos ? std::string::npos : end - at - 12);
}

// The refusal among `said` that advises `key`; "" when none does.
std::string AdviceFor(const std::vector<std::string>& said, const std::string& key) {
    for (const std::string& m : said)
        if (AdvisedBox(m) == key && !OfferWords(m).empty()) return m;
    return {};
}

// Messages shown since `before`.
std::vector<std::string> SaidSince(SweepProgram& p, std::size_t before) {
    const std::vector<std::string> all = p.ui.MessageTexts();
    return {all.begin() + std::ptrdiff_t(std::min(before, all.size())), all.end()};
}

// A text typed into a box and the box left: the box's own check and Execute's ask the same
// rule, so the first refusal already offers only values Execute takes, counting the
// look-backs against the dates as they stand. Each end of the offer typed there clears the
// refusal, or Execute turns to another box.
TEST(RunParameterTexts, LeavingABoxOffersOnlyWhatExecuteTakes) {
    for (const unsigned seed : RandomSeeds({20261218u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        const std::vector<SweptBox> boxes = SweptBoxes();
        const std::vector<std::string> pool = ExtraSwitchPool();
        const int runs = RandomRuns(60);
        std::vector<std::string> faults;
        int offered = 0;
        for (int i = 0; i < runs; ++i) {
            RandomCase c = DrawCase(rng, boxes, pool);
            c.texts = {{c.box.key, TextPastReading(rng)}};
            c.fromFile = false;
            const bool extras = !c.extras.empty() && BaselineRuns(c);
            const auto typeAndLeave = [&](SweepProgram& p) {
                TextBox& box = static_cast<TextBox&>(ControlOf(p.frmTab, c.box.key));
                box.TypeText(c.texts[0].second);
                const std::size_t before = p.ui.MessageTexts().size();
                box.PersonLeaves();
                return AdviceFor(SaidSince(p, before), c.box.key);
            };
            SweepProgram p;
            SetUpCase(p, c, extras);
            const std::string left = typeAndLeave(p);
            if (left.empty()) continue;
            ++offered;
            const std::size_t before = p.ui.MessageTexts().size();
            p.Execute();
            const std::string executed = AdviceFor(SaidSince(p, before), c.box.key);
            if (!executed.empty() && OfferWords(executed) != OfferWords(left))
                faults.push_back(Describe(c) + "leaving offered \"" + OfferWords(left) +
                                 "\", Execute \"" + OfferWords(executed) + "\"");
            for (const double end : OfferedEnds(left)) {
                SweepProgram q;
                SetUpCase(q, c, extras);
                typeAndLeave(q);
                TextBox& box = static_cast<TextBox&>(ControlOf(q.frmTab, c.box.key));
                box.TypeText(GeneralText(end));
                std::size_t at = q.ui.MessageTexts().size();
                box.PersonLeaves();
                std::string again = AdviceFor(SaidSince(q, at), c.box.key);
                if (again.empty()) {
                    at = q.ui.MessageTexts().size();
                    q.Execute();
                    again = AdviceFor(SaidSince(q, at), c.box.key);
                    const std::vector<std::string> said = SaidSince(q, at);
                    if (again.empty() && !said.empty() && AdvisedBox(said.back()) == c.box.key)
                        again = said.back();
                }
                if (!again.empty())
                    faults.push_back(Describe(c) + "after \"" + left + "\", typing " +
                                     GeneralText(end) + " there was refused: " + again);
            }
        }
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 30; ++i) all += faults[i] + "\n";
        if (runs >= 30) {
            EXPECT_GT(offered, runs / 10) << "KV_SEED=" << seed;
        }
        EXPECT_TRUE(faults.empty())
            << "KV_SEED=" << seed << ": " << faults.size() << " of " << runs << " cases fail:\n"
            << all;
    }
}

// Several boxes at once, each with a text of the whole space a person can type. The funds
// held at once stay as they are: a run holding hundreds of them checks each one's correlation
// every day for minutes, and the test above follows that box's advice.
RandomCase DrawWideCase(std::mt19937& rng, const std::vector<SweptBox>& boxes,
                        const std::vector<std::string>& pool) {
    std::vector<SweptBox> drawn;
    for (const SweptBox& b : boxes)
        if (b.key != "txtMany") drawn.push_back(b);
    RandomCase c = DrawCase(rng, drawn, pool);
    const int more = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int i = 0; i < more; ++i) {
        const SweptBox& other =
            drawn[std::uniform_int_distribution<std::size_t>(0, drawn.size() - 1)(rng)];
        c.texts.push_back({other.key, RandomText(rng, FindRunParameterRule(other.key))});
    }
    return c;
}

TEST(RunParameterTexts, TypingAnOfferedValueClearsTheRefusalOrTurnsItToAnotherBox) {
    // 5016: a Kase period looks back 2 days past itself, not 1. 5008: the smoothing period
    // holds Buy max at its half, which looks back with it. 5307: a Buy min is offered no more
    // than its Buy max can look back. 5634, 5699: a smoothing period whose half alone is
    // too long is named first, and offered only what a Buy max of its half leaves. 5979: its
    // advice leaves room for a Buy max as long as its half. 6330: a factor that leaves no
    // period a start date is named first. 6274: under sell = buy the sell step follows the
    // buy periods, whatever the strategy. 31279: past the largest day a term counts, another
    // box reaching further still, the offer stops there.
    for (const unsigned seed :
         RandomSeeds({20261217u, 5016u, 5008u, 5307u, 5634u, 5699u, 5979u, 6330u, 6274u, 31279u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 rng(seed);
        const std::vector<SweptBox> boxes = SweptBoxes();
        const std::vector<std::string> pool = ExtraSwitchPool();
        const int runs = RandomRuns(120);
        std::vector<std::string> faults;
        int followed = 0;
        for (int i = 0; i < runs; ++i) {
            const RandomCase c = DrawWideCase(rng, boxes, pool);
            SweepProgram p;
            SetUpCase(p, c, true);
            for (const auto& [key, text] : c.texts)
                static_cast<TextBox&>(ControlOf(p.frmTab, key)).TypeText(text);
            // Each refusal's advice is typed in its box as a person would, and Execute leaves
            // the box: the next Execute runs, or refuses another box.
            std::string said, advised, typed;
            for (int step = 0; step < 6; ++step) {
                SummaryRecord& summary = p.runs.Engine().Records.Summary;
                summary.HasValues = false;
                const std::size_t before = p.ui.MessageTexts().size();
                p.Execute();
                if (summary.HasValues || p.ui.MessageTexts().size() == before) break;
                const std::string now = p.ui.MessageTexts().back();
                const std::string box = AdvisedBox(now);
                if (step > 0 && box == advised) {
                    faults.push_back(Describe(c) + "after \"" + said + "\", typing " + typed +
                                     " there was refused: " + now);
                    break;
                }
                const std::optional<std::string> value = OfferedValue(now, rng);
                if (box.empty() || !value) break;
                ++followed;
                said = now, advised = box, typed = *value;
                static_cast<TextBox&>(ControlOf(p.frmTab, box)).TypeText(*value);
            }
        }
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 30; ++i) all += faults[i] + "\n";
        if (runs >= 50) {
            EXPECT_GT(followed, runs / 10) << "KV_SEED=" << seed;
        }
        EXPECT_TRUE(faults.empty())
            << "KV_SEED=" << seed << ": " << faults.size() << " of " << runs << " cases fail:\n"
            << all;
    }
}

} // namespace
} // namespace kv
