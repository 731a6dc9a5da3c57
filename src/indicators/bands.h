// Deviation bands on the three-day range of closing prices: Kase Dev, BOOM and BAT.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

namespace kv {

/// The Kase Dev band of funds 1..fundCount: the mean of the three-day range R over
/// `period` days plus `width` sample deviations of R, from running sums carried day to
/// day. -2 before a fund's first price (the scan runs to that price even past lastDay)
/// and on all its days to lastDay when its data are too short; the period + 1 days from
/// the first price on are left as they were.
void CalcDevBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                  Integer lastDay, IndicatorTable& table);

/// The BOOM band: exactly the Kase Dev band, built for the BOOM anchoring.
void CalcBoomBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                   Integer lastDay, IndicatorTable& table);

/// The BAT band: the Kase Dev band plus an EMA of the price (k = 2 / (period + 1)) that
/// starts from 0 on the day after the fund's first price.
void CalcBatBands(const MarketData& md, Single width, Integer period, Integer fundCount,
                  Integer lastDay, IndicatorTable& table);

/// The range max - min of three closing prices, as stored in a Single.
Single ThreeDayRange(Single a, Single b, Single c);

} // namespace kv
