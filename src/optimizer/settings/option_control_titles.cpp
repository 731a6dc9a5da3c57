#include "optimizer/settings/option_control_titles.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_box_limits.h"

#include <array>
#include <map>
#include <regex>
#include <utility>

namespace kv {

namespace {

using K = ControlKind;

// A caption as the person reads it: no access keys, no blanks or colon around it. A caption
// that also labels the box beside it ("Optimize Family        Min Family Size") gives the
// switch the words before its gap and the box those after.
std::string Plain(const std::string& caption, bool box) {
    std::string text;
    for (char ch : caption)
        if (ch != '&') text += ch;
    if (const auto gap = text.find("  "); gap != std::string::npos)
        text = box ? text.substr(text.find_first_not_of(' ', gap)) : text.substr(0, gap);
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool Captioned(const ControlDesign& d) {
    return (d.kind == K::Label || d.kind == K::CheckBox || d.kind == K::OptionButton ||
            d.kind == K::Frame) &&
           !Plain(d.value, false).empty();
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Boxes and switches whose nearest caption belongs to another row: the screens lay the
// index boxes of the adjustments and the merged systems out under shared headings, and the
// beta filter's choice after its own boxes.
const std::map<std::pair<int, std::string>, std::string>& Named() {
    static const std::map<std::pair<int, std::string>, std::string> named = {
        {{2, "txtAdjIndex(0)"}, "the Index box of \"Adjust Trailing Loss\""},
        {{2, "txtAdjIndex(1)"}, "the Index box of \"Adjust EMA Stop\""},
        {{2, "txtparamaxmin"}, "the lowest Parabolic stop maximum (not shown)"},
        {{2, "txtparamaxmax"}, "the highest Parabolic stop maximum (not shown)"},
        {{2, "txtParaMaxMin2"}, "the lowest Parabolic stop (second set) maximum (not shown)"},
        {{2, "txtParaMaxMax2"}, "the highest Parabolic stop (second set) maximum (not shown)"},
        {{3, "chkSys1"}, "the first system's switch of \"Optimize System With\""},
        {{3, "chkSys2"}, "the second system's switch of \"Optimize System With\""},
        {{3, "txtSys1Name"}, "the first system's \"System Name\" box"},
        {{3, "txtSys2Name"}, "the second system's \"System Name\" box"},
        {{4, "txtAdjIndex"}, "the \"Adjust Index\" box of \"Adjust Strategy Parm1\""},
        {{4, "txtAdjIndex2"}, "the \"Adjust Index\" box of \"Adjust Strategy Parm2\""},
        {{4, "txtAdjIndex3"}, "the \"Adjust Index\" box of \"Adjust Top % Pct\""},
        {{5, "optBetaBuyCorr(0)"}, "\"With Correlation\" of \"Beta Buy Filter\""},
        {{5, "optBetaBuyCorr(1)"}, "\"Without Correlation\" of \"Beta Buy Filter\""},
        {{5, "txtAdjIndex(0)"}, "the Index box of \"Adjust Beta Buy Filter\""},
        {{5, "txtAdjIndex(1)"}, "the Index box of \"Adjust EMA Buy Filter\""},
    };
    return named;
}

// The group of an option button: "OptBO" of "OptBO(2)".
std::string GroupOf(const std::string& key) {
    return key.substr(0, key.find('('));
}

// The caption a row of `design` at `at` goes by: its own, or the nearest one before it in
// its frame (for an option button, the heading of its group).
std::string NearestCaption(const ScreenDesign& design, std::size_t at) {
    const ControlDesign& c = design[at];
    std::size_t i = at;
    if (c.kind == K::OptionButton) {
        while (i > 0 && design[i - 1].kind == K::OptionButton &&
               GroupOf(design[i - 1].key) == GroupOf(c.key))
            --i;
        if (!c.container.empty())
            for (const ControlDesign& d : design)
                if (d.key == c.container) return Plain(d.value, false);
        // A group right under its label; otherwise the switch it qualifies.
        if (i > 0 && design[i - 1].kind == K::Label) return Plain(design[i - 1].value, false);
        while (i-- > 0)
            if (design[i].kind == K::CheckBox && Captioned(design[i]))
                return Plain(design[i].value, false);
        return {};
    }
    while (i-- > 0) {
        const ControlDesign& d = design[i];
        if (d.container != c.container || !Captioned(d)) continue;
        return Plain(d.value, c.kind == K::TextBox);
    }
    return {};
}

// The limit's words for a box it holds: `the highest Parm1 of "..."`.
std::string LimitTitle(int screen, std::string_view key) {
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (limit.screen != screen) continue;
        for (std::size_t k = 0; k < limit.keys.size(); ++k) {
            if (limit.keys[k] != key) continue;
            const std::string which =
                limit.keys.size() == 1 ? "" : (k == 0 ? "lowest " : "highest ");
            return "the " + which + limit.caption;
        }
    }
    return {};
}

} // namespace

std::string OptionScreenCaption(int screen) {
    static const std::array<const char*, 5> captions = {
        "Optimize Parameters", "Stop Loss Parameters", "Genetic Algorithm Parameters", "Options",
        "Buy Filters"};
    return screen >= 1 && screen <= 5 ? captions[std::size_t(screen - 1)] : "";
}

std::string OptionControlTitle(int screen, std::string_view key) {
    const ScreenDesign* design = OptionScreenDesign(screen);
    if (!design) return {};
    if (std::string title = LimitTitle(screen, key); !title.empty()) return title;
    for (const auto& [where, title] : Named())
        if (where.first == screen && where.second == key) return title;
    std::size_t at = 0;
    while (at < design->size() && (*design)[at].key != key) ++at;
    if (at == design->size()) return {};
    const ControlDesign& c = (*design)[at];
    const std::string own = Plain(c.value, false);
    switch (c.kind) {
    case K::CheckBox:
        if (own.empty()) {
            // A stop's second set has a switch of its own, after its Day Range: named by the
            // stop's own switch.
            std::size_t i = at;
            while (i-- > 0)
                if ((*design)[i].kind == K::CheckBox && Captioned((*design)[i]))
                    return "the second-set switch of " + Quoted(Plain((*design)[i].value, false));
        }
        return Quoted(own);
    case K::OptionButton:
        return Quoted(own) + " of " + Quoted(NearestCaption(*design, at));
    case K::TextBox:
    case K::ComboBox:
    case K::ListBox:
        return "the " + Quoted(NearestCaption(*design, at)) + " box";
    default:
        return own.empty() ? "the " + Quoted(NearestCaption(*design, at)) + " button" : Quoted(own);
    }
}

std::string WithOptionControlTitles(const std::string& text) {
    static const std::regex noted("frmOpt([2-5]?)\\.([A-Za-z0-9_()]+)");
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), noted), end; m != end; ++m) {
        const int screen = (*m)[1].length() ? std::stoi((*m)[1].str()) : 1;
        const std::string title = OptionControlTitle(screen, (*m)[2].str());
        out.append(from, (*m)[0].first);
        out += title.empty() ? (*m)[0].str()
                             : title + " on the " + OptionScreenCaption(screen) + " screen";
        from = (*m)[0].second;
    }
    out.append(from, text.cend());
    return out;
}

} // namespace kv
