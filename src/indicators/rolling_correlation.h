// How a fund moves with something else, on daily returns: the correlation check of a buy
// candidate against the held funds, and the rolling correlation and beta tables against
// the Beta/Corr index.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// The verdict of CheckCorrelation: the candidate may be bought.
constexpr Integer CorrelationAllowed = -1;
/// The verdict of CheckCorrelation: the candidate is too correlated with a held fund.
constexpr Integer CorrelationTooHigh = 0;

/// Whether the candidate buyRankOrder[rankPosition] may be bought on currentDay: its
/// return correlation over `period` days with the fund of each holding slot
/// 1..numHoldingSlots (holdings[slot]) must not exceed maxCorr. A pair without prices on
/// currentDay - period counts as correlation 1; a pair whose variances vanish as 0.
/// Returns CorrelationAllowed or CorrelationTooHigh. Sums are Singles. A window reaching
/// before day 1 is a subscript error (9).
Integer CheckCorrelation(const MarketData& md, const std::vector<Integer>& buyRankOrder,
                         const std::vector<Integer>& holdings, Integer numHoldingSlots,
                         Integer currentDay, Integer rankPosition, Single period, Single maxCorr);

/// The same test for a candidate fund given by its index.
Integer CheckCorrelationOf(const MarketData& md, Integer candidateFund,
                           const std::vector<Integer>& holdings, Integer numHoldingSlots,
                           Integer currentDay, Single period, Single maxCorr);

/// The funds of holding slots 1..numHoldingSlots, each once, in the order the slots first
/// hold them: a fund measured once gives its correlation again for every slot holding it.
void DistinctHeldFunds(const std::vector<Integer>& holdings, Integer numHoldingSlots,
                       std::vector<Integer>& funds);

/// CheckCorrelationOf against the funds DistinctHeldFunds gave, for the walks that test
/// many candidates against the same holdings.
Integer CheckCorrelationWith(const MarketData& md, Integer candidateFund,
                             const std::vector<Integer>& heldFunds, Integer currentDay,
                             Single period, Single maxCorr);

/// Fills table(f, ·) for funds 1..NumLoadedFunds with the correlation of the fund's daily
/// returns with the index's over a rolling window of `period` days up to lastDay (the
/// run's EndDay), from double running sums carried day to day. 99 before the first
/// positive price or all the way when too short, 1 where the variances leave no
/// correlation; the first `period` days of data are left as they were.
void CalcRollingCorrelation(const MarketData& md, const DayArray& betaCorrIndexPrices,
                            Integer period, Integer lastDay, IndicatorTable& table);

/// Fills table(f, 1..lastDay) for funds 1..fundCount with the fund's beta against the
/// index: the ratio of the two rolling volatilities over `period` days, times the fund's
/// corrTable value of the day when withCorrelation is set ("With Correlation"). 999 where
/// either volatility is missing or the index's is 0.
void CalcRollingBeta(const MarketData& md, const DayArray& betaCorrIndexPrices,
                     const IndicatorTable& corrTable, Integer period, Integer fundCount,
                     Integer lastDay, bool withCorrelation, IndicatorTable& table);

} // namespace kv
