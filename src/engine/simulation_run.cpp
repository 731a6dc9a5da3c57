/*
 * Gathers what a run's day loop works on into one object and answers small questions about its
 * present state.
 */
#include "engine/simulation_run.h"

#include "engine/run_parameters.h"
#include "engine/signal_tables.h"
#include "engine/simulation_state.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/strategy_type.h"
#include "marketdata/market_data.h"

#include <utility>

namespace kv {

// The context parts are bound by reference, so the run works on the caller's own state. Members
// are initialised in the order of their declaration, and picker reads screen.Filters, so screen
// must stay declared before it.
SimulationRun::SimulationRun(EngineContext& context, RankingContext& rankingContext,
                             RunScreenValues values)
    : ctx(context), ranking(rankingContext), st(context.Simulation), p(context.Params),
      md(context.Market), sig(context.Signals),
      screen(std::move(values)), picker{context.Market,          context.Params,
                                        context.Tables,          context.Trendlines,
                                        context.UseLogTrendline, context.Signals.UseTradeSignal,
                                        context.Ranking,         screen.Filters},
      rankings(rankingContext, context.Simulation.DravenholdSellOrder),
      everySlot(rankingContext.SortEveryRanking) {}

RankingCall SimulationRun::Call() const {
    // Taken from the state at the moment of the call, so day, periods and funds must be set
    // beforehand.
    RankingCall call;
    call.Day = st.CurrentDay;
    call.BuyPeriod = st.CurrentBuyPeriod;
    call.SellPeriod = st.CurrentSellPeriod;
    call.FundsAvailable = st.FundsAvailable;
    return call;
}

bool SimulationRun::Pairwise() const {
    return p.StrategyIndex == StrategyIndexOf(StrategyType::PairwiseStrength);
}

} // namespace kv
