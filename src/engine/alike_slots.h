// The holding slots' days in slot order. Slots beyond what the market can fill hold the
// money market alike; once one of them has had a day that left everything the slots share
// as it found it, the next ones alike have that same day, which is given to them at once.
#pragma once

namespace kv {

struct SimulationRun;

/// Runs `slotDay` for every holding slot of the day, in slot order (run.st.SlotIndex), but
/// gives a stretch of slots alike the outcome of the first whose day changed nothing shared.
void RunHoldingSlots(SimulationRun& run, void (*slotDay)(SimulationRun&));

} // namespace kv
