// While a run goes on, every number box of the five option screens (their design tables list
// them) is typed with an end of what a double or a single holds and left, its feature first
// switched on by the switches the design lays out before it: the run takes each edit or puts
// it back with a message, and goes on. No edit ends in a run-time error.
#include "option_box_cases.h"
#include "random_seeds.h"

namespace kv {
namespace {

using namespace test;

const std::vector<std::string>& Extremes() {
    static const std::vector<std::string> all = {"-1E308",        "1E308",          "-1E39",
                                                 "3.4028235E+38", "-3.4028235E+38", "1.401298E-45",
                                                 "-4.9E-324",     "1E400"};
    static const std::vector<std::string> telling = {"-1E308", "1E39"};
    return LongRuns() ? all : telling;
}

bool ErrorWords(const std::string& m) {
    for (const char* w : {"Run-time error", "error has occurred", "Overflow", "Division by zero"})
        if (m.find(w) != std::string::npos) return true;
    return false;
}

class BoxExtremesDuringRun : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BoxExtremesDuringRun, EveryBoxTypedWithAnEndDuringARunRaisesNothing) {
    if (GetParam() >= Extremes().size()) GTEST_SKIP() << "tried only in long runs";
    const std::string& text = Extremes()[GetParam()];
    SweepCase c;
    c.f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    const std::vector<SweptBox> boxes = NumberBoxes();
    std::vector<std::string> faults;
    int typedAt = -1;
    c.f.ui.SetEventPumpHook([&] {
        if (typedAt >= 0 ? c.executes >= typedAt + 3 : c.executes > 200) {
            c.f.control.PauseRequest = "pause";
            c.f.control.PauseAnswer = "stop";
        } else if (typedAt < 0 && c.executes >= 2) {
            typedAt = c.executes;
            for (const SweptBox& box : boxes) {
                try {
                    // The person switches the box's feature on first, as the run allows.
                    Form& form = OptionScreenForm(c.screens, box.screen);
                    for (const std::string& key : box.switches) {
                        if (auto* b = dynamic_cast<CheckBox*>(form.Find(key)); b && b->Value() != 1)
                            b->PersonClick();
                        if (auto* o = dynamic_cast<OptionButton*>(form.Find(key)))
                            o->PersonSelect();
                    }
                    TypeAndLeave(c.screens, {box.screen, box.key, text});
                } catch (const std::exception& e) {
                    faults.push_back("screen " + std::to_string(box.screen) + " " + box.key +
                                     ": raised \"" + e.what() + "\"");
                }
            }
        }
    });
    try {
        VuderavAri(c.ctx);
    } catch (const std::exception& e) {
        faults.push_back(std::string("the run raised \"") + e.what() + "\"");
    }
    for (const std::string& m : c.f.ui.MessageTexts())
        if (ErrorWords(m)) faults.push_back("showed \"" + m + "\"");
    const std::vector<std::string> said = c.f.ui.MessageTexts();
    ASSERT_GE(typedAt, 0) << "the run did not start: " << (said.empty() ? "" : said.front());
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << ": " << faults.size() << " faults\n" << all;
}

// Before a run: each box's feature switched on and the box typed with the end, then Start.
// Start refuses, naming a box, or the run goes on; nothing ends in a run-time error.
TEST_P(BoxExtremesDuringRun, EveryBoxTypedWithAnEndThenStartRaisesNothing) {
    if (GetParam() >= Extremes().size()) GTEST_SKIP() << "tried only in long runs";
    const std::string& text = Extremes()[GetParam()];
    SweepCase c;
    c.f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    std::vector<std::string> faults;
    for (const SweptBox& box : NumberBoxes()) {
        try {
            SwitchOn(OptionScreenForm(c.screens, box.screen), box.switches);
            TypeAndLeave(c.screens, {box.screen, box.key, text});
        } catch (const std::exception& e) {
            faults.push_back("screen " + std::to_string(box.screen) + " " + box.key +
                             ": raised \"" + e.what() + "\"");
        }
    }
    try {
        VuderavAri(c.ctx);
    } catch (const std::exception& e) {
        faults.push_back(std::string("Start raised \"") + e.what() + "\"");
    }
    for (const std::string& m : c.f.ui.MessageTexts())
        if (ErrorWords(m)) faults.push_back("showed \"" + m + "\"");
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << ": " << faults.size() << " faults\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Ends, BoxExtremesDuringRun, ::testing::Range<std::size_t>(0, 8),
                         [](const auto& info) { return "End" + std::to_string(info.param); });

} // namespace
} // namespace kv
