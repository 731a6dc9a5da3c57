#include "engine/alike_slots.h"

#include "engine/run_parameters.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "engine/slot_runs.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <array>
#include <string>

namespace kv {

namespace {

using Bits = std::uint64_t;

// Everything a slot keeps of its own.
template <class State, class F> void ForEachSlotArray(State& st, F&& f) {
    f(st.Holdings);
    f(st.SlotRefill);
    f(st.BuyDay);
    f(st.HoldStartDay);
    f(st.BuyPriceDay);
    f(st.SlotValue);
    f(st.SlotGainRatio);
    f(st.SlotPeakPrice);
    f(st.TradeDay);
    f(st.SaleValue);
    f(st.CashAddedShare);
    f(st.CashAddedDay);
}

constexpr std::size_t SlotArrayCount = 12;
// Where Holdings and HoldStartDay stand among them.
constexpr std::size_t HoldingsField = 0;
constexpr std::size_t HoldStartField = 3;
// The amounts: a day without a trade reads none of them but whether cash was added.
constexpr std::array<bool, SlotArrayCount> AmountField = {false, false, false, false, false, true,
                                                          true,  false, false, true,  true,  false};
constexpr std::size_t CashAddedField = 10;
using SlotFields = std::array<Bits, SlotArrayCount>;

SlotFields FieldsOf(const SimulationState& st, Integer slot) {
    SlotFields fields{};
    std::size_t i = 0;
    ForEachSlotArray(st, [&](auto& a) { fields[i++] = BitsOf(a[static_cast<std::size_t>(slot)]); });
    return fields;
}

bool CashAdded(const SimulationState& st, Integer slot) {
    return st.CashAddedShare[static_cast<std::size_t>(slot)] > 0;
}

// What a day without a trade reads of a slot: every field but the amounts, and whether
// cash was added to it.
SlotFields KindOf(const SimulationState& st, Integer slot) {
    SlotFields fields = FieldsOf(st, slot);
    for (std::size_t i = 0; i < SlotArrayCount; ++i) {
        if (AmountField[i]) fields[i] = 0;
    }
    fields[CashAddedField] = CashAdded(st, slot) ? 1 : 0;
    return fields;
}

bool SameAmounts(const SlotFields& a, const SlotFields& b) {
    for (std::size_t i = 0; i < SlotArrayCount; ++i) {
        if (AmountField[i] && a[i] != b[i]) return false;
    }
    return true;
}

// What the slots share, but for the rankings: the loop state but the slot under test, the
// flags of the slot's day, the trade, the statistics and whether the money market counts
// as held. A slot's day that trades or buys changes the statistics; one that only asks the
// picker can change no fund's mark but the money market's. Every field of the simulation
// state outside the slot and fund arrays that a slot's day may change belongs here.
struct Shared {
    std::array<Bits, 64> values{};
    std::size_t count = 0;

    template <class... T> void Add(T... v) { ((values.at(count++) = BitsOf(v)), ...); }
    bool operator==(const Shared&) const = default;
};

Shared SharedOf(const SimulationState& st, Integer mm) {
    Shared s;
    s.Add(st.CurrentBuyPeriod, st.CurrentSellPeriod, st.LastBuyPeriod, st.CurrentDay, st.LoopIndex,
          st.FundsAvailable, st.TopCount, st.TradeSignalStarted, st.FirstTradeDayDone, st.MeanValue,
          st.CorrelationOK);
    s.Add(st.SwitchFlag, st.KeptSameFund, st.SoldFund, st.SlotMinHold, st.DaysHeld,
          st.DaysSinceCashAdded, st.CurrentSellReason, st.SaleTerm, st.StrfFactor, st.NoticeMark,
          st.PriceToPeak, st.StopSwitch, st.SellRankingDone, st.BuyRankingDone,
          st.DravenholdRankingDone, st.PairwiseRankingDone, st.MarketBuySignal, st.MarketSellSignal,
          st.StartInCash, st.MarketExit);
    s.Add(st.TradePriceDay, st.CashAtPriceDay, st.TradeValue, st.BalanceTopUp, st.SaleGainPct);
    s.Add(st.SaleCount, st.WinnerCount, st.LoserCount, st.SumGainPct, st.SumWinnerGainPct,
          st.SumLoserLossPct, st.StrfSaleCount, st.SwitchCount, st.Equity, st.PrevCashValue,
          st.PeakEquity, st.MinEquityRatio, st.MaxDrawDownDateSerial, st.DrawDownSquareSum,
          st.CashValue, st.CashDay);
    s.Add(st.FundHeld[static_cast<std::size_t>(mm)]);
    return s;
}

// Slots from..to alike `fields` take the day's outcome of slot `model`, whose day began
// with those fields; gives the last of them, and marks them (with the slots before that
// ended their day alike) as a stretch alike.
Integer GiveOutcome(SimulationRun& run, Integer model, Integer from, Integer to,
                    const SlotFields& fields) {
    SimulationState& st = run.st;
    // The stretch they stood in the day before holds the same still: none had its day since.
    Integer last = std::min(run.alike.LastAlike(from, model), to);
    if (last < to) {
        last = LastAlikeWidening(IntAdd(last, 1), to, [&](Integer a, Integer b) {
            std::size_t i = 0;
            ForEachSlotArray(st,
                             [&](auto& v) { b = std::min(b, LastWithBits(v, a, b, fields[i++])); });
            return b;
        });
    }
    const auto m = static_cast<std::size_t>(model);
    ForEachSlotArray(st, [&](auto& a) {
        if (BitsOf(a[m]) == BitsOf(a[static_cast<std::size_t>(from)])) return;
        std::fill(a.begin() + from, a.begin() + last + 1, a[m]);
    });
    const SlotFields outcome = FieldsOf(st, from);
    Integer first = from;
    while (first > 1 && from - first < 2 && FieldsOf(st, IntSub(first, 1)) == outcome) --first;
    run.alike.Add(first, last);
    return last;
}

// Slots from..to of the kind `kind` (KindOf) take the day of slot `model`, which traded
// nothing: every field but the amounts, which each keeps. Gives the last of them. They
// are no stretch alike: their amounts differ.
Integer GiveKindOutcome(SimulationRun& run, Integer model, Integer from, Integer to,
                        const SlotFields& kind) {
    SimulationState& st = run.st;
    const bool added = kind[CashAddedField] != 0;
    const Integer last = LastAlikeWidening(from, to, [&](Integer a, Integer b) {
        std::size_t i = 0;
        ForEachSlotArray(st, [&](auto& v) {
            if (!AmountField[i]) b = std::min(b, LastWithBits(v, a, b, kind[i]));
            ++i;
        });
        for (Integer x = a; x <= b; ++x) {
            if (CashAdded(st, x) != added) return IntSub(x, 1);
        }
        return b;
    });
    const auto m = static_cast<std::size_t>(model);
    std::size_t i = 0;
    ForEachSlotArray(st, [&](auto& a) {
        if (!AmountField[i++] && BitsOf(a[m]) != BitsOf(a[static_cast<std::size_t>(from)])) {
            std::fill(a.begin() + from, a.begin() + last + 1, a[m]);
        }
    });
    return last;
}

// A day whose answer hung on the slot's place holds for the slots alike after it while the
// slot keeps the fund and hold it was placed by, and some slot alike still has that answer.
bool PlaceKept(const SimulationRun& run, Integer slot, const SlotFields& fields) {
    if (run.trace.SameAnswerUpTo == IntegerMax) return true;
    const SlotFields now = FieldsOf(run.st, slot);
    return run.trace.SameAnswerUpTo > slot && now[HoldingsField] == fields[HoldingsField] &&
           now[HoldStartField] == fields[HoldStartField];
}

} // namespace

void RunHoldingSlots(SimulationRun& run, void (*slotDay)(SimulationRun&)) {
    SimulationState& st = run.st;
    const Integer slots = run.p.NumHoldingSlots;
    const Integer mm = run.md.NumLoadedFunds;
    // The rankings the day of the slot before made; a slot's day that makes the same ones
    // again leaves the rankings as that one left them.
    std::string before;
    bool known = false;
    // On a day every slot trades (market-risk moves, the last day) no slot's day can be given
    // to the next: after each such try the next few slots skip the look, twice as many each
    // time, so the looks cost little beside the days.
    Integer skip = 0;
    Integer skipNext = 1;
    run.alike.StartDay(st.CurrentDay);
    run.minHoldRuns.StartDay();
    for (st.SlotIndex = 1; st.SlotIndex <= slots; st.SlotIndex = IntAdd(st.SlotIndex, 1)) {
        const Integer s = st.SlotIndex;
        const auto si = static_cast<std::size_t>(s);
        const bool look = skip == 0;
        if (!look) --skip;
        const bool candidate =
            !run.everySlot && look && known && s < slots && st.Holdings[si] == mm;
        // Alike in every field, or (kin) but for the amounts, which a day without a trade
        // leaves alone: market-risk moves split the cash among the slots with roundings of
        // their own.
        const bool model = candidate && FieldsOf(st, s) == FieldsOf(st, IntAdd(s, 1));
        const bool kin = candidate && !model && KindOf(st, s) == KindOf(st, IntAdd(s, 1));
        SlotFields fields{};
        Shared shared;
        if (model || kin) {
            fields = FieldsOf(st, s);
            shared = SharedOf(st, mm);
        }
        run.trace.Clear();
        slotDay(run);
        if ((model || kin) && !run.trace.ByPlace && run.trace.Rankings == before &&
            SharedOf(st, mm) == shared && PlaceKept(run, s, fields)) {
            // Nothing shared moved: each slot alike would have this very day.
            const Integer to = std::min(slots, run.trace.SameAnswerUpTo);
            skipNext = 1;
            if (model) {
                st.SlotIndex = GiveOutcome(run, s, IntAdd(s, 1), to, fields);
                continue;
            }
            if (!run.trace.Traded && SameAmounts(FieldsOf(st, s), fields)) {
                // The next slot has not had its day: it is of the kind the slot was.
                st.SlotIndex = GiveKindOutcome(run, s, IntAdd(s, 1), to, KindOf(st, IntAdd(s, 1)));
                continue;
            }
        }
        if ((model || kin) && run.trace.Traded) {
            skip = skipNext;
            skipNext = std::min<Integer>(IntAdd(skipNext, skipNext), 1024);
        }
        before = run.trace.Rankings;
        known = !run.trace.ByPlace;
    }
}

} // namespace kv
