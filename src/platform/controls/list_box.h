// A list box: items, Sorted, ListIndex, Selected(i) for several-line selection, TopIndex;
// Click whenever the current line or a selection flag changes.
#pragma once

#include "platform/runtime/types.h"

#include "platform/controls/control.h"
#include "platform/controls/list_items.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

/// List box.
class ListBox : public Control {
public:
    using Control::Control;

    /// Adds a line (at `index`, or at the end / its sorted place); returns its index.
    int AddItem(const std::string& text, int index = -1);
    /// Removes line i; the current line and TopIndex follow. No Click.
    void RemoveItem(int i);
    /// Removes every line; ListIndex becomes -1. No Click.
    void Clear();
    /// Number of lines.
    int ListCount() const { return items_.Count(); }
    /// Text of line i.
    const std::string& List(int i) const { return items_.At(i).text; }
    /// Replaces the text of line i.
    void SetList(int i, const std::string& t);
    /// The program's number of line i.
    Long ItemData(int i) const { return items_.At(i).itemData; }
    /// Sets the program's number of line i.
    void SetItemData(int i, Long d) { items_.At(i).itemData = d; }
    /// Index the last AddItem gave.
    int NewIndex() const { return newIndex_; }

    /// Keep lines in upper-case text order (set before filling).
    bool Sorted() const { return sorted_; }
    /// Sets Sorted.
    void SetSorted(bool s) { sorted_ = s; }
    /// 0 one line, 1 simple several-line, 2 extended several-line selection.
    int MultiSelect() const { return multiSelect_; }
    /// Sets MultiSelect.
    void SetMultiSelect(int m) { multiSelect_ = m; }

    /// The current line, -1 for none.
    int ListIndex() const {
        NoteRead();
        return listIndex_;
    }
    /// Sets the current line (-1..count-1, else error 380); Click runs when it changes.
    /// In a one-line list it also selects that line alone.
    void SetListIndex(int i);
    /// Text of the current line ("" when none).
    std::string Text() const;
    /// Selection flag of line i.
    bool Selected(int i) const {
        NoteRead();
        return items_.At(i).selected;
    }
    /// Sets the selection flag of line i; Click runs when it changes. In a one-line list,
    /// selecting makes i the current line.
    void SetSelected(int i, bool s);
    /// Number of selected lines.
    int SelCount() const;
    /// Texts of the selected lines, in list order.
    std::vector<std::string> SelectedLines() const;
    /// First line shown.
    int TopIndex() const { return topIndex_; }
    /// Scrolls so that line i is the first shown.
    void SetTopIndex(int i);

    /// False stops showing changes while the list is filled; true shows the whole list.
    void SetRedraw(bool on);
    /// True while changes are shown.
    bool Redraw() const { return redraw_; }
    /// The person scrolled so that line `top` is the first shown.
    void PersonScrolled(int top) { topIndex_ = top < 0 ? 0 : top; }

    /// The person clicked line i (several-line lists toggle / set per the view's logic
    /// through SetSelected; this moves the current line).
    void PersonClick(int i) {
        if (i >= -1 && i < ListCount()) SetListIndex(i);
    }
    /// The person changed a several-line list: the current line and every selection flag
    /// at once (flags beyond the list are ignored). One Click when anything changed.
    void PersonSelect(int current, const std::vector<bool>& selected);
    /// The person double-clicked a line.
    void PersonDblClick() { Raise(DblClick); }

    std::function<void()> Click;    ///< current line or a selection changed
    std::function<void()> DblClick; ///< the person double-clicked

    std::any SaveState() const override;
    void PutState(const std::any& state) override;

private:
    ListItems items_;
    bool sorted_ = false;
    int multiSelect_ = 0;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int newIndex_ = -1;
    bool redraw_ = true;
    void Show(Aspect a, int row = -1) const;
};

} // namespace kv
