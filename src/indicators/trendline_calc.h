// Filling a trendline table for one fund after another: the two fallbacks, and the pivot
// search with line fitting carried from day to day.
#pragma once

#include "indicators/trendline_array.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Fills table(f, size, 1..lastDay) for funds f = 1..fundCount from the price table:
/// price - 1 for a fund whose price never falls, price + 1 for a fund with 22 or fewer days
/// of data, otherwise, for each day, the support or resistance line known on that day (0
/// before a first line, x + 1 of the first line's day on the days before it, 0 on every day
/// when no line is ever found). logMode nonzero draws on ln price. Every fund starts from a
/// clean state. Error 9 when the table has no row for a fund or size written to.
void CalcTrendlines(const MarketData& market, Integer logMode, Integer size, Integer fundCount,
                    Integer lastDay, TrendlineArray& table);

/// CalcTrendlines for several sizes at once, fund by fund, sharing each fund's series.
void CalcTrendlineSizes(const MarketData& market, Integer logMode,
                        const std::vector<Integer>& sizes, Integer fundCount, Integer lastDay,
                        TrendlineArray& table);

} // namespace kv
