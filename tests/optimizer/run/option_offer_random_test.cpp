// Each end of the values a refusal of the option screens offers, typed into the box it names
// the way a person does (typed, the box left) under random settings of all five screens: Start
// then runs, or refuses for a box the person has not yet been told about or was told to change
// too; never the box just mended, nor one mended before. The same for an edit during a run:
// the offer typed is taken. KV_SEED starts the seeds drawn, KV_RANDOM_RUNS counts them.
#include "begin_move_said.h"
#include "optimizer/settings/option_screens.h"
#include "option_box_random.h"
#include "random_seeds.h"

#include <functional>
#include <optional>

namespace kv {
namespace {

using namespace test;

// One box of a limit as a message names it: "lowest Parabolic Start stop on the Stop Loss
// Parameters screen".
struct NamedBox {
    int screen = 0;
    std::string key;
    std::string phrase;
};

std::vector<NamedBox> NamedBoxes(OptionScreens& s) {
    std::vector<NamedBox> named;
    for (const OptionBoxLimit& l : OptionBoxLimits())
        for (std::size_t k = 0; k < l.keys.size(); ++k) {
            const std::string which = l.keys.size() == 1 ? "" : (k == 0 ? "lowest " : "highest ");
            named.push_back({l.screen, l.keys[k],
                             which + l.caption + " on the " +
                                 OptionScreenForm(s, l.screen).Caption() + " screen"});
        }
    return named;
}

std::string BoxId(int screen, const std::string& key) {
    return std::to_string(screen) + ":" + key;
}

// What a refusal says: the box it refuses ("The <box> is ..."), every box it names, and the
// ends of the values it offers there.
struct Refused {
    std::optional<NamedBox> box;
    std::set<std::string> named;
    std::vector<std::string> ends;
};

std::string NumberAfter(const std::string& m, std::size_t at) {
    std::size_t end = m.find_first_of(" ,:;", at);
    std::string n = m.substr(at, end == std::string::npos ? std::string::npos : end - at);
    while (!n.empty() && n.back() == '.') n.pop_back();
    return n;
}

Refused ReadRefusal(OptionScreens& s, const std::string& m) {
    Refused r;
    // A begin date after its end date as set is no look-back's doing, whatever it adds.
    const bool datesAsSet = (m.rfind("The In Sample begin date", 0) == 0 ||
                             m.rfind("The Out of Sample begin date", 0) == 0) &&
                            m.find(" would ") == std::string::npos;
    if (datesAsSet) return r;
    for (const NamedBox& b : NamedBoxes(s)) {
        if (m.rfind("The " + b.phrase + " is ", 0) == 0) r.box = b;
        if (m.find("the " + b.phrase) != std::string::npos ||
            m.find("The " + b.phrase) != std::string::npos)
            r.named.insert(BoxId(b.screen, b.key));
    }
    if (!r.box) return r;
    const std::size_t values = m.find("values ");
    if (values == std::string::npos) return r;
    const std::size_t at = values + 7;
    if (m.compare(at, 5, "from ") == 0) {
        r.ends.push_back(NumberAfter(m, at + 5));
        const std::size_t to = m.find(" to ", at);
        if (to != std::string::npos) r.ends.push_back(NumberAfter(m, to + 4));
    } else if (const std::size_t upTo = m.find("up to ", at); upTo != std::string::npos) {
        r.ends.push_back(NumberAfter(m, upTo + 6));
    }
    return r;
}

// Types `text` into a box and leaves it, as a person does.
void TypeAndLeave(OptionScreens& s, int screen, const std::string& key, const std::string& text) {
    auto& box = dynamic_cast<TextBox&>(*OptionScreenForm(s, screen).Find(key));
    box.TypeText(text);
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// Every text box of the five screens, as it stands.
std::map<std::string, std::string> Texts(OptionScreens& s) {
    std::map<std::string, std::string> texts;
    for (int n = 1; n <= 5; ++n)
        for (Control* c : OptionScreenForm(s, n).Controls())
            if (const auto* t = dynamic_cast<TextBox*>(c)) texts[BoxId(n, t->Key())] = t->Text();
    return texts;
}

// A random setting: switches drawn on all five screens, a box's feature on, and a few boxes
// typed into.
struct Setting {
    unsigned switches = 0;
    SweptBox focus;
    std::vector<BoxText> typed;
};

// Values far above and far below what any box can use.
const char* const FarValues[] = {"99999", "2000", "1e308", "32768", ".", "-5", "0"};

// The other box of `b`'s lowest/highest pair; `b` itself when it has none.
SweptBox PartnerOf(SweptBox b) {
    for (const OptionBoxLimit& l : OptionBoxLimits())
        if (l.screen == b.screen && l.keys.size() == 2 &&
            std::find(l.keys.begin(), l.keys.end(), b.key) != l.keys.end()) {
            b.key = l.keys[b.key == l.keys[0] ? 1 : 0];
            break;
        }
    return b;
}

// A setting whose boxes hold values far out of range, after a value that may move a begin
// date (a look-back typed and left first), and lowest and highest boxes typed alike.
Setting FarSetting(std::mt19937& rng, const std::vector<SweptBox>& boxes) {
    Setting set;
    set.switches = rng();
    const auto box = [&] {
        return boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
    };
    set.focus = box();
    // A look-back the dates may or may not hold, typed first: it may move a begin date.
    if (rng() % 2) {
        const SweptBox mover = rng() % 2 ? PartnerOf(set.focus) : box();
        set.typed.push_back({mover.screen, mover.key,
                             std::to_string(std::uniform_int_distribution<int>(1, 320)(rng))});
    }
    const std::string far = FarValues[rng() % std::size(FarValues)];
    set.typed.push_back({set.focus.screen, set.focus.key, far});
    // Its partner alike, or another box far out too.
    switch (rng() % 3) {
    case 0: {
        const SweptBox partner = PartnerOf(set.focus);
        if (partner.key != set.focus.key) set.typed.push_back({partner.screen, partner.key, far});
        break;
    }
    case 1: {
        const SweptBox other = box();
        set.typed.push_back({other.screen, other.key, FarValues[rng() % std::size(FarValues)]});
        break;
    }
    default:
        break;
    }
    return set;
}

// Tallisent's period ranges as wide as a person may type them, from 1 on: each individual is
// one buy and one sell period, however many the ranges hold.
Setting TallisentWideSetting(std::mt19937& rng, const std::vector<SweptBox>& boxes) {
    static const char* const wide[] = {"32766", "2147483648", "680", "40000", "1000", "450"};
    Setting set;
    set.switches = rng();
    std::vector<SweptBox> ranges;
    for (const SweptBox& b : boxes)
        if (b.screen == 1 && b.key.size() > 3 && b.key.compare(b.key.size() - 3, 3, "(4)") == 0)
            ranges.push_back(b);
    set.focus = ranges[rng() % ranges.size()];
    for (const SweptBox& b : ranges) {
        const bool lowest =
            b.key.find("min") != std::string::npos || b.key.find("Min") != std::string::npos;
        set.typed.push_back({1, b.key,
                             lowest ? (rng() % 3 ? "1" : RandomText(rng))
                                    : std::string(wide[rng() % std::size(wide)])});
    }
    return set;
}

Setting RandomSetting(std::mt19937& rng, const std::vector<SweptBox>& boxes) {
    Setting set;
    set.switches = rng();
    const auto box = [&] {
        return boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
    };
    set.focus = box();
    const int typed = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < typed; ++i) {
        // Mostly the focus box or its partner, whose feature is on.
        SweptBox b = i == 0 || rng() % 2 ? set.focus : box();
        if (rng() % 2) b = PartnerOf(b);
        set.typed.push_back({b.screen, b.key, RandomText(rng)});
    }
    return set;
}

void Apply(OptionScreens& s, const Setting& set) {
    RandomSwitches(s, set.focus.screen, set.focus.switches, set.switches);
    for (const BoxText& t : set.typed) TypeAndLeave(s, t.screen, t.key, t.text);
}

std::string Shown(const Setting& set) {
    std::string said;
    for (const BoxText& t : set.typed) said += " " + t.key + "=\"" + t.text + "\"";
    return said;
}

std::vector<std::string> SaidSince(SweepCase& c, std::size_t before) {
    const std::vector<std::string> all = c.f.ui.MessageTexts();
    return {all.begin() + std::ptrdiff_t(before), all.end()};
}

// What the person was told so far, and the boxes mended from an offer.
struct Told {
    std::set<std::string> mended;
    std::set<std::string> toChange; // boxes a message named besides the one it refused
};

// Types `end` into the refused box, leaves it and presses Start: what went wrong ("" when the
// run went on or Start refused another box), and the refusal it gave.
std::string TryEnd(SweepCase& c, const NamedBox& box, const std::string& end, const Told& told,
                   std::optional<std::string>& refusal) {
    auto& typed = dynamic_cast<TextBox&>(*OptionScreenForm(c.screens, box.screen).Find(box.key));
    std::size_t said = c.f.ui.MessageTexts().size();
    const ShownBegins begun = BeginsShown(c.screens);
    typed.TypeText(end);
    typed.PersonKeyUp('0', 0);
    // What the box's own rules do as it is typed in is not leaving it.
    const std::map<std::string, std::string> before = Texts(c.screens);
    typed.PersonLeaves();
    // A look-back that moves the begin dates, as typed or as the box is left, is said once,
    // naming the dates moved and a box; nothing else is said.
    const bool datesMoved = BeginsShown(c.screens) != begun;
    const std::vector<std::string> left = SaidSince(c, said);
    for (const std::string& m : left)
        if (!datesMoved || !TellsOfBeginMove(m))
            return "leaving the box with " + end + " said: " + m;
    if (datesMoved) {
        if (left.size() != 1)
            return "leaving the box with " + end + " moved the begin dates from " + begun.inSample +
                   " and " + begun.outOfSample + " and said " + std::to_string(left.size()) +
                   " messages of it";
        if (std::string p = BeginMoveProblem(c.screens, left.front(), begun); !p.empty())
            return "leaving the box with " + end + ": " + p;
    }
    const std::set<std::string> moved = {BoxId(1, "txtBegDate"), BoxId(1, "txtbegdate2"),
                                         BoxId(1, "txtOSbegdate"), BoxId(1, "txtOSbegdate2")};
    const std::map<std::string, std::string> after = Texts(c.screens);
    for (const auto& [id, text] : after)
        if (id != BoxId(box.screen, box.key) && before.at(id) != text &&
            !(datesMoved && moved.count(id)))
            return "leaving the box with " + end + " changed " + id + " from \"" + before.at(id) +
                   "\" to \"" + text + "\" without a word";
    said = c.f.ui.MessageTexts().size();
    const int executes = c.executes;
    VuderavAri(c.ctx);
    const std::vector<std::string> start = SaidSince(c, said);
    for (const std::string& m : start)
        if (m.find("error has occurred") != std::string::npos) return m;
    if (c.executes > executes) return {};
    if (start.empty()) return "Start with " + end + " neither ran nor said why";
    refusal = start.front();
    const Refused r = ReadRefusal(c.screens, *refusal);
    for (const std::string& id : r.named) {
        if (told.toChange.count(id)) continue;
        if (id == BoxId(box.screen, box.key))
            return "typed " + end + " as offered, then refused for the same box: " + *refusal;
        if (told.mended.count(id))
            return "typed " + end + " as offered, then refused for " + id +
                   ", mended before from its own offer: " + *refusal;
    }
    return {};
}

constexpr int MostSteps = 6;

// Starts the setting, then mends each refused box from its offer (one end in the run, the
// other in a replay of the same steps) until Start runs: what went wrong, "" when nothing did.
std::string FollowOffers(const Setting& set, std::mt19937& rng, std::string& steps) {
    SweepCase c;
    Apply(c.screens, set);
    std::size_t said = c.f.ui.MessageTexts().size();
    VuderavAri(c.ctx);
    if (c.executes > 0) return {};
    std::vector<std::string> start = SaidSince(c, said);
    if (start.empty()) return "the setting neither ran nor said why";
    std::string refusal = start.front();
    Told told;
    std::vector<BoxText> mends;
    for (int step = 0; step < MostSteps; ++step) {
        const Refused r = ReadRefusal(c.screens, refusal);
        // A refusal of no one box still names what to change by caption, and a look-back to
        // shorten with the most its box may hold.
        for (const char* vague : {"a shorter look-back,", "a shorter look-back in",
                                  "widen its ranges,", "Please tick a strategy there, and"})
            if (refusal.find(vague) != std::string::npos)
                return "refused saying \"" + std::string(vague) + "\": " + refusal;
        // A refusal of a box offers the values that work there.
        if (r.box && r.ends.empty() && refusal.find("No value there works") == std::string::npos)
            return "refused " + r.box->key + " offering no value: " + refusal;
        if (!r.box || r.ends.empty()) return {};
        // Where no value of the box alone works, the message names the others to change too.
        const bool both = refusal.find("No value there works") != std::string::npos;
        for (const std::string& id : r.named)
            if (both || id != BoxId(r.box->screen, r.box->key)) told.toChange.insert(id);
        steps += "\n  refused: " + refusal;
        const std::size_t kept = rng() % r.ends.size();
        for (std::size_t e = 0; e < r.ends.size(); ++e) {
            if (e == kept) continue;
            // The other end from the same screens, replayed.
            SweepCase replay;
            Apply(replay.screens, set);
            for (const BoxText& m : mends) TypeAndLeave(replay.screens, m.screen, m.key, m.text);
            std::optional<std::string> again;
            if (std::string p = TryEnd(replay, *r.box, r.ends[e], told, again); !p.empty())
                return p;
        }
        std::optional<std::string> again;
        if (std::string p = TryEnd(c, *r.box, r.ends[kept], told, again); !p.empty()) return p;
        told.mended.insert(BoxId(r.box->screen, r.box->key));
        mends.push_back({r.box->screen, r.box->key, r.ends[kept]});
        steps += "\n  typed " + r.ends[kept] + " in " + r.box->key;
        if (!again) return {};
        refusal = *again;
    }
    return {};
}

// Follows the offers of the settings `draw` makes from one seed (`salt` tells the tests' draws
// apart): each failure is reported, and counted.
int FollowSettingsOf(unsigned seed, unsigned salt,
                     const std::function<Setting(std::mt19937&)>& draw) {
    // A seed is a few settings; KV_RANDOM_RUNS counts the seeds from KV_SEED on.
    const int runs = 8;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        std::mt19937 caseRng(seed * salt + unsigned(i));
        const Setting set = draw(caseRng);
        std::string problem, steps;
        try {
            problem = FollowOffers(set, caseRng, steps);
        } catch (const std::exception& e) {
            problem = std::string("threw ") + e.what();
        }
        if (problem.empty()) continue;
        ++failures;
        ADD_FAILURE() << "KV_SEED=" << seed << " case " << i << Shown(set) << steps << "\n  "
                      << problem;
    }
    return failures;
}

TEST(OptionOfferRandom, EachEndOfAnOfferTypedLetsStartRunOrRefusesAnotherBox) {
    for (const unsigned seed : RandomSeedsFrom(
             {20261217u, 50008u,  50013u,  50153u,  50167u,  50204u,  50222u,  60056u,
              80017u,    80100u,  80205u,  90092u,  90232u,  100216u, 100238u, 780008u,
              780027u,   780029u, 780035u, 780036u, 780074u, 780122u, 780149u, 780223u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        const std::vector<SweptBox> boxes = NumberBoxes();
        const int failures = FollowSettingsOf(
            seed, 1009u, [&](std::mt19937& rng) { return RandomSetting(rng, boxes); });
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
    }
}

// A population choice: a box of either population frame under its own button, the other
// frame's button drawn, holding values far above or below what a run breeds, or no number.
Setting RandomPopulationSetting(std::mt19937& rng, const std::vector<SweptBox>& boxes) {
    static const std::vector<std::string> texts = {"99999", "0x10", "32767", "32766", "16384",
                                                   "0",     "-5",   "1e308", ".",     "",
                                                   "abc",   "0.01", "1.5",   "863",   "12abc"};
    std::vector<SweptBox> population;
    for (const SweptBox& b : boxes)
        if (b.screen == 3 &&
            (b.key.rfind("txtFirstPop", 0) == 0 || b.key.rfind("txtPopSize", 0) == 0))
            population.push_back(b);
    const auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const auto text = [&] { return rng() % 3 ? texts[pick(texts.size())] : RandomText(rng); };
    Setting set;
    set.switches = rng();
    set.focus = population[pick(population.size())];
    const bool first = set.focus.key.rfind("txtFirstPop", 0) == 0;
    set.focus.switches.push_back((first ? "OptPopSize(" : "optFirstPop(") +
                                 std::to_string(rng() % 2) + ")");
    set.typed.push_back({3, set.focus.key, text()});
    if (rng() % 2) set.typed.push_back({3, population[pick(population.size())].key, text()});
    return set;
}

// Tallisent's ranges wide, from 1 to far past the data: every refusal of a box offers values,
// and each end followed lets Start run or refuses a box the person was told of.
TEST(OptionOfferRandom, EachEndOfAnOfferForWideTallisentRangesRuns) {
    for (const unsigned seed : RandomSeedsFrom({20261217u, 20261218u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        const std::vector<SweptBox> boxes = NumberBoxes();
        const int failures = FollowSettingsOf(
            seed, 1021u, [&](std::mt19937& rng) { return TallisentWideSetting(rng, boxes); });
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
    }
}

TEST(OptionOfferRandom, EachEndOfAPopulationOfferTypedLetsStartRunOrRefusesAnotherBox) {
    for (const unsigned seed : RandomSeedsFrom({20261217u, 20261218u, 20261219u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        const std::vector<SweptBox> boxes = NumberBoxes();
        const int failures = FollowSettingsOf(
            seed, 1019u, [&](std::mt19937& rng) { return RandomPopulationSetting(rng, boxes); });
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
    }
}

// Values far above and far below each box's range, after a look-back that may have moved a
// begin date, and lowest and highest alike: each end of each offer followed runs, or Start
// names a box the person was told of.
TEST(OptionOfferRandom, EachEndOfAnOfferAfterAValueFarOutOfRangeRuns) {
    for (const unsigned seed :
         RandomSeedsFrom({20261218u, 20261219u, 20261220u, 20261221u, 450099u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        const std::vector<SweptBox> boxes = NumberBoxes();
        const int failures = FollowSettingsOf(
            seed, 1009u, [&](std::mt19937& rng) { return FarSetting(rng, boxes); });
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
    }
}

// The reason of a refused edit, without what the edited box keeps.
std::string EditReason(const std::string& m) {
    const std::size_t keeps = m.find(" keeps \"");
    if (keeps == std::string::npos) return m;
    const std::size_t end = m.rfind("  ", keeps);
    return end == std::string::npos ? m : m.substr(0, end);
}

// During a run: a random text typed into a box whose feature is on and left; when the run
// refuses it, each end of its offer typed and left in turn. What went wrong, "" when nothing
// did; `refused` counts the refusals whose offer was followed.
std::string FollowOfferDuringRun(const SweptBox& focus, std::mt19937& rng, int& refused,
                                 std::string& steps) {
    SweepCase c;
    SwitchOn(OptionScreenForm(c.screens, focus.screen), focus.switches);
    c.screens.frmOpt3().txtMaxGens.SetText("60");
    const std::string text = RandomText(rng);
    auto& box = dynamic_cast<TextBox&>(*OptionScreenForm(c.screens, focus.screen).Find(focus.key));
    std::string problem;
    std::vector<std::string> ends; // the offer's ends still to type
    std::set<std::string> toChange;
    std::string typed;
    std::size_t said = 0;
    int step = 0, mark = 0;
    const auto stop = [&c] {
        c.f.control.PauseRequest = "pause";
        c.f.control.PauseAnswer = "stop";
    };
    const auto type = [&](const std::string& t) {
        typed = t;
        said = c.f.ui.MessageTexts().size();
        mark = c.executes;
        box.TypeText(t);
        box.PersonKeyUp('0', 0);
        box.PersonLeaves();
    };
    c.f.ui.SetEventPumpHook([&] {
        if (step < 0 || c.executes < 2 || c.executes <= mark + 1) return;
        if (c.executes > 400) return stop();
        if (step == 0) {
            ++step;
            steps += "\n  typed \"" + text + "\" during the run";
            return type(text);
        }
        // The edit has been checked by now: what was said of it, besides a move of the
        // begin dates a taken edit tells of.
        std::vector<std::string> refusals = SaidSince(c, said);
        std::erase_if(refusals, TellsOfBeginMove);
        if (step == 1) {
            if (refusals.empty()) {
                step = -1;
                return stop();
            }
            steps += "\n  refused: " + refusals.front();
            const std::string reason = EditReason(refusals.front());
            const Refused r = ReadRefusal(c.screens, reason);
            if (!r.box || r.box->key != focus.key || r.ends.empty()) {
                step = -1;
                return stop();
            }
            ++refused;
            ends = r.ends;
            const bool both = reason.find("No value there works") != std::string::npos;
            for (const std::string& id : r.named)
                if (both || id != BoxId(focus.screen, focus.key)) toChange.insert(id);
            ++step;
        } else if (!refusals.empty()) {
            const Refused r = ReadRefusal(c.screens, EditReason(refusals.front()));
            for (const std::string& id : r.named)
                if (!toChange.count(id)) {
                    problem = "typed " + typed +
                              " as offered during the run, then refused: " + refusals.front();
                    step = -1;
                    return stop();
                }
        } else if (box.Text() != typed) {
            problem = "typed " + typed + " as offered during the run, then the box holds \"" +
                      box.Text() + "\"";
            step = -1;
            return stop();
        }
        if (ends.empty()) {
            step = -1;
            return stop();
        }
        const std::string end = ends.front();
        ends.erase(ends.begin());
        steps += "\n  typed " + end;
        type(end);
    });
    VuderavAri(c.ctx);
    return problem;
}

TEST(OptionOfferRandom, EachEndOfAnOfferTypedDuringARunIsTaken) {
    for (const unsigned seed : RandomSeedsFrom({20261217u, 20261218u, 20261219u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        const std::vector<SweptBox> boxes = NumberBoxes();
        int failures = 0, refused = 0;
        for (int i = 0; i < 8; ++i) {
            std::mt19937 rng(seed * 1013u + unsigned(i));
            const SweptBox focus =
                boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
            std::string problem, steps;
            try {
                problem = FollowOfferDuringRun(focus, rng, refused, steps);
            } catch (const std::exception& e) {
                problem = std::string("threw ") + e.what();
            }
            if (problem.empty()) continue;
            ++failures;
            ADD_FAILURE() << "KV_SEED=" << seed << " case " << i << " box " << focus.key << steps
                          << "\n  " << problem;
        }
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
        std::cout << "  offers followed during runs: " << refused << std::endl;
    }
}

} // namespace
} // namespace kv
