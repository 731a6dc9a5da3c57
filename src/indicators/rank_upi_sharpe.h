// UPI and Sharpe rankings: the gain over the look-back set against a risk figure of the
// same days (the ulcer index, or the standard deviation of the daily returns).
#pragma once

#include "indicators/rank_context.h"
#include "indicators/rank_side.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Scores funds 1..fundCount by gain / ulcer index (gain * ulcer for a loss or no
/// draw-down) over `period` days ending on `day`, adjusted for `side`; with BOOM, by the
/// gain per day since the anchor and the ulcer of the days after it.
void RankByUlcerAdjustedGain(RankingContext& ctx, RankSide side, Integer fundCount, Integer day,
                             Integer period, std::vector<Single>& scores,
                             std::vector<Integer>& funds);

/// As RankByUlcerAdjustedGain with the sample standard deviation of the daily returns as
/// the risk (gain * deviation for a loss or no spread).
void RankByVolatilityAdjustedGain(RankingContext& ctx, RankSide side, Integer fundCount,
                                  Integer day, Integer period, std::vector<Single>& scores,
                                  std::vector<Integer>& funds);

} // namespace kv
