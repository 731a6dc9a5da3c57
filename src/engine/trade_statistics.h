// The record of an executed trade: the test case's trade counters, the fund's statistics
// and, when the run makes a detail file, the trade's detail record.
#pragma once

#include "results/detail_records.h"

namespace kv {

struct MarketData;
struct RunParameters;
struct SimulationState;

/// Counts the trade of st.SlotIndex (fund Holdings(slot)) in the test case's counters and
/// the fund's statistics; sets st.SaleGainPct.
void RecordTradeStatistics(SimulationState& st, const RunParameters& params, const MarketData& md);

/// The detail values of the trade just recorded (the text "0" for the cash share when
/// the equity is 0; a slot share of 0 then too).
DetailTradeValues TradeRecordValues(const SimulationState& st, const RunParameters& params,
                                    const MarketData& md);

/// (equity / slots - 1) x 100 as the record shows it: the ratio rounded to a Single and
/// read back from its 7-digit text before the multiplication.
double CombinedReturnPct(Single equity, Integer numHoldingSlots);

} // namespace kv
