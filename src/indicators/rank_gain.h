// Gain ranking: each fund's gain over the look-back, optionally weighted by its
// draw-downs (POP) or measured from a recent bottom (BOOM).
#pragma once

#include "indicators/rank_context.h"
#include "indicators/rank_side.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Scores funds 1..fundCount by their gain over `period` days ending on `day` (after the
/// period adjustment of `side`) into scores/funds: plain price ratio, POP-weighted z-score
/// mix, BOOM gain per day since the anchor, or POP with BOOM, as the screen options say.
void RankByGain(RankingContext& ctx, RankSide side, Integer fundCount, Integer day, Integer period,
                std::vector<Single>& scores, std::vector<Integer>& funds);

} // namespace kv
