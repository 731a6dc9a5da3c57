#include "strategy/loaded_value_bounds.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"

#include <algorithm>
#include <optional>

namespace kv {

namespace {

// Enough for any chain of checks that correct one another; each pass only brings values
// nearer their ranges.
constexpr int MaxCheckPasses = 4;

struct CheckedBox {
    const StrategyField* field;
    TextBox* box;
};

// A key as its array's name and element: "txtSL0day(1)" is txtSL0day, 1; "txtMany" has -1.
std::pair<std::string_view, int> SplitKey(std::string_view key) {
    const auto open = key.find('(');
    if (open == std::string_view::npos || key.back() != ')') return {key, -1};
    int element = 0;
    for (char c : key.substr(open + 1, key.size() - open - 2)) element = element * 10 + (c - '0');
    return {key.substr(0, open), element};
}

// Boxes outside the slots that the run reads only while their switch is on.
std::optional<bool> OtherBoxTakesPart(const FrmTab& t, std::string_view key) {
    if (key == "txtCorrPeriod" || key == "txtMaxCorr") return Ticked(t.chkCorr);
    if (key == "txtBOperiod") return Ticked(t.chkBO);
    if (key == "txtBatPeriod") return Ticked(t.chkBat);
    // The periods of the ranges the strategy does not rank by are only counted.
    const bool pairwise = t.cboStrategy.ListIndex() == PairwiseStrengthIndex;
    if (key.find("TS1") != std::string_view::npos || key.find("TS2") != std::string_view::npos)
        return pairwise;
    if (key == "txtBuymin" || key == "txtBuymax" || key == "txtBuyDelta") return !pairwise;
    if (key == "txtSelmin" || key == "txtSelmax" || key == "txtSelDelta")
        return !pairwise && !Ticked(t.chkBuysel);
    if (key == "txtSMAPeriod") {
        const int strategy = t.cboStrategy.ListIndex();
        return strategy == GeneralAnchoredMomentumIndex || strategy == MostAnchoredMomentumIndex;
    }
    return std::nullopt;
}

// The numeric boxes of the strategy that have a check of a person's entry (on leaving it or
// at every change), each once, in layout order.
std::vector<CheckedBox> CheckedBoxes(FrmTab& frmTab) {
    std::vector<CheckedBox> boxes;
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (f.code != FieldCode::N && f.code != FieldCode::R && f.code != FieldCode::P) continue;
        auto* box = dynamic_cast<TextBox*>(&FindScreenControl(frmTab, f.control));
        if (!box || (!box->LostFocus && !box->Change && !FindRunParameterRule(box->Key())))
            continue;
        const bool seen = std::any_of(boxes.begin(), boxes.end(),
                                      [box](const CheckedBox& c) { return c.box == box; });
        if (!seen) boxes.push_back({&f, box});
    }
    return boxes;
}

// A minimum hold lasts a day or more on the screen and the option screens alike, though a
// run takes 0 too; the Top % is a share up to 100; a parabolic factor is 0 or more; a
// stop's day range keeps to days 1 to 9999 in order.
bool KeptToTheScreensRule(std::string_view key) {
    if (key == "txtMinhold" || key == "txtUMinHold" || key == "txtMmktminhold" ||
        key == "txtTopholdpcent")
        return true;
    const std::string_view name = SplitKey(key).first;
    if (name == "txtPBstart" || name == "txtPBMax" || name == "txtPBacc" ||
        name.rfind("txtParaBuy", 0) == 0)
        return true;
    const auto place = SlotBoxOf(key);
    return place && place->part != SlotBox::Parameter;
}

// The check a person's entry in `box` gets: on leaving it, or else at its change.
void RunCheck(TextBox& box) {
    if (box.LostFocus)
        box.LostFocus();
    else if (box.Change)
        box.Change();
}

// What the run cannot use of a box it reads takes the nearest value it can.
void KeepToRunRules(FrmTab& frmTab, TextBox& box, int marketDays) {
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule || !RunReadsParameter(frmTab, *rule)) return;
    KeepBoxToRun(frmTab, box, ScreenTrendlineRoom(frmTab, marketDays));
}

// Runs the check of each box the run reads once, in layout order; whether any changed.
bool CheckEachBoxOnce(FrmTab& frmTab, const std::vector<CheckedBox>& boxes, int marketDays) {
    bool changedAny = false;
    for (const CheckedBox& checked : boxes) {
        // A value the run does not read is the file's business: a period of 0 under a
        // stop switched off changes nothing and is kept as written. A value the run can use
        // is kept too, as the run that wrote it ran it, whatever a check written for a
        // person's typing would make of it.
        if (!LoadedValueTakesPart(frmTab, checked.box->Key()) ||
            LoadedValueKeptAsWritten(*checked.box) ||
            (RunCanUseBox(frmTab, *checked.box, ScreenTrendlineRoom(frmTab, marketDays)) &&
             !KeptToTheScreensRule(checked.box->Key())))
            continue;
        std::vector<std::string> before;
        for (const CheckedBox& c : boxes) before.push_back(c.box->Text());
        const std::string startDay = frmTab.txtDayone2.Text();
        const std::string startDate = frmTab.txtDayone.Text();
        RunCheck(*checked.box);
        // A value the run still cannot use takes the nearest it can; the start day its
        // look-back moved goes back where the file put it, a look-back too long for it being
        // named at Execute.
        const std::string checkedText = checked.box->Text();
        KeepToRunRules(frmTab, *checked.box, marketDays);
        if (checked.box->Text() != checkedText) {
            frmTab.txtDayone2.SetText(startDay);
            frmTab.txtDayone.SetText(startDate);
        }
        bool any = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].box->Text() == before[i]) continue;
            // A box's check may default its sibling too (both EMA stop periods at once): a
            // sibling the run does not read stays as the file wrote it.
            if (!LoadedValueTakesPart(frmTab, boxes[i].box->Key())) {
                boxes[i].box->SetText(before[i]);
                continue;
            }
            any = true;
        }
        if (!any) {
            // A value in range keeps the file's start day.
            if (frmTab.txtDayone2.Text() != startDay) frmTab.txtDayone2.SetText(startDay);
            if (frmTab.txtDayone.Text() != startDate) frmTab.txtDayone.SetText(startDate);
        }
        changedAny = changedAny || any;
    }
    return changedAny;
}

} // namespace

std::optional<SlotBox> SlotBoxOf(std::string_view key) {
    const auto [name, element] = SplitKey(key);
    for (const SlotDesign& s : FrmTabSlots()) {
        if (!s.dayBoxes.empty() && name == s.dayBoxes && element >= 0)
            return SlotBox{s.slot, element / 2, element % 2 == 0 ? SlotBox::From : SlotBox::To};
        for (const SlotParameter& p : s.params) {
            if (name != p.box) continue;
            const bool listed = p.elements.empty() ? element < 0
                                                   : std::find(p.elements.begin(), p.elements.end(),
                                                               element) != p.elements.end();
            if (listed)
                return SlotBox{s.slot, s.sellStop && element > 0 ? 1 : 0, SlotBox::Parameter};
        }
    }
    return std::nullopt;
}

// The minimum returns of the Min ROR buy filter and sell stop, and the Top %, are values the
// run reads as they stand. The optimizer decodes them from its own ranges, which begin at 0,
// below the floor the screen holds a typed value to: a file keeps such a value, as the run
// that listed it used it.
bool LoadedValueKeptAsWritten(const TextBox& box) {
    const std::string key = box.Key();
    const std::string_view name = SplitKey(key).first;
    const double v = Val(box.Text());
    if (name == "txtTopholdpcent") return v >= 0 && v < 1;
    return (name == "txtBuyAnn" || name == "txtSellAnn") && v >= 0;
}

bool LoadedValueTakesPart(const FrmTab& frmTab, std::string_view key) {
    if (const auto place = SlotBoxOf(key)) {
        // A stop reads its days and values only while their range is switched on; a buy
        // filter, while it is.
        if (!Ticked(frmTab.chkStopLoss[place->slot])) return false;
        return place->range == 0 || Ticked(frmTab.chkStopLoss2[place->slot]);
    }
    return OtherBoxTakesPart(frmTab, key).value_or(true);
}

namespace {

// `title` of the box `key` with its stop or filter and its day range.
std::string WithSlot(std::string_view key, const std::string& title) {
    const auto place = SlotBoxOf(key);
    if (!place) return title;
    const SlotDesign& slot = FrmTabSlots()[static_cast<std::size_t>(place->slot)];
    // The slot by its switch's caption, whatever the nearest caption is.
    std::string text = title;
    const std::string named = "\"" + slot.caption + "\"";
    if (text.find(named) == std::string::npos) text = named + ": " + text;
    if (slot.sellStop) text += place->range == 0 ? ", first day range" : ", second day range";
    if (place->part == SlotBox::From) text += ", from day";
    if (place->part == SlotBox::To) text += ", to day";
    return text;
}

} // namespace

std::string StrategyBoxTitle(std::string_view key) {
    return WithSlot(key, FrmTabControlTitle(key));
}

std::string StrategyBoxTitle(const FrmTab& frmTab, std::string_view key) {
    return WithSlot(key, FrmTabControlTitle(frmTab, key));
}

std::vector<BoundedValue>
BringLoadedValuesIntoRange(FrmTab& frmTab, const std::vector<FiledText>& filed, int marketDays) {
    const std::vector<CheckedBox> boxes = CheckedBoxes(frmTab);
    std::vector<std::string> before;
    for (const CheckedBox& c : boxes) {
        const auto put = std::find_if(filed.begin(), filed.end(), [&c](const FiledText& f) {
            return f.control == c.box->Key();
        });
        before.push_back(put == filed.end() ? c.box->Text() : put->text);
    }
    // A check may change a box checked before it (a maximum that ends below its minimum
    // takes the minimum's value): the checks run again until each accepts what it finds.
    struct Checking {
        FrmTab& tab;
        explicit Checking(FrmTab& t) : tab(t) { tab.checkingFileValues = true; }
        ~Checking() { tab.checkingFileValues = false; }
    } checking(frmTab);
    for (int pass = 0; pass < MaxCheckPasses && CheckEachBoxOnce(frmTab, boxes, marketDays);
         ++pass) {
    }
    std::vector<BoundedValue> changed;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& box = *boxes[i].box;
        if (box.Text() == before[i] || !LoadedValueTakesPart(frmTab, box.Key())) continue;
        changed.push_back({boxes[i].field->name, box.Key(), before[i], box.Text()});
    }
    return changed;
}

std::string BoundedValuesMessage(const FrmTab& frmTab, const std::string& path,
                                 const std::vector<BoundedValue>& values) {
    if (values.empty()) return {};
    std::string text = "Default file - " + path +
                       " holds values that cannot be entered on the screen; they were "
                       "brought into range:";
    for (const BoundedValue& v : values)
        text += "\n" + StrategyBoxTitle(frmTab, v.control) + ": " + v.before + " became " + v.after;
    return text;
}

void BringLoadedFileIntoRange(FrmTab& frmTab, UserInterface& ui, const std::string& path,
                              const std::vector<FiledText>& filed, int marketDays) {
    const std::string message =
        BoundedValuesMessage(frmTab, path, BringLoadedValuesIntoRange(frmTab, filed, marketDays));
    if (!message.empty()) ui.MsgBox(message, MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace kv
