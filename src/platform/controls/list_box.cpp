/*
 * Adds a current line, a scroll position and selection events to the lines kept in ListItems.
 * Adding or removing lines shifts the current index so that it stays on the same line, without a
 * Click. SetListIndex, SetSelected and PersonSelect store the new state, tell the view, and raise
 * Click last, only when something changed. View updates pass through Show, which redraw_ can
 * silence; events run regardless.
 */
#include "platform/controls/list_box.h"

namespace kv {

void ListBox::Show(Aspect a, int row) const {
    if (redraw_) Notify(a, row);
}

void ListBox::SetRedraw(bool on) {
    if (on == redraw_) return;
    redraw_ = on;
    if (on) Notify(Aspect::Items);
}

int ListBox::AddItem(const std::string& text, int index) {
    newIndex_ = items_.Add(text, index, sorted_);
    if (listIndex_ >= newIndex_) ++listIndex_;
    Show(Aspect::ItemAdded, newIndex_);
    return newIndex_;
}

void ListBox::RemoveItem(int i) {
    // A bad index throws here, before the current line or TopIndex is touched.
    items_.Remove(i);
    if (listIndex_ == i)
        listIndex_ = -1;
    else if (listIndex_ > i)
        --listIndex_;
    if (topIndex_ >= items_.Count()) topIndex_ = items_.Count() > 0 ? items_.Count() - 1 : 0;
    Show(Aspect::ItemRemoved, i);
}

void ListBox::Clear() {
    items_.Clear();
    listIndex_ = -1;
    topIndex_ = 0;
    newIndex_ = -1;
    Show(Aspect::Items);
}

void ListBox::SetList(int i, const std::string& t) {
    items_.At(i).text = t;
    Show(Aspect::Cell, i);
}

void ListBox::SetListIndex(int i) {
    if (i < -1 || i >= items_.Count()) throw ControlError(380, "Invalid property value");
    if (i == listIndex_) return;
    listIndex_ = i;
    // In a one-line list the flags follow the current line, and -1 clears them all because no k
    // matches it. Several-line lists keep their flags when the current line moves.
    if (multiSelect_ == 0)
        for (int k = 0; k < items_.Count(); ++k) items_.At(k).selected = (k == i);
    Show(Aspect::Value);
    Raise(Click);
}

std::string ListBox::Text() const {
    NoteRead();
    return listIndex_ < 0 ? std::string() : items_.At(listIndex_).text;
}

void ListBox::SetSelected(int i, bool s) {
    // Looking the line up first makes a bad index raise error 381 in either mode, before
    // SetListIndex could raise 380.
    ListItem& item = items_.At(i);
    if (multiSelect_ == 0) {
        if (s)
            SetListIndex(i);
        else if (i == listIndex_) {
            item.selected = false;
            listIndex_ = -1;
            Show(Aspect::Value);
            Raise(Click);
        }
        return;
    }
    if (item.selected == s) return;
    item.selected = s;
    Show(Aspect::Value);
    Raise(Click);
}

void ListBox::PersonSelect(int current, const std::vector<bool>& selected) {
    if (!Enabled()) return;
    // An index the list does not have counts as no current line instead of raising an error.
    if (current < -1 || current >= items_.Count()) current = -1;
    bool changed = current != listIndex_;
    listIndex_ = current;
    for (int k = 0; k < items_.Count() && k < static_cast<int>(selected.size()); ++k) {
        bool s = selected[static_cast<std::size_t>(k)];
        // In a one-line list the flags passed in are overruled, so at most the current line ends
        // up selected among those covered.
        if (multiSelect_ == 0) s = (k == current);
        if (items_.At(k).selected != s) {
            items_.At(k).selected = s;
            changed = true;
        }
    }
    if (!changed) return;
    Show(Aspect::Value);
    Raise(Click);
}

int ListBox::SelCount() const {
    int n = 0;
    for (int k = 0; k < items_.Count(); ++k) n += items_.At(k).selected ? 1 : 0;
    return n;
}

std::vector<std::string> ListBox::SelectedLines() const {
    NoteRead();
    std::vector<std::string> lines;
    for (int k = 0; k < items_.Count(); ++k)
        if (items_.At(k).selected) lines.push_back(items_.At(k).text);
    return lines;
}

void ListBox::SetTopIndex(int i) {
    // The count test lets an empty list accept 0, which would otherwise fail as 0 >= 0.
    if (i < 0 || (i >= items_.Count() && items_.Count() > 0))
        throw ControlError(380, "Invalid property value");
    if (i == topIndex_) return;
    topIndex_ = i;
    Show(Aspect::Layout);
}

namespace {

struct ListBoxState {
    std::any base;
    ListItems items;
    int listIndex;
    int topIndex;
    int newIndex;
};

} // namespace

std::any ListBox::SaveState() const {
    return ListBoxState{Control::SaveState(), items_, listIndex_, topIndex_, newIndex_};
}

// Writes the fields directly instead of calling SetListIndex, so no Click runs, and refreshes only
// the aspects that differ. A state saved by another kind of control makes any_cast throw before
// anything changes.
void ListBox::PutState(const std::any& state) {
    const auto& s = std::any_cast<const ListBoxState&>(state);
    Control::PutState(s.base);
    newIndex_ = s.newIndex;
    if (items_ != s.items) {
        items_ = s.items;
        Show(Aspect::Items);
    }
    if (listIndex_ != s.listIndex) {
        listIndex_ = s.listIndex;
        Show(Aspect::Value);
    }
    if (topIndex_ != s.topIndex) {
        topIndex_ = s.topIndex;
        Show(Aspect::Layout);
    }
}

} // namespace kv
