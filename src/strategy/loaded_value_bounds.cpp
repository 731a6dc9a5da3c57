#include "strategy/loaded_value_bounds.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/user_interface.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"

#include <algorithm>

namespace kv {

namespace {

struct CheckedBox {
    const StrategyField* field;
    TextBox* box;
};

// The numeric boxes of the strategy that have a check of a person's entry, each once.
std::vector<CheckedBox> CheckedBoxes(FrmTab& frmTab) {
    std::vector<CheckedBox> boxes;
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (f.code != FieldCode::N && f.code != FieldCode::R && f.code != FieldCode::P) continue;
        auto* box = dynamic_cast<TextBox*>(&FindScreenControl(frmTab, f.control));
        if (!box || !box->LostFocus) continue;
        const bool seen = std::any_of(boxes.begin(), boxes.end(),
                                      [box](const CheckedBox& c) { return c.box == box; });
        if (!seen) boxes.push_back({&f, box});
    }
    return boxes;
}

} // namespace

std::vector<BoundedValue> BringLoadedValuesIntoRange(FrmTab& frmTab) {
    const std::vector<CheckedBox> boxes = CheckedBoxes(frmTab);
    std::vector<BoundedValue> changed;
    for (const CheckedBox& checked : boxes) {
        std::vector<std::string> before;
        for (const CheckedBox& c : boxes) before.push_back(c.box->Text());
        const std::string startDay = frmTab.txtDayone2.Text();
        const std::string startDate = frmTab.txtDayone.Text();
        checked.box->LostFocus();
        bool any = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].box->Text() == before[i]) continue;
            any = true;
            changed.push_back(
                {boxes[i].field->name, boxes[i].field->control, before[i], boxes[i].box->Text()});
        }
        if (!any) {
            // A value in range keeps the file's start day.
            if (frmTab.txtDayone2.Text() != startDay) frmTab.txtDayone2.SetText(startDay);
            if (frmTab.txtDayone.Text() != startDate) frmTab.txtDayone.SetText(startDate);
        }
    }
    return changed;
}

std::string BoundedValuesMessage(const std::string& path, const std::vector<BoundedValue>& values) {
    if (values.empty()) return {};
    std::string text = "Default file - " + path +
                       " holds values that cannot be entered on the screen; they were "
                       "brought into range:";
    for (const BoundedValue& v : values)
        text += "\n" + FrmTabControlTitle(v.control) + ": " + v.before + " became " + v.after;
    return text;
}

void BringLoadedFileIntoRange(FrmTab& frmTab, UserInterface& ui, const std::string& path) {
    const std::string message = BoundedValuesMessage(path, BringLoadedValuesIntoRange(frmTab));
    if (!message.empty()) ui.MsgBox(message, MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace kv
