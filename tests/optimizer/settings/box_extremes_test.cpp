// Every box of the five option screens, as their design tables list them, typed with the ends
// of what a double and a single hold (and texts past a double) as a person types them: each
// key changes the text, a key comes up, the box is left. Then each switch is clicked and
// clicked back, and a parameter file holding the ends of its fields is opened. Under the
// switches that make the screens' checks read the boxes (as designed, every switch on with
// each three-way choice on "Yes" or "Optimize", each strategy row alone) nothing ends in a
// run-time error: a box refuses with its message, or its value is brought into range.
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/opt_screen_design.h"
#include "optimizer/settings/optimizer_settings.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/restart_file.h"
#include "optimizer/settings/settings_files.h"
#include "option_screens_test_support.h"
#include "platform/controls/check_box.h"
#include "platform/controls/option_button.h"
#include "random_number_text.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>

namespace kv {
namespace {

using test::ScreensWorld;
namespace fs = std::filesystem;

// The ends of a double and of a single, a signed zero, the ends of 16 and 32 bits, and texts
// past any double.
const std::vector<std::string>& Extremes() {
    static const std::vector<std::string> all = {
        "1E308",         "-1E308",         "1E39",         "-1E39",         "-0",
        "3.4028235E+38", "-3.4028235E+38", "1.401298E-45", "-1.401298E-45", "1E-308",
        "-1E-308",       "4.9E-324",       "-4.9E-324",    "1E400",         "-1E400",
        "32767",         "-32768",         "32768",        "-32769",        "2147483648"};
    static const std::vector<std::string> telling = {"-1E308", "1E39", "-1E39", "-3.4028235E+38",
                                                     "1E400"};
    return test::LongRuns() ? all : telling;
}

// The ends every box holds at once: one of each kind.
const std::vector<std::string>& TogetherExtremes() {
    static const std::vector<std::string> all = {"1E308",         "-1E308",         "-0",
                                                 "3.4028235E+38", "-3.4028235E+38", "1.401298E-45",
                                                 "-4.9E-324",     "1E400",          "-32769"};
    static const std::vector<std::string> telling = {"-1E308", "3.4028235E+38"};
    return test::LongRuns() ? all : telling;
}

// A box of a screen by its design row.
struct Box {
    int screen;
    std::string key;
};

// Every box a person can type into.
std::vector<Box> TypedBoxes() {
    std::vector<Box> boxes;
    for (int n = 1; n <= 5; ++n)
        for (const ControlDesign& d : *OptionScreenDesign(n))
            if (d.kind == ControlKind::TextBox && d.visible && !d.locked)
                boxes.push_back({n, d.key});
    return boxes;
}

// Switches whose click asks for a file: the person's answer is not what is tried here.
const std::set<std::string> AsksForFile = {"chkSaveStrat"};

// How the switches stand before the boxes are typed into.
struct Standing {
    std::string name;
    std::function<void(OptionScreens&)> set;
};

// Every check box of the screens ticked, each three-way choice (and any other group) on its
// button `button` where it has one, strategy row `row` alone when it is one.
Standing AllOn(int button, int row = -1) {
    std::string name = std::string("every switch on, choices on ") + ThreeWayCaptions[button];
    if (row >= 0) name += ", strategy row " + std::to_string(row) + " alone";
    return {name, [button, row](OptionScreens& s) {
                for (int n = 1; n <= 5; ++n) {
                    Form& form = OptionScreenForm(s, n);
                    for (const ControlDesign& d : *OptionScreenDesign(n)) {
                        Control* c = form.Find(d.key);
                        if (auto* b = dynamic_cast<CheckBox*>(c); b && !AsksForFile.count(d.key))
                            b->SetValue(1);
                        if (auto* o = dynamic_cast<OptionButton*>(c); o && o->Index() == button)
                            o->SetValue(true);
                    }
                }
                if (row >= 0)
                    s.frmOpt().chkStrategy.ForEach(
                        [row](int i, CheckBox& b) { b.SetValue(i == row ? 1 : 0); });
            }};
}

// As designed, and every switch on with the choices on "Yes" or "Optimize"; with `rows`, each
// strategy row alone too.
std::vector<Standing> Standings(bool rows) {
    std::vector<Standing> standings = {{"as designed", [](OptionScreens&) {}}, AllOn(0), AllOn(2)};
    if (rows && test::LongRuns())
        for (int row = 0; row < OptStrategyRows; ++row) standings.push_back(AllOn(0, row));
    return standings;
}

// The words of a run-time error a screen would show.
bool ErrorWords(const std::string& m) {
    for (const char* w : {"Run-time error", "error has occurred", "Overflow", "Division by zero"})
        if (m.find(w) != std::string::npos) return true;
    return false;
}

// Runs one action of the person: what went wrong, "" when nothing did.
std::string Act(ScreensWorld& w, const std::function<void()>& act) {
    const std::size_t before = w.ui.MessageTexts().size();
    try {
        act();
    } catch (const std::exception& e) {
        return std::string("raised \"") + e.what() + "\"";
    }
    const std::vector<std::string> said = w.ui.MessageTexts();
    for (std::size_t i = before; i < said.size(); ++i)
        if (ErrorWords(said[i])) return "showed \"" + said[i] + "\"";
    return {};
}

TextBox& BoxOf(OptionScreens& s, const Box& b) {
    return dynamic_cast<TextBox&>(*OptionScreenForm(s, b.screen).Find(b.key));
}

// Types `text` key by key into the box, releases the last key and leaves it.
void TypeAndLeave(TextBox& box, const std::string& text) {
    for (std::size_t n = 1; n <= text.size(); ++n) box.TypeText(text.substr(0, n));
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// Clicks every switch the person can reach and puts it back.
std::vector<std::string> ClickEverySwitch(ScreensWorld& w, const std::string& where) {
    std::vector<std::string> faults;
    for (int n = 1; n <= 5; ++n) {
        Form& form = OptionScreenForm(w.screens, n);
        for (const ControlDesign& d : *OptionScreenDesign(n)) {
            if (AsksForFile.count(d.key) || !d.visible) continue;
            Control* c = form.Find(d.key);
            if (auto* b = dynamic_cast<CheckBox*>(c)) {
                const std::string f = Act(w, [b] {
                    b->PersonClick();
                    b->PersonClick();
                });
                if (!f.empty()) faults.push_back(where + ", clicking " + d.key + ": " + f);
            } else if (auto* o = dynamic_cast<OptionButton*>(c)) {
                const std::string f = Act(w, [o] { o->PersonSelect(); });
                if (!f.empty()) faults.push_back(where + ", clicking " + d.key + ": " + f);
            }
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (std::size_t i = 0; i < faults.size() && i < 40; ++i) all += faults[i] + "\n";
    return all;
}

std::string TestName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out;
}

class OptionBoxAlone : public ::testing::TestWithParam<int> {};

// Each box alone: the others as the switches leave them, the box put back after.
TEST_P(OptionBoxAlone, EachBoxTypedAndLeftRaisesNothing) {
    const Standing standing = Standings(true)[std::size_t(GetParam())];
    std::vector<std::string> faults;
    for (const std::string& text : Extremes()) {
        ScreensWorld w;
        w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        standing.set(w.screens);
        for (const Box& b : TypedBoxes()) {
            TextBox& box = BoxOf(w.screens, b);
            const std::string was = box.Text();
            const std::string f = Act(w, [&] { TypeAndLeave(box, text); });
            if (!f.empty())
                faults.push_back(standing.name + ": screen " + std::to_string(b.screen) + " " +
                                 b.key + " = " + text + ": " + f);
            Act(w, [&] { box.SetText(was); });
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " leaves failed\n" << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Switches, OptionBoxAlone,
                         ::testing::Range(0, static_cast<int>(Standings(true).size())),
                         [](const auto& info) {
                             return TestName(Standings(true)[std::size_t(info.param)].name);
                         });

class OptionBoxesTogether : public ::testing::TestWithParam<int> {};

// Every box holding the same end, typed one after another, then every switch clicked.
TEST_P(OptionBoxesTogether, EveryBoxTypedThenEverySwitchClickedRaisesNothing) {
    const Standing standing = Standings(false)[std::size_t(GetParam())];
    std::vector<std::string> faults;
    for (const std::string& text : TogetherExtremes()) {
        ScreensWorld w;
        w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        standing.set(w.screens);
        const std::string where = standing.name + ", every box " + text;
        for (const Box& b : TypedBoxes()) {
            const std::string f = Act(w, [&] { TypeAndLeave(BoxOf(w.screens, b), text); });
            if (!f.empty())
                faults.push_back(where + ": screen " + std::to_string(b.screen) + " " + b.key +
                                 ": " + f);
        }
        for (const std::string& f : ClickEverySwitch(w, where)) faults.push_back(f);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " actions failed\n" << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Switches, OptionBoxesTogether,
                         ::testing::Range(0, static_cast<int>(Standings(false).size())),
                         [](const auto& info) {
                             return TestName(Standings(false)[std::size_t(info.param)].name);
                         });

// Boxes of the five screens typed at random with such numbers and left, switches clicked in
// between, under a random standing of the switches: nothing raises. The seed is named on a
// failure; KV_SEED repeats one and KV_RANDOM_RUNS tries more from it.
TEST(OptionBoxRandomExtremes, RandomNumbersTypedAndLeftRaiseNothing) {
    const std::vector<Box> boxes = TypedBoxes();
    const std::vector<Standing> standings = Standings(true);
    for (const unsigned seed : test::RandomSeedsFrom({11, 12, 13, 1002, 1017})) {
        std::mt19937 rng(seed);
        ScreensWorld w;
        w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        const Standing& standing =
            standings[std::uniform_int_distribution<std::size_t>(0, standings.size() - 1)(rng)];
        standing.set(w.screens);
        std::vector<std::string> faults;
        const int actions = test::LongRuns() ? 300 : 60;
        for (int a = 0; a < actions && faults.empty(); ++a) {
            const Box& b =
                boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
            const std::string text = test::RandomNumberText(rng);
            if (std::string f = Act(w, [&] { TypeAndLeave(BoxOf(w.screens, b), text); });
                !f.empty())
                faults.push_back("screen " + std::to_string(b.screen) + " " + b.key + " = " + text +
                                 ": " + f);
        }
        for (const std::string& f : ClickEverySwitch(w, "after the typing")) faults.push_back(f);
        EXPECT_TRUE(faults.empty())
            << "seed " << seed << ", " << standing.name << ": " << Joined(faults);
    }
}

// The bits of a single that is no number or is past every number.
float FloatOfBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// An end a parameter file's single-precision fields hold, each field at once.
struct FileEnd {
    std::string name;
    Single single;
};

const std::vector<FileEnd>& FileEnds() {
    static const std::vector<FileEnd> ends = {
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", -std::numeric_limits<float>::max()},
        {"tiniest", std::numeric_limits<float>::denorm_min()},
        {"negative tiniest", -std::numeric_limits<float>::denorm_min()},
        {"negative zero", -0.0f},
        {"infinite", FloatOfBits(0x7F800000u)},
        {"negative infinite", FloatOfBits(0xFF800000u)},
        {"not a number", FloatOfBits(0x7FC00000u)},
    };
    return ends;
}

// A parameter file whose every single-precision field holds one end,
// opened onto the screens: the load says what it says and raises nothing, and every box
// left afterwards raises nothing either.
TEST(SettingsFileExtremes, AFileOfTheEndsOpensAndItsBoxesLeaveWithoutAnError) {
    const fs::path folder =
        fs::temp_directory_path() / ("kv_gpf_extremes_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<std::string> faults;
    for (const FileEnd& end : FileEnds()) {
        for (const Integer mode : {ParametersMode, RestartMode}) {
            ScreensWorld w;
            w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
            // The record as the screens stand, then its single-precision fields set to the end.
            OptimizerSettings record;
            StoreOptimizerParams(record, w.screens, {});
            Bytes bytes = EncodeOptimizerSettings(record);
            for (const FieldInfo& field : OptimizerSettingsLayout().Fields())
                if (field.type == FieldType::Single)
                    std::memcpy(bytes.data() + field.offset, &end.single, sizeof(Single));
            if (mode == RestartMode) bytes = EncodeRestartFile(DecodeOptimizerSettings(bytes), {});
            const fs::path file = folder / (mode == RestartMode ? "ENDS.GRF" : "ENDS.GPF");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            OptimizerSettings loaded;
            SettingsLoadTarget target{loaded, w.screens, [](Integer) {},
                                      [](const RestartBlocks&) {}};
            const std::string where =
                std::string(mode == RestartMode ? "a restart" : "a parameter") + " file of the " +
                end.name + " singles";
            if (std::string f = Act(w, [&] { LoadOptimizerParams(file, mode, target); });
                !f.empty())
                faults.push_back(where + ", opened: " + f);
            for (const Box& b : TypedBoxes()) {
                TextBox& box = BoxOf(w.screens, b);
                if (std::string f = Act(w, [&] { box.PersonLeaves(); }); !f.empty())
                    faults.push_back(where + ": screen " + std::to_string(b.screen) + " " + b.key +
                                     " left: " + f);
            }
            for (const std::string& f : ClickEverySwitch(w, where)) faults.push_back(f);
        }
    }
    fs::remove_all(folder);
    EXPECT_TRUE(faults.empty()) << faults.size() << " actions failed\n" << Joined(faults);
}

// A restart file's count of completed generations: a run counts their best rows in 16 bits
// and breeds after at most 3276 of them, so a file of more is refused as it is opened, naming
// its count, and one of 3276 opens.
TEST(SettingsFileExtremes, ARestartFileOfMoreGenerationsThanARunCountsIsRefused) {
    const fs::path folder =
        fs::temp_directory_path() / ("kv_grf_generations_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const struct {
        Integer generations;
        bool opens;
    } cases[] = {{3276, true}, {3277, false}, {3278, false}};
    for (const auto& c : cases) {
        ScreensWorld w;
        w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        OptimizerSettings record;
        StoreOptimizerParams(record, w.screens, {});
        record.GenerationsDone = c.generations;
        const Bytes bytes = EncodeRestartFile(record, {});
        const fs::path file = folder / "MANY.GRF";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        OptimizerSettings loaded;
        Integer restored = -1;
        SettingsLoadTarget target{
            loaded, w.screens, [](Integer) {},
            [&restored](const RestartBlocks& b) { restored = b.generationsDone; }};
        EXPECT_EQ(LoadOptimizerParams(file, RestartMode, target), c.opens) << c.generations;
        EXPECT_EQ(restored, c.opens ? c.generations : -1);
        const std::vector<std::string> said = w.ui.MessageTexts();
        if (c.opens) continue;
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said.back().find("its count of completed generations is " +
                                   std::to_string(c.generations) +
                                   ", more than the 3276 a run keeps"),
                  std::string::npos)
            << said.back();
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace kv
