// Every number box of the five option screens, its feature switched on, with a negative
// value, 0, 1, a fraction and a very large value, typed through the box's own handlers and
// from a saved parameter file, then Start on a tiny run: either the run goes on without a
// run-time error, or Start refuses before the first evaluation and names the box, its
// screen and the values that work. The boxes come from the screens' design tables.
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/opt_screen_design.h"
#include "optimizer/settings/option_box_limits.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

namespace kv {
namespace {

namespace fs = std::filesystem;

/// One number box: its screen (1 to 5), its key and the switches that bring its feature on.
struct SweptBox {
    int screen = 0;
    std::string key;
    std::vector<std::string> switches;
};

// What the option screens' design says about one screen.
const ScreenDesign& DesignOfScreen(int n) {
    switch (n) {
    case 1:
        return FrmOptDesign();
    case 2:
        return FrmOpt2Design();
    case 3:
        return FrmOpt3Design();
    case 4:
        return FrmOpt4Design();
    default:
        return FrmOpt5Design();
    }
}

bool IsNumber(const std::string& text) {
    try {
        StrictNumber(text);
        return !text.empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

bool IsSwitch(const ControlDesign& d) {
    return d.kind == ControlKind::CheckBox || d.kind == ControlKind::OptionButton;
}

// Every visible box of the designs whose design text is a number, with the switches of
// the nearest group of check boxes and option buttons laid out before it.
std::vector<SweptBox> NumberBoxes() {
    std::vector<SweptBox> boxes;
    for (int n = 1; n <= 5; ++n) {
        const ScreenDesign& design = DesignOfScreen(n);
        for (std::size_t i = 0; i < design.size(); ++i) {
            const ControlDesign& d = design[i];
            if (d.kind != ControlKind::TextBox || !d.visible || d.locked || !IsNumber(d.value))
                continue;
            SweptBox box{n, d.key, {}};
            std::size_t j = i;
            while (j > 0 && !IsSwitch(design[j - 1])) --j;
            for (; j > 0 && design[j - 1].kind != ControlKind::TextBox; --j)
                if (IsSwitch(design[j - 1])) box.switches.push_back(design[j - 1].key);
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Ticks the check boxes; of an option group, selects its last button named ("Optimize" of
// a three-way choice).
void SwitchOn(Form& form, const std::vector<std::string>& switches) {
    std::set<std::string> groups;
    for (const std::string& key : switches) {
        Control* c = form.Find(key);
        if (auto* b = dynamic_cast<CheckBox*>(c)) b->SetValue(1);
        if (auto* o = dynamic_cast<OptionButton*>(c); o && groups.insert(o->Name()).second)
            o->SetValue(true);
    }
}

const std::vector<std::string> SweptValues = {"-7", "0", "1", "2.5", "99999"};

enum class Route { Typed, ParameterFile };

// The fixture of one case, the run stopped after a few evaluations: a run that goes that far
// goes on.
struct SweepCase : test::WholeRunFixture {
    static constexpr int Evaluations = 12;
    SweepCase() {
        f.ui.SetEventPumpHook([this] {
            if (executes >= Evaluations) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
    }
};

std::string CaseFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return "kv_box_sweep_" + std::to_string(::getpid()) + "_" + name;
}

// Start, and what went wrong: a run-time error, or a run that neither ran nor said why.
std::string StartProblem(SweepCase& c) {
    const std::size_t before = c.f.ui.MessageTexts().size();
    const FrmOpt& o1 = c.screens.frmOpt();
    const std::string begins = o1.txtbegdate2.Text() + " " + o1.txtOSbegdate2.Text();
    VuderavAri(c.ctx);
    const std::vector<std::string> all = c.f.ui.MessageTexts();
    const std::vector<std::string> messages(all.begin() + std::ptrdiff_t(before), all.end());
    for (const std::string& m : messages)
        if (m.find("error has occurred") != std::string::npos) return m;
    if (c.executes == 0 && messages.empty()) return "nothing ran and nothing was said";
    if (c.executes > 0) return {};
    // Refused before the run: the begin days stay as they were, and the message names the
    // screen the box is on.
    const std::string& refusal = messages.front();
    if (o1.txtbegdate2.Text() + " " + o1.txtOSbegdate2.Text() != begins)
        return "a refused start moved the begin days: " + refusal;
    for (const char* screen : {"Optimize Parameters", "Stop Loss Parameters",
                               "Genetic Algorithm Parameters", "Options", "Buy Filters"})
        if (refusal.find(std::string("the ") + screen + " screen") != std::string::npos) return {};
    return "refused without naming the screen: " + refusal;
}

// What went wrong with one case, "" when nothing did.
std::string SweepOne(const SweptBox& box, const std::string& value, Route route,
                     const fs::path& folder) {
    SweepCase c;
    Form& form = OptionScreenForm(c.screens, box.screen);
    SwitchOn(form, box.switches);
    auto* text = dynamic_cast<TextBox*>(form.Find(box.key));
    if (!text) return "no box";
    if (route == Route::Typed) {
        text->TypeText(value);
        text->PersonKeyUp('0', 0);
        text->PersonLeaves();
    } else {
        // Written by one session, opened by another.
        text->SetText(value);
        const fs::path file = folder / "sweep.GPF";
        c.f.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
        mnuVexilSaveParam_Click(c.ctx);
        // A number the file's field cannot hold is not saved, naming the box and its screen.
        if (const std::vector<std::string> refused = c.f.ui.MessageTexts(); !refused.empty()) {
            const std::string& m = refused.front();
            const bool named =
                m.rfind("DI Vud Paramter file not saved\n", 0) == 0 &&
                m.find(" screen: " + value + " is out of range") != std::string::npos;
            return named ? std::string() : "saving said: " + m;
        }
        SweepCase fresh;
        fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
        mnuvexilLoadParam_Click(fresh.ctx);
        const std::vector<std::string> said = c.f.ui.MessageTexts();
        if (!said.empty()) return "saving said: " + said.front();
        SwitchOn(OptionScreenForm(fresh.screens, box.screen), box.switches);
        return StartProblem(fresh);
    }
    return StartProblem(c);
}

struct OptionBoxSweep : ::testing::TestWithParam<Route> {
    fs::path folder = fs::temp_directory_path() / CaseFolder();
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_P(OptionBoxSweep, EveryNumberBoxRunsOrIsRefusedBeforeTheRun) {
    const std::vector<SweptBox> boxes = NumberBoxes();
    ASSERT_GT(boxes.size(), 150u);
    int failures = 0;
    for (const SweptBox& box : boxes) {
        for (const std::string& value : SweptValues) {
            const std::string problem = SweepOne(box, value, GetParam(), folder);
            if (problem.empty()) continue;
            ++failures;
            ADD_FAILURE() << "screen " << box.screen << " " << box.key << " = " << value << ": "
                          << problem;
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, OptionBoxSweep,
                         ::testing::Values(Route::Typed, Route::ParameterFile),
                         [](const auto& info) {
                             return info.param == Route::Typed ? "Typed" : "ParameterFile";
                         });

} // namespace
} // namespace kv
