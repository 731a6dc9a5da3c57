// Exponential moving average and relative strength index tables of every loaded fund.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

namespace kv {

/// Fills table(f, 1..lastDay) for funds 1..NumLoadedFunds with the EMA of the fund's price
/// over `period` days, k = 2 / (period + 1) kept as a Single. Days before the first
/// positive price hold -0.5; the first positive price (or the raw price of lastDay when
/// none comes earlier) seeds the average, which is never restarted.
void CalcFundEMA(const MarketData& md, Integer period, Integer lastDay, IndicatorTable& table);

/// Fills table(f, 1..lastDay) for funds 1..NumLoadedFunds with the RSI over a rolling
/// window of `period` days: the sums of the prices of up days and of down days, carried
/// from day to day. 0 before the fund's first price and on the first `period` days of
/// its data; the whole row stays 0 when fewer than `period` days follow.
void CalcRSI(const MarketData& md, Integer period, Integer lastDay, IndicatorTable& table);

/// The RSI of the up-day sum u and the down-day sum d: 50 when both are 0, 100 when d is
/// 0, 0 when u / d is -1, else 100 - 100 / (1 + u / d); as stored in a Single.
Single RsiValue(Single u, Single d);

} // namespace kv
