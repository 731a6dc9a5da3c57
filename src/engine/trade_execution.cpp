#include "engine/trade_execution.h"

#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "engine/slot_runs.h"

#include <algorithm>

namespace kv {

// Money grows with the prices: a value past the largest Single is held there.

namespace {

// The price day of a trade signalled today: the next trading day with a delay, never
// past the last day.
Integer PriceDayOf(const SimulationState& st, const RunParameters& p) {
    const Integer day = IntAdd(st.CurrentDay, p.DelayDays);
    return day >= p.EndDay ? p.EndDay : day;
}

// The haircut of a sale whose value after the haircut is `after`: (1 - F) x after / F.
// A short loss of 100 % leaves F at 0; the haircut is then the whole value before it.
double Haircut(Single factor, Single after, double before, bool grouped) {
    if (factor == 0.0f) return before;
    const double one = 1.0 - static_cast<double>(factor);
    return grouped ? one * Div(after, factor) : Div(one * after, factor);
}

} // namespace

bool ExecuteTrade(SimulationState& st, const RunParameters& p, const MarketData& md,
                  const AlikeStretches* alike, bool equityRead) {
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    const Integer mm = md.NumLoadedFunds;

    // Every slot is closed on the last day; a switch decided that day keeps its haircut.
    if (st.CurrentDay == p.EndDay) {
        if (st.SwitchFlag == 1) {
            st.NoticeMark = '*';
        } else {
            st.SwitchFlag = 1;
            st.StrfFactor = 1.0f;
        }
        st.SoldFund = st.Holdings[s];
    }
    if (st.SwitchFlag == 1) {
        st.FundHeld[static_cast<std::size_t>(st.Holdings[s])] = 0;
        st.SlotRefill[s] = 1;
    }
    const bool buySignal = st.MarketBuySignal == -1;
    const bool sellSignal = st.MarketSellSignal == -1;
    if (buySignal || sellSignal) st.TradeDay[s] = PriceDayOf(st, p);
    if (st.SwitchFlag != 1 && !buySignal && !sellSignal) return false;

    const Integer t = PriceDayOf(st, p);
    st.TradePriceDay = t;
    const Integer f = st.Holdings[s];
    const Integer b = st.BuyPriceDay[s];

    if (st.CashValue > 0) {
        st.CashAtPriceDay =
            StoreHeldSingle(Div(static_cast<double>(st.CashValue) * FundPrice(md, mm, t),
                                FundPrice(md, mm, st.CashDay)));
        st.Equity = st.CashAtPriceDay;
    } else {
        st.CashAtPriceDay = 0;
        st.Equity = 0;
    }
    const Single pb = FundPrice(md, f, b);
    const Single pt = FundPrice(md, f, t);
    if (pb > 0) {
        st.SlotGainRatio[s] = StoreHeldSingle(static_cast<double>(pt) / pb);
        if (p.DelayDays == 1) {
            st.SaleValue[s] = StoreHeldSingle(static_cast<double>(st.SlotValue[s]) *
                                              FundPrice(md, f, st.CurrentDay) / pb);
        }
    } else {
        st.SlotGainRatio[s] = 1.0f;
        st.SaleValue[s] = st.SlotValue[s];
    }

    // Equity at the price day: the cash and every slot at its own buy price. Only the trade's
    // record and balancing read it (the day's valuation values every slot again): a run
    // without them leaves the sum over every slot, which every slot's trade would repeat.
    HeldPriceRatio ratios(md, t);
    const Single start = st.Equity;
    int i = equityRead ? 1 : p.NumHoldingSlots + 1;
    // The slots that had today's day already add up as they did for the trade before.
    if (Integer upto = 0;
        equityRead && alike && alike->SumBefore(t, start, st.SlotIndex, upto, st.Equity)) {
        i = upto + 1;
    }
    for (; i <= p.NumHoldingSlots;) {
        if (alike && i == st.SlotIndex) {
            alike->NoteSumBefore(t, start, IntSub(st.SlotIndex, 1), st.Equity);
        }
        int last = LastSlotValuedAlike(st, static_cast<Integer>(i), p.NumHoldingSlots, alike);
        // The sum over the slots before the one under test is noted on its own.
        if (i < st.SlotIndex) last = std::min<int>(last, st.SlotIndex - 1);
        const auto si = static_cast<std::size_t>(i);
        const Single ratio =
            ratios.BuyPrice(st.Holdings[si], st.BuyPriceDay[si]) > 0 ? ratios.Ratio() : 1.0f;
        FillSlots(st.SlotGainRatio, i, last, ratio);
        st.Equity = AddStoredRepeatedly(st.Equity, static_cast<double>(st.SlotValue[si]) * ratio,
                                        last - i + 1);
        i = last + 1;
    }

    // Part of the slot came from cash only recently: that part pays the full haircut.
    const Single added = st.CashAddedShare[s];
    if (added > 0 && st.DaysSinceCashAdded < p.StrfMinHoldDays) {
        st.StrfFactor = StoreHeldSingle(1.0 - (1.0 - added) * (1.0 - st.StrfFactor) -
                                        static_cast<double>(added) * p.StrfLossPct / 100.0);
    }

    const Single share = StoreHeldSingle(static_cast<double>(st.CashAtPriceDay) /
                                         (p.NumHoldingSlots + 1 - st.SlotIndex));
    const Single factor = st.StrfFactor;
    const double riskKept = p.MarketRisk / 100.0;
    const auto sellAtPriceDay = [&]() {
        const Single before = StoreHeldSingle(Div(static_cast<double>(st.SlotValue[s]) * pt, pb));
        st.SlotValue[s] =
            StoreHeldSingle(Div(static_cast<double>(factor) * st.SlotValue[s] * pt, pb));
        return before;
    };
    const auto shareOf = [](Single part, Single whole) {
        return whole == 0.0f ? 0.0f : StoreHeldSingle(Div(part, whole));
    };

    if (buySignal && st.SwitchFlag != 1) {
        // A: the slot's part of the cash goes back into the held fund.
        st.SlotValue[s] =
            StoreHeldSingle(Div(static_cast<double>(share) * pb, pt) + st.SlotValue[s]);
        st.CashValue = StoreHeldSingle(static_cast<double>(st.CashAtPriceDay) - share);
        st.TradeValue = StoreHeldSingle(Div(static_cast<double>(st.SlotValue[s]) * pt, pb));
        st.CashDay = t;
        st.CashAddedShare[s] = shareOf(share, st.SlotValue[s]);
        st.CashAddedDay[s] = st.CashDay;
    } else if (buySignal) {
        // B: a sale, with the slot's part of the cash added to the proceeds.
        const double before = sellAtPriceDay();
        st.Equity = StoreHeldSingle(st.Equity - Haircut(factor, st.SlotValue[s], before, false));
        st.SlotValue[s] = StoreHeldSingle(static_cast<double>(share) + st.SlotValue[s]);
        st.TradeValue = st.SlotValue[s];
        st.CashValue = StoreHeldSingle(static_cast<double>(st.CashAtPriceDay) - share);
        st.CashDay = t;
        st.CashAddedShare[s] = shareOf(share, st.SlotValue[s]);
        st.CashAddedDay[s] = st.CashDay;
    } else if (!sellSignal) {
        // C: a plain sale.
        const double before = sellAtPriceDay();
        st.Equity = StoreHeldSingle(st.Equity - Haircut(factor, st.SlotValue[s], before, true));
        st.TradeValue = st.SlotValue[s];
        st.CashAddedShare[s] = 0;
    } else if (st.SwitchFlag == 0) {
        // D: the part above the market risk leaves the held fund for cash.
        const Single value = StoreHeldSingle(Div(static_cast<double>(st.SlotValue[s]) * pt, pb));
        st.TradeValue = value;
        st.CashValue = StoreHeldSingle(st.CashAtPriceDay +
                                       (1.0 - riskKept) * static_cast<double>(factor) * value);
        st.Equity = StoreHeldSingle(st.Equity -
                                    (1.0 - factor) * static_cast<double>(value) * (1.0 - riskKept));
        st.SlotValue[s] =
            StoreHeldSingle(static_cast<double>(st.SlotValue[s]) * p.MarketRisk / 100.0);
        st.TradeValue = StoreHeldSingle(static_cast<double>(p.MarketRisk) * value / 100.0);
        st.CashAddedShare[s] = 0;
        st.CashDay = t;
    } else {
        // E: a sale of which only the market-risk part is invested again.
        const double before = sellAtPriceDay();
        st.Equity = StoreHeldSingle(st.Equity - Haircut(factor, st.SlotValue[s], before, false));
        st.CashValue = StoreHeldSingle((1.0 - riskKept) * static_cast<double>(st.SlotValue[s]) +
                                       st.CashAtPriceDay);
        st.SlotValue[s] =
            StoreHeldSingle(static_cast<double>(st.SlotValue[s]) * p.MarketRisk / 100.0);
        st.TradeValue = st.SlotValue[s];
        st.CashAddedShare[s] = 0;
        st.CashDay = t;
    }

    if (p.BalanceFunds == 1 && p.NumHoldingSlots >= 2) {
        // The cash is carried to the price day before it is mixed with amounts of that day.
        if (st.CashValue > 0 && st.CashDay != t) {
            st.CashValue =
                StoreHeldSingle(Div(static_cast<double>(st.CashValue) * FundPrice(md, mm, t),
                                    FundPrice(md, mm, st.CashDay)));
        }
        st.MeanValue = StoreHeldSingle(static_cast<double>(st.Equity) / p.NumHoldingSlots);
        if (st.SlotValue[s] > st.MeanValue) {
            st.CashValue =
                StoreHeldSingle(static_cast<double>(st.CashValue) + st.SlotValue[s] - st.MeanValue);
            st.CashDay = t;
            st.SlotValue[s] = st.MeanValue;
        } else if (static_cast<double>(st.SlotValue[s]) / p.NumHoldingSlots < st.MeanValue) {
            const double need = static_cast<double>(st.MeanValue) - st.SlotValue[s];
            st.BalanceTopUp = need > st.CashValue ? st.CashValue : StoreHeldSingle(need);
            st.CashValue = StoreHeldSingle(static_cast<double>(st.CashValue) - st.BalanceTopUp);
            st.CashDay = t;
            st.SlotValue[s] =
                StoreHeldSingle(static_cast<double>(st.SlotValue[s]) + st.BalanceTopUp);
        }
    }

    st.CashAtPriceDay =
        st.CashValue > 0
            ? StoreHeldSingle(Div(static_cast<double>(st.CashValue) * FundPrice(md, mm, t),
                                  FundPrice(md, mm, st.CashDay)))
            : 0.0f;
    return true;
}

} // namespace kv
