/*
 * Chooses the fund a holding slot buys on the current day: the first in best-first order that
 * passes the correlation limit and the ticked filters. Both forms of PickFundToBuy only supply a
 * way to look up the fund and score at a place; PickFrom does the walk, records the pick in the
 * slot and held arrays, and leaves its last correlation result in the simulation state. Fund
 * number fundCount is the fallback when nothing else qualifies. PassesBuyFilters keeps no state,
 * so the BOSS switch can use it on its own candidates too.
 */
#include "engine/buy_picker.h"

#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "engine/stop_levels.h"
#include "indicators/deferred_ranking.h"
#include "indicators/indicator_tables.h"
#include "indicators/ranking_state.h"
#include "indicators/rolling_correlation.h"
#include "indicators/trendline_tables.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

namespace kv {

namespace {

// The walk passes over a fund with this score. The value is exact in a Single, so comparing with
// == works.
constexpr Single NoData = -99.0f;

// Price of fund f on day d; the picker's look-backs never reach back to day 0, which is
// error 9 like any day outside the stored days.
Single PriceAt(const MarketData& md, Integer f, int d) {
    if (d < 1) RaiseError(err::SubscriptOutOfRange);
    return FundPrice(md, f, d);
}

Single TextSingle(double n) {
    return StoreSingle(n);
}

// The price over its value `days` market days back, as a Single.
Single PriceRatio(const MarketData& md, Integer f, Integer d, Integer days) {
    const Single now = PriceAt(md, f, d);
    // A look-back that is too long is an error, not a refusal: day 20 with 20 days back asks for
    // day 0, and PriceAt raises error 9.
    const Single then = PriceAt(md, f, static_cast<int>(d) - days);
    return StoreSingle(SafeDivide(now, then));
}

// The trendline rows pass while the price stays above the line; they test the line as the
// trendline stop does, so an empty log cell is no line rather than a line at e^0 = 1.
bool AboveTrendline(const BuyPickerInputs& in, Integer f, Integer size, Integer d) {
    const Single cell = ActiveTrendlineTable(in.Trendlines, in.UseLogTrendline).At(f, size, d);
    return !TrendlineFires(PriceAt(in.Market, f, d), cell, in.UseLogTrendline != 0);
}

// k picks the index and average pair: 1 for the EMA stop, 2 for the EMA buy filter, 3 for beta. An
// index equal to its average is not below it.
bool IndexBelowEma(const IndicatorTables& t, int k, Integer d) {
    return DayValue(t.AdjIndexPrices[static_cast<std::size_t>(k)], d) <
           DayValue(t.AdjIndexEMA[static_cast<std::size_t>(k)], d);
}

} // namespace

// The longer of the ticked periods: 30 and 20 give 30, and with neither ticked the result is 0.
Integer DynamicLookback(BuyFilterSettings& f) {
    Integer t = 0;
    if (f.DynFirstTicked) t = f.DynPeriod[0];
    if (f.DynSecondTicked) {
        const Integer t2 = f.DynPeriod[1];
        if (t2 > t) t = t2;
    }
    return t;
}

// Each ticked filter can refuse the fund, and with none ticked it passes. The limit on correlation
// with the holdings is not tested here; callers combine it themselves. The tests are written as
// !(a > b), so a tie, or a value that is not a number, refuses. Only the dynamic stop uses t.
bool PassesBuyFilters(const BuyPickerInputs& in, Integer f, Integer d, Integer t) {
    const BuyFilterSettings& s = in.Filters;
    const MarketData& md = in.Market;
    const IndicatorTables& tb = in.Tables;
    const RunParameters& p = in.Params;
    if (s.ParabolicStop && !(PriceAt(md, f, d) > tb.StopSarTable.At(f, d))) return false;
    // Asks for a price t + 1 days back: day 50 with t = 30 reads day 19. A day before 1 raises
    // error 9.
    if (s.DynamicStop && !(PriceAt(md, f, static_cast<int>(d) - t - 1) > 0)) return false;
    if (s.EmaStop) {
        const IndicatorTable& ema =
            s.AdjEmaStop && IndexBelowEma(tb, 1, d) ? tb.StopEmaAdjTable : tb.StopEmaTable;
        if (!(PriceAt(md, f, d) > ema.At(f, d))) return false;
    }
    // A price of 105 against 100 at the start of the look-back gives 1.05, which must exceed the
    // ratio needed for the same number of days.
    if (s.MinRorBuy &&
        !(PriceRatio(md, f, d, p.RorBuyDays) > MinRorNeed(p.RorBuyDays, p.RorBuyAnnPct))) {
        return false;
    }
    if (s.MinRorSell &&
        !(PriceRatio(md, f, d, p.RorSellDays) > MinRorNeed(p.RorSellDays, p.RorSellAnnPct))) {
        return false;
    }
    if (s.RsiStop && !(tb.StopRsiTable.At(f, d) > s.RsiTrigger)) return false;
    if (s.EmaBuy) {
        const IndicatorTable& ema =
            s.AdjEmaBuy && IndexBelowEma(tb, 2, d) ? tb.BuyEmaAdjTable : tb.BuyEmaTable;
        if (!(PriceAt(md, f, d) > ema.At(f, d))) return false;
    }
    if (s.ParabolicBuy && !(PriceAt(md, f, d) > tb.BuySarTable.At(f, d))) return false;
    if (s.RsiBuy && !(tb.BuyRsiTable.At(f, d) > s.RsiBuyTrigger)) return false;
    // Correlation and beta are upper limits, so a value equal to the limit passes, unlike in the
    // price and RSI tests.
    if (s.CorrelationBuy && !(tb.RollingCorrTable.At(f, d) <= s.CorrBuy)) return false;
    if (s.BetaBuy) {
        Single limit = TextSingle(s.BetaBuyLimit);
        if (s.AdjBeta && IndexBelowEma(tb, 3, d)) {
            // The factor is applied to the limit as set, not to the Single above: 1.5 with a
            // factor of 0.5 gives 0.75.
            limit = StoreSingle(s.BetaBuyLimit * s.BetaAdjFactor);
        }
        if (!(tb.RollingBetaTable.At(f, d) <= limit)) return false;
    }
    if (s.EmaCrossoverStop && !(tb.CrossShortEmaTable.At(f, d) > tb.CrossLongEmaTable.At(f, d))) {
        return false;
    }
    if (s.EmaCrossoverBuy &&
        !(tb.BuyCrossShortEmaTable.At(f, d) > tb.BuyCrossLongEmaTable.At(f, d))) {
        return false;
    }
    if (s.TrendlineBuy && !AboveTrendline(in, f, s.TLBuySize, d)) return false;
    if (s.TrendlineStop && !AboveTrendline(in, f, s.TLStopSize, d)) return false;
    return true;
}

namespace {

// The picker's walk over the places of a best-first order; placeAt(k, fund, score) gives
// the fund at place k and the sorted score that stands at that place.
template <class PlaceAt>
void PickFrom(const BuyPickerInputs& in, SimulationState& st, Integer slot, Integer fundCount,
              PlaceAt placeAt, std::vector<Integer>& held, std::vector<Integer>& slots) {
    const Integer n = fundCount;
    const Integer d = st.CurrentDay;
    // Starts as allowed, so a result left by an earlier pick cannot block a walk that makes no
    // correlation test.
    st.CorrelationOK = CorrelationAllowed;
    const Integer t = DynamicLookback(in.Filters);
    // No correlation is tested on the start day, nor, when UseTradeSignal is 1, before the trade
    // signal has started.
    const bool mayTestCorrelation = in.Filters.CorrelationLimit && d != in.Params.StartDay &&
                                    (in.UseTradeSignal != 1 || st.TradeSignalStarted != 0);
    // The holdings stay as they are through the walk: their funds are listed once.
    static thread_local std::vector<Integer> heldFunds;
    // The list keeps its old contents between calls, so this flag, not an empty list, tells
    // whether it was built for this walk. It is built only once a candidate needs the test.
    bool listed = false;
    const auto correlationTest = [&](Integer f) {
        if (mayTestCorrelation && held[static_cast<std::size_t>(f)] == 0) {
            if (!listed) DistinctHeldFunds(st.Holdings, in.Params.NumHoldingSlots, heldFunds);
            listed = true;
            st.CorrelationOK = CheckCorrelationWith(in.Market, f, heldFunds, d,
                                                    in.Filters.CorrPeriod, in.Filters.MaxCorr);
        }
    };
    // Both arrays must change together: the held mark is what makes a later slot's walk pass over
    // this fund.
    const auto take = [&](Integer f) {
        slots[static_cast<std::size_t>(slot)] = f;
        held[static_cast<std::size_t>(f)] = 1;
    };

    for (Integer k = 1; k <= n; ++k) {
        Integer f = 0;
        Single score = 0;
        placeAt(k, f, score);
        // This can skip fund n as well; the call after the loop still falls back to it.
        if (score == NoData) continue;
        correlationTest(f);
        if (!in.Filters.AnyActive) {
            // Without filters the walk ends at fund n at the latest, even if n is held already.
            // With n = 9 and an order starting 4, 9, 2, a held fund 4 leads to 9, and 2 is never
            // looked at.
            if (held[static_cast<std::size_t>(f)] == 0 && st.CorrelationOK == CorrelationAllowed &&
                f != n) {
                take(f);
                return;
            }
            if (f == n) {
                take(n);
                return;
            }
        } else {
            // Fund n may be taken again though held, but here it must pass the filters like the
            // others; if refused, the walk goes on to the funds ranked below it.
            if (f != n && held[static_cast<std::size_t>(f)] != 0) continue;
            if (PassesBuyFilters(in, f, d, t) && st.CorrelationOK == CorrelationAllowed) {
                take(f);
                return;
            }
        }
    }
    // No place gave a fund, so the slot takes fund n without any test.
    take(n);
}

} // namespace

// The sorted scores must come from the same ranking as rankOrder, or a fund would be judged by
// another's score. Entries count from 1, so both arrays need fundCount + 1 elements.
void PickFundToBuy(const BuyPickerInputs& in, SimulationState& st, Integer slot, Integer fundCount,
                   const std::vector<Integer>& rankOrder, std::vector<Integer>& held,
                   std::vector<Integer>& slots) {
    const std::vector<Single>& scores = in.Ranking.RankScores;
    const auto placeAt = [&](Integer k, Integer& fund, Single& score) {
        fund = rankOrder[static_cast<std::size_t>(k)];
        // The scores run opposite to the order: with 5 funds, place 1 reads entry 5 and place 5
        // reads entry 1.
        score = scores[static_cast<std::size_t>(fundCount - k + 1)];
    };
    PickFrom(in, st, slot, fundCount, placeAt, held, slots);
}

// Asks the ranking only for the places the walk reaches, so a pick at place 3 never requests place
// 4.
void PickFundToBuy(const BuyPickerInputs& in, SimulationState& st, Integer slot, Integer fundCount,
                   DeferredRanking& rankings, std::vector<Integer>& held,
                   std::vector<Integer>& slots) {
    const auto placeAt = [&](Integer k, Integer& fund, Single& score) {
        rankings.BuyPlace(k, fund, score);
    };
    PickFrom(in, st, slot, fundCount, placeAt, held, slots);
}

} // namespace kv
