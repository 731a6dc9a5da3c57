// A text box: Text, MaxLength, Locked; Change on every change of the text, LostFocus and
// KeyUp from the person only; the boxes of a form the person typed in and has not left.
#pragma once

#include "platform/controls/control.h"

#include <functional>
#include <string>

namespace kv {

class Form;

/// Single-line (or multi-line) text box.
class TextBox : public Control {
public:
    using Control::Control;

    /// The text.
    const std::string& Text() const { return text_; }
    /// Sets the text by code (MaxLength does not apply); Change runs when it differs.
    void SetText(const std::string& t);
    /// Longest text the person may type; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    /// Sets MaxLength.
    void SetMaxLength(int n) { maxLength_ = n; }
    /// True when the person cannot edit the text.
    bool Locked() const { return locked_; }
    /// Sets Locked.
    void SetLocked(bool l);

    /// The person edited the text to `t`: ignored when Locked or disabled, cut to
    /// MaxLength; Change runs when the text differs. Returns the text kept.
    const std::string& TypeText(const std::string& t);
    /// The person moved the focus away.
    void PersonLeaves();
    /// True when the person typed into the box and has not left it since.
    bool EditedSinceLeft() const { return edited_; }
    /// The person released key `keyCode` with `shift` state.
    void PersonKeyUp(int keyCode, int shift);

    std::function<void()> Change;                      ///< every change of the text
    std::function<void()> LostFocus;                   ///< the person left the box
    std::function<void(int keyCode, int shift)> KeyUp; ///< the person released a key

    std::any SaveState() const override;
    void PutState(const std::any& state) override;

private:
    void Store(const std::string& t);
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    bool edited_ = false;
};

/// Leaves each box of `form` the person typed in and has not left, as a click on another
/// control would: a command that reads the boxes (a tool-bar button takes no focus) sees
/// what their LostFocus checks make of the text.
void LeaveEditedBoxes(const Form& form);

} // namespace kv
