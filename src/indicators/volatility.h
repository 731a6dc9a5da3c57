// Rolling volatility tables: the sample standard deviation of day-to-day price ratios.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

namespace kv {

/// Volatility of the alpha index and of funds 1..fundCount over `period` ratios, for the
/// alpha ranking. indexVol(d) holds 1 and fundTable(f, d) -99 where there is not enough
/// data; the first `period` days from the first positive price are left as they were.
/// The running sums are Singles carried from day to day. alphaIndexPrices covers days
/// 0..NumDays (-1 before the index's first day).
void CalcVolatility(const MarketData& md, const DayArray& alphaIndexPrices, Integer period,
                    Integer fundCount, Integer lastDay, IndicatorTable& fundTable,
                    DayArray& indexVol);

/// Volatility of every loaded fund over `period` ratios and, per day, the mean over the
/// funds that have a value (1 on a day on which none has), for the Dynamic stop. volTable
/// and meanVol cover days 0..lastDay and are zero when called. The divisor
/// period * (period - 1) is a 16-bit Integer: a period above 181 overflows (error 6).
void CalcDynamicVolatility(const MarketData& md, Integer period, Integer lastDay, DayArray& meanVol,
                           IndicatorTable& volTable);

} // namespace kv
