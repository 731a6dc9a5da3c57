// A combo box: a drop-down list (Style 2) or an editable box with a list (Style 0).
// Click runs when ListIndex changes; Change when the person or code edits the text of an
// editable combo.
#pragma once

#include "platform/runtime/types.h"

#include "platform/controls/control.h"
#include "platform/controls/list_items.h"

#include <functional>
#include <string>

namespace kv {

/// Combo box.
class ComboBox : public Control {
public:
    /// Editable text with a list, or the list alone.
    enum Style { DropDownCombo = 0, DropDownList = 2 };

    using Control::Control;

    /// Style (set before showing).
    Style ComboStyle() const { return style_; }
    /// Sets the style.
    void SetStyle(Style s) { style_ = s; }
    /// Keep lines in upper-case text order (set before filling).
    bool Sorted() const { return sorted_; }
    /// Sets Sorted.
    void SetSorted(bool s) { sorted_ = s; }

    /// Adds a line; returns its index.
    int AddItem(const std::string& text, int index = -1);
    /// Removes line i; no Click.
    void RemoveItem(int i);
    /// Removes every line and clears the text; no Click.
    void Clear();
    /// Number of lines.
    int ListCount() const { return items_.Count(); }
    /// Text of line i.
    const std::string& List(int i) const { return items_.At(i).text; }
    /// The program's number of line i.
    Long ItemData(int i) const { return items_.At(i).itemData; }
    /// Sets the program's number of line i.
    void SetItemData(int i, Long d) { items_.At(i).itemData = d; }
    /// Index the last AddItem gave.
    int NewIndex() const { return newIndex_; }

    /// The chosen line, -1 for none.
    int ListIndex() const {
        NoteRead();
        return listIndex_;
    }
    /// Chooses a line by code (-1..count-1, else error 380); the text follows; Click runs
    /// when it changes.
    void SetListIndex(int i);
    /// The person picked line i from the list (same rules as by code).
    void PersonPick(int i) {
        if (i >= -1 && i < ListCount()) SetListIndex(i);
    }
    /// The text shown.
    const std::string& Text() const {
        NoteRead();
        return text_;
    }
    /// Sets the text by code. Editable: Change runs when it differs, and ListIndex follows
    /// a matching line without Click. List alone: must match a line (else error 383),
    /// which becomes the chosen line.
    void SetText(const std::string& t);
    /// The person edited the text of an editable combo.
    void TypeText(const std::string& t);
    /// The person moved the focus away.
    void PersonLeaves() { Raise(LostFocus); }

    std::function<void()> Click;     ///< the chosen line changed
    std::function<void()> Change;    ///< the edited text changed
    std::function<void()> LostFocus; ///< the person left the box

    std::any SaveState() const override;
    void PutState(const std::any& state) override;

private:
    ListItems items_;
    Style style_ = DropDownCombo;
    bool sorted_ = false;
    int listIndex_ = -1;
    int newIndex_ = -1;
    std::string text_;
};

} // namespace kv
