// The end of a slot's day: the signal line of a closed holding, the purchase (or cash
// instead of a pick), the purchase's days, the next-buy notice and the switch count; and
// the pairwise strategy's end of the day.
#pragma once

namespace kv {

struct SimulationRun;

/// The signal-file line of the holding the slot under test just closed ("Make Signal
/// File" on): "B" with its buy day when it held a fund, "S" when it held the money market,
/// written only when the letter changes.
void WriteClosedHoldingSignal(SimulationRun& run);

/// Ends the slot's day: refills the slot when it sold or starts, counts the switch and
/// records the purchase's days; on the last day a pending switch becomes a next-buy notice.
void EndSlotDay(SimulationRun& run);

/// After the last slot: brings the pairwise tables forward when no ranking of that
/// strategy took place today (and ranks on the last day).
void EndPairwiseDay(SimulationRun& run);

} // namespace kv
