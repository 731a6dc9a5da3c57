// The thirteen ranking methods a strategy can use, in the order of the strategy list.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

/// The ranking method of a strategy; the value is its index in the strategy list.
enum class StrategyType : Integer {
    RankRank = 0,                ///< gain ranking on both sides
    RankSlope = 1,               ///< buy: gain ranking; sell: slope ranking
    SlopeRank = 2,               ///< buy: slope ranking; sell: gain ranking
    SlopeSlope = 3,              ///< slope ranking on both sides (the only one with BAT)
    PairwiseStrength = 4,        ///< tournament on smoothed pairwise return differences
    GainProduct = 5,             ///< product of the buy-period and sell-period gains
    RankProduct = 6,             ///< product of the places on the two gain orders
    UlcerPerformance = 7,        ///< gain against the ulcer index of the same days
    EmaRatio = 8,                ///< short EMA over long EMA
    GeneralAnchoredMomentum = 9, ///< EMA against an SMA centred on an anchor day
    MostAnchoredMomentum = 10,   ///< as 9, with the SMA length from the period (and BOOM)
    AlphaMeasure = 11,           ///< excess gain over the alpha index, risk-scaled
    SharpeRatio = 12,            ///< gain against the standard deviation of daily returns
};

/// Number of ranking methods in the strategy list.
constexpr Integer StrategyTypeCount = 13;

/// The list index of a strategy type.
constexpr Integer StrategyIndexOf(StrategyType type) {
    return static_cast<Integer>(type);
}

/// True when index names one of the thirteen methods.
constexpr bool IsStrategyIndex(Integer index) {
    return index >= 0 && index < StrategyTypeCount;
}

} // namespace kv
