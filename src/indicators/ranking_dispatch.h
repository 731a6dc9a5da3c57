// The ranking dispatch: which measure, with which arguments, ranks each strategy's buy
// side and sell side, and the sort that turns the scores into a best-first order.
#pragma once

#include "indicators/rank_context.h"
#include "indicators/rank_side.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv {

/// The day and periods one ranking is made for.
struct RankingCall {
    Integer Day = 0;            ///< the ranking day (CurrentDay)
    Integer BuyPeriod = 0;      ///< the test case's buy period (CurrentBuyPeriod)
    Integer SellPeriod = 0;     ///< the test case's sell period (CurrentSellPeriod)
    Integer FundsAvailable = 0; ///< places the pairwise tournament fills (FundsAvailable)
};

/// Runs the measure of ctx.Run.StrategyIndex for `side` over every loaded fund, leaving
/// the scores in RankScores/RankFunds. Returns false, doing nothing, for PairwiseStrength,
/// which ranks through RankStrategySide only. An index outside the strategy list raises error 5.
bool ScoreStrategySide(RankingContext& ctx, RankSide side, const RankingCall& call);

/// Scores `side` and turns the scores into the best-first `order` (sorting through
/// SortFundCount); PairwiseStrength brings its tables forward and ranks into `order`.
void RankStrategySideInto(RankingContext& ctx, RankSide side, const RankingCall& call,
                          std::vector<Integer>& order);

/// Ranks `side` into its own order: SellRankOrder for the sell side, BuyRankOrder for the
/// buy side. PairwiseStrength then copies that order into the other one.
void RankStrategySide(RankingContext& ctx, RankSide side, const RankingCall& call);

} // namespace kv
