// Taking one Execute's values from the strategy screen, for the engine, which reads no
// control itself: each number converted here as the run reads it.
#pragma once

#include "engine/run_set_up_values.h"
#include "strategy/reopened_values.h"

#include <string>

namespace kv {

class FrmTab;
class TextBox;

/// The screen's values for one Execute, as the screen shows them now. A box the set-up reads
/// whose text the run cannot convert is refused in `problem` (when given), naming the box;
/// a box the set-up does not read is not refused, and gives 0 when it holds no number.
RunSetUpValues TakeRunSetUpValues(const FrmTab& frmTab, std::string* problem = nullptr);

/// Whether the set-up would take the same values of `box` (of `frmTab`) were it to hold
/// `text`: each value taken of it, read and converted as the run reads it ("2.5" and "2" are
/// one whole number, not one Top %). Two texts neither gives a number are the same.
bool RunTakesSameValues(const FrmTab& frmTab, const TextBox& box, const std::string& text);

/// RunTakesSameValues of `frmTab`, for a strategy file's save to ask.
SameRunValues SameRunValuesOf(const FrmTab& frmTab);

} // namespace kv
