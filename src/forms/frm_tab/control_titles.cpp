#include "forms/frm_tab/control_titles.h"

#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"

#include <cctype>
#include <vector>

namespace kv {

namespace {

// A caption as the person reads it: without surrounding blanks and a closing colon.
std::string Plain(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool HasCaption(const ControlDesign& d) {
    // A text box's value is its text, not a caption.
    return d.kind != ControlKind::TextBox && d.kind != ControlKind::ComboBox &&
           d.kind != ControlKind::ListBox && !Plain(d.value).empty();
}

// The strategy file's layout spells some keys with other capitals ("txtBuyMax" for
// txtBuymax): the screen finds the same control, and so does its title.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsSlotSwitch(const ControlDesign& d) {
    return d.key.rfind("chkStopLoss(", 0) == 0;
}

// The title of `key` with each caption of the design as `captionOf` gives it.
template <class CaptionOf> std::string Title(std::string_view key, CaptionOf captionOf) {
    const std::vector<ControlDesign>& design = FrmTabDesign();
    std::size_t at = 0;
    while (at < design.size() && design[at].key != key) ++at;
    if (at == design.size()) {
        at = 0;
        while (at < design.size() && !SameKey(design[at].key, key)) ++at;
    }
    if (at == design.size()) return std::string(key);
    const ControlDesign& control = design[at];
    const std::string onTab = control.tab >= 0 && control.tab < FrmTabTabCount
                                  ? std::string(" on the ") +
                                        FrmTabTabCaptions[static_cast<std::size_t>(control.tab)] +
                                        " tab"
                                  : std::string();
    if (const std::string_view row = FrmTabRowTitle(control.key); !row.empty())
        return std::string(row) + onTab;

    std::string caption;
    std::string slot;
    if (HasCaption(control)) caption = Plain(captionOf(control));
    // A slot's own switch is named by its caption alone.
    if (IsSlotSwitch(control)) slot = caption;
    for (std::size_t i = at; i-- > 0 && (caption.empty() || slot.empty());) {
        const ControlDesign& d = design[i];
        if (d.tab != control.tab) continue;
        if (caption.empty() && d.container == control.container && HasCaption(d)) {
            caption = Plain(captionOf(d));
            if (IsSlotSwitch(d)) break;
            continue;
        }
        if (!caption.empty() && IsSlotSwitch(d)) slot = Plain(d.value);
        if (!caption.empty() && !IsSlotSwitch(d) && d.kind == ControlKind::Frame) break;
    }
    if (control.tab != StopLossTab && control.tab != BuyFiltersTab) slot.clear();

    std::string title = caption.empty() ? std::string(key) : "\"" + caption + "\"";
    if (!slot.empty() && slot != caption) title += " of \"" + slot + "\"";
    return title + onTab;
}

} // namespace

std::string FrmTabControlTitle(std::string_view key) {
    return Title(key, [](const ControlDesign& d) { return d.value; });
}

std::string FrmTabControlTitle(const FrmTab& frmTab, std::string_view key) {
    return Title(key, [&frmTab](const ControlDesign& d) {
        // A label the strategy relabels reads as the screen shows it; a blank one (hidden
        // with its box) keeps the design's.
        if (d.kind == ControlKind::Label)
            if (const auto* label = dynamic_cast<const Label*>(frmTab.Find(d.key)))
                if (!Plain(label->Caption()).empty()) return label->Caption();
        return d.value;
    });
}

} // namespace kv
