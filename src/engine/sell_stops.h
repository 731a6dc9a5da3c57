// The sell stops of a held fund, with the BOSS switch as their last step.
#pragma once

namespace kv {

struct SimulationRun;

/// Tests the sell stops of the slot under test on the current day. On a trigger it sets
/// SwitchFlag := 1, CurrentSellReason to the stop's letter and StopSwitch := -1.
void CheckSellStops(SimulationRun& run);

} // namespace kv
