/*
 * Keeps a combo box's lines, chosen line and text in step and tells the view of changes. Choosing
 * another line runs Click, while new text in an editable box runs Change instead. Adding, removing
 * or clearing lines and putting back a saved state run neither.
 */
#include "platform/controls/combo_box.h"

namespace kv {

int ComboBox::AddItem(const std::string& text, int index) {
    newIndex_ = items_.Add(text, index, sorted_);
    // A line inserted at or above the chosen one pushes it down: with 2 chosen, adding at 1 makes
    // it 3.
    if (listIndex_ >= newIndex_) ++listIndex_;
    Notify(Aspect::ItemAdded, newIndex_);
    return newIndex_;
}

void ComboBox::RemoveItem(int i) {
    items_.Remove(i);
    if (listIndex_ == i) {
        listIndex_ = -1;
        // An editable box keeps its text when its chosen line goes.
        if (style_ == DropDownList) text_.clear();
    } else if (listIndex_ > i) {
        --listIndex_;
    }
    Notify(Aspect::ItemRemoved, i);
}

void ComboBox::Clear() {
    items_.Clear();
    listIndex_ = -1;
    newIndex_ = -1;
    text_.clear();
    Notify(Aspect::Items);
}

void ComboBox::SetListIndex(int i) {
    if (i < -1 || i >= items_.Count()) throw ControlError(380, "Invalid property value");
    if (i == listIndex_) return;
    listIndex_ = i;
    text_ = i < 0 ? std::string() : items_.At(i).text;
    Notify(Aspect::Value);
    Raise(Click);
}

void ComboBox::SetText(const std::string& t) {
    if (style_ == DropDownList) {
        int i = items_.FindExact(t);
        // Empty text that matches no line passes on as -1, which clears the choice.
        if (i < 0 && !t.empty()) throw ControlError(383, "'Text' property is read-only");
        SetListIndex(i);
        return;
    }
    if (t == text_) return;
    text_ = t;
    // Text that matches no line leaves no line chosen.
    listIndex_ = items_.FindExact(t);
    Notify(Aspect::Text);
    Raise(Change);
}

void ComboBox::TypeText(const std::string& t) {
    if (!Enabled() || style_ == DropDownList) return;
    SetText(t);
}

namespace {

struct ComboBoxState {
    std::any base;
    ListItems items;
    int listIndex;
    int newIndex;
    std::string text;
};

} // namespace

std::any ComboBox::SaveState() const {
    return ComboBoxState{Control::SaveState(), items_, listIndex_, newIndex_, text_};
}

void ComboBox::PutState(const std::any& state) {
    const auto& s = std::any_cast<const ComboBoxState&>(state);
    Control::PutState(s.base);
    newIndex_ = s.newIndex;
    // The lines go back before the index, so the view has them when it hears which is chosen.
    if (items_ != s.items) {
        items_ = s.items;
        Notify(Aspect::Items);
    }
    if (listIndex_ != s.listIndex) {
        listIndex_ = s.listIndex;
        Notify(Aspect::Value);
    }
    if (text_ != s.text) {
        text_ = s.text;
        Notify(Aspect::Text);
    }
}

} // namespace kv
