// The routines that keep the strategy screen's start day at or after the minimum start
// day, and the slope-minimum check that goes with them. They only ever move the start day
// later; every raise is silent.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// Moves the start day (txtDayone2, its date in txtDayone) to `minimum` when it is earlier.
/// A minimum past the last day with data takes the last day, so the date stays valid.
void RaiseStartDay(FrmTab& tab, const MarketData& market, Integer minimum);

/// Raises the start day to the earliest one a run of the screen can have (Execute's
/// minimum); the stop and buy-filter check boxes and the strategy list run it.
void AdjustStartDay(FrmTab& tab, const MarketData& market);

/// The EMA stop's look-back with its adjustment factor: periods below 1 become "50", then
/// the start day is raised to period x factor + 1 for each ticked range.
void CheckEmaStopLookback(FrmTab& tab, const MarketData& market);

/// The EMA buy filter's look-back with its adjustment factor, as CheckEmaStopLookback.
void CheckEmaBuyFilterLookback(FrmTab& tab, const MarketData& market);

/// Holds Buy min to at least half of the anchored-momentum smoothing period (an exact
/// half rounds up), silently.
void ApplyAnchorFloor(FrmTab& tab);

/// Holds Buy min (side 1) or Sell min (any other side) to the floors of the slope
/// strategies, each correction with its message.
void CheckSlopeMinimums(FrmTab& tab, UserInterface& ui, Integer side);

/// After a floor of the anchor or slope rules raised Buy min (side 1) or Sell min (any
/// other side) past its maximum: the maximum takes the minimum's text, so the range still
/// holds a period, and the start day follows the maximum.
void MaximumFollowsMinimum(FrmTab& tab, const MarketData& market, Integer side);

} // namespace kv
