#include "engine/indicator_preparation.h"

#include "engine/engine_context.h"
#include "engine/merged_systems.h"
#include "engine/run_parameters.h"
#include "indicators/bands.h"
#include "indicators/ema_rsi.h"
#include "indicators/indicator_tables.h"
#include "indicators/parabolic_sar.h"
#include "indicators/rolling_correlation.h"
#include "indicators/volatility.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/form/frm_tab.h"

#include <utility>

namespace kv {

namespace {

Integer Period(const TextBox& box) {
    return CInt(StrictNumber(box.Text()));
}
Single Width(const TextBox& box) {
    return StoreSingle(StrictNumber(box.Text()));
}
// An EMA period scaled by its adjustment factor, both read as doubles.
Integer Adjusted(const TextBox& period, const TextBox& factor) {
    return CInt(StrictNumber(period.Text()) * StrictNumber(factor.Text()));
}
void Raise(Integer& lookback, Integer value) {
    if (value > lookback) lookback = value;
}

constexpr Integer EmaRatioStrategy = 8;
constexpr Integer GeneralMomentumStrategy = 9;
constexpr Integer MostMomentumStrategy = 10;

} // namespace

void SizeIndicatorTables(EngineContext& ctx) {
    const FrmTab& t = ctx.frmTab;
    IndicatorTables& x = ctx.Tables;
    const Integer funds = ctx.Market.NumLoadedFunds;
    const Integer days = ctx.Market.NumDays;
    auto size = [&](IndicatorTable& table, bool when) {
        if (when) table.Size(funds, days);
    };
    size(x.StopSarTable, Ticked(t.chkStopLoss[1]));
    size(x.StopSarTable2, Ticked(t.chkStopLoss2[1]));
    size(x.KaseBandTable, Ticked(t.chkStopLoss[2]));
    size(x.KaseBandTable2, Ticked(t.chkStopLoss2[2]));
    size(x.StopEmaTable, Ticked(t.chkStopLoss[4]));
    size(x.StopEmaTable2, Ticked(t.chkStopLoss2[4]));
    size(x.StopEmaAdjTable, Ticked(t.chkStopLoss[4]) && Ticked(t.chkAdj[1]));
    size(x.StopEmaAdjTable2, Ticked(t.chkStopLoss2[4]) && Ticked(t.chkAdj[1]));
    size(x.StopRsiTable, Ticked(t.chkStopLoss[8]));
    size(x.StopRsiTable2, Ticked(t.chkStopLoss2[8]));
    size(x.BuyEmaTable, Ticked(t.chkStopLoss[9]));
    size(x.BuyEmaAdjTable, Ticked(t.chkStopLoss[9]) && Ticked(t.chkAdj[2]));
    size(x.BuySarTable, Ticked(t.chkStopLoss[10]));
    size(x.BuyRsiTable, Ticked(t.chkStopLoss[11]));
    size(x.RollingCorrTable, Ticked(t.chkStopLoss[12]) || Ticked(t.chkStopLoss[13]));
    size(x.RollingBetaTable, Ticked(t.chkStopLoss[13]));
    size(x.CrossShortEmaTable, Ticked(t.chkStopLoss[14]));
    size(x.CrossLongEmaTable, Ticked(t.chkStopLoss[14]));
    size(x.CrossShortEmaTable2, Ticked(t.chkStopLoss2[14]));
    size(x.CrossLongEmaTable2, Ticked(t.chkStopLoss2[14]));
    size(x.BuyCrossShortEmaTable, Ticked(t.chkStopLoss[15]));
    size(x.BuyCrossLongEmaTable, Ticked(t.chkStopLoss[15]));
    // The strategy's own tables follow the list itself, which the run copied.
    const int strategy = t.cboStrategy.ListIndex();
    size(x.ShortEMATable, strategy == EmaRatioStrategy);
    size(x.LongEMATable, strategy == EmaRatioStrategy);
    size(x.MomentumEMATable,
         strategy == GeneralMomentumStrategy || strategy == MostMomentumStrategy);
    // The bands are read only while their option is ticked; a large market's pair of them
    // would otherwise double the run's memory.
    for (auto [table, ticked] :
         {std::pair{&x.BoomTable, Ticked(t.chkBO)}, std::pair{&x.BatTable, Ticked(t.chkBat)}}) {
        if (ticked) {
            table->Size(funds, days);
        } else {
            table->Release();
        }
    }
}

PreparationEnd PrepareIndicators(EngineContext& ctx) {
    const FrmTab& t = ctx.frmTab;
    IndicatorTables& x = ctx.Tables;
    const MarketData& md = ctx.Market;
    RunParameters& p = ctx.Params;
    LookbackComponents& lb = p.Lookbacks;
    lb = LookbackComponents{};
    const Integer funds = md.NumLoadedFunds;
    const Integer end = p.EndDay;

    // Parabolic stop, each range on its own.
    if (Ticked(t.chkStopLoss[1]))
        CalcParabolicSAR(md, Width(t.txtPBstart[0]), Width(t.txtPBMax[0]), Width(t.txtPBacc[0]),
                         funds, end, x.StopSarTable);
    if (Ticked(t.chkStopLoss2[1]))
        CalcParabolicSAR(md, Width(t.txtPBstart[1]), Width(t.txtPBMax[1]), Width(t.txtPBacc[1]),
                         funds, end, x.StopSarTable2);
    // Kase Dev stop.
    if (Ticked(t.chkStopLoss[2])) {
        CalcDevBands(md, Width(t.txtStdDev[0]), Period(t.txtDevperiod[0]), funds, end,
                     x.KaseBandTable);
        lb.KaseLookback = Period(t.txtDevperiod[0]);
    }
    if (Ticked(t.chkStopLoss2[2])) {
        CalcDevBands(md, Width(t.txtStdDev[1]), Period(t.txtDevperiod[1]), funds, end,
                     x.KaseBandTable2);
        Raise(lb.KaseLookback, Period(t.txtDevperiod[1]));
    }
    // Dynamic stop, sized to the run's last day.
    if (Ticked(t.chkStopLoss[3])) {
        x.DynamicVolTable.Size(funds, end);
        SizeDayArray(x.DynamicMeanVol, end);
        CalcDynamicVolatility(md, Period(t.txtDynPeriod[0]), end, x.DynamicMeanVol,
                              x.DynamicVolTable);
        lb.DynamicLookback = Period(t.txtDynPeriod[0]);
    }
    if (Ticked(t.chkStopLoss2[3])) {
        x.DynamicVolTable2.Size(funds, end);
        SizeDayArray(x.DynamicMeanVol2, end);
        CalcDynamicVolatility(md, Period(t.txtDynPeriod[1]), end, x.DynamicMeanVol2,
                              x.DynamicVolTable2);
        Raise(lb.DynamicLookback, Period(t.txtDynPeriod[1]));
    }
    // EMA stop.
    if (Ticked(t.chkStopLoss[4])) {
        CalcFundEMA(md, Period(t.txtAvgPeriod[0]), end, x.StopEmaTable);
        lb.EmaLookback = Period(t.txtAvgPeriod[0]);
        if (Ticked(t.chkAdj[1])) {
            const Integer adjusted = Adjusted(t.txtAvgPeriod[0], t.txtAdjFac[1]);
            CalcFundEMA(md, adjusted, end, x.StopEmaAdjTable);
            if (adjusted > lb.EmaLookback)
                lb.EmaLookback = adjusted;
            else
                Raise(lb.EmaLookback, Period(t.txtAdjDays[1]));
        }
    }
    if (Ticked(t.chkStopLoss2[4])) {
        CalcFundEMA(md, Period(t.txtAvgPeriod[1]), end, x.StopEmaTable2);
        Raise(lb.EmaLookback, Period(t.txtAvgPeriod[1]));
        if (Ticked(t.chkAdj[1])) {
            const Integer adjusted = Adjusted(t.txtAvgPeriod[1], t.txtAdjFac[1]);
            CalcFundEMA(md, adjusted, end, x.StopEmaAdjTable2);
            Raise(lb.EmaLookback, adjusted);
        }
    }
    // RSI stop.
    if (Ticked(t.chkStopLoss[8])) CalcRSI(md, Period(t.txtRSIPeriod[0]), end, x.StopRsiTable);
    if (Ticked(t.chkStopLoss2[8])) CalcRSI(md, Period(t.txtRSIPeriod[1]), end, x.StopRsiTable2);
    // EMA buy filter.
    if (Ticked(t.chkStopLoss[9])) {
        CalcFundEMA(md, Period(t.txtEMABuyPeriod), end, x.BuyEmaTable);
        Raise(lb.EmaLookback, Period(t.txtEMABuyPeriod));
        if (Ticked(t.chkAdj[2])) {
            const Integer adjusted = Adjusted(t.txtEMABuyPeriod, t.txtAdjFac[2]);
            CalcFundEMA(md, adjusted, end, x.BuyEmaAdjTable);
            if (adjusted > lb.EmaLookback)
                lb.EmaLookback = adjusted;
            else
                Raise(lb.EmaLookback, Period(t.txtAdjDays[2]));
        }
    }
    // Parabolic and RSI buy filters.
    if (Ticked(t.chkStopLoss[10]))
        CalcParabolicSAR(md, Width(t.txtParaBuyStart), Width(t.txtParaBuyMax),
                         Width(t.txtParaBuyAcc), funds, end, x.BuySarTable);
    if (Ticked(t.chkStopLoss[11])) CalcRSI(md, Period(t.txtRSIBuyPeriod), end, x.BuyRsiTable);
    // Correlation and beta buy filters.
    const bool corrFilter = Ticked(t.chkStopLoss[12]);
    if (corrFilter)
        CalcRollingCorrelation(md, x.BetaCorrIndexPrices, Period(t.txtCorrBuyPeriod), end,
                               x.RollingCorrTable);
    if (Ticked(t.chkStopLoss[13])) {
        const bool withCorrelation = t.optBetaBuyCorr[0].Value();
        if (corrFilter) {
            CalcRollingBeta(md, x.BetaCorrIndexPrices, x.RollingCorrTable,
                            Period(t.txtCorrBuyPeriod), funds, end, withCorrelation,
                            x.RollingBetaTable);
        } else {
            const Integer period = Period(t.txtBetaBuyPeriod);
            CalcRollingCorrelation(md, x.BetaCorrIndexPrices, period, end, x.RollingCorrTable);
            CalcRollingBeta(md, x.BetaCorrIndexPrices, x.RollingCorrTable, period, funds, end,
                            withCorrelation, x.RollingBetaTable);
        }
    }
    // EMA crossovers.
    auto crossover = [&](int i, IndicatorTable& shortTable, IndicatorTable& longTable) {
        CalcFundEMA(md, Period(t.txtShortPeriod[i]), end, shortTable);
        Raise(lb.EmaLookback, Period(t.txtShortPeriod[i]));
        CalcFundEMA(md, Period(t.txtLongPeriod[i]), end, longTable);
        Raise(lb.EmaLookback, Period(t.txtLongPeriod[i]));
    };
    if (Ticked(t.chkStopLoss[14])) crossover(0, x.CrossShortEmaTable, x.CrossLongEmaTable);
    if (Ticked(t.chkStopLoss2[14])) crossover(1, x.CrossShortEmaTable2, x.CrossLongEmaTable2);
    if (Ticked(t.chkStopLoss[15])) crossover(2, x.BuyCrossShortEmaTable, x.BuyCrossLongEmaTable);
    // Look-backs of the correlation limit and the min-ROR rules.
    if (Ticked(t.chkCorr)) lb.CorrLookback = Period(t.txtCorrPeriod);
    if (Ticked(t.chkStopLoss[5])) lb.RorBuyLookback = Period(t.txtBuyDays[0]);
    if (Ticked(t.chkStopLoss[6])) lb.RorSellLookback = Period(t.txtSellDays[0]);
    if (Ticked(t.chkStopLoss2[6])) Raise(lb.RorSellLookback, Period(t.txtSellDays[1]));
    // BOOM and BAT.
    if (Ticked(t.chkBO)) {
        x.BoomPeriod = Period(t.txtBOperiod);
        CalcBoomBands(md, Width(t.txtBOstddev), x.BoomPeriod, funds, end, x.BoomTable);
    }
    if (Ticked(t.chkBat)) {
        x.BatPeriod = Period(t.txtBatPeriod);
        CalcBatBands(md, Width(t.txtBatstddev), x.BatPeriod, funds, end, x.BatTable);
    }
    // The "Adjust " index sets.
    auto loadIndex = [&](const TextBox& symbol, const TextBox& days, DayArray& ema,
                         DayArray& prices) {
        SizeDayArray(ema, md.NumDays);
        SizeDayArray(prices, md.NumDays);
        ctx.Loaders.LoadIndexEMA(symbol.Text(), Period(days), end, ema, prices);
    };
    if (p.AdjustOn == 1) {
        loadIndex(t.txtAdjustIndex, t.txtAdjustDays, x.AdjustIndexEMA1, x.AdjustIndexPrices1);
        loadIndex(t.txtAdjustIndex2, t.txtAdjustdays2, x.AdjustIndexEMA2, x.AdjustIndexPrices2);
        loadIndex(t.txtAdjustIndex3, t.txtAdjustdays3, x.AdjustIndexEMA3, x.AdjustIndexPrices3);
    }
    // Stop and filter adjustments.
    for (int k = 0; k <= 3; ++k)
        if (Ticked(t.chkAdj[k]))
            loadIndex(t.txtAdjIndex[k], t.txtAdjDays[k], x.AdjIndexEMA[static_cast<std::size_t>(k)],
                      x.AdjIndexPrices[static_cast<std::size_t>(k)]);
    // Most Anchored Momentum.
    if (p.StrategyIndex == MostMomentumStrategy)
        CalcFundEMA(md, Period(t.txtSMAPeriod), end, x.MomentumEMATable);
    // Merged systems.
    if (!LoadMergeSystems(ctx)) return PreparationEnd::MergeFailed;
    return PreparationEnd::Ready;
}

} // namespace kv
