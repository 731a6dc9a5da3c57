#include "engine/daily_ranking.h"

#include "engine/run_parameters.h"
#include "engine/sell_stops.h"
#include "engine/signal_tables.h"
#include "engine/sim_prices.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/ranking_options.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/date_serial.h"

namespace kv {

namespace {

Integer OrderAt(const std::vector<Integer>& order, Integer i) {
    if (i < 0 || static_cast<std::size_t>(i) >= order.size()) RaiseError(err::SubscriptOutOfRange);
    return order[static_cast<std::size_t>(i)];
}

Integer MinHoldOf(const RunParameters& p, Integer fund, Integer mm) {
    return fund == mm ? p.MoneyMarketMinHold : p.UserMinHold;
}

} // namespace

Integer TopCountFor(Single topHoldFraction, double factor, Integer fundsAvailable) {
    return CInt(static_cast<double>(topHoldFraction) * factor * fundsAvailable + 0.1);
}

Integer CalendarDaysHeld(const MarketData& md, Integer day, Integer fromDay) {
    const Long today = DayDate(md, day);
    const int extra = Weekday(today) == weekday::Friday ? 3 : 1;
    return ToInteger(static_cast<std::int64_t>(today) - DayDate(md, IntAdd(fromDay, 1)) + extra);
}

void CheckSwitchAllowed(Integer count, const std::vector<Integer>& holdings,
                        const std::vector<Integer>& order, Integer& flag, Integer slot,
                        bool tradeDay) {
    const Integer held = OrderAt(holdings, slot);
    for (Integer i = 1; i <= count; ++i) {
        if (held == OrderAt(order, i)) {
            flag = 0;
            return;
        }
    }
    if (tradeDay) flag = 1;
}

void CheckMinHold(SimulationState& st, const RunParameters& p, const MarketData& md,
                  const SignalTables& sig) {
    const Integer mm = md.NumLoadedFunds;
    const Integer slots = p.NumHoldingSlots;
    // Slots whose minimum hold is over; at most a few, so no allocation is needed: the
    // test is repeated in the walk below.
    const auto satisfied = [&](Integer j) {
        const auto sj = static_cast<std::size_t>(j);
        return st.HoldStartDay[sj] < p.EndDay &&
               CalendarDaysHeld(md, st.CurrentDay, st.HoldStartDay[sj]) >=
                   MinHoldOf(p, st.Holdings[sj], mm);
    };
    Integer n = 0;
    for (Integer j = 1; j <= slots; ++j) {
        if (satisfied(j)) n = IntAdd(n, 1);
    }
    Integer m = 0;
    for (Integer r = 1; r <= mm; ++r) {
        const Integer fund = OrderAt(st.DravenholdSellOrder, r);
        for (Integer j = 1; j <= slots; ++j) {
            if (st.Holdings[static_cast<std::size_t>(j)] != fund || !satisfied(j)) continue;
            m = IntAdd(m, 1);
            if (j == st.SlotIndex) {
                if (m == n) {
                    if (sig.IsTradeDay(st.CurrentDay)) st.SwitchFlag = 1;
                } else {
                    st.SwitchFlag = 0;
                }
                return;
            }
        }
    }
}

void SizeTopGroup(SimulationRun& run) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    const LookbackComponents& lb = p.Lookbacks;
    Integer lookback = st.CurrentSellPeriod;
    for (Integer v : {st.CurrentBuyPeriod, lb.KaseLookback, lb.CorrLookback, lb.DynamicLookback,
                      lb.EmaLookback, lb.RorBuyLookback, lb.RorSellLookback}) {
        if (v > lookback) lookback = v;
    }
    Integer from = IntSub(st.CurrentDay, lookback);
    // The start-day rule leaves the adjusted EMA days out, so a look-back may reach before
    // the first day of data: count the funds of day 1 rather than fail every test case.
    if (from < 1) from = 1;
    if (static_cast<std::size_t>(from) >= run.md.FundsPerDay.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    st.FundsAvailable = run.md.FundsPerDay[static_cast<std::size_t>(from)];
    if (p.ExcludeMoneyMarket == 1) st.FundsAvailable = IntSub(st.FundsAvailable, 1);
    const IndicatorTables& t = run.ctx.Tables;
    double factor = 1.0;
    if (run.screen.AdjustTopPct && DayValue(t.AdjustIndexPrices3, st.CurrentDay) <
                                       DayValue(t.AdjustIndexEMA3, st.CurrentDay)) {
        factor = run.screen.TopAdjustFactor;
    }
    st.TopCount = TopCountFor(p.TopHoldFraction, factor, st.FundsAvailable);
}

void RankSellSide(SimulationRun& run) {
    if (run.Pairwise()) {
        if (run.st.PairwiseRankingDone != 0) return;
        run.st.PairwiseRankingDone = 1;
    }
    RankStrategySide(run.ranking, RankSide::Sell, run.Call());
}

void RankBuySide(SimulationRun& run) {
    if (run.Pairwise()) {
        if (run.st.PairwiseRankingDone != 0) return;
        run.st.PairwiseRankingDone = 1;
    }
    RankStrategySide(run.ranking, RankSide::Buy, run.Call());
}

bool TrialPick(SimulationRun& run) {
    SimulationState& st = run.st;
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    st.SoldFund = st.Holdings[s];
    st.FundHeld[static_cast<std::size_t>(st.SoldFund)] = 0;
    RankBuySide(run);
    PickFundToBuy(run.picker, st, st.SlotIndex, run.md.NumLoadedFunds,
                  run.ranking.State.BuyRankOrder, st.FundHeld, st.Holdings);
    if (st.Holdings[s] == st.SoldFund) {
        st.SwitchFlag = 0;
        return true;
    }
    st.FundHeld[static_cast<std::size_t>(st.Holdings[s])] = 0;
    st.FundHeld[static_cast<std::size_t>(st.SoldFund)] = 1;
    st.Holdings[s] = st.SoldFund;
    return false;
}

void DecideSwitches(SimulationRun& run) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    const MarketData& md = run.md;
    const SignalTables& sig = run.sig;
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    const Integer d = st.CurrentDay;
    const Integer mm = md.NumLoadedFunds;

    // Days held.
    st.DaysHeld = CalendarDaysHeld(md, d, st.BuyDay[s]);
    st.DaysSinceCashAdded =
        st.CashAddedShare[s] > 0 ? CalendarDaysHeld(md, d, st.CashAddedDay[s]) : Integer{9999};

    const char today = sig.Signal(d);
    const char yesterday = sig.Signal(d - 1);
    if (((today == 'B' && yesterday == 'B') || p.MarketRisk > 0) && st.DaysHeld >= st.SlotMinHold) {
        // Ranking switch: the fund left the Top % group of the sell-side ranking.
        if (st.SellRankingDone == 0) {
            RankSellSide(run);
            st.SellRankingDone = 1;
        }
        CheckSwitchAllowed(st.TopCount, st.Holdings, run.ranking.State.SellRankOrder, st.SwitchFlag,
                           st.SlotIndex, sig.IsTradeDay(d));
        if (st.SwitchFlag == 1 && TrialPick(run)) st.KeptSameFund = 1;

        // Dravenhold rotation out of the weakest holding whose minimum hold is over.
        if (run.screen.Dravenhold && st.SwitchFlag == 0 && st.KeptSameFund == 0) {
            if (st.DravenholdRankingDone == 0) {
                if (run.Pairwise()) {
                    if (st.PairwiseRankingDone == 0) {
                        RankStrategySide(run.ranking, RankSide::Sell, run.Call());
                        st.PairwiseRankingDone = 1;
                    }
                    st.DravenholdSellOrder = run.ranking.State.SellRankOrder;
                } else {
                    RankStrategySideInto(run.ranking, RankSide::Sell, run.Call(),
                                         st.DravenholdSellOrder);
                }
                st.DravenholdRankingDone = 1;
            }
            CheckMinHold(st, p, md, sig);
            if (st.SwitchFlag == 1) {
                if (TrialPick(run)) {
                    st.KeptSameFund = 1;
                } else {
                    st.CurrentSellReason = DravenholdSwitch;
                }
            }
        }
    }

    // Market-signal turns.
    st.MarketBuySignal = 0;
    st.MarketSellSignal = 0;
    if (today == 'S' && yesterday == 'B') {
        if (p.MarketRisk > 0) {
            st.MarketSellSignal = -1;
        } else {
            st.SwitchFlag = 1;
            st.MarketExit = -1;
        }
    } else if (today == 'B' && yesterday == 'S') {
        if (p.MarketRisk > 0) {
            st.MarketBuySignal = -1;
        } else {
            st.SwitchFlag = 1;
        }
    }

    // Stops, peak price, short-term mark and the confirming pick.
    if (st.Holdings[s] >= 1 && st.BuyDay[s] >= 1) {
        const Integer f = st.Holdings[s];
        const Single price = FundPrice(md, f, d);
        st.PriceToPeak = StoreSingle(Div(price, st.SlotPeakPrice[s]));
        if (!(f == mm && today == 'S')) CheckSellStops(run);
        if (price > st.SlotPeakPrice[s]) st.SlotPeakPrice[s] = price;
        if (f != mm && st.DaysHeld < p.StrfMinHoldDays) {
            st.SaleTerm = 'S';
            st.StrfFactor = StoreSingle(1.0 - p.StrfLossPct / 100.0);
        }
        if (st.SwitchFlag == 1 && st.MarketExit == 0) {
            if (st.KeptSameFund == 1) {
                st.SwitchFlag = 0;
                st.StopSwitch = 0;
            } else if (TrialPick(run)) {
                st.StopSwitch = 0;
            }
        }
    }
}

RankingRunValues TakeRankingRunValues(const RunParameters& p) {
    RankingRunValues v;
    v.StrategyIndex = p.StrategyIndex;
    v.AdjustOn = p.AdjustOn;
    v.ExcludeMoneyMarket = p.ExcludeMoneyMarket;
    v.UserMinHold = p.UserMinHold;
    v.MoneyMarketMinHold = p.MoneyMarketMinHold;
    v.BuySlopeType = p.BuySlopeType;
    v.SellSlopeType = p.SellSlopeType;
    return v;
}

} // namespace kv
