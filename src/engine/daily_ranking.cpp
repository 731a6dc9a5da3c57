/*
 * Decides for one holding slot on one day whether its fund is to be exchanged, and leaves the
 * answer in st.SwitchFlag. DecideSwitches drives the steps: the ranking test, the Dravenhold
 * rotation and the market-signal turns can raise the flag, the sell stops are checked, and a trial
 * pick takes the flag back where the picker would buy the same fund again. The steps share the
 * SimulationState, including the done flags that spare later calls a repeated ranking.
 * SizeTopGroup has to set st.TopCount for the day before DecideSwitches reads it.
 */
#include "engine/daily_ranking.h"

#include "engine/min_hold_runs.h"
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
#include "strategy/top_group_count.h"

#include <optional>

namespace kv {

namespace {

// Checked read: a negative index, or one at or past the end, raises the subscript error. Index 0
// passes, although ranks and slots count from 1.
Integer OrderAt(const std::vector<Integer>& order, Integer i) {
    if (i < 0 || static_cast<std::size_t>(i) >= order.size()) RaiseError(err::SubscriptOutOfRange);
    return order[static_cast<std::size_t>(i)];
}

// Outside the group on a day that may not trade, the flag keeps its earlier value, so a switch
// already raised stands.
void KeepOrSwitch(bool inGroup, Integer& flag, bool tradeDay) {
    if (inGroup) {
        flag = 0;
    } else if (tradeDay) {
        flag = 1;
    }
}

// The slots whose minimum hold is over; at most a few, so the test is repeated rather
// than stored.
struct MinHoldSlots {
    const SimulationState& st;
    const RunParameters& p;
    const MarketData& md;

    bool operator()(Integer j) const { return MinHoldOver(st, p, md, j); }
    Integer Count() const {
        Integer n = 0;
        for (Integer j = 1; j <= p.NumHoldingSlots; ++j) {
            if ((*this)(j)) n = IntAdd(n, 1);
        }
        return n;
    }
};

// The slot under test is the m-th of the n satisfied holdings in the Dravenhold order: the
// worst one rotates on a day that may trade, any other stays.
void RotateIfWorst(SimulationState& st, Integer m, Integer n, const SignalTables& sig) {
    // m runs from 1 (best) to n (worst). With n = 3, places 1 and 2 clear the flag; place 3 raises
    // it on a trade day and otherwise leaves it alone.
    if (m == n) {
        if (sig.IsTradeDay(st.CurrentDay)) st.SwitchFlag = 1;
    } else {
        st.SwitchFlag = 0;
    }
}

} // namespace

Integer TopCountFor(Single topHoldFraction, double factor, Integer fundsAvailable) {
    return TopGroupCount(topHoldFraction, factor, fundsAvailable);
}

// Both ends are moved one day on. With fromDay a Wednesday and day the Friday of the next week,
// the count runs from Thursday to Monday: 8 days between the dates plus 3 gives 11.
Integer CalendarDaysHeld(const MarketData& md, Integer day, Integer fromDay) {
    const Long today = DayDate(md, day);
    const int extra = Weekday(today) == weekday::Friday ? 3 : 1;
    // The difference is formed in 64 bits, so it cannot overflow before ToInteger narrows it.
    return ToInteger(static_cast<std::int64_t>(today) - DayDate(md, IntAdd(fromDay, 1)) + extra);
}

void CheckSwitchAllowed(Integer count, const std::vector<Integer>& holdings,
                        const std::vector<Integer>& order, Integer& flag, Integer slot,
                        bool tradeDay) {
    KeepOrSwitch(AmongFirst(order, OrderAt(holdings, slot), count), flag, tradeDay);
}

// Walks the order from best to worst and counts the satisfied slots until it meets the one under
// test. Slots with the same fund count in slot order: with funds 7, 4, 7 in slots 1 to 3 and 7
// ranked before 4, slot 1 is place 1, slot 3 place 2 and slot 2 place 3, the worst. If the slot
// under test is not satisfied or its fund is not in the order, the flag stays untouched.
void CheckMinHold(SimulationState& st, const RunParameters& p, const MarketData& md,
                  const SignalTables& sig) {
    const Integer mm = md.NumLoadedFunds;
    const Integer slots = p.NumHoldingSlots;
    const MinHoldSlots satisfied{st, p, md};
    const Integer n = satisfied.Count();
    Integer m = 0;
    for (Integer r = 1; r <= mm; ++r) {
        const Integer fund = OrderAt(st.DravenholdSellOrder, r);
        for (Integer j = 1; j <= slots; ++j) {
            if (st.Holdings[static_cast<std::size_t>(j)] != fund || !satisfied(j)) continue;
            m = IntAdd(m, 1);
            if (j == st.SlotIndex) {
                RotateIfWorst(st, m, n, sig);
                return;
            }
        }
    }
}

namespace {

// The rotation from runs of slots alike: the slot's place among the holdings whose minimum
// hold is over. A slot alike that follows it stands one place further down, so slots alike
// have the same answer until the last of those holdings.
void CheckMinHoldByRuns(SimulationRun& run) {
    SimulationState& st = run.st;
    MinHoldRuns& runs = run.minHoldRuns;
    const Integer n = runs.Find(st, run.p, run.md);
    const Integer slot = st.SlotIndex;
    if (!runs.RunOf(slot)) return;
    const Integer own = st.Holdings[static_cast<std::size_t>(slot)];
    const Integer mm = run.md.NumLoadedFunds;
    Integer m = 0;
    // A fund outside 1..mm has no place in the order, so no comparison is tried for it.
    bool known = own >= 1 && own <= mm;
    for (const MinHoldRuns::Run& r : runs.Runs()) {
        if (!known) break;
        if (!r.Over) continue;
        if (r.Fund == own) {
            // Slots of the same fund count up to and including the one under test: a run over
            // slots 2 to 5 adds 2 when slot 3 is tested.
            if (r.From <= slot) m = IntAdd(m, std::min(r.Last, slot) - r.From + 1);
            continue;
        }
        // An empty answer means the comparison could not settle the order; the partial m is then
        // dropped and the place is taken from the exact order.
        const std::optional<bool> before =
            run.rankings.RanksBefore(OrderSlot::Dravenhold, r.Fund, own);
        known = before.has_value();
        if (known && *before) m = IntAdd(m, r.Count());
    }
    if (!known) {
        const std::optional<Integer> place =
            runs.PlaceInOrder(run.rankings.ExactOrder(OrderSlot::Dravenhold), mm, own, slot);
        if (!place) return;
        m = *place;
    }
    RotateIfWorst(st, m, n, run.sig);
    // With n = 5, m = 2 and slot 3, slots alike up to 5 take places 2, 3 and 4 and all stay; slot
    // 6 would be place 5, the worst, and needs its own test. When m equals n the answer holds for
    // this slot alone.
    run.trace.SameAnswerUpTo = m < n ? IntAdd(slot, n - m - 1) : slot;
}

} // namespace

void CheckMinHold(SimulationRun& run) {
    if (!run.everySlot) {
        CheckMinHoldByRuns(run);
        return;
    }
    run.trace.ByPlace = true;
    SimulationState& st = run.st;
    const Integer slots = run.p.NumHoldingSlots;
    const MinHoldSlots satisfied{st, run.p, run.md};
    const Integer n = satisfied.Count();
    const Integer own = st.Holdings[static_cast<std::size_t>(st.SlotIndex)];
    // The walk never reaches a slot under test whose minimum hold is not over.
    if (!satisfied(st.SlotIndex)) return;
    // It counts the satisfied holdings of better-ranked funds, then those of the same fund
    // up to the slot under test; the scores order distinct funds unless they are equal.
    Integer m = 0;
    bool known = own >= 1 && own <= run.md.NumLoadedFunds;
    for (Integer j = 1; j <= slots && known; ++j) {
        if (!satisfied(j)) continue;
        const Integer fund = st.Holdings[static_cast<std::size_t>(j)];
        if (fund == own) {
            if (j <= st.SlotIndex) m = IntAdd(m, 1);
            continue;
        }
        const std::optional<bool> before =
            run.rankings.RanksBefore(OrderSlot::Dravenhold, fund, own);
        known = before.has_value();
        if (known && *before) m = IntAdd(m, 1);
    }
    if (known) {
        RotateIfWorst(st, m, n, run.sig);
        return;
    }
    // The plain walk reads st.DravenholdSellOrder by position, so the order has to be exact before
    // it starts. It counts again from the beginning.
    run.rankings.ExactOrder(OrderSlot::Dravenhold);
    CheckMinHold(st, run.p, run.md, run.sig);
}

void SizeTopGroup(SimulationRun& run) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    const LookbackComponents& lb = p.Lookbacks;
    // The longest look-back in use decides: on day 100 with look-backs of 20 and 50, the funds are
    // counted as of day 50.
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
    // The group size is scaled only while the index stands below its EMA; at equality the factor
    // stays 1.
    if (run.screen.AdjustTopPct && DayValue(t.AdjustIndexPrices3, st.CurrentDay) <
                                       DayValue(t.AdjustIndexEMA3, st.CurrentDay)) {
        factor = run.screen.TopAdjustFactor;
    }
    st.TopCount = TopCountFor(p.TopHoldFraction, factor, st.FundsAvailable);
}

namespace {

void RankDaySide(SimulationRun& run, RankSide side) {
    if (run.Pairwise()) {
        // One pairwise ranking serves both sides: whichever side asks first does the work, and a
        // later request from either side returns at once.
        if (run.st.PairwiseRankingDone != 0) return;
        run.st.PairwiseRankingDone = 1;
        run.trace.Ranked(side == RankSide::Sell ? 'S' : 'B');
        RankStrategySide(run.ranking, side, run.Call());
        return;
    }
    run.trace.Ranked(side == RankSide::Sell ? 'S' : 'B');
    run.rankings.Rank(side, run.Call(), run.p.TestCaseNumber,
                      side == RankSide::Sell ? OrderSlot::Sell : OrderSlot::Buy);
}

} // namespace

void RankSellSide(SimulationRun& run) {
    RankDaySide(run, RankSide::Sell);
}

void RankBuySide(SimulationRun& run) {
    RankDaySide(run, RankSide::Buy);
}

// The slot's fund is marked as not held first, since the picker passes over held funds and could
// otherwise never choose it again. A return of false leaves SwitchFlag as it was.
bool TrialPick(SimulationRun& run) {
    SimulationState& st = run.st;
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    st.SoldFund = st.Holdings[s];
    st.FundHeld[static_cast<std::size_t>(st.SoldFund)] = 0;
    RankBuySide(run);
    PickFundToBuy(run.picker, st, st.SlotIndex, run.md.NumLoadedFunds, run.rankings, st.FundHeld,
                  st.Holdings);
    if (st.Holdings[s] == st.SoldFund) {
        st.SwitchFlag = 0;
        return true;
    }
    // The mark of the picked fund is cleared while Holdings still names it. If slot 2 held 7 and
    // the picker chose 12, 12 is released, 7 is marked held again and slot 2 gets 7 back.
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
    // Without added cash the count is a fixed 9999 and CashAddedDay is not read.
    st.DaysSinceCashAdded =
        st.CashAddedShare[s] > 0 ? CalendarDaysHeld(md, d, st.CashAddedDay[s]) : Integer{9999};

    const char today = sig.Signal(d);
    const char yesterday = sig.Signal(d - 1);
    // With MarketRisk at 0, both days must be 'B', so a day on which the signal turns skips the
    // rankings and is handled further down.
    if (((today == 'B' && yesterday == 'B') || p.MarketRisk > 0) && st.DaysHeld >= st.SlotMinHold) {
        // Ranking switch: the fund left the Top % group of the sell-side ranking.
        if (st.SellRankingDone == 0) {
            RankSellSide(run);
            st.SellRankingDone = 1;
        }
        KeepOrSwitch(run.rankings.InTopGroup(OrderSlot::Sell, OrderAt(st.Holdings, st.SlotIndex),
                                             st.TopCount),
                     st.SwitchFlag, sig.IsTradeDay(d));
        // KeptSameFund also bars the Dravenhold rotation below and makes the last step drop a
        // later switch without asking the picker again.
        if (st.SwitchFlag == 1 && TrialPick(run)) st.KeptSameFund = 1;

        // Dravenhold rotation out of the weakest holding whose minimum hold is over.
        if (run.screen.Dravenhold && st.SwitchFlag == 0 && st.KeptSameFund == 0) {
            if (st.DravenholdRankingDone == 0) {
                run.trace.Ranked('D');
                if (run.Pairwise()) {
                    if (st.PairwiseRankingDone == 0) {
                        RankStrategySide(run.ranking, RankSide::Sell, run.Call());
                        st.PairwiseRankingDone = 1;
                    }
                    // The pairwise case has no separate Dravenhold ranking: the sell order is
                    // copied, even when the day's ranking was made earlier for another purpose.
                    st.DravenholdSellOrder = run.ranking.State.SellRankOrder;
                } else {
                    run.rankings.Rank(RankSide::Sell, run.Call(), p.TestCaseNumber,
                                      OrderSlot::Dravenhold);
                }
                st.DravenholdRankingDone = 1;
            }
            CheckMinHold(run);
            if (st.SwitchFlag == 1) {
                if (TrialPick(run)) {
                    st.KeptSameFund = 1;
                } else {
                    // The reason is recorded only once the trial pick has found a different fund.
                    st.CurrentSellReason = DravenholdSwitch;
                }
            }
        }
    }

    // Market-signal turns.
    st.MarketBuySignal = 0;
    st.MarketSellSignal = 0;
    // With MarketRisk above 0 a turn is merely noted as -1 and the flag is left alone. Otherwise
    // both turns raise the switch, but only the turn to 'S' sets MarketExit, which exempts it from
    // the confirming pick.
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
        // The ratio uses the peak before today's price: against a peak of 20, a price of 19 gives
        // 0.95 and 21 gives 1.05. The peak is raised after the stops have run, so they see the old
        // one.
        st.PriceToPeak = StoreSingle(Div(price, st.SlotPeakPrice[s]));
        if (!(f == mm && today == 'S')) CheckSellStops(run);
        if (price > st.SlotPeakPrice[s]) st.SlotPeakPrice[s] = price;
        if (f != mm && st.DaysHeld < p.StrfMinHoldDays) {
            st.SaleTerm = 'S';
            // A StrfLossPct of 2 gives a factor of 0.98.
            st.StrfFactor = StoreSingle(1.0 - p.StrfLossPct / 100.0);
        }
        // A switch from any source other than a market exit stands only if the picker would now
        // buy another fund. StopSwitch is cleared along with the flag, so no stop stays recorded
        // for a fund that is kept.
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
