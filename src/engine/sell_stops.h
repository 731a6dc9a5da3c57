// The sell stops of a held fund, with the BOSS switch as their last step.
#pragma once

#include "engine/stop_range.h"
#include "engine/stop_slot.h"

namespace kv {

struct SimulationRun;

/// The window of sell-stop slot `slot` that governs the slot under test today (its day
/// windows against DaysHeld, its two boxes as the screen holds them now).
StopRange RangeInForce(const SimulationRun& run, StopSlot slot);

/// Tests the nine sell stops of the slot under test on the current day in their fixed
/// order (parabolic, EMA, Kase Dev, trailing, dynamic, min ROR, RSI, EMA crossover,
/// trendline), then the BOSS switch. The first that fires sets SwitchFlag := 1,
/// CurrentSellReason to its letter and StopSwitch := -1; otherwise nothing is written.
/// Reads the stop boxes and texts of the strategy screen at every call. The caller sets
/// SlotIndex, DaysHeld and PriceToPeak (with the peak not yet raised by today's price).
void CheckSellStops(SimulationRun& run);

} // namespace kv
