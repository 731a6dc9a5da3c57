/*
 * Turns the adjusted look-back into one slope fit over all funds, then records the period used and
 * marks an excluded money-market fund.
 */
#include "indicators/rank_slope.h"

#include "indicators/rank_adjust.h"
#include "indicators/rank_slope_fit.h"

#include <algorithm>

namespace kv {

void RankBySlope(RankingContext& ctx, RankSide side, Integer slopeType, Integer fundCount,
                 Integer day, Integer period, std::vector<Single>& scores,
                 std::vector<Integer>& funds) {
    int n = AdjustByIndex(ctx, side, day, period);
    // A parabola needs three positions: at n = 2 its cDen is 4.5 - 3 * 1.5 = 0, so no fund gets a
    // slope.
    if (n < 3) n = 3;
    const int boMin = std::max<int>(BoomMinimum(ctx.Options), 2);
    const int batMin = std::max<int>(BatMinimum(ctx.Options), 2);
    RequireScoreArrays(scores, funds, fundCount);

    if (slopeType == static_cast<Integer>(SlopeType::Linear)) {
        n = slope_detail::RankLinear(ctx, fundCount, day, n, boMin, batMin, scores, funds);
    } else if (slopeType == static_cast<Integer>(SlopeType::NonLinear)) {
        slope_detail::RankNonLinear(ctx, fundCount, day, n, scores, funds);
    } else {
        slope_detail::RankQuadratic(ctx, fundCount, day, n, scores, funds);
    }
    // Set only after the fit, because KeptSumsValid compares the previous call's value with n
    // before reusing position sums.
    ctx.State.LastSlopePeriod = static_cast<Integer>(n);
    MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
}

} // namespace kv
