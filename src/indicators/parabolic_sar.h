// Parabolic stop-and-reverse levels from closing prices alone.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

namespace kv {

/// Fills table(f, 1..lastDay) for funds 1..fundCount with the parabolic SAR level: the
/// level of day d is formed from the prices up to day d - 1. -0.5 before the fund's first
/// price of 0 or more; the acceleration factor starts at `start`, grows by `acceleration`
/// with each new extreme up to `maximum` and falls back to `start` at every reversal.
/// Does nothing when fundCount is below 1.
void CalcParabolicSAR(const MarketData& md, Single start, Single maximum, Single acceleration,
                      Integer fundCount, Integer lastDay, IndicatorTable& table);

} // namespace kv
