// The stretch of decoding after the buy filters (DecodeAdjustmentsCrossoverTrendlineAndFlags,
// declared with the other stretches): the four stop and filter adjustments, the EMA
// crossover stop and buy filter, the trendline buy filter and stop, the log-trendline and
// RAT flags, and the fields every decode copies or fixes.
#pragma once

namespace kv {

/// The record's adjustment elements, in the strategy screen's order. The buy-filter rows
/// of the option screen come the other way round: its row 0 (beta) fills element 3.
namespace adjust_element {
inline constexpr int TrailingLoss = 0;  ///< "Adjust Trailing Loss"
inline constexpr int EmaStop = 1;       ///< "Adjust EMA Stop"
inline constexpr int EmaBuyFilter = 2;  ///< "Adjust EMA Buy Filter"
inline constexpr int BetaBuyFilter = 3; ///< "Adjust Beta Buy Filter"
} // namespace adjust_element

} // namespace kv
