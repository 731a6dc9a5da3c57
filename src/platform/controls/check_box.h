// A check box: Value 0 unchecked, 1 checked, 2 grayed; Click whenever the value changes.
#pragma once

#include "platform/controls/control.h"

#include <functional>
#include <string>

namespace kv {

/// Check box.
class CheckBox : public Control {
public:
    using Control::Control;
    /// 0 unchecked, 1 checked, 2 grayed.
    int Value() const {
        NoteRead();
        return value_;
    }
    /// Sets the value by code; Click runs when it changes. Other values raise error 380.
    void SetValue(int v);
    /// The person clicked the box: unchecked becomes checked, anything else unchecked.
    void PersonClick();
    /// The caption.
    const std::string& Caption() const { return caption_; }
    /// Sets the caption.
    void SetCaption(const std::string& c);

    std::function<void()> Click; ///< the value changed

    std::any SaveState() const override;
    void PutState(const std::any& state) override;

private:
    int value_ = 0;
    std::string caption_;
};

/// True only when the box is ticked: a greyed box does not count.
inline bool Ticked(const CheckBox& box) {
    return box.Value() == 1;
}

} // namespace kv
