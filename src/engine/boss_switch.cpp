#include "engine/boss_switch.h"

#include "engine/buy_picker.h"
#include "engine/daily_ranking.h"
#include "engine/run_parameters.h"
#include "engine/sell_stops.h"
#include "engine/signal_tables.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "engine/stop_slot.h"
#include "indicators/rank_context.h"
#include "indicators/rank_math.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/ranking_state.h"
#include "indicators/rolling_correlation.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <optional>

namespace kv {

namespace {

// The filters of a BOSS candidate: the picker's, except that the six stops used as filters
// apply whenever their first box is ticked, whatever their day windows, and the dynamic
// stop filters nothing here.
void TakeBossFilters(const SimulationRun& run, BuyFilterSettings& s) {
    s = run.screen.Filters;
    const auto ticked = [&](StopSlot slot) {
        return run.screen.StopFirst[static_cast<std::size_t>(SlotIndexOf(slot))];
    };
    s.ParabolicStop = ticked(StopSlot::ParabolicStop);
    s.EmaStop = ticked(StopSlot::EmaStop);
    s.MinRorSell = ticked(StopSlot::MinRorSellStop);
    s.RsiStop = ticked(StopSlot::RsiStop);
    s.EmaCrossoverStop = ticked(StopSlot::EmaCrossoverStop);
    s.TrendlineStop = ticked(StopSlot::TrendlineStop);
    s.DynamicStop = false;
    s.AnyActive = s.ParabolicStop || s.EmaStop || s.MinRorBuy || s.MinRorSell || s.RsiStop ||
                  s.EmaBuy || s.ParabolicBuy || s.RsiBuy || s.CorrelationBuy || s.BetaBuy ||
                  s.EmaCrossoverStop || s.EmaCrossoverBuy || s.TrendlineBuy || s.TrendlineStop;
}

// A sell-side ranking made today may have replaced the buy side's sorted scores while
// BuyRankOrder still holds the buy-side order; the scan must not pair the two.
bool BuyScoresMayBeStale(const SimulationState& st) {
    return st.SellRankingDone != 0 || st.DravenholdRankingDone != 0;
}

// Puts today's buy-side scores back in the sorted arrangement that BuyRankOrder came from.
// The measure gives the same scores as the day's buy ranking, whose sort made
// BuyRankOrder, so the arrangement is rebuilt from that order instead of sorting again.
void RestoreBuySideScores(SimulationRun& run) {
    RankingState& rs = run.ranking.State;
    ScoreStrategySide(run.ranking, RankSide::Buy, run.Call());
    const Integer n = run.md.NumLoadedFunds;
    const std::vector<Single> byFund(rs.RankScores.begin(), rs.RankScores.begin() + n + 1);
    for (Integer k = 1; k <= n; ++k) {
        const Integer f = rs.BuyRankOrder[static_cast<std::size_t>(k)];
        const auto at = static_cast<std::size_t>(n - k + 1);
        rs.RankScores[at] = byFund[static_cast<std::size_t>(f)];
        rs.RankFunds[at] = f;
    }
}

// Whether candidate f of the buy order may replace the holding.
class CandidateCheck {
public:
    explicit CandidateCheck(SimulationRun& run) : run_(run) {}

    bool Passes(Integer f) {
        SimulationState& st = run_.st;
        if (!filters_) {
            filters_.emplace();
            TakeBossFilters(run_, *filters_);
        }
        const BuyFilterSettings& s = *filters_;
        st.CorrelationOK = CorrelationAllowed;
        const Integer d = st.CurrentDay;
        if (d != run_.p.StartDay && (run_.sig.UseTradeSignal != 1 || st.TradeSignalStarted != 0) &&
            s.CorrelationLimit && st.FundHeld[static_cast<std::size_t>(f)] == 0) {
            // The holdings stay as they are through the scan: their funds are listed once.
            if (!listed_) DistinctHeldFunds(st.Holdings, run_.p.NumHoldingSlots, heldFunds_);
            listed_ = true;
            st.CorrelationOK =
                CheckCorrelationWith(run_.md, f, heldFunds_, d, s.CorrPeriod, s.MaxCorr);
        }
        // With no filter box ticked the candidate needs only the correlation limit, as in
        // the picker's walk without filters; otherwise BOSS could never switch at all.
        if (s.AnyActive) {
            const BuyPickerInputs in{run_.md,
                                     run_.p,
                                     run_.ctx.Tables,
                                     run_.ctx.Trendlines,
                                     run_.ctx.UseLogTrendline,
                                     run_.sig.UseTradeSignal,
                                     run_.ranking.State,
                                     *filters_};
            if (!PassesBuyFilters(in, f, d, 0)) return false;
        }
        return st.CorrelationOK == CorrelationAllowed;
    }

private:
    SimulationRun& run_;
    std::optional<BuyFilterSettings> filters_;
    bool listed_ = false;
    std::vector<Integer> heldFunds_;
};

Single ScoreAt(const std::vector<Single>& scores, Integer i) {
    if (i < 0 || static_cast<std::size_t>(i) >= scores.size()) RaiseError(err::SubscriptOutOfRange);
    return scores[static_cast<std::size_t>(i)];
}

} // namespace

// An advantage past the largest Single is held at it, as far ahead as a BOSS value can be.
Single BossAdvantage(Integer strategyIndex, bool boom, Single s, Single h, Integer buyPeriod) {
    const double period = static_cast<Single>(buyPeriod);
    const auto gain = [&] {
        return SafeDivide(static_cast<double>(s) - 1.0, period) -
               SafeDivide(static_cast<double>(h) - 1.0, period);
    };
    const double lead = static_cast<double>(s) - h;
    switch (static_cast<StrategyType>(strategyIndex)) {
    case StrategyType::SlopeRank:
    case StrategyType::SlopeSlope:
        return rank::Store(gain() * 252000.0);
    case StrategyType::GainProduct:
        return rank::Store(gain() * 25200.0);
    case StrategyType::AlphaMeasure:
        return rank::Store(lead * 1000.0);
    case StrategyType::SharpeRatio:
        return rank::Store(boom ? lead * 252.0 : gain() * 252.0);
    case StrategyType::RankRank:
    case StrategyType::RankSlope:
    case StrategyType::UlcerPerformance:
    case StrategyType::EmaRatio:
    case StrategyType::GeneralAnchoredMomentum:
    case StrategyType::MostAnchoredMomentum:
        return rank::Store(boom ? lead * 25200.0 : gain() * 25200.0);
    default:
        RaiseError(err::InvalidProcedureCall);
    }
}

bool BossValueEndsScan(Single value, Single advantage) {
    return value >= advantage;
}

bool StrategyHasBoss(Integer strategyIndex) {
    return strategyIndex != StrategyIndexOf(StrategyType::PairwiseStrength) &&
           strategyIndex != StrategyIndexOf(StrategyType::RankProduct);
}

bool CheckBossSwitch(SimulationRun& run) {
    SimulationState& st = run.st;
    const auto slot = static_cast<std::size_t>(SlotIndexOf(StopSlot::BossStop));
    if (!run.screen.StopFirst[slot] && !run.screen.StopSecond[slot]) return false;
    if (!StrategyHasBoss(run.p.StrategyIndex)) return false;

    // Today's buy-side ranking, once a day; its scores again when a sell-side ranking may
    // have replaced them since (taken again when the measure keeps nothing between calls,
    // otherwise measured again and laid out by the exact order).
    if (st.BuyRankingDone == 0 ||
        (BuyScoresMayBeStale(st) &&
         run.rankings.Retakes(RankSide::Buy, run.Call(), run.p.TestCaseNumber))) {
        RankBuySide(run);
    } else if (BuyScoresMayBeStale(st)) {
        run.trace.Ranked('R');
        run.rankings.ExactOrder(OrderSlot::Buy);
        run.rankings.ReleaseScores();
        RestoreBuySideScores(run);
        run.rankings.ScoresRebuiltFromBuyOrder();
    }
    st.BuyRankingDone = 1;

    const Integer n = run.md.NumLoadedFunds;
    const Integer held = st.Holdings[static_cast<std::size_t>(st.SlotIndex)];
    // The held fund's score stands at its own place of the sorted scores.
    std::optional<Single> heldScore = run.rankings.BuyScoreOf(held);
    if (!heldScore) {
        const std::vector<Integer>& order = run.rankings.ExactOrder(OrderSlot::Buy);
        run.rankings.ExactScores();
        Integer heldPosition = IntAdd(n, 1);
        for (Integer k = 1; k <= n; ++k) {
            if (order[static_cast<std::size_t>(k)] == held) {
                heldPosition = k;
                break;
            }
        }
        heldScore = ScoreAt(run.ranking.State.RankScores, IntAdd(IntSub(n, heldPosition), 1));
    }

    const StopRange range = RangeInForce(run, StopSlot::BossStop);
    if (range == StopRange::None) return false;
    const Single value = run.screen.BossValue[range == StopRange::First ? 0 : 1];

    const Single h = *heldScore;
    const bool boom = run.screen.Boom;
    CandidateCheck candidates(run);
    for (Integer k = 1; k <= n; ++k) {
        Integer f = 0;
        Single s = 0;
        run.rankings.BuyPlace(k, f, s);
        const Single advantage =
            BossAdvantage(run.p.StrategyIndex, boom, s, h, st.CurrentBuyPeriod);
        if (BossValueEndsScan(value, advantage)) return false;
        if (f != n && st.FundHeld[static_cast<std::size_t>(f)] != 0) continue;
        if (candidates.Passes(f)) return true;
    }
    return false;
}

} // namespace kv
