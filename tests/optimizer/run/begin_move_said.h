// What leaving an option box says when a look-back moves the begin dates of the first option
// screen: read back from the message, and held against the screens as they stand.
#pragma once

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/text_box.h"

#include <cctype>
#include <optional>
#include <string>

namespace kv::test {

/// The In Sample and Out of Sample begin dates as their boxes show them.
struct ShownBegins {
    std::string inSample;
    std::string outOfSample;
    bool operator==(const ShownBegins&) const = default;
};

inline ShownBegins BeginsShown(OptionScreens& s) {
    return {s.frmOpt().txtBegDate.Text(), s.frmOpt().txtOSbegdate.Text()};
}

/// True when `m` tells of a begin date moved (whatever else it may get wrong).
inline bool TellsOfBeginMove(const std::string& m) {
    return m.find(" holds ") != std::string::npos &&
           (m.find(", a look-back that moved the ") != std::string::npos ||
            m.find(" days that moved the ") != std::string::npos);
}

/// What is wrong with `m` as the one message of leaving a box that moved the begin dates from
/// `before` to what the screens now show: it names a box of the five screens by its caption
/// with what that box holds, and each date that moved, from and to, and no other; "" when
/// nothing is.
inline std::string BeginMoveProblem(OptionScreens& s, const std::string& m,
                                    const ShownBegins& before) {
    // "<Box> holds <text>, a look-back that moved ..." or "..., which makes a look-back of N
    // days that moved ...".
    const TextBox* named = nullptr;
    std::size_t rest = 0;
    for (int n = 1; n <= 5 && !named; ++n)
        for (Control* c : OptionScreenForm(s, n).Controls()) {
            const auto* box = dynamic_cast<const TextBox*>(c);
            if (!box) continue;
            std::string name = OptionBoxName(s, *box);
            name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
            std::string text = box->Text();
            while (!text.empty() && text.front() == ' ') text.erase(text.begin());
            while (!text.empty() && text.back() == ' ') text.pop_back();
            const std::string head = name + " holds " + text + ", ";
            if (m.rfind(head, 0) == 0) {
                named = box;
                rest = head.size();
                break;
            }
        }
    if (!named) return "names no box as it holds its text: " + m;
    const std::size_t moved = m.find(" that moved ", rest);
    const auto at = [&m, rest](const std::string& words) {
        return m.compare(rest, words.size(), words) == 0;
    };
    if (!at("a look-back that moved ") &&
        !(at("which makes a look-back of ") && moved != std::string::npos))
        return "says no look-back: " + m;
    const ShownBegins now = BeginsShown(s);
    std::string expected;
    const auto add = [&](const char* name, const std::string& from, const std::string& to) {
        if (from == to) return;
        if (!expected.empty()) expected += " and ";
        expected += std::string("the ") + name + " begin date from " + from + " to " + to;
    };
    add("In Sample", before.inSample, now.inSample);
    add("Out of Sample", before.outOfSample, now.outOfSample);
    const std::size_t dates = m.find("moved ", rest) + 6;
    if (m.substr(dates) != expected + ".")
        return "says \"" + m.substr(dates) + "\" where the dates moved " + expected + ": " + m;
    return {};
}

} // namespace kv::test
