// A window's control registry: every control by key ("name" or "name(index)"), in the
// order the controls were created, plus the window's caption and mouse pointer.
#pragma once

#include "platform/runtime/text_key_map.h"

#include <functional>
#include <string>
#include <string_view>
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

    /// The view's listener for caption and pointer changes.
    std::function<void()> FormChanged;

private:
    std::string name_;
    std::string caption_;
    MousePointer pointer_ = MousePointer::Default;
    std::vector<Control*> controls_;
    TextKeyMap<Control*> byKey_;
    mutable TextKeyMap<Control*> byLowerKey_; ///< built at the first lookup ignoring case
};

} // namespace kv
