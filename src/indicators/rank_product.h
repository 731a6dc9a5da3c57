// Gain product and rank product: one score from both look-backs, used for both sides.
#pragma once

#include "indicators/rank_context.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// Scores funds 1..fundCount by price(day)^2 / (price(day - nS) * price(day - nB)), the
/// product of the gains over both (adjusted) periods, divided by the POP draw-down weight
/// when POP is on. A fund missing either start price scores 0.
void RankGainProduct(RankingContext& ctx, Integer fundCount, Integer day, Integer buyPeriod,
                     Integer sellPeriod, std::vector<Single>& scores, std::vector<Integer>& funds);

/// Ranks every fund by gain twice (sell period into SellRankOrder, buy period into
/// BuyRankOrder, sorting through lo/hi) and, for strategy 6, scores each fund by the
/// product of its distances from the bottom of both orders: the best on both scores
/// (N - 1)^2, a fund last on either 0.
void RankRankProduct(RankingContext& ctx, Integer strategy, Integer& lo, Integer& hi, Integer day,
                     Integer buyPeriod, Integer sellPeriod);

} // namespace kv
