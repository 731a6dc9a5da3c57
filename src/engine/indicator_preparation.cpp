/*
 * Readies a run's indicator storage in two passes over the same screen switches: one sizes the
 * fund-by-day tables, the other runs the calculations that write into them and records how many
 * days back they reach. A table's sizing condition therefore has to cover each case in which the
 * second pass fills it. Tables, index arrays and band periods live in ctx.Tables, the look-backs
 * in ctx.Params.Lookbacks. Merged systems load last, and their result alone decides between the
 * two ways the preparation can end.
 */
#include "engine/indicator_preparation.h"

#include "engine/engine_context.h"
#include "engine/merged_systems.h"
#include "engine/run_parameters.h"
#include "engine/run_set_up_values.h"
#include "engine/taken_numbers.h"
#include "indicators/bands.h"
#include "indicators/ema_rsi.h"
#include "indicators/indicator_tables.h"
#include "indicators/parabolic_sar.h"
#include "indicators/rolling_correlation.h"
#include "indicators/volatility.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"

#include <utility>

namespace kv {

namespace {

// An EMA period scaled by its adjustment factor, both as read; the check keeps the product
// a period.
Integer Adjusted(double period, double factor) {
    // The product is rounded, not the period: 10.4 by 2.5 gives 26, where rounding the period
    // first would give 25. Callers must therefore pass the value as read, not Whole(period).
    return CInt(period * factor);
}
// Keeps the larger of the two, so several stops and filters can share one look-back component and
// the longest of them stands, whatever order they come in.
void Raise(Integer& lookback, Integer value) {
    if (value > lookback) lookback = value;
}

// Values of StrategyIndex that the sizing and the momentum average below compare against; they
// have to stay in step with the numbering of the strategy list.
constexpr Integer EmaRatioStrategy = 8;
constexpr Integer GeneralMomentumStrategy = 9;
constexpr Integer MostMomentumStrategy = 10;

} // namespace

// Tables get room for NumDays although PrepareIndicators calculates only up to EndDay. A switch
// that is off leaves its table untouched, neither sized nor released; only the BOOM and BAT bands
// are let go. The dynamic stop's tables (switch 3) are missing here because PrepareIndicators
// sizes them itself.
void SizeIndicatorTables(EngineContext& ctx, const RunSetUpValues& screen) {
    const auto& first = screen.TestCases.StopFirst;
    const auto& second = screen.TestCases.StopSecond;
    const auto& adj = screen.TestCases.Adjust;
    IndicatorTables& x = ctx.Tables;
    const Integer funds = ctx.Market.NumLoadedFunds;
    const Integer days = ctx.Market.NumDays;
    auto size = [&](IndicatorTable& table, bool when) {
        if (when) table.Size(funds, days);
    };
    size(x.StopSarTable, first[1]);
    size(x.StopSarTable2, second[1]);
    size(x.KaseBandTable, first[2]);
    size(x.KaseBandTable2, second[2]);
    size(x.StopEmaTable, first[4]);
    size(x.StopEmaTable2, second[4]);
    // The adjusted average is a second table beside the plain one, needed only when both the EMA
    // stop and adjustment 1 are on. Both stop ranges share that one adjustment switch.
    size(x.StopEmaAdjTable, first[4] && adj[1]);
    size(x.StopEmaAdjTable2, second[4] && adj[1]);
    size(x.StopRsiTable, first[8]);
    size(x.StopRsiTable2, second[8]);
    size(x.BuyEmaTable, first[9]);
    size(x.BuyEmaAdjTable, first[9] && adj[2]);
    size(x.BuySarTable, first[10]);
    size(x.BuyRsiTable, first[11]);
    // The beta filter needs this table too, even with the correlation filter off, because
    // CalcRollingBeta takes the rolling correlation as input.
    size(x.RollingCorrTable, first[12] || first[13]);
    size(x.RollingBetaTable, first[13]);
    size(x.CrossShortEmaTable, first[14]);
    size(x.CrossLongEmaTable, first[14]);
    size(x.CrossShortEmaTable2, second[14]);
    size(x.CrossLongEmaTable2, second[14]);
    size(x.BuyCrossShortEmaTable, first[15]);
    size(x.BuyCrossLongEmaTable, first[15]);
    // The strategy's own tables follow the list itself, which the run copied.
    const Integer strategy = screen.Parameters.StrategyIndex;
    size(x.ShortEMATable, strategy == EmaRatioStrategy);
    size(x.LongEMATable, strategy == EmaRatioStrategy);
    // Sized for both momentum strategies, but PrepareIndicators fills it only for
    // MostMomentumStrategy, from SMAPeriod.
    size(x.MomentumEMATable,
         strategy == GeneralMomentumStrategy || strategy == MostMomentumStrategy);
    // The bands are read only while their option is ticked; a large market's pair of them
    // would otherwise double the run's memory.
    for (auto [table, ticked] : {std::pair{&x.BoomTable, screen.TestCases.Boom},
                                 std::pair{&x.BatTable, screen.Indicators.Bat}}) {
        if (ticked) {
            table->Size(funds, days);
        } else {
            table->Release();
        }
    }
}

// Works through the switches one by one, so values belonging to a switch that is off are not used.
// Except for the dynamic pair, the fund tables are not sized here, which is why
// SizeIndicatorTables goes first with the same screen values.
PreparationEnd PrepareIndicators(EngineContext& ctx, const RunSetUpValues& screen) {
    const IndicatorValues& b = screen.Indicators;
    const auto& first = screen.TestCases.StopFirst;
    const auto& second = screen.TestCases.StopSecond;
    const auto& adj = screen.TestCases.Adjust;
    IndicatorTables& x = ctx.Tables;
    const MarketData& md = ctx.Market;
    RunParameters& p = ctx.Params;
    LookbackComponents& lb = p.Lookbacks;
    // Starts from fresh components, since Raise only ever increases a value: without this a longer
    // period from an earlier run would survive, and a stop now switched off would still count.
    lb = LookbackComponents{};
    const Integer funds = md.NumLoadedFunds;
    const Integer end = p.EndDay;

    // Parabolic stop, each range on its own.
    if (first[1])
        CalcParabolicSAR(md, Real(b.PBstart[0]), Real(b.PBMax[0]), Real(b.PBacc[0]), funds, end,
                         x.StopSarTable);
    if (second[1])
        CalcParabolicSAR(md, Real(b.PBstart[1]), Real(b.PBMax[1]), Real(b.PBacc[1]), funds, end,
                         x.StopSarTable2);
    // Kase Dev stop.
    if (first[2]) {
        CalcDevBands(md, Real(b.StdDev[0]), Whole(b.DevPeriod[0]), funds, end, x.KaseBandTable);
        lb.KaseLookback = Whole(b.DevPeriod[0]);
    }
    // Either range may be on alone, so the second raises the shared look-back instead of assigning
    // it: periods 10 and 15 give 15, and 15 and 10 also give 15.
    if (second[2]) {
        CalcDevBands(md, Real(b.StdDev[1]), Whole(b.DevPeriod[1]), funds, end, x.KaseBandTable2);
        Raise(lb.KaseLookback, Whole(b.DevPeriod[1]));
    }
    // Dynamic stop, sized to the run's last day.
    if (first[3]) {
        x.DynamicVolTable.Size(funds, end);
        SizeDayArray(x.DynamicMeanVol, end);
        CalcDynamicVolatility(md, Whole(b.DynPeriod[0]), end, x.DynamicMeanVol, x.DynamicVolTable);
        lb.DynamicLookback = Whole(b.DynPeriod[0]);
    }
    if (second[3]) {
        x.DynamicVolTable2.Size(funds, end);
        SizeDayArray(x.DynamicMeanVol2, end);
        CalcDynamicVolatility(md, Whole(b.DynPeriod[1]), end, x.DynamicMeanVol2,
                              x.DynamicVolTable2);
        Raise(lb.DynamicLookback, Whole(b.DynPeriod[1]));
    }
    // EMA stop.
    if (first[4]) {
        CalcFundEMA(md, Whole(b.AvgPeriod[0]), end, x.StopEmaTable);
        lb.EmaLookback = Whole(b.AvgPeriod[0]);
        if (adj[1]) {
            // Takes AvgPeriod unrounded, while the plain average above uses Whole of it. With a
            // period of 20 and a factor of 1.5 the adjusted table is a 30-day average and the
            // look-back grows from 20 to 30.
            const Integer adjusted = Adjusted(b.AvgPeriod[0], b.AdjFac[1]);
            CalcFundEMA(md, adjusted, end, x.StopEmaAdjTable);
            if (adjusted > lb.EmaLookback)
                lb.EmaLookback = adjusted;
            else
                Raise(lb.EmaLookback, Whole(b.AdjDays[1]));
        }
    }
    if (second[4]) {
        CalcFundEMA(md, Whole(b.AvgPeriod[1]), end, x.StopEmaTable2);
        Raise(lb.EmaLookback, Whole(b.AvgPeriod[1]));
        if (adj[1]) {
            const Integer adjusted = Adjusted(b.AvgPeriod[1], b.AdjFac[1]);
            CalcFundEMA(md, adjusted, end, x.StopEmaAdjTable2);
            Raise(lb.EmaLookback, adjusted);
        }
    }
    // RSI stop.
    if (first[8]) CalcRSI(md, Whole(b.RSIPeriod[0]), end, x.StopRsiTable);
    if (second[8]) CalcRSI(md, Whole(b.RSIPeriod[1]), end, x.StopRsiTable2);
    // EMA buy filter.
    if (first[9]) {
        CalcFundEMA(md, Whole(b.EMABuyPeriod), end, x.BuyEmaTable);
        // Raised, not assigned, because the EMA stops above may already have put a longer period
        // into the same component.
        Raise(lb.EmaLookback, Whole(b.EMABuyPeriod));
        if (adj[2]) {
            const Integer adjusted = Adjusted(b.EMABuyPeriod, b.AdjFac[2]);
            CalcFundEMA(md, adjusted, end, x.BuyEmaAdjTable);
            if (adjusted > lb.EmaLookback)
                lb.EmaLookback = adjusted;
            else
                Raise(lb.EmaLookback, Whole(b.AdjDays[2]));
        }
    }
    // Parabolic and RSI buy filters.
    if (first[10])
        CalcParabolicSAR(md, Real(b.ParaBuyStart), Real(b.ParaBuyMax), Real(b.ParaBuyAcc), funds,
                         end, x.BuySarTable);
    if (first[11]) CalcRSI(md, Whole(b.RSIBuyPeriod), end, x.BuyRsiTable);
    // Correlation and beta buy filters.
    const bool corrFilter = first[12];
    if (corrFilter)
        CalcRollingCorrelation(md, x.BetaCorrIndexPrices, Whole(b.CorrBuyPeriod), end,
                               x.RollingCorrTable);
    if (first[13]) {
        const bool withCorrelation = b.BetaBuyWithCorrelation;
        // With both filters on, beta reuses the correlation table just filled and must use the
        // same period, so CorrBuyPeriod applies and BetaBuyPeriod is ignored: 60 and 90 give a
        // 60-day beta. With beta alone, the table is first filled over BetaBuyPeriod.
        if (corrFilter) {
            CalcRollingBeta(md, x.BetaCorrIndexPrices, x.RollingCorrTable, Whole(b.CorrBuyPeriod),
                            funds, end, withCorrelation, x.RollingBetaTable);
        } else {
            const Integer period = Whole(b.BetaBuyPeriod);
            CalcRollingCorrelation(md, x.BetaCorrIndexPrices, period, end, x.RollingCorrTable);
            CalcRollingBeta(md, x.BetaCorrIndexPrices, x.RollingCorrTable, period, funds, end,
                            withCorrelation, x.RollingBetaTable);
        }
    }
    // EMA crossovers.
    auto crossover = [&](int i, IndicatorTable& shortTable, IndicatorTable& longTable) {
        // i picks the pair of periods: 0 and 1 for the two stop ranges, 2 for the buy filter. Both
        // periods raise the look-back, so nothing here relies on the long one being longer.
        CalcFundEMA(md, Whole(b.ShortPeriod[i]), end, shortTable);
        Raise(lb.EmaLookback, Whole(b.ShortPeriod[i]));
        CalcFundEMA(md, Whole(b.LongPeriod[i]), end, longTable);
        Raise(lb.EmaLookback, Whole(b.LongPeriod[i]));
    };
    if (first[14]) crossover(0, x.CrossShortEmaTable, x.CrossLongEmaTable);
    if (second[14]) crossover(1, x.CrossShortEmaTable2, x.CrossLongEmaTable2);
    if (first[15]) crossover(2, x.BuyCrossShortEmaTable, x.BuyCrossLongEmaTable);
    // Look-backs of the correlation limit and the min-ROR rules.
    if (b.CorrelationLimit) lb.CorrLookback = Whole(b.CorrPeriod);
    if (first[5]) lb.RorBuyLookback = Whole(b.RorBuyDays);
    if (first[6]) lb.RorSellLookback = Whole(b.RorSellDays[0]);
    // Works with the first range off too, as the component then still holds its reset value.
    if (second[6]) Raise(lb.RorSellLookback, Whole(b.RorSellDays[1]));
    // BOOM and BAT.
    if (screen.TestCases.Boom) {
        x.BoomPeriod = Whole(b.BOperiod);
        CalcBoomBands(md, Real(b.BOstddev), x.BoomPeriod, funds, end, x.BoomTable);
    }
    if (screen.Indicators.Bat) {
        x.BatPeriod = Whole(b.BatPeriod);
        CalcBatBands(md, Real(b.Batstddev), x.BatPeriod, funds, end, x.BatTable);
    }
    // The "Adjust " index sets.
    auto loadIndex = [&](const std::string& symbol, Integer days, DayArray& ema, DayArray& prices) {
        // Both arrays cover the loaded days, while the load itself is told to stop at the run's
        // last day.
        SizeDayArray(ema, md.NumDays);
        SizeDayArray(prices, md.NumDays);
        ctx.Loaders.LoadIndexEMA(symbol, Whole(days), end, ema, prices);
    };
    // One switch loads all three index sets; they have no switches of their own, unlike the four
    // adjustments below.
    if (p.AdjustOn == 1) {
        loadIndex(b.AdjustIndex[0], b.AdjustDays[0], x.AdjustIndexEMA1, x.AdjustIndexPrices1);
        loadIndex(b.AdjustIndex[1], b.AdjustDays[1], x.AdjustIndexEMA2, x.AdjustIndexPrices2);
        loadIndex(b.AdjustIndex[2], b.AdjustDays[2], x.AdjustIndexEMA3, x.AdjustIndexPrices3);
    }
    // Stop and filter adjustments.
    for (int k = 0; k <= 3; ++k)
        if (adj[k])
            loadIndex(b.AdjIndex[static_cast<std::size_t>(k)],
                      b.AdjDays[static_cast<std::size_t>(k)],
                      x.AdjIndexEMA[static_cast<std::size_t>(k)],
                      x.AdjIndexPrices[static_cast<std::size_t>(k)]);
    // Most Anchored Momentum.
    if (p.StrategyIndex == MostMomentumStrategy)
        CalcFundEMA(md, Whole(b.SMAPeriod), end, x.MomentumEMATable);
    // Merged systems.
    if (!LoadMergeSystems(ctx)) return PreparationEnd::MergeFailed;
    // On the failing path LoadMergeSystems has already told the user which symbol to change, so
    // the caller gets only the outcome. The tables and look-backs computed so far stay in ctx.
    return PreparationEnd::Ready;
}

} // namespace kv
