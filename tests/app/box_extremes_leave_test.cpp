// Every number box of the strategy screen, as its design lists it, typed with the ends of what
// a double and a single hold (and texts past a double) as a person types them: each key changes
// the text, a key comes up, the box is left; then every spin button is pressed up and down,
// and a strategy file whose fields hold the ends (a single's largest, infinite and not-a-number
// bit patterns among them) is opened. Under each strategy, with the switches that make a run
// read the box: nothing ends in a run-time error. A box refuses with its own message, or its
// value is brought into range.
#include "app/numeric_box_sweep.h"
#include "random_number_text.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;

const std::vector<std::string>& Extremes() {
    static const std::vector<std::string> all = {
        "1E308",          "-1E308",       "1E39",       "-1E39",         "-0",      "3.4028235E+38",
        "-3.4028235E+38", "1.401298E-45", "1E-308",     "-1.401298E-45", "1E400",   "-1E400",
        "32768",          "-32769",       "2147483648", "-4.9E-324",     "4.9E-324"};
    static const std::vector<std::string> telling = {"-1E308", "1E39", "-3.4028235E+38", "1E400"};
    return test::LongRuns() ? all : telling;
}

// A message a box's own check gives when it met a run-time error reading a number it could
// have read: the check gave up on a value a double holds.
bool GaveUp(const std::string& m, const std::string& typed) {
    if (m.find(", a number too large for any") == std::string::npos) return false;
    try {
        Val(typed);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// A file the screen cannot show is refused whole, naming the field; the screen stays.
bool FileRefused(const std::string& m) {
    return m.rfind("Default file - ", 0) == 0 &&
           m.find(" could not be applied: ") != std::string::npos;
}

// What one action of the person showed that it must not: "" when nothing. A file dialog a
// switch asks for is the person's to answer, not tried here.
std::string Act(SweepProgram& p, const std::string& typed, const std::function<void()>& act) {
    const std::size_t before = p.ui.MessageTexts().size();
    try {
        act();
    } catch (const std::exception& e) {
        return std::string("raised \"") + e.what() + "\"";
    } catch (const UnexpectedDialog&) {
    }
    const std::vector<std::string> said = p.ui.MessageTexts();
    for (std::size_t i = before; i < said.size(); ++i) {
        if (FileRefused(said[i])) continue;
        for (const char* words : RunTimeErrorWords)
            if (said[i].find(words) != std::string::npos) return "showed \"" + said[i] + "\"";
        if (said[i].find("Run-time error") != std::string::npos || GaveUp(said[i], typed))
            return "showed \"" + said[i] + "\"";
    }
    return {};
}

void TypeKeys(TextBox& box, const std::string& text) {
    for (std::size_t n = 1; n <= text.size(); ++n) box.TypeText(text.substr(0, n));
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// The strategies a box is tried under: its own, or every one the run reads it under.
std::vector<int> StrategiesOf(const SweptBox& box) {
    if (!box.anyStrategy || !test::LongRuns()) return {box.strategy};
    std::vector<int> all;
    for (int s = 0; s < StrategyCount; ++s) all.push_back(s);
    return all;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (std::size_t i = 0; i < faults.size() && i < 40; ++i) all += faults[i] + "\n";
    return all;
}

// Presses every spin button of the screen up and down.
std::vector<std::string> PressEverySpin(SweepProgram& p, const std::string& typed,
                                        const std::string& where) {
    std::vector<std::string> faults;
    for (const ControlDesign& d : FrmTabDesign()) {
        if (d.kind != ControlKind::SpinButton) continue;
        auto* spin = dynamic_cast<SpinButton*>(p.frmTab.Find(d.key));
        if (!spin) continue;
        for (bool up : {true, false})
            if (std::string f = Act(p, typed, [&] { up ? spin->PressUp() : spin->PressDown(); });
                !f.empty())
                faults.push_back(where + ", " + d.key + (up ? " up" : " down") + ": " + f);
    }
    return faults;
}

// Clicks every check box of the screen and puts it back, and selects every option button.
std::vector<std::string> ClickEverySwitch(SweepProgram& p, const std::string& typed,
                                          const std::string& where) {
    std::vector<std::string> faults;
    for (const ControlDesign& d : FrmTabDesign()) {
        Control* c = p.frmTab.Find(d.key);
        std::string f;
        if (auto* b = dynamic_cast<CheckBox*>(c))
            f = Act(p, typed, [b] {
                b->PersonClick();
                b->PersonClick();
            });
        else if (auto* o = dynamic_cast<OptionButton*>(c))
            f = Act(p, typed, [o] { o->PersonSelect(); });
        if (!f.empty()) faults.push_back(where + ", clicking " + d.key + ": " + f);
    }
    return faults;
}

class StrategyBoxExtremes : public ::testing::TestWithParam<std::size_t> {};

// Each box alone under each strategy that reads it, then every spin with the box at the end.
TEST_P(StrategyBoxExtremes, EachBoxTypedAndLeftAndEachSpinRaisesNothing) {
    if (GetParam() >= Extremes().size()) GTEST_SKIP() << "tried only in long runs";
    const std::string& text = Extremes()[GetParam()];
    std::vector<std::string> faults;
    int tried = 0;
    SweepProgram p;
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    for (const SweptBox& box : SweptBoxes()) {
        for (int strategy : StrategiesOf(box)) {
            SweptBox under = box;
            under.strategy = strategy;
            p.SetUp(under);
            auto& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
            if (!b.Enabled() || !b.Visible()) continue;
            ++tried;
            const std::string was = b.Text();
            const std::string where =
                box.key + " = " + text + " under strategy " + std::to_string(strategy);
            if (std::string f = Act(p, text, [&] { TypeKeys(b, text); }); !f.empty())
                faults.push_back(where + ": " + f);
            if (strategy == box.strategy)
                for (const std::string& f : PressEverySpin(p, text, where)) faults.push_back(f);
            Act(p, text, [&] { b.SetText(was); });
        }
    }
    // Every box holding the end at once, then every switch clicked and every spin pressed.
    for (const SweptBox& box : SweptBoxes()) {
        auto& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
        if (b.Enabled() && b.Visible()) Act(p, text, [&] { b.SetText(text); });
    }
    const std::string where = "every box " + text;
    for (const std::string& f : ClickEverySwitch(p, text, where)) faults.push_back(f);
    for (const std::string& f : PressEverySpin(p, text, where)) faults.push_back(f);
    std::cout << text << ": " << tried << " boxes left under their strategies\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " actions failed\n" << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Ends, StrategyBoxExtremes, ::testing::Range<std::size_t>(0, 17),
                         [](const auto& info) { return "End" + std::to_string(info.param); });

// Boxes typed at random with numbers across a double's range under a random strategy, each
// box's switches on, a spin pressed after each: nothing raises. The seed is named on a
// failure; KV_SEED repeats one and KV_RANDOM_RUNS tries more from it.
TEST(StrategyBoxRandomExtremes, RandomNumbersTypedAndLeftRaiseNothing) {
    const std::vector<SweptBox> boxes = SweptBoxes();
    for (const unsigned seed : test::RandomSeedsFrom({21, 22, 23, 2000, 2003})) {
        std::mt19937 rng(seed);
        SweepProgram p;
        p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        std::vector<SpinButton*> spins;
        for (const ControlDesign& d : FrmTabDesign())
            if (auto* s = dynamic_cast<SpinButton*>(p.frmTab.Find(d.key))) spins.push_back(s);
        const int strategy = std::uniform_int_distribution<int>(0, StrategyCount - 1)(rng);
        std::vector<std::string> faults;
        const int actions = test::LongRuns() ? 300 : 60;
        for (int a = 0; a < actions && faults.empty(); ++a) {
            SweptBox box =
                boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
            if (box.anyStrategy) box.strategy = strategy;
            p.SetUp(box);
            auto& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
            const std::string text = test::RandomNumberText(rng);
            SpinButton* spin =
                spins[std::uniform_int_distribution<std::size_t>(0, spins.size() - 1)(rng)];
            const bool up = std::bernoulli_distribution(0.5)(rng);
            if (!b.Enabled() || !b.Visible()) continue;
            if (std::string f = Act(p, text,
                                    [&] {
                                        TypeKeys(b, text);
                                        up ? spin->PressUp() : spin->PressDown();
                                    });
                !f.empty())
                faults.push_back(box.key + " = " + text + " under strategy " +
                                 std::to_string(box.strategy) + ", then " + spin->Key() +
                                 (up ? " up" : " down") + ": " + f);
        }
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << Joined(faults);
    }
}

// The ends a strategy file's fields hold: a single's largest and lowest, its tiniest, and
// bit patterns past every number; whole-number fields take the nearest 16-bit value.
const std::vector<std::pair<std::string, double>>& FileEnds() {
    static const std::vector<std::pair<std::string, double>> ends = {
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", -std::numeric_limits<float>::max()},
        {"tiniest", std::numeric_limits<float>::denorm_min()},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"negative infinite", -std::numeric_limits<double>::infinity()},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
    };
    return ends;
}

// What to give OpenWith for the field of `key` to hold `value`: a percentage field holds a
// hundred times the box's number; a whole-number field past 16 bits, or not a number, holds
// the nearest end of 16 bits.
double FieldValue(const std::string& key, double value) {
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (UpperCase(f.control) != UpperCase(key)) continue;
        if (f.code == FieldCode::P) return value / 100;
        if (f.code == FieldCode::N && !std::isfinite(value)) return value > 0 ? 32767 : -32768;
    }
    return value;
}

// A strategy file with every number field at one end, opened under each strategy; then every
// box left and every spin pressed.
TEST(StrategyFileExtremes, AFileOfTheEndsOpensAndItsBoxesLeaveWithoutAnError) {
    std::vector<std::string> faults;
    for (const auto& [name, value] : FileEnds()) {
        for (int strategy = 0; strategy < StrategyCount; ++strategy) {
            if (!test::LongRuns() && strategy > 0) break;
            SweepProgram p;
            p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
            std::vector<std::pair<std::string, double>> values;
            for (const SweptBox& box : SweptBoxes()) {
                SweptBox under = box;
                under.strategy = strategy;
                p.SetUp(under);
                values.push_back({box.key, FieldValue(box.key, value)});
            }
            const std::string where =
                "a file of the " + name + " values under strategy " + std::to_string(strategy);
            if (std::string f = Act(p, "", [&] { p.OpenWith(values); }); !f.empty())
                faults.push_back(where + ", opened: " + f);
            for (const SweptBox& box : SweptBoxes()) {
                auto& b = static_cast<TextBox&>(ControlOf(p.frmTab, box.key));
                if (!b.Enabled() || !b.Visible()) continue;
                if (std::string f = Act(p, "", [&] { b.PersonLeaves(); }); !f.empty())
                    faults.push_back(where + ", " + box.key + " left: " + f);
            }
            for (const std::string& f : PressEverySpin(p, "", where)) faults.push_back(f);
            for (const std::string& f : ClickEverySwitch(p, "", where)) faults.push_back(f);
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " actions failed\n" << Joined(faults);
}

} // namespace
} // namespace kv
