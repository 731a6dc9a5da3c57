#include "platform/controls/text_box.h"

#include "platform/controls/form.h"
#include "platform/runtime/one_line.h"

namespace kv {

void TextBox::Store(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    Notify(Aspect::Text);
    Raise(Change);
}

void TextBox::SetText(const std::string& t) {
    // A text written by code replaces what the person put in: nothing is left to take.
    if (t != text_) keyless_ = false;
    Store(t);
}

void TextBox::SetLocked(bool l) {
    if (locked_ == l) return;
    locked_ = l;
    Notify(Aspect::Enabled);
}

const std::string& TextBox::TypeText(const std::string& typed) {
    if (locked_ || !Enabled()) {
        Notify(Aspect::Text); // put the shown text back
        return text_;
    }
    edited_ = true;
    const std::string t = multiLine_ ? typed : OneLine(typed);
    std::string made;
    PersonEdit([this, &t, &made] {
        const std::string before = text_;
        if (maxLength_ > 0 && static_cast<int>(t.size()) > maxLength_) {
            // Cut on a character boundary: a typed non-ASCII letter is never split.
            std::size_t n = static_cast<std::size_t>(maxLength_);
            while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
            Store(t.substr(0, n));
            Notify(Aspect::Text);
        } else {
            Store(t);
        }
        // Typing releases a key after each change; a paste or a drop with the mouse does not.
        if (text_ != before) {
            typing_ = true;
            if (!keyDown_) keyless_ = true;
        }
        made = text_;
    });
    // The view shows the text kept, which the window's edit gate may have put back.
    if (text_ != made) Notify(Aspect::Text);
    return text_;
}

void TextBox::PersonLeaves() {
    // Leaving completes what was typed: the window's edit gate sees it whole.
    PersonEdit([this] {
        edited_ = false;
        typing_ = false;
        keyDown_ = false; // a key let go in another box or window
        TakeKeylessText();
        Raise(LostFocus);
    });
}

void LeaveEditedBoxes(const Form& form) {
    for (Control* c : form.Controls()) {
        auto* box = dynamic_cast<TextBox*>(c);
        if (box && box->EditedSinceLeft()) box->PersonLeaves();
    }
}

void TextBox::PersonKeyUp(int keyCode, int shift) {
    constexpr int Enter = 13;
    keyless_ = false;
    keyDown_ = false;
    if (keyCode != Enter) {
        Raise(KeyUp, keyCode, shift);
        return;
    }
    // Enter completes what was typed, as leaving does.
    PersonEdit([this, keyCode, shift] {
        typing_ = false;
        Raise(KeyUp, keyCode, shift);
    });
}

void TextBox::TakeKeylessText() {
    if (!HoldsKeylessText()) return;
    keyless_ = false;
    typing_ = false;
    if (KeylessTake)
        Raise(KeylessTake);
    else
        Raise(KeyUp, 0, 0);
}

void TakeKeylessTexts(const Form& form) {
    for (Control* c : form.Controls())
        if (auto* box = dynamic_cast<TextBox*>(c)) box->TakeKeylessText();
}

namespace {

struct TextBoxState {
    std::any base;
    std::string text;
    int maxLength;
    bool locked;
};

} // namespace

std::any TextBox::SaveState() const {
    return TextBoxState{Control::SaveState(), text_, maxLength_, locked_};
}

void TextBox::PutState(const std::any& state) {
    const auto& s = std::any_cast<const TextBoxState&>(state);
    Control::PutState(s.base);
    maxLength_ = s.maxLength;
    SetLocked(s.locked);
    if (text_ == s.text) return;
    keyless_ = false;
    text_ = s.text;
    Notify(Aspect::Text);
}

} // namespace kv
