// Option buttons and their groups: selecting one clears the others of its group; Click
// runs for the button whose value became True.
#pragma once

#include "platform/controls/control.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

class OptionButton;

/// The option buttons that exclude each other (those of one frame or window).
class OptionGroup {
public:
    OptionGroup() = default;
    OptionGroup(const OptionGroup&) = delete;
    OptionGroup& operator=(const OptionGroup&) = delete;
    /// Adds a button to the group.
    void Add(OptionButton& b);
    /// The group's buttons in the order they were added.
    const std::vector<OptionButton*>& Buttons() const { return buttons_; }
    /// The selected button, or null.
    OptionButton* Selected() const;

private:
    std::vector<OptionButton*> buttons_;
};

/// Option button.
class OptionButton : public Control {
public:
    using Control::Control;
    /// True when selected.
    bool Value() const {
        NoteRead();
        return value_;
    }
    /// Sets the value by code. True clears the rest of the group first, then Click runs
    /// when this button was not selected; False just clears it (no Click).
    void SetValue(bool v);
    /// Sets this button's flag alone, as a state put back does: the rest of the group keeps
    /// its flags and no event is raised.
    void PutValue(bool v);
    /// The person selected the button.
    void PersonSelect();
    /// The group, or null.
    OptionGroup* Group() const { return group_; }
    /// The caption.
    const std::string& Caption() const { return caption_; }
    /// Sets the caption.
    void SetCaption(const std::string& c);

    std::function<void()> Click; ///< the button became selected

    std::any SaveState() const override;
    void PutState(const std::any& state) override;

private:
    friend class OptionGroup;
    bool value_ = false;
    OptionGroup* group_ = nullptr;
    std::string caption_;
};

} // namespace kv
