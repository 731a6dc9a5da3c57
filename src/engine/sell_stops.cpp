/*
 * Decides whether the fund held in the slot under test is to be sold today. CheckSellStops walks
 * the PriceStops table in order; for each entry RangeInForce picks no window, the first or the
 * second, and a StopCall carries fund, day and window to the entry's test. The tests only read
 * prices, indicator tables, parameters and screen values, and answer yes or no. OrderSale alone
 * writes the outcome into the simulation state, so the first yes ends the walk.
 */
#include "engine/sell_stops.h"

#include "engine/boss_switch.h"
#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "engine/stop_levels.h"
#include "engine/stop_range.h"
#include "engine/stop_slot.h"
#include "indicators/indicator_tables.h"
#include "indicators/trendline_tables.h"
#include "platform/runtime/number_text.h"

namespace kv {

namespace {

// What every stop test reads: the held fund, the day and the window in force.
struct StopCall {
    SimulationRun& run;
    Integer fund;
    Integer day;
    // True selects the second window's table, parameter or screen value wherever a test has a pair
    // of them.
    bool second;

    const IndicatorTables& Tables() const { return run.ctx.Tables; }
    Single Price() const { return FundPrice(run.md, fund, day); }
    Single Cell(const IndicatorTable& first, const IndicatorTable& secondTable) const {
        return (second ? secondTable : first).At(fund, day);
    }
};

// The adjustment k is in force today: its box is ticked and its index lies below its EMA.
bool AdjustedDay(const SimulationRun& run, int k, Integer d) {
    // An unticked box answers before the index series are read, so a series that does not reach
    // day d raises error 9 only when its box is ticked.
    if (!run.screen.Adjust[static_cast<std::size_t>(k)]) return false;
    const IndicatorTables& t = run.ctx.Tables;
    const auto i = static_cast<std::size_t>(k);
    return DayValue(t.AdjIndexPrices[i], d) < DayValue(t.AdjIndexEMA[i], d);
}

bool Parabolic(const StopCall& c) {
    return PriceAtOrBelowLine(c.Price(), c.Cell(c.Tables().StopSarTable, c.Tables().StopSarTable2));
}

bool Ema(const StopCall& c) {
    const IndicatorTables& t = c.Tables();
    // Adjustment 1 belongs to this stop and swaps in the adjusted EMA tables; adjustment 0 belongs
    // to the trailing stop.
    const bool adjusted = AdjustedDay(c.run, 1, c.day);
    const Single ema = adjusted ? c.Cell(t.StopEmaAdjTable, t.StopEmaAdjTable2)
                                : c.Cell(t.StopEmaTable, t.StopEmaTable2);
    return PriceAtOrBelowLine(c.Price(), ema);
}

bool KaseDev(const StopCall& c) {
    const SimulationState& st = c.run.st;
    // The peak is kept per slot, not per fund, so SlotIndex must already name the slot under test.
    const Single peak = st.SlotPeakPrice[static_cast<std::size_t>(st.SlotIndex)];
    const Single band = c.Cell(c.Tables().KaseBandTable, c.Tables().KaseBandTable2);
    return KaseDevFires(KaseDevLevel(peak, band), c.Price());
}

bool Trailing(const StopCall& c) {
    const RunParameters& p = c.run.p;
    const Integer pct = c.second ? p.TrailingLossPct2 : p.TrailingLossPct;
    const bool adjusted = AdjustedDay(c.run, 0, c.day);
    // Without the adjustment the factor is passed as 0 together with a false flag.
    const double factor = adjusted ? c.run.screen.TrailingAdjustFactor : 0.0;
    const Single level = TrailingLevel(TrailingLossPct(pct, adjusted, factor));
    return LevelAbovePriceToPeak(level, c.run.st.PriceToPeak);
}

bool Dynamic(const StopCall& c) {
    const RunParameters& p = c.run.p;
    const IndicatorTables& t = c.Tables();
    const Single nominal = c.second ? p.DynamicNominalPct2 : p.DynamicNominalPct;
    const Single vol = c.Cell(t.DynamicVolTable, t.DynamicVolTable2);
    // The mean volatility is one series by day, shared by all funds, while the volatility itself
    // is looked up by fund and day.
    const Single meanVol = DayValue(c.second ? t.DynamicMeanVol2 : t.DynamicMeanVol, c.day);
    return LevelAbovePriceToPeak(DynamicLevel(nominal, vol, meanVol), c.run.st.PriceToPeak);
}

bool MinRor(const StopCall& c) {
    const RunParameters& p = c.run.p;
    const Integer days = c.second ? p.RorSellDays2 : p.RorSellDays;
    const Single pct = c.second ? p.RorSellAnnPct2 : p.RorSellAnnPct;
    const Integer past = IntSub(c.day, days);
    // FundPrice would accept day 0, so this check is what turns it away: on day 10 a look-back of
    // 10 days gives 0 and raises error 9, while on day 11 it gives 1 and is priced.
    if (past < 1) RaiseError(err::SubscriptOutOfRange);
    return MinRorFires(MinRorNeed(days, pct), c.Price(), FundPrice(c.run.md, c.fund, past));
}

bool Rsi(const StopCall& c) {
    const Single trigger = c.run.screen.RsiTrigger[c.second ? 1 : 0];
    return RsiFires(trigger, c.Cell(c.Tables().StopRsiTable, c.Tables().StopRsiTable2));
}

bool EmaCrossover(const StopCall& c) {
    const IndicatorTables& t = c.Tables();
    return CrossoverFires(c.Cell(t.CrossShortEmaTable, t.CrossShortEmaTable2),
                          c.Cell(t.CrossLongEmaTable, t.CrossLongEmaTable2));
}

bool Trendline(const StopCall& c) {
    // Here the window chooses a trendline size, not a second table; the size is then part of the
    // look-up.
    const Integer size = c.run.screen.TrendlineStopSize[c.second ? 1 : 0];
    const Integer useLog = c.run.ctx.UseLogTrendline;
    const Single cell = ActiveTrendlineTable(c.run.ctx.Trendlines, useLog).At(c.fund, size, c.day);
    // The same setting picks the table and tells the test how to read the cell, so the two must
    // stay in step.
    return TrendlineFires(c.Price(), cell, useLog != 0);
}

struct PriceStop {
    StopSlot slot;
    char letter;
    bool (*fires)(const StopCall&);
};

// The order in which the stops are examined; the first that fires gives the letter.
constexpr PriceStop PriceStops[] = {
    {StopSlot::ParabolicStop, sell_reason::Parabolic, Parabolic},
    {StopSlot::EmaStop, sell_reason::Ema, Ema},
    {StopSlot::KaseDevStop, sell_reason::KaseDev, KaseDev},
    {StopSlot::TrailingStop, sell_reason::Trailing, Trailing},
    {StopSlot::DynamicStop, sell_reason::Dynamic, Dynamic},
    {StopSlot::MinRorSellStop, sell_reason::MinRor, MinRor},
    {StopSlot::RsiStop, sell_reason::Rsi, Rsi},
    {StopSlot::EmaCrossoverStop, sell_reason::EmaCrossover, EmaCrossover},
    {StopSlot::TrendlineStop, sell_reason::Trendline, Trendline},
};

void OrderSale(SimulationState& st, char letter) {
    st.SwitchFlag = 1;
    st.CurrentSellReason = letter;
    st.StopSwitch = -1;
}

} // namespace

StopRange RangeInForce(const SimulationRun& run, StopSlot slot) {
    // One index serves StopDays, StopFirst and StopSecond, so the three arrays must keep the same
    // slot order.
    const int i = SlotIndexOf(slot);
    return ChooseStopRange(run.p.StopDays[static_cast<std::size_t>(i)], run.st.DaysHeld,
                           run.screen.StopFirst[static_cast<std::size_t>(i)],
                           run.screen.StopSecond[static_cast<std::size_t>(i)]);
}

void CheckSellStops(SimulationRun& run) {
    SimulationState& st = run.st;
    const Integer fund = st.Holdings[static_cast<std::size_t>(st.SlotIndex)];
    for (const PriceStop& stop : PriceStops) {
        const StopRange range = RangeInForce(run, stop.slot);
        // A stop with no window in force is passed over before its test runs, so its tables and
        // parameters are not read.
        if (range == StopRange::None) continue;
        const StopCall call{run, fund, st.CurrentDay, range == StopRange::Second};
        if (stop.fires(call)) {
            OrderSale(st, stop.letter);
            return;
        }
    }
    // Reached only when no stop has fired; a stop's letter therefore takes precedence over the
    // BOSS letter.
    if (CheckBossSwitch(run)) OrderSale(st, sell_reason::Boss);
}

} // namespace kv
