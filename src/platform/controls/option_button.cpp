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
                other->value_ = false;
                other->Notify(Aspect::Value);
            }
    }
    value_ = v;
    Notify(Aspect::Value);
    if (v) Raise(Click);
}

void OptionButton::PersonSelect() {
    if (!Enabled() || !Visible()) return;
    SetValue(true);
}

void OptionButton::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Notify(Aspect::Caption);
}

} // namespace kv
