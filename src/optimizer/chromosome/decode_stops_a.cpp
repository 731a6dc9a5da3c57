/*
 * Turns the stop and holding genes of one chromosome into fields of the strategy record, scaling
 * them between the limits set on the option screens. The five stops share one path:
 * DecodeDayRangeStop gets a stop's two tick boxes, its on/off gene, the record's flag and day
 * fields, the day limits and one closure per parameter set that writes that set's fields. The
 * other options are decoded in place between the stops.
 */
#include "optimizer/chromosome/decode_stops_a.h"

#include "optimizer/chromosome/decode_choices.h"
#include "optimizer/chromosome/decode_day_range.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "strategy/strategy_record.h"

namespace kv {

// The division acts on the distance from 1, so 1.1 gives 1 + 0.1 / 10 = 1.01, 0.9 gives 0.99, and
// a factor of 1 stays exactly 1.
long double DampedFactor(Single factor) {
    return 1.0L + (static_cast<long double>(factor) - 1.0L) / 10.0L;
}

// The tick boxes must stand as they did when the gene table was laid out: GeneLayout places genes
// 1 to 3, gene 10 and the stops' genes only when their box is ticked, so a box ticked later would
// lead to a gene with position 0.
void DecodeStopsAndHoldOptions(DecodeContext& ctx, Single factor) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;
    const long double f = factor;

    // The closures capture this function's locals by reference, so they may run only while it is
    // active.
    DecodeDayRangeStop(
        ctx,
        {o2.chKLoss.Value() == 1, o2.chkLoss2.Value() == 1, gene::LossOn, r.TrailingStopOn,
         r.TrailingStopRange2On, r.TrailingStopDays, gene::LossDays, o2.txtLossdaysmin,
         o2.txtLossDaysMax,
         [&] {
             r.CutLossPct = ScaleIntegerGene(ctx, gene::LossPct, o2.txtlossmin, o2.txtlossmax, f);
         },
         [&] {
             r.CutLossPct2 =
                 ScaleIntegerGene(ctx, gene::LossPct2, o2.txtLossmin2, o2.txtlossmax2, f);
         }},
        factor);

    DecodeDayRangeStop(
        ctx,
        {o2.chkParabolic.Value() == 1, o2.chkParabolic2.Value() == 1, gene::ParabolicOn,
         r.ParabolicStopOn, r.ParabolicStopRange2On, r.ParabolicStopDays, gene::ParaDays,
         o2.txtParaDaysmin, o2.txtParaDaysmax,
         [&] {
             r.PBStart =
                 ScaleSingleGene(ctx, gene::ParaStart, o2.txtparastartmin, o2.txtparastartmax, f);
             // No gene carries the maximum: both parameter sets take the same constant, and the
             // factor does not move it.
             r.PBMax = DecodedParabolicMax;
             r.PBAcc = ScaleSingleGene(ctx, gene::ParaAcc, o2.txtparaaccmin, o2.txtparaaccmax, f);
         },
         [&] {
             r.PBStart2 = ScaleSingleGene(ctx, gene::ParaStart2, o2.txtParastartmin2,
                                          o2.txtParaStartMax2, f);
             r.PBMax2 = DecodedParabolicMax;
             r.PBAcc2 =
                 ScaleSingleGene(ctx, gene::ParaAcc2, o2.txtParaAccmin2, o2.txtParaAccMax2, f);
         }},
        factor);

    DecodeDayRangeStop(
        ctx,
        {o2.chkKasedev.Value() == 1, o2.chkKaseDev2.Value() == 1, gene::KaseDevOn, r.KaseDevStopOn,
         r.KaseDevStopRange2On, r.KaseDevStopDays, gene::KaseDays, o2.txtKaseDaysmin,
         o2.txtKaseDaysMax,
         [&] {
             // The period comes before the width in both sets.
             r.DevPeriod = ScaleIntegerGene(ctx, gene::KasePeriod, o2.txtkaseperiodmin,
                                            o2.txtkaseperiodmax, f);
             r.StdDev = ScaleSingleGene(ctx, gene::KaseStdDev, o2.txtkasestddevmin,
                                        o2.txtKasestddevmax, f);
         },
         [&] {
             r.DevPeriod2 = ScaleIntegerGene(ctx, gene::KasePeriod2, o2.txtKasePeriodMin2,
                                             o2.txtKasePeriodMax2, f);
             r.StdDev2 = ScaleSingleGene(ctx, gene::KaseStdDev2, o2.txtKaseStdDevMin2,
                                         o2.txtKaseStdDevMax2, f);
         }},
        factor);

    // Gene 5 has a place in every layout, so no tick box guards it.
    r.MoneyMarketMinHoldDays =
        ScaleIntegerGene(ctx, gene::MmktHold, o4.txtMMKTHoldmin, o4.txtMMKTholdMax, f);

    if (o4.chkCorr.Value() == 1) {
        r.CorrelationLimitOn = DecodeOnOffGene(ctx, gene::CorrOn);
        r.MaxCorrelation = ScaleSingleGene(ctx, gene::MaxCorr, o4.txtMaxcorrmin, o4.txtMaxcorrmax,
                                           DampedFactor(factor));
        r.CorrPeriod = ScaleIntegerGene(ctx, gene::PerCorr, o4.txtpercorrmin, o4.txtpercorrmax, f);
    } else {
        // Only the switch is cleared; MaxCorrelation and CorrPeriod keep what the record held
        // before.
        r.CorrelationLimitOn = 0;
    }

    // An unticked box leaves PopTrend as it was. With the box ticked, the unchecked scaling, which
    // is also handed the present PopTrend, serves when no ticked strategy's ranking weighs by POP.
    if (o4.chkPOP.Value() == 1)
        r.PopTrend = AnyStrategyTicked(ctx.screens.frmOpt(), RankingWeighsByPop)
                         ? ScaleSingleGene(ctx, gene::Pop, o4.txtpopmin, o4.txtpopmax, f)
                         : ScaleUncheckedSingleGene(ctx, gene::Pop, o4.txtpopmin, o4.txtpopmax, f,
                                                    r.PopTrend);

    r.ShortTrading = 0;

    DecodeDayRangeStop(
        ctx,
        {o2.chkDynamic.Value() == 1, o2.chkDynamic2.Value() == 1, gene::DynamicOn, r.DynamicStopOn,
         r.DynamicStopRange2On, r.DynamicStopDays, gene::DynDays, o2.txtDynDaysmin,
         o2.txtDynDaysmax,
         [&] {
             // The percentage is decoded before the period in both sets, the reverse of the Kase
             // Dev order.
             r.DynamicPct = ScaleSingleGene(ctx, gene::DynNom, o2.txtdynnommin, o2.txtdynnommax, f);
             r.DynamicPeriod =
                 ScaleIntegerGene(ctx, gene::DynPeriod, o2.txtdynperiodmin, o2.txtdynperiodmax, f);
         },
         [&] {
             r.DynamicPct2 =
                 ScaleSingleGene(ctx, gene::DynNom2, o2.txtDynNomMin2, o2.txtDynNomMax2, f);
             r.DynamicPeriod2 = ScaleIntegerGene(ctx, gene::DynPeriod2, o2.txtDynPeriodMin2,
                                                 o2.txtDynPeriodMax2, f);
         }},
        factor);

    DecodeDayRangeStop(
        ctx,
        {o2.chkEMA.Value() == 1, o2.chkEMA2.Value() == 1, gene::EmaStopOn, r.EmaAvgStopOn,
         r.EmaStopRange2On, r.EmaAvgStopDays, gene::EmaStopDays, o2.txtEMADaysmin, o2.TxtEMADaysMax,
         [&] {
             r.AvgPeriod =
                 ScaleIntegerGene(ctx, gene::EmaStopPeriod, o2.txtemamin, o2.txtemamax, f);
         },
         [&] {
             r.AvgPeriod2 =
                 ScaleIntegerGene(ctx, gene::EmaStopPeriod2, o2.txtEMAMin2, o2.txtEMAMax2, f);
         }},
        factor);
}

} // namespace kv
