// A window's control registry: every control by key ("name" or "name(index)"), in the
// order the controls were created, plus the window's caption and mouse pointer.
#pragma once

#include "platform/runtime/text_key_map.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

class Control;

/// Mouse-pointer shapes a window shows.
enum class MousePointer { Default = 0, Hourglass = 11 };

/// Base of every window's control struct. Controls declared as members with `this` as
/// owner register themselves; a form is neither copied nor moved.
class Form {
public:
    /// A form named `name` (e.g. "frmMain").
    explicit Form(std::string name);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    /// The form's name.
    const std::string& Name() const { return name_; }
    /// Adds a control; a second control with the same key is a programming error.
    void Register(Control& c);
    /// The control with this key, or null.
    Control* Find(std::string_view key) const;
    /// The control whose key is this one in other capitals, or null.
    Control* FindIgnoringCase(std::string_view key) const;
    /// Every control in creation order.
    const std::vector<Control*>& Controls() const { return controls_; }

    /// The window's caption.
    const std::string& Caption() const { return caption_; }
    /// Sets the caption.
    void SetCaption(std::string c);
    /// The mouse pointer shown over the window.
    MousePointer Pointer() const { return pointer_; }
    /// Sets the mouse pointer (e.g. Hourglass during a long operation).
    void SetPointer(MousePointer p);

    /// While views are held, changes to the controls reach no view; each changed control is
    /// shown whole (the aspects that changed) when its views are shown again.
    bool ViewsHeld() const { return viewsHeld_; }
    /// Holds the views, or lets them go; `show`: the controls changed meanwhile are shown
    /// now (else they stay marked until views are next shown).
    void HoldViews(bool hold, bool show = true);
    /// Marks `c` as changed while held (called by the control).
    void HeldChange(const Control& c) const { heldChanges_.push_back(&c); }

    /// The view's listener for caption and pointer changes.
    std::function<void()> FormChanged;

    /// Asked before a person's press runs one of the window's commands (a menu item, a
    /// tool-bar or command button): false when it must not run now, the person having been
    /// told why. Unset: every enabled command runs.
    std::function<bool(const Control&)> PressGate;

    /// Runs a person's edit of one of the window's boxes or switches: `edit` makes it, its
    /// handlers included. The gate may put back what the edit changed, and tell the person
    /// why. Unset: every edit is made.
    std::function<void(const Control&, const std::function<void()>& edit)> EditGate;

    /// The keys of the controls whose values were read while the watch was armed.
    struct ReadWatch {
        bool armed = false;
        std::vector<std::string> reads;
    };
    /// Installs a watch over reads of the controls' values (null removes it).
    void WatchReads(ReadWatch* watch) { readWatch_ = watch; }
    /// Arms or disarms the installed watch; the state before. A run that took its values
    /// arms it, as it reads no control until it ends.
    bool ArmReadWatch(bool armed) const {
        if (!readWatch_) return false;
        return std::exchange(readWatch_->armed, armed);
    }
    /// Notes a read of `c`'s value.
    void NoteRead(const Control& c) const {
        if (readWatch_ && readWatch_->armed) NoteWatchedRead(c);
    }

private:
    void NoteWatchedRead(const Control& c) const;
    ReadWatch* readWatch_ = nullptr;
    std::string name_;
    std::string caption_;
    MousePointer pointer_ = MousePointer::Default;
    std::vector<Control*> controls_;
    TextKeyMap<Control*> byKey_;
    mutable TextKeyMap<Control*> byLowerKey_; ///< built at the first lookup ignoring case
    bool viewsHeld_ = false;
    mutable std::vector<const Control*> heldChanges_;
};

/// Arms or disarms `form`'s read watch for as long as it lives, then puts it back.
class ReadWatchArmed {
public:
    ReadWatchArmed(const Form& form, bool armed) : form_(form), before_(form.ArmReadWatch(armed)) {}
    ~ReadWatchArmed() { form_.ArmReadWatch(before_); }
    ReadWatchArmed(const ReadWatchArmed&) = delete;
    ReadWatchArmed& operator=(const ReadWatchArmed&) = delete;

private:
    const Form& form_;
    bool before_;
};

/// Every control's state of a form, in creation order.
using FormState = std::vector<std::any>;
/// The state of every control of `form`.
FormState SaveFormState(const Form& form);
/// Puts every control of `form` back as SaveFormState found it, raising no event.
void PutFormState(Form& form, const FormState& state);

/// Holds `form`'s views for as long as it lives, then shows what changed. Inside another
/// hold of the same form it does nothing: the outer hold decides.
class ViewHold {
public:
    explicit ViewHold(Form& form, bool showAtEnd = true)
        : form_(form), show_(showAtEnd), outer_(form.ViewsHeld()) {
        if (!outer_) form_.HoldViews(true);
    }
    ~ViewHold() {
        if (!outer_) form_.HoldViews(false, show_);
    }
    ViewHold(const ViewHold&) = delete;
    ViewHold& operator=(const ViewHold&) = delete;

private:
    Form& form_;
    bool show_;
    bool outer_;
};

} // namespace kv
