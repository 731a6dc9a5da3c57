// The base of every control: its name, array index, Visible/Enabled flags, focus request,
// the view's change listener and the nesting guard that every event goes through.
#pragma once

#include "platform/runtime/runtime_error.h"

#include <any>
#include <functional>
#include <string>
#include <utility>

namespace kv {

class Form;

/// A property access the run time refuses: 380 invalid value, 381 bad list index, 340 no
/// such array element, 383 read-only text, 28 runaway nesting. The run time's own error.
using ControlError = RuntimeError;

/// What changed in a control, so the view refreshes only that.
enum class Aspect {
    Visible,     ///< Visible flag
    Enabled,     ///< Enabled flag
    Caption,     ///< Caption / tool tip
    Value,       ///< Value, ListIndex, Tab, flood percent, cell selection
    Text,        ///< Text of a text box or combo
    Items,       ///< list contents, grid shape or many cells at once
    ItemAdded,   ///< one list line inserted at row
    ItemRemoved, ///< the list line at row removed
    Cell,        ///< one grid cell (row, col), or the text of list line row
    Layout,      ///< grid column widths, fixed rows, top row, list top index
    Focus,       ///< code asked for the focus
};

/// Common part of every control.
class Control {
public:
    /// A control named `name` (element `index` of a control array, or -1), registered on
    /// `owner` when given.
    explicit Control(Form* owner, std::string name, int index = -1);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// The control's name, e.g. "chkStopLoss".
    const std::string& Name() const { return name_; }
    /// Index inside its control array, -1 when it is not in one.
    int Index() const { return index_; }
    /// "name" or "name(index)": the key of the registry and the widget's object name.
    std::string Key() const;
    /// The form that holds the control (may be null).
    Form* Owner() const { return owner_; }

    /// The control's own Visible flag (whatever its container shows).
    bool Visible() const { return visible_; }
    /// Sets Visible.
    void SetVisible(bool v);
    /// The control's own Enabled flag.
    bool Enabled() const { return enabled_; }
    /// Sets Enabled.
    void SetEnabled(bool e);
    /// Free text for the program's own use.
    std::string Tag;

    /// Asks the view to move the focus to this control (no LostFocus is raised by code).
    void SetFocus();

    /// True when a person's press of this control may run its command now: the control is
    /// shown, its window's press gate admits it, and it is enabled (whatever the view still
    /// draws while its window's views are held).
    bool PersonMayPress() const;

    /// The view's listener: called after every change made through the model.
    using Listener = std::function<void(Aspect, int row, int col)>;
    /// Installs the (single) listener; an empty function removes it.
    void SetListener(Listener l) { listener_ = std::move(l); }

    /// Shows the view every aspect that changed while its form held its views.
    void ShowHeldChanges() const;

    /// The control's whole state: what PutState puts back.
    virtual std::any SaveState() const;
    /// Puts back a state SaveState gave, raising no event; the view hears of each aspect
    /// that changed.
    virtual void PutState(const std::any& state);

    /// Deepest allowed nesting of one control's events before error 28 is raised.
    static constexpr int MaxNesting = 64;

protected:
    /// Tells the form's read watch, if any, that the control's value was read.
    void NoteRead() const;
    /// Makes the person's edit `edit` through the window's edit gate.
    void PersonEdit(const std::function<void()>& edit);
    /// Tells the view that `a` changed.
    void Notify(Aspect a, int row = -1, int col = -1) const;
    /// True while one of this control's handlers runs (a message it shows may be open).
    bool HandlerRunning() const { return depth_ > 0; }
    /// Runs a handler (if any) under the nesting guard.
    template <class F, class... A> void Raise(const F& handler, A&&... args) {
        if (!handler) return;
        Guard g(*this);
        handler(std::forward<A>(args)...);
    }

private:
    struct Guard {
        explicit Guard(Control& c);
        ~Guard();
        Control& c;
    };
    Form* owner_;
    std::string name_;
    int index_;
    bool visible_ = true;
    bool enabled_ = true;
    int depth_ = 0;
    Listener listener_;
    mutable unsigned heldAspects_ = 0; ///< aspects changed while the form held its views
};

} // namespace kv
