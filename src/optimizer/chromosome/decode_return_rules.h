// The stretch of decoding after the stops and hold options: the rate-of-return buy filter
// and sell stop, the BOSS stop, the strategy adjustment, BOOM, BAT and the RSI stop
// (DecodeReturnRulesAndStrategyOptions, declared with the other stretches). Three of them
// hold only for some strategy types.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

/// The BOSS stop works with every strategy type but pairwise strength (4), the rank
/// product (6) and the Ulcer performance index (7).
bool BossStopSuitsStrategy(Integer strategy);

/// BOOM goes with rank/rank (0), slope/slope (3), UPI (7), MAM (10) and Sharpe (12).
bool BoomSuitsStrategy(Integer strategy);

/// BAT goes with slope/slope (3) only.
bool BatSuitsStrategy(Integer strategy);

} // namespace kv
