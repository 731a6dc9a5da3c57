// How long a period a ranking measures once an "Adjust " factor scales it, and the shortest
// it can measure: the rankings scale by it, and every check that keeps a run from a period
// its ranking cannot divide by asks it.
#pragma once

#include "indicators/strategy_type.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/types.h"

namespace kv {

/// A period scaled once by `factor`, rounded half to even as a ranking stores it.
inline Integer ScaleOnce(double factor, Integer period) {
    return CInt(factor * period);
}

/// How many times the ranking of list index `strategy` scales a period by its set's factor on
/// a day its adjust index is below the EMA: the product of the ranks hands each period,
/// scaled, to the gain ranking, which scales it again; the pairwise, EMA ratio, anchored
/// momentum and alpha rankings never read the factors.
constexpr int AdjustScalings(int strategy) {
    switch (static_cast<StrategyType>(strategy)) {
    case StrategyType::PairwiseStrength:
    case StrategyType::EmaRatio:
    case StrategyType::GeneralAnchoredMomentum:
    case StrategyType::MostAnchoredMomentum:
    case StrategyType::AlphaMeasure:
        return 0;
    case StrategyType::RankProduct:
        return 2;
    default:
        return 1;
    }
}

/// The period the ranking of `strategy` measures for `period` on an adjusted day: scaled by
/// `factor` and rounded as many times as the ranking scales it. Error 6 when a scaling leaves
/// the 16-bit range.
inline Integer AdjustedPeriodLength(int strategy, double factor, Integer period) {
    for (int k = 0; k < AdjustScalings(strategy); ++k) period = ScaleOnce(factor, period);
    return period;
}

/// Whether one side of `strategy` ranks by gain, the ranking that measures BOOM gains per day
/// since an anchor: both sides of the gain and rank-product strategies, the buy side of
/// "Buy: Rank, Sell: Slope" and the sell side of "Buy: Slope, Sell: Rank".
constexpr bool SideRanksByGain(int strategy, bool buySide) {
    switch (static_cast<StrategyType>(strategy)) {
    case StrategyType::RankRank:
    case StrategyType::RankProduct:
        return true;
    case StrategyType::RankSlope:
        return buySide;
    case StrategyType::SlopeRank:
        return !buySide;
    default:
        return false;
    }
}

/// The shortest scaled period one side of `strategy` can divide by: the Sharpe ratio's spread
/// of daily returns needs 2 days, the UPI 1, and a gain ranking measuring BOOM gains with a
/// minimum below 0 (`boomMinBelowZero`) 1, as its average gain per day since the anchor
/// divides by the days since it; every other ranking measures a period of 0 days.
constexpr Integer LeastAdjustedPeriod(int strategy, bool buySide, bool boomMinBelowZero) {
    if (strategy == StrategyIndexOf(StrategyType::SharpeRatio) ||
        strategy == StrategyIndexOf(StrategyType::AlphaMeasure))
        return 2;
    if (strategy == StrategyIndexOf(StrategyType::UlcerPerformance)) return 1;
    return boomMinBelowZero && SideRanksByGain(strategy, buySide) ? 1 : 0;
}

} // namespace kv
