// Random settings of the option screens as a person could make them: texts from the whole
// space a number box can be typed with, and switches drawn on all five screens.
#pragma once

#include "option_box_cases.h"

#include <cstdlib>
#include <map>
#include <random>

namespace kv::test {

// A text from the whole space a person can type into a number box.
inline std::string RandomText(std::mt19937& rng) {
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    static const std::vector<std::string> edges = {
        "0",     "1",     "2",     "181",   "182",        "255",        "256",    "32766",
        "32767", "32768", "65535", "65536", "2147483647", "2147483648", "1e30",   "1E+400",
        "100",   "101",   "999",   "1000",  "10000",      "0.5",        ".25",    "1.5",
        "2.5",   "99.9",  "-0",    "-1",    "-7",         "-32768",     "-32769", "&H10"};
    std::string number;
    switch (pick(3)) {
    case 0:
        number = edges[std::size_t(pick(int(edges.size())))];
        break;
    case 1:
        number = std::to_string(std::uniform_int_distribution<long>(-70000, 70000)(rng));
        break;
    default: {
        std::uniform_real_distribution<double> d(-3, 3);
        number = GeneralText(std::pow(10.0, d(rng) * 2) * (pick(4) == 0 ? -1 : 1));
    }
    }
    switch (pick(10)) {
    case 0:
        return "";
    case 1:
        return "   ";
    case 2:
        return "abc";
    case 3:
        return number + "abc";
    case 4: {
        // A comma decimal.
        std::string t = number.find('.') != std::string::npos ? number : number + ".5";
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
    }
    case 5:
        return "  " + number + " ";
    case 6:
        return "+" + number;
    default:
        return number;
    }
}

// Switches are drawn on all five screens (strategies, stops, filters, options);
// KV_ALL_SCREENS=0 draws them on the box's own screen only.
inline bool AllScreens() {
    const char* s = std::getenv("KV_ALL_SCREENS");
    return !(s && std::string(s) == "0");
}

// Ticks each check box of the screens drawn on with a small chance and picks a random button
// of some option groups, then brings the box's own feature on.
inline void RandomSwitches(OptionScreens& screens, int screen, const std::vector<std::string>& own,
                           unsigned seed) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution tick(0.15);
    // The hidden Top % model is not a person's choice; saving the strategies asks for a
    // file.
    const std::set<std::string> keep = {"chkToppct", "chkSaveStrat"};
    for (int n = 1; n <= 5; ++n) {
        if (!AllScreens() && n != screen) continue;
        std::map<std::string, std::vector<OptionButton*>> groups;
        for (Control* c : OptionScreenForm(screens, n).Controls()) {
            if (keep.count(c->Name())) continue;
            if (auto* b = dynamic_cast<CheckBox*>(c); b && tick(rng)) b->SetValue(1);
            if (auto* o = dynamic_cast<OptionButton*>(c)) groups[o->Name()].push_back(o);
        }
        for (auto& [name, buttons] : groups)
            if (tick(rng))
                buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng)]
                    ->SetValue(true);
    }
    SwitchOn(OptionScreenForm(screens, screen), own);
}

// The switches on across the five screens, as a failure names them.
inline std::string SwitchesShown(OptionScreens& screens) {
    std::string on;
    for (int n = 1; n <= 5; ++n)
        for (Control* c : OptionScreenForm(screens, n).Controls()) {
            const auto* b = dynamic_cast<CheckBox*>(c);
            const auto* o = dynamic_cast<OptionButton*>(c);
            if ((b && b->Value() == 1) || (o && o->Value()))
                on += " " + c->Name() +
                      (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : "");
        }
    return on;
}

} // namespace kv::test
