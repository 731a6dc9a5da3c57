/*
 * Fills one stretch of a strategy record from genes and option-screen boxes: adjustments, EMA
 * crossovers, trendlines, then flags and copied settings. Numeric genes are scaled between the
 * minimum and maximum boxes of their screen, and a buy filter whose box is not ticked has its flag
 * cleared. The steps write to the same ctx.record. The adjustments also read stop and filter
 * switches from it, so those must be decoded before this stretch runs.
 */
#include "optimizer/chromosome/decode_adjust_rules.h"

#include "optimizer/chromosome/decode_choices.h"
#include "optimizer/chromosome/decode_day_range.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "strategy/strategy_record.h"

#include <string>

namespace kv {

namespace {

constexpr int PathWidth = 40;

// One adjustment row of an option screen and the record element it fills.
struct AdjustBlock {
    // The boxes and the choice are references into the screens, while controllingSwitch is a copy
    // taken when the block is built. A block must therefore be built after its switch is decoded
    // and used while the screens exist.
    const ThreeWayChoice& choice;
    Integer controllingSwitch; // the stop or filter it adjusts, decoded earlier
    const TakenBox& indexBox;
    const TakenBox& factorMin;
    const TakenBox& factorMax;
    const TakenBox& daysMin;
    const TakenBox& daysMax;
    int onGene;
    int factorGene;
    int daysGene;
    int element;
};

void DecodeAdjustBlock(DecodeContext& ctx, const AdjustBlock& b, long double f) {
    StrategyRecord& r = ctx.record;
    // The same element indexes the flag, symbol, factor and days, so the four parts of one
    // adjustment stay together.
    const auto k = std::size_t(b.element);
    if (!ChoiceIsTaken(b.choice) || b.controllingSwitch != 1) {
        // Nothing to adjust: the symbol, factor and days stay as the record held them.
        r.AdjOn[k] = 0;
        return;
    }
    // The symbol, factor and days below are written whatever this flag decodes to, so a row that
    // comes out off still holds fresh values.
    r.AdjOn[k] = TakenChoiceFlag(ctx, b.choice, b.onGene);
    CountRuleWhenOn(ctx, r.AdjOn[k]);
    r.AdjSymbol[k] = FittedSymbol(b.indexBox);
    r.AdjFactor[k] = ScaleSingleGene(ctx, b.factorGene, b.factorMin, b.factorMax, f);
    r.AdjDays[k] = ScaleIntegerGene(ctx, b.daysGene, b.daysMin, b.daysMax, f);
}

void DecodeAdjustments(DecodeContext& ctx, long double f) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    const FrmOpt5Values& o5 = ctx.screens.frmOpt5();
    const StrategyRecord& r = ctx.record;
    // Each block reads its switch when it runs, as the earlier stretches left it.
    DecodeAdjustBlock(ctx,
                      {o2.OptAdj0, r.TrailingStopOn, o2.txtAdjIndex[0], o2.txtAdjFacMin[0],
                       o2.txtAdjFacMax[0], o2.txtAdjDaysMin[0], o2.txtAdjDaysMax[0], gene::Adj0On,
                       gene::Adj0Factor, gene::Adj0Days, adjust_element::TrailingLoss},
                      f);
    DecodeAdjustBlock(ctx,
                      {o2.optAdj1, r.EmaAvgStopOn, o2.txtAdjIndex[1], o2.txtAdjFacMin[1],
                       o2.txtAdjFacMax[1], o2.txtAdjDaysMin[1], o2.txtAdjDaysMax[1], gene::Adj1On,
                       gene::Adj1Factor, gene::Adj1Days, adjust_element::EmaStop},
                      f);
    // This screen's arrays start again at 0, so adjustments 2 and 3 read its boxes 0 and 1.
    DecodeAdjustBlock(ctx,
                      {o5.optAdj2, r.BetaBuyFilterOn, o5.txtAdjIndex[0], o5.txtAdjFacMin[0],
                       o5.txtAdjFacMax[0], o5.txtAdjDaysMin[0], o5.txtAdjDaysMax[0], gene::Adj2On,
                       gene::Adj2Factor, gene::Adj2Days, adjust_element::BetaBuyFilter},
                      f);
    DecodeAdjustBlock(ctx,
                      {o5.optAdj3, r.EmaBuyFilterOn, o5.txtAdjIndex[1], o5.txtAdjFacMin[1],
                       o5.txtAdjFacMax[1], o5.txtAdjDaysMin[1], o5.txtAdjDaysMax[1], gene::Adj3On,
                       gene::Adj3Factor, gene::Adj3Days, adjust_element::EmaBuyFilter},
                      f);
}

void DecodeEmaCrossover(DecodeContext& ctx, Single factor) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    const FrmOpt5Values& o5 = ctx.screens.frmOpt5();
    StrategyRecord& r = ctx.record;
    // Widened once for the scaling calls; DecodeDayRangeStop is given the original
    // single-precision factor.
    const long double f = factor;
    // Short and long periods are each held to their own boxes only; nothing keeps the
    // short one below the long one.
    DecodeDayRangeStop(
        ctx,
        {o2.chkEMACross.Value() == 1, o2.chkEMACross2.Value() == 1, gene::EmaCrossOn,
         r.EmaCrossoverStopOn[0], r.EmaCrossoverStopOn[1], r.EmaCrossoverStopDays,
         gene::EmaCrossDays, o2.txtEMACrossDaysMin, o2.txtEMACrossDaysMax,
         [&] {
             // The periods are set inside callbacks, so DecodeDayRangeStop controls when their
             // genes are read. Index 0 belongs to the first stop and index 1 to the second.
             r.ShortEmaPeriod[0] = ScaleIntegerGene(
                 ctx, gene::ShortEmaCross, o2.txtShortEMACrossMin, o2.txtShortEMACrossMax, f);
             r.LongEmaPeriod[0] = ScaleIntegerGene(ctx, gene::LongEmaCross, o2.txtLongEMACrossMin,
                                                   o2.txtLongEMACrossMax, f);
         },
         [&] {
             r.ShortEmaPeriod[1] = ScaleIntegerGene(
                 ctx, gene::ShortEmaCross2, o2.txtShortEMACrossMin2, o2.txtShortEMACrossMax2, f);
             r.LongEmaPeriod[1] = ScaleIntegerGene(ctx, gene::LongEmaCross2, o2.txtLongEMACrossMin2,
                                                   o2.txtLongEMACrossMax2, f);
         }},
        factor);

    if (o5.chkEMACrossBuy.Value() == 1) {
        r.EmaCrossoverBuyFilterOn = DecodeOnOffGene(ctx, gene::EmaCrossBuyOn);
        // Element 2 of the period arrays belongs to the buy filter, as 0 and 1 are the stops'.
        // Both periods are scaled even when the gene turns the filter off; with the box not ticked
        // they stay as the record held them.
        r.ShortEmaPeriod[2] = ScaleIntegerGene(
            ctx, gene::ShortEmaCrossBuy, o5.txtShortEMACrossBuyMin, o5.txtShortEMACrossBuyMax, f);
        r.LongEmaPeriod[2] = ScaleIntegerGene(ctx, gene::LongEmaCrossBuy, o5.txtLongEMACrossBuyMin,
                                              o5.txtLongEMACrossBuyMax, f);
        CountRuleWhenOn(ctx, r.EmaCrossoverBuyFilterOn);
    } else {
        r.EmaCrossoverBuyFilterOn = 0;
    }
}

void DecodeTrendlines(DecodeContext& ctx, Single factor) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    const FrmOpt5Values& o5 = ctx.screens.frmOpt5();
    StrategyRecord& r = ctx.record;
    const long double f = factor;

    if (o5.chkTLBuy.Value() == 1) {
        r.TrendlineBuyFilterOn = DecodeOnOffGene(ctx, gene::TlBuyOn);
        // The size is scaled without looking at the flag just decoded, so it is set even for a
        // filter that is off.
        r.TrendlineBuySize =
            ScaleIntegerGene(ctx, gene::TlBuySize, o5.txtTLBuySizeMin, o5.TxtTLBuySizeMax, f);
        CountRuleWhenOn(ctx, r.TrendlineBuyFilterOn);
    } else {
        r.TrendlineBuyFilterOn = 0;
    }

    // One on gene and one pair of day boxes serve both stops, while each stop has its own size
    // gene and size boxes.
    DecodeDayRangeStop(
        ctx,
        {o2.chkTL.Value() == 1, o2.chkTL2.Value() == 1, gene::TlOn, r.TrendlineStopOn[0],
         r.TrendlineStopOn[1], r.TrendlineStopDays, gene::TlDays, o2.txtTLDaysMin, o2.txtTLDaysMax,
         [&] {
             r.TrendlineSize =
                 ScaleIntegerGene(ctx, gene::TlSize, o2.txtTLSizeMin, o2.txtTLSizeMax, f);
         },
         [&] {
             r.TrendlineSize2 =
                 ScaleIntegerGene(ctx, gene::TlSize2, o2.txtTLSizeMin2, o2.txtTLSizeMax2, f);
         }},
        factor);
}

void DecodeFlagsAndCopiedFields(DecodeContext& ctx) {
    const FrmOpt3Values& o3 = ctx.screens.frmOpt3();
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;

    r.LogTrendlineOn = OptimizedOptionFlag(ctx, o4.optLogTL, gene::LogTlOn);

    // What the best-results command asks of the strategy file it makes.
    if (ctx.CreateGenFNU == 1) {
        r.GenFnuRequested = 1;
        r.GenResultIndex = ctx.GenBestIndex;
    } else {
        r.GenFnuRequested = 0;
        // Zeroed before the detail request is looked at, which may set it again; with the two
        // blocks swapped, a detail request on its own would lose its index.
        r.GenResultIndex = 0;
    }
    if (ctx.CreateGenDetail == 1) {
        r.GenDetailRequested = 1;
        r.GenResultIndex = ctx.GenBestIndex;
    } else {
        // GenResultIndex is left alone here because the block above may have set it: with
        // CreateGenFNU 1, CreateGenDetail 0 and GenBestIndex 4 it stays 4.
        r.GenDetailRequested = 0;
    }

    // The two systems' symbols, weights and switches come straight from the screen with no gene
    // behind them, so they do not vary with the chromosome.
    r.Sys1Symbol = FittedSymbol(o3.txtSys1Name);
    r.Sys1WeightPct = BoxInteger(o3.txtSys1Weight);
    r.CombineSys1On = Integer(o3.chkSys1.Value());
    r.Sys2Symbol = FittedSymbol(o3.txtSys2Name);
    r.Sys2WeightPct = BoxInteger(o3.txtSys2Weight);
    r.CombineSys2On = Integer(o3.chkSys2.Value());

    r.RatExceptBat = OptimizedOptionFlag(ctx, o4.optRATS, gene::RatsOn);
    CountRuleWhenOn(ctx, r.RatExceptBat);
    r.RatWithBat = OptimizedOptionFlag(ctx, o4.optBRATS, gene::BratsOn);
    CountRuleWhenOn(ctx, r.RatWithBat);

    r.BetaCorrSymbol = FittedSymbol(o3.txtStratIndex);
    r.BetaCorrPeriod = BoxInteger(o3.txtStratPeriod);

    // A decoded strategy never makes a signal file.
    r.MakeSignalFile = 0;
    // Blanks overwrite the path and description, so text from an earlier use of the record cannot
    // linger.
    r.MakeSignalPath = std::string(PathWidth, ' ');
    r.MakeSignalDesc = std::string(PathWidth, ' ');
}

} // namespace

void DecodeAdjustmentsCrossoverTrendlineAndFlags(DecodeContext& ctx, Single factor) {
    DecodeAdjustments(ctx, factor);
    DecodeEmaCrossover(ctx, factor);
    DecodeTrendlines(ctx, factor);
    DecodeFlagsAndCopiedFields(ctx);
}

} // namespace kv
