/*
 * Keeps at most one button of a group selected when values change through SetValue. A person's
 * choice runs through PersonEdit into SetValue, which clears the rest of the group, sets its own
 * flag, notifies and then raises Click. PutState goes through PutValue instead, which leaves the
 * other buttons alone.
 */
#include "platform/controls/option_button.h"

namespace kv {

void OptionGroup::Add(OptionButton& b) {
    b.group_ = this;
    buttons_.push_back(&b);
}

OptionButton* OptionGroup::Selected() const {
    for (OptionButton* b : buttons_)
        if (b->Value()) return b;
    return nullptr;
}

void OptionButton::SetValue(bool v) {
    if (v == value_) return;
    if (v && group_) {
        for (OptionButton* other : group_->Buttons())
            if (other != this && other->value_) {
                // Written directly, not through SetValue; this button's own flag is still False
                // when the other's Notify runs.
                other->value_ = false;
                other->Notify(Aspect::Value);
            }
    }
    value_ = v;
    Notify(Aspect::Value);
    if (v) Raise(Click);
}

void OptionButton::PutValue(bool v) {
    if (value_ == v) return;
    value_ = v;
    Notify(Aspect::Value);
}

void OptionButton::PersonSelect() {
    // Choosing the selected button again does nothing, so a person cannot clear it this way.
    if (!Enabled() || !Visible() || value_) return;
    PersonEdit([this] { SetValue(true); });
    if (!value_) Notify(Aspect::Value); // the view shows the choice kept
}

void OptionButton::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Notify(Aspect::Caption);
}

namespace {

struct OptionButtonState {
    std::any base;
    bool value;
    std::string caption;
};

} // namespace

std::any OptionButton::SaveState() const {
    return OptionButtonState{Control::SaveState(), value_, caption_};
}

void OptionButton::PutState(const std::any& state) {
    // Each button of the group gets its own flag back: the group ends as it was saved.
    const auto& s = std::any_cast<const OptionButtonState&>(state);
    Control::PutState(s.base);
    SetCaption(s.caption);
    PutValue(s.value);
}

} // namespace kv
