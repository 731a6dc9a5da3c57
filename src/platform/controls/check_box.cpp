/*
 * Keeps a check box's value and caption and tells the view when they change; a new value then runs
 * Click, except when a saved state is put back.
 */
#include "platform/controls/check_box.h"

namespace kv {

void CheckBox::SetValue(int v) {
    if (v < 0 || v > 2) throw ControlError(380, "Invalid property value");
    // Stopping on an equal value keeps a handler that sets the same value again from re-running
    // Click.
    if (v == value_) return;
    value_ = v;
    Notify(Aspect::Value);
    Raise(Click);
}

void CheckBox::PersonClick() {
    if (!Enabled() || !Visible()) return;
    // A greyed box (2) goes to 0, not 1.
    const int to = value_ == 0 ? 1 : 0;
    PersonEdit([this, to] { SetValue(to); });
    if (value_ != to) Notify(Aspect::Value); // the view shows the value kept
}

void CheckBox::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Notify(Aspect::Caption);
}

namespace {

struct CheckBoxState {
    std::any base;
    int value;
    std::string caption;
};

} // namespace

std::any CheckBox::SaveState() const {
    return CheckBoxState{Control::SaveState(), value_, caption_};
}

void CheckBox::PutState(const std::any& state) {
    const auto& s = std::any_cast<const CheckBoxState&>(state);
    Control::PutState(s.base);
    SetCaption(s.caption);
    // The value is stored directly because SetValue would run Click.
    if (value_ == s.value) return;
    value_ = s.value;
    Notify(Aspect::Value);
}

} // namespace kv
