// The routines that keep the strategy screen's start day at or after the minimum start
// day, and the slope-minimum check that goes with them. They only ever move the start day
// later; a box's own rule that moves it says so, and the start day remembers the box.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace kv {

class FrmTab;
class TextBox;
class UserInterface;
struct MarketData;

/// Moves the start day (txtDayone2, its date in txtDayone) to `minimum` when it is earlier.
/// A minimum that leaves fewer than a run's market days before the data ends moves nothing:
/// Execute names the look-back. True when it moved; no box is then remembered for it.
bool RaiseStartDay(FrmTab& tab, const MarketData& market, Integer minimum);

/// The rule of `box`, left by the person, for its look-back: moves the start day to `minimum`
/// as RaiseStartDay does and remembers the box, and says so (with what the rule made of
/// `typed`, the text the person left) unless a file is being put on the screen or `ui` is
/// null. A value the run cannot use moves nothing: Execute names the box, and the person's
/// date stays.
void RaiseStartDayFor(FrmTab& tab, const MarketData& market, UserInterface* ui, const TextBox& box,
                      Integer minimum, const std::string& typed);

/// Whether the run reads `box` and cannot use what it holds.
bool RunRefusesBox(const FrmTab& tab, const TextBox& box);

/// Raises the start day to the earliest one a run of the screen can have (Execute's
/// minimum); the stop and buy-filter check boxes and the strategy list run it.
void AdjustStartDay(FrmTab& tab, const MarketData& market);

/// The EMA stop's look-back with its adjustment factor: periods below 1 become "50", then
/// the start day is raised to period x factor + 1 for each ticked range. `left` (with `ui`)
/// is the period or factor box whose rule this is, as RaiseStartDayFor takes it; null for a
/// switch's rule.
void CheckEmaStopLookback(FrmTab& tab, const MarketData& market, UserInterface* ui = nullptr,
                          const TextBox* left = nullptr, const std::string& typed = {});

/// The EMA buy filter's look-back with its adjustment factor, as CheckEmaStopLookback.
void CheckEmaBuyFilterLookback(FrmTab& tab, const MarketData& market, UserInterface* ui = nullptr,
                               const TextBox* left = nullptr, const std::string& typed = {});

/// Holds Buy min to at least half of the anchored-momentum smoothing period (an exact
/// half rounds up); said when `ui` is given.
void ApplyAnchorFloor(FrmTab& tab, UserInterface* ui = nullptr);

/// Holds Buy min (side 1) or Sell min (any other side) to the floors of the slope
/// strategies, each correction with its message.
void CheckSlopeMinimums(FrmTab& tab, UserInterface& ui, Integer side);

/// After a floor of the anchor or slope rules raised Buy min (side 1) or Sell min (any
/// other side) past its maximum: the maximum takes the minimum's text, so the range still
/// holds a period, and the start day follows the maximum (both said, the date as
/// RaiseStartDayFor says it, when `ui` is given).
void MaximumFollowsMinimum(FrmTab& tab, const MarketData& market, Integer side,
                           UserInterface* ui = nullptr);

} // namespace kv
