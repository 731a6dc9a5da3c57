// Alpha ranking: the fund's gain over the look-back less the alpha index's gain scaled by
// the ratio of their volatilities.
#pragma once

#include "indicators/indicator_table.h"
#include "indicators/rank_context.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Scores funds 1..fundCount by (fund gain - 1) - (index gain - 1) * fundVol / indexVol over
/// `period` days ending on `day`; -99 without a price at the start or a volatility.
void RankAlpha(RankingContext& ctx, Integer fundCount, Integer day, Integer period,
               std::vector<Single>& scores, std::vector<Integer>& funds,
               const IndicatorTable& fundVol, const DayArray& indexVol);

} // namespace kv
