// The design tables of the optimizer's five option screens: each screen lists its controls
// once with their captions, texts, ticks and flags; the screen's constructor applies the
// table, the Qt view lays out what it lists and the tests read it.
#pragma once

#include "forms/frm_tab/frm_tab_design.h"
#include "platform/controls/form.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// Captions of the buttons of every three-way choice, by index.
inline constexpr std::array<const char*, 3> ThreeWayCaptions = {"Yes", "No", "Optimize"};

/// A design table: every control of one screen, in the order the view lays them out.
using ScreenDesign = std::vector<ControlDesign>;

/// Builds one row of a design table, so each control reads as one line.
struct DesignRow {
    ControlDesign d; ///< the row being built
    /// Hidden at design time.
    DesignRow& Hidden() {
        d.visible = false;
        return *this;
    }
    /// The person cannot type into the box.
    DesignRow& Locked() {
        d.locked = true;
        return *this;
    }
    /// Ticked check box, or selected option button.
    DesignRow& Ticked() {
        d.tick = 1;
        return *this;
    }
    /// Placed inside the frame `frame`.
    DesignRow& In(std::string frame) {
        d.container = std::move(frame);
        return *this;
    }
};

/// A row of kind `kind` named `key` with the caption or text `value`.
DesignRow DesignOf(ControlKind kind, std::string key, std::string value = "");
/// A text box row named `key` holding `text`.
DesignRow TextBoxRow(std::string key, std::string text = "");
/// A label row named `key` with `caption`.
DesignRow LabelRow(std::string key, std::string caption);
/// A check box row named `key` with `caption`.
DesignRow CheckBoxRow(std::string key, std::string caption);
/// An option button row named `key` with `caption`.
DesignRow OptionButtonRow(std::string key, std::string caption);
/// "name(i)", the key of element i of a control array.
std::string ElementKey(const std::string& name, int i);

/// Gives every control of `form` its design from `design`. A row without a control, a
/// control of another kind or a control without a row is a programming error of the
/// screen's table and throws std::logic_error.
void ApplyScreenDesign(Form& form, const ScreenDesign& design);

/// The design of option screen `screen` (1 to 5), or null for another number.
const ScreenDesign* OptionScreenDesign(int screen);

/// The row of `key` in `design`, or null.
const ControlDesign* FindScreenDesign(const ScreenDesign& design, std::string_view key);

} // namespace kv
