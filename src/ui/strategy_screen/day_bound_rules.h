// The order of a sell stop's two day ranges: what leaving one of its four day-bound boxes
// corrects. Bounds are day counts from the purchase, from day 1 to at most 9999.
// Corrections are silent and go only as far as their tests.
#pragma once

#include "platform/controls/control_array.h"
#include "platform/controls/text_box.h"

#include <optional>

namespace kv {

class FrmTab;

/// The three variants of the order rules. They differ only in a one-day second range and
/// in whether a second to past 9999 is cut back after it was pushed past its from.
enum class DayBoundRules {
    A, ///< a second range may be one day long when typed into its from box; to cut at 9999
    B, ///< a second range may be one day long when typed into its to box; to cut at 9999
    C, ///< as B, but a second to pushed past 9999 stays there
};

/// The rules of slot `slot`'s day-bound boxes; none for a slot whose boxes are not checked.
std::optional<DayBoundRules> DayBoundRulesOf(int slot);

/// Corrects the bounds after the person left box `k` (0..3): `firstOn` and `secondOn` are
/// the slot's own range switches.
void ValidateDayBound(const ControlArray<TextBox>& days, bool firstOn, bool secondOn,
                      DayBoundRules rules, int k);

} // namespace kv
