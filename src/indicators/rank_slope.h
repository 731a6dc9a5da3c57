// Slope ranking: each fund's slope of a least-squares fit of its price path over the
// look-back (linear with BAT/BOOM anchors and RAT corrections, non-linear, quadratic).
#pragma once

#include "indicators/rank_context.h"
#include "indicators/rank_side.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// The slope fits a side can use (the index of optBuySlope / optSellSlope).
enum class SlopeType : Integer {
    Linear = 0,    ///< "Linear": straight line, with the anchoring options
    NonLinear = 1, ///< "Non-linear": power curve fitted in logs
    Quadratic = 2, ///< "Quadratic": parabola; the score is its slope at the last day
};

/// Scores funds 1..fundCount by the slope of their price path over `period` days ending
/// on `day` (adjusted for `side`, at least 3) into scores/funds. slopeType 0 is linear, 1
/// non-linear and any other value quadratic. Keeps the position-only sums of the curve
/// fits in ctx.State for the next call with the same type and period.
void RankBySlope(RankingContext& ctx, RankSide side, Integer slopeType, Integer fundCount,
                 Integer day, Integer period, std::vector<Single>& scores,
                 std::vector<Integer>& funds);

} // namespace kv
