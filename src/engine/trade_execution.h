// The trade of the slot under test: the last day's closes, the price day, the short-term
// haircut, the market-risk moves between the slot and the money-market cash, and the
// balancing of the slots.
#pragma once

namespace kv {

class AlikeStretches;
struct MarketData;
struct RunParameters;
struct SimulationState;

/// Runs the trade phase for st.SlotIndex on st.CurrentDay. Returns true when a trade was
/// executed (a sale, a close or a market-risk move), which the trade statistics then record.
/// `alike` (when given) names stretches of slots known to hold the same. Without
/// `equityRead` the trade leaves st.Equity unsummed: only the cash at the price day and the
/// trade's own moves, for a run that reads the trade's equity nowhere.
bool ExecuteTrade(SimulationState& st, const RunParameters& params, const MarketData& md,
                  const AlikeStretches* alike = nullptr, bool equityRead = true);

} // namespace kv
