/*
 * Ranks the loaded funds for the buy or the sell side by the strategy that the run's index
 * selects. Control goes from the side's entry point to the sorting step, which has one scoring
 * routine run and then turns the scores in the shared ranking state into a fund order. Each
 * scoring run reuses that state, so an order has to be sorted out before the next side is scored.
 * Pairwise strength skips the scores and writes its order directly.
 */
#include "indicators/ranking_dispatch.h"

#include "indicators/rank_alpha.h"
#include "indicators/rank_anchored.h"
#include "indicators/rank_gain.h"
#include "indicators/rank_pairwise.h"
#include "indicators/rank_product.h"
#include "indicators/rank_slope.h"
#include "indicators/rank_upi_sharpe.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"

namespace kv {

// Returns false, with nothing scored, for pairwise strength; true means a scoring routine has run.
bool ScoreStrategySide(RankingContext& ctx, RankSide side, const RankingCall& call) {
    RankingState& st = ctx.State;
    const Integer n = ctx.Market.NumLoadedFunds;
    const Integer d = call.Day;
    const Integer b = call.BuyPeriod;
    const Integer s = call.SellPeriod;
    const bool buy = side == RankSide::Buy;
    const Integer period = buy ? b : s;
    const Integer slopeType = buy ? ctx.Run.BuySlopeType : ctx.Run.SellSlopeType;
    // Checked before the cast because the switch has no default: an index matching no case would
    // return true and leave the previous scores to be sorted.
    if (!IsStrategyIndex(ctx.Run.StrategyIndex)) RaiseError(err::InvalidProcedureCall);

    switch (static_cast<StrategyType>(ctx.Run.StrategyIndex)) {
    case StrategyType::RankRank:
        RankByGain(ctx, side, n, d, period, st.RankScores, st.RankFunds);
        break;
    case StrategyType::RankSlope:
        if (buy) {
            RankByGain(ctx, side, n, d, period, st.RankScores, st.RankFunds);
        } else {
            RankBySlope(ctx, side, slopeType, n, d, period, st.RankScores, st.RankFunds);
        }
        break;
    case StrategyType::SlopeRank:
        if (buy) {
            RankBySlope(ctx, side, slopeType, n, d, period, st.RankScores, st.RankFunds);
        } else {
            RankByGain(ctx, side, n, d, period, st.RankScores, st.RankFunds);
        }
        break;
    case StrategyType::SlopeSlope:
        RankBySlope(ctx, side, slopeType, n, d, period, st.RankScores, st.RankFunds);
        break;
    case StrategyType::PairwiseStrength:
        return false;
    case StrategyType::GainProduct:
        // Takes both periods and no side, so buy and sell make the same call.
        RankGainProduct(ctx, n, d, b, s, st.RankScores, st.RankFunds);
        break;
    case StrategyType::RankProduct: {
        Integer lo = 1;
        RankRankProduct(ctx, ctx.Run.StrategyIndex, lo, st.SortFundCount, d, b, s);
        break;
    }
    case StrategyType::UlcerPerformance:
        RankByUlcerAdjustedGain(ctx, side, n, d, period, st.RankScores, st.RankFunds);
        break;
    case StrategyType::EmaRatio:
        RankEMARatio(ctx, b, s, d);
        break;
    case StrategyType::GeneralAnchoredMomentum:
        // The buy period serves both sides here, while the next case follows the side: with
        // periods 20 and 50, a sell ranking passes 20 here and 50 there.
        RankAnchoredMomentum(ctx, ctx.Run.StrategyIndex, b, d);
        break;
    case StrategyType::MostAnchoredMomentum:
        RankAnchoredMomentum(ctx, ctx.Run.StrategyIndex, period, d);
        break;
    case StrategyType::AlphaMeasure:
        if (buy) {
            // The volatility tables must match the period passed, so both switch with the side.
            RankAlpha(ctx, n, d, b, st.RankScores, st.RankFunds, ctx.Tables.BuyFundVolTable,
                      ctx.Tables.BuyIndexVol);
        } else {
            RankAlpha(ctx, n, d, s, st.RankScores, st.RankFunds, ctx.Tables.SellFundVolTable,
                      ctx.Tables.SellIndexVol);
        }
        break;
    case StrategyType::SharpeRatio:
        RankByVolatilityAdjustedGain(ctx, side, n, d, period, st.RankScores, st.RankFunds);
        break;
    }
    return true;
}

void RankStrategySideInto(RankingContext& ctx, RankSide side, const RankingCall& call,
                          std::vector<Integer>& order) {
    if (ctx.Run.StrategyIndex == StrategyIndexOf(StrategyType::PairwiseStrength)) {
        RankPairwiseStrength(ctx, static_cast<Integer>(PairwiseMode::StepAndRank), call.BuyPeriod,
                             call.SellPeriod, ctx.Market.NumLoadedFunds, call.FundsAvailable,
                             call.Day, order);
        return;
    }
    // The result can be ignored, since the one strategy that returns false has already left above.
    ScoreStrategySide(ctx, side, call);
    SortScoresIntoOrder(ctx.State, ctx.Market.NumLoadedFunds, order);
}

void RankStrategySide(RankingContext& ctx, RankSide side, const RankingCall& call) {
    RankingState& st = ctx.State;
    std::vector<Integer>& own = side == RankSide::Sell ? st.SellRankOrder : st.BuyRankOrder;
    RankStrategySideInto(ctx, side, call, own);
    // The pairwise call takes both periods and no side, so one pass serves both: its order is
    // copied over the opposite side's, replacing what was there.
    if (ctx.Run.StrategyIndex == StrategyIndexOf(StrategyType::PairwiseStrength)) {
        std::vector<Integer>& other = side == RankSide::Sell ? st.BuyRankOrder : st.SellRankOrder;
        other = own;
    }
}

} // namespace kv
