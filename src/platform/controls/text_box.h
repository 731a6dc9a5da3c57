// A text box: Text, MaxLength, Locked; Change on every change of the text, LostFocus and
// KeyUp from the person only; the boxes of a form the person typed in and has not left; a
// text the person put in with no key (pasted or dropped with the mouse) taken as a key
// would take it once the box is left or a command reads it.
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
    const std::string& Text() const {
        NoteRead();
        return text_;
    }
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
    /// True when the box holds lines; a box of one line (the default) keeps no line break
    /// the person puts in (a pasted "25\r\n" is "25"), so every reader of it sees one text.
    bool MultiLine() const { return multiLine_; }
    /// Sets MultiLine.
    void SetMultiLine(bool m) { multiLine_ = m; }

    /// The person edited the text to `t`: ignored when Locked or disabled, without line
    /// breaks unless MultiLine, cut to MaxLength; Change runs when the text differs. Returns
    /// the text kept.
    const std::string& TypeText(const std::string& t);
    /// The person moved the focus away.
    void PersonLeaves();
    /// True when the person typed into the box and has not left it since.
    bool EditedSinceLeft() const { return edited_; }
    /// The person pressed a key in the box (or it repeats): until a key comes up there, or
    /// the box is left, what changes is typing, never a text that came with no key.
    void PersonKeyDown() { keyDown_ = true; }
    /// The person released key `keyCode` with `shift` state.
    void PersonKeyUp(int keyCode, int shift);
    /// True while a text the person typed is on its way: changed since the box was last
    /// left, Enter released or a pasted text taken.
    bool TypingUnderWay() const { return typing_; }
    /// True when the person changed the text and released no key since (a text pasted or
    /// dropped with the mouse), no key is down, and the box has not taken it yet.
    bool HoldsKeylessText() const { return keyless_ && !keyDown_; }
    /// Takes a text that came with no key: KeylessTake when the box has one, else KeyUp with
    /// no key (code 0), so the box's value is the text shown. Nothing when there is none or
    /// a key is down.
    void TakeKeylessText();

    std::function<void()> Change;                      ///< every change of the text
    std::function<void()> LostFocus;                   ///< the person left the box
    std::function<void(int keyCode, int shift)> KeyUp; ///< the person released a key
    /// How a text that came with no key is taken, for a box whose key releases apply limits
    /// a pasted text should not meet at once; empty: as a key release takes it.
    std::function<void()> KeylessTake;

    std::any SaveState() const override;
    void PutState(const std::any& state) override;

private:
    void Store(const std::string& t);
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    bool edited_ = false;
    bool keyless_ = false;
    bool typing_ = false;
    bool keyDown_ = false; ///< a key pressed in the box has not come up there yet
};

/// Leaves each box of `form` the person typed in and has not left, as a click on another
/// control would: a command that reads the boxes (a tool-bar button takes no focus) sees
/// what their LostFocus checks make of the text.
void LeaveEditedBoxes(const Form& form);

/// Takes the text of each box of `form` that holds one that came with no key (see
/// TakeKeylessText): a command that reads the boxes uses the values they show, whether or
/// not the person left them.
void TakeKeylessTexts(const Form& form);

} // namespace kv
