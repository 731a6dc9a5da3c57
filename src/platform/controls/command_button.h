// Push buttons, spin buttons, menu items and tool-bar buttons: controls whose event is a
// press.
#pragma once

#include "platform/controls/caption_controls.h"

#include <functional>
#include <string>

namespace kv {

/// A command button; Press() is both the person's click and code's `Value = True`.
class CommandButton : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
    /// Runs Click.
    void Press() { Raise(Click); }
    /// The person's press: runs Click only when PersonMayPress allows it. True when it ran.
    bool PersonPress() {
        if (!PersonMayPress()) return false;
        Raise(Click);
        return true;
    }
    std::function<void()> Click; ///< the button was pressed
};

/// A two-arrow spin button; it never takes the focus. A press that comes while the
/// button's own step is still under way (its message open) is no new step.
class SpinButton : public Control {
public:
    using Control::Control;
    /// The person pressed the up arrow.
    void PressUp() {
        if (Enabled() && Visible() && !HandlerRunning()) Raise(SpinUp);
    }
    /// The person pressed the down arrow.
    void PressDown() {
        if (Enabled() && Visible() && !HandlerRunning()) Raise(SpinDown);
    }
    std::function<void()> SpinUp;   ///< up arrow pressed
    std::function<void()> SpinDown; ///< down arrow pressed
};

/// A menu item (or a submenu, or a separator line when its caption is "-").
class MenuItem : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
    /// Runs Click (code chose the item).
    void Press() { Raise(Click); }
    /// The person chose the item: runs Click only when PersonMayPress allows it. True when
    /// it ran.
    bool PersonPress() {
        if (!PersonMayPress()) return false;
        Raise(Click);
        return true;
    }
    /// Check mark.
    bool Checked() const { return checked_; }
    /// Sets the check mark.
    void SetChecked(bool c) {
        if (c == checked_) return;
        checked_ = c;
        Notify(Aspect::Value);
    }
    std::function<void()> Click; ///< the item was chosen

private:
    bool checked_ = false;
};

/// A tool-bar button: a picture with a tool tip (Caption is unused on the bar).
class ToolButton : public CommandButton {
public:
    using CommandButton::CommandButton;
    /// Tool tip text.
    const std::string& ToolTipText() const { return toolTip_; }
    /// Sets the tool tip.
    void SetToolTipText(const std::string& t) {
        toolTip_ = t;
        Notify(Aspect::Caption);
    }

private:
    std::string toolTip_;
};

} // namespace kv
