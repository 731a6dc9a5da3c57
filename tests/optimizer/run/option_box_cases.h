// The number boxes of the five option screens as their design tables list them, the
// switches that bring each one's feature on, and a tiny run started from them: what went
// wrong, or nothing when the run went on or Start refused naming the box's screen.
#pragma once

#include "control_keys.h"
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/opt_screen_design.h"
#include "optimizer/settings/option_box_limits.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>

namespace kv::test {

namespace fs = std::filesystem;

/// One number box: its screen (1 to 5), its key and the switches that bring its feature on.
struct SweptBox {
    int screen = 0;
    std::string key;
    std::vector<std::string> switches;
};

inline bool IsNumber(const std::string& text) {
    try {
        StrictNumber(text);
        return !text.empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

inline bool IsSwitch(const ControlDesign& d) {
    return d.kind == ControlKind::CheckBox || d.kind == ControlKind::OptionButton;
}

// Every visible box of the designs whose design text is a number, with the switches of
// the nearest group of check boxes and option buttons laid out before it.
inline std::vector<SweptBox> NumberBoxes() {
    std::vector<SweptBox> boxes;
    for (int n = 1; n <= 5; ++n) {
        const ScreenDesign& design = *OptionScreenDesign(n);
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

// The switches of the designs that bring each of `keys` on.
inline std::vector<std::string> SwitchesOf(int screen, const std::vector<std::string>& keys) {
    std::vector<std::string> switches;
    for (const SweptBox& box : NumberBoxes())
        if (box.screen == screen && std::find(keys.begin(), keys.end(), box.key) != keys.end())
            switches.insert(switches.end(), box.switches.begin(), box.switches.end());
    return switches;
}

// Ticks the check boxes; of an option group, selects its last button named ("Optimize" of
// a three-way choice).
inline void SwitchOn(Form& form, const std::vector<std::string>& switches) {
    std::set<std::string> groups;
    for (const std::string& key : switches) {
        Control* c = form.Find(key);
        if (auto* b = dynamic_cast<CheckBox*>(c)) b->SetValue(1);
        if (auto* o = dynamic_cast<OptionButton*>(c); o && groups.insert(o->Name()).second)
            o->SetValue(true);
    }
}

enum class Route { Typed, ParameterFile };

// The fixture of one case, the run stopped after a few evaluations: a run that goes that far
// goes on.
struct SweepCase : WholeRunFixture {
    /// The evaluations after which the run is stopped.
    int evaluations = 12;
    SweepCase() {
        // An optimized family is listed on the strategy screen once its file is written.
        f.frmTab.lstNames.AddItem("kvpro    Optimized family");
        // Execute's checks of a decoded individual: a RAT correction over a hold of no days,
        // and look-backs that reach before its start day or past its end day.
        windows.refusal = [this] {
            if (std::string p = RatHoldProblem(f.frmTab); !p.empty()) return p;
            const double least = RunMinimumStartDay(f.frmTab);
            return Val(f.frmTab.txtDayone2.Text()) < least ||
                           Val(f.frmTab.TxtDayend2.Text()) < least
                       ? std::string("The start date is before the look-backs")
                       : std::string();
        };
        f.ui.SetEventPumpHook([this] {
            if (executes >= evaluations) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
    }
};

inline std::string CaseFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return "kv_box_sweep_" + std::to_string(::getpid()) + "_" + name;
}

// Start, and what went wrong: a run-time error, or a run that neither ran nor said why.
inline std::string StartProblem(SweepCase& c) {
    const std::size_t before = c.f.ui.MessageTexts().size();
    const FrmOpt& o1 = c.screens.frmOpt();
    const std::string begins = o1.txtbegdate2.Text() + " " + o1.txtOSbegdate2.Text();
    VuderavAri(c.ctx);
    const std::vector<std::string> all = c.f.ui.MessageTexts();
    const std::vector<std::string> messages(all.begin() + std::ptrdiff_t(before), all.end());
    for (const std::string& m : messages)
        if (m.find("error has occurred") != std::string::npos) return m;
    // The boxes' own rules on leaving included.
    for (const std::string& m : all)
        if (!ControlKeyIn(m).empty()) return "named " + ControlKeyIn(m) + " by its key: " + m;
    if (c.executes == 0 && messages.empty()) return "nothing ran and nothing was said";
    if (c.executes > 0) {
        // A run that goes on says nothing at each evaluation.
        for (std::size_t i = 0; i < messages.size(); ++i)
            if (std::count(messages.begin(), messages.end(), messages[i]) > 1)
                return "said at more than one evaluation: " + messages[i];
        return {};
    }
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

/// A text for one box of an option screen.
struct BoxText {
    int screen = 0;
    std::string key;
    std::string text;
};

/// Types a text into its box and leaves it, as a person does.
inline void TypeAndLeave(OptionScreens& s, const BoxText& t) {
    auto& box = dynamic_cast<TextBox&>(*OptionScreenForm(s, t.screen).Find(t.key));
    box.TypeText(t.text);
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

/// Sets the switches with `setUp`, puts the texts into their boxes (typed through the boxes'
/// own handlers, or written to a parameter file by one session and opened by another), then
/// starts a tiny run: what went wrong, "" when nothing did.
inline std::string TryTexts(const std::vector<BoxText>& texts,
                            const std::function<void(OptionScreens&)>& setUp, Route route,
                            const fs::path& folder) {
    SweepCase c;
    setUp(c.screens);
    for (const BoxText& t : texts) {
        auto* box = dynamic_cast<TextBox*>(OptionScreenForm(c.screens, t.screen).Find(t.key));
        if (!box) return "no box " + t.key;
        if (route == Route::Typed) {
            box->TypeText(t.text);
            box->PersonKeyUp('0', 0);
            box->PersonLeaves();
        } else {
            box->SetText(t.text);
        }
    }
    if (route == Route::Typed) return StartProblem(c);
    const fs::path file = folder / "sweep.GPF";
    c.f.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
    // A number the file holds as another (a fraction in a whole-number field) is named before
    // anything is written; the person saves it so.
    c.f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    mnuVexilSaveParam_Click(c.ctx);
    // A number the file's field cannot hold, or a text Start reads whole that is no number,
    // is not saved, naming the box and its screen: the file stores what each box holds.
    if (const std::vector<std::string> said = c.f.ui.MessageTexts(); !said.empty()) {
        const std::string& m = said.front();
        const bool reopens = m.rfind("A parameter file holds these numbers as it can;", 0) == 0 &&
                             m.find(" screen: ") != std::string::npos &&
                             m.find(" will reopen as ") != std::string::npos;
        if (!reopens) {
            const bool named = m.rfind("DI Vud Paramter file not saved\n", 0) == 0 &&
                               m.find(" screen: ") != std::string::npos &&
                               (m.find(" is out of range") != std::string::npos ||
                                m.find(" is not a number") != std::string::npos);
            return named ? std::string() : "saving said: " + m;
        }
        if (said.size() > 1) return "saving said: " + said[1];
    }
    SweepCase fresh;
    fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
    mnuvexilLoadParam_Click(fresh.ctx);
    // A box's own rule may bring a value it refuses into range as the file is opened,
    // saying so: Start then takes what the box holds.
    setUp(fresh.screens);
    return StartProblem(fresh);
}

// The values a refusal offers its box, as numbers: both ends of "values from A to B", or the
// B of "up to B"; none when it offers no range.
inline std::vector<double> OfferedEnds(const std::string& said) {
    const auto only = said.find("can use only values ");
    if (only == std::string::npos) return {};
    std::string offer = said.substr(only + 20);
    offer = offer.substr(0, offer.find(" there"));
    std::vector<double> ends;
    for (const char* word : {"from ", " to ", "up to "}) {
        const auto at = offer.find(word);
        if (at == std::string::npos) continue;
        try {
            ends.push_back(Val(offer.substr(at + std::string(word).size())));
        } catch (const RuntimeError&) {
        }
    }
    return ends;
}

} // namespace kv::test
