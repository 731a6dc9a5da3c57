/*
 * Decides which of five buy filters a strategy uses and fills their parameters in the record. A
 * filter admitted by its box gets its on flag from a gene, then its parameters scaled between the
 * box limits, and is counted as a rule when the flag is 1. The parameters are decoded even when
 * the gene says off; an unadmitted filter leaves its genes unread. Correlation has to come before
 * beta, because beta may take over the correlation period just decoded.
 */
#include "optimizer/chromosome/decode_buy_filters.h"

#include "optimizer/chromosome/decode_choices.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "strategy/strategy_record.h"

namespace kv {

namespace {

// A filter ticked with "Force Use" is on whatever its gene says; the gene is not read.
Integer ForcedOrGene(const DecodeContext& ctx, const TakenSwitch& force, int onGene) {
    return force.Value() == 1 ? Integer(1) : DecodeOnOffGene(ctx, onGene);
}

} // namespace

void DecodeBuyFilters(DecodeContext& ctx, Single factor) {
    const FrmOpt5Values& o5 = ctx.screens.frmOpt5();
    StrategyRecord& r = ctx.record;
    const long double f = factor;

    // A filter that is not admitted only goes off: its parameters keep their values.
    if (o5.chkEMABuy.Value() == 1) {
        r.EmaBuyFilterOn = DecodeOnOffGene(ctx, gene::EmaBuyOn);
        r.EmaBuyFilterPeriod = ScaleIntegerGene(ctx, gene::EmaBuyPeriod, o5.txtEMABuyPeriodMin,
                                                o5.txtEMABuyPeriodMax, f);
        // Being admitted is not enough to count: the flag decoded above must have come out 1.
        CountRuleWhenOn(ctx, r.EmaBuyFilterOn);
    } else {
        r.EmaBuyFilterOn = 0;
    }

    if (o5.chkParaBuy.Value() == 1) {
        r.ParabolicBuyFilterOn = DecodeOnOffGene(ctx, gene::ParaBuyOn);
        r.ParaBuyFilterStart = ScaleSingleGene(ctx, gene::ParaBuyStart, o5.txtParaBuyStartMin,
                                               o5.txtParaBuyStartMax, f);
        // Neither a gene nor a box sets this value, so the factor does not move it.
        r.ParaBuyMax = DecodedParabolicBuyMax;
        r.ParaBuyFilterAcc =
            ScaleSingleGene(ctx, gene::ParaBuyAcc, o5.txtParaBuyAccMin, o5.txtParaBuyAccMax, f);
        CountRuleWhenOn(ctx, r.ParabolicBuyFilterOn);
    } else {
        r.ParabolicBuyFilterOn = 0;
    }

    if (o5.chkRSIBuy.Value() == 1) {
        r.RsiBuyFilterOn = DecodeOnOffGene(ctx, gene::RsiBuyOn);
        r.RsiBuyFilterPeriod = ScaleIntegerGene(ctx, gene::RsiBuyPeriod, o5.txtRSIBuyPeriodMin,
                                                o5.txtRSIBuyPeriodMax, f);
        r.RsiBuyFilterTrigger = ScaleIntegerGene(ctx, gene::RsiBuyTrigger, o5.txtRSIBuyTriggerMin,
                                                 o5.txtRSIBuyTriggerMax, f);
        CountRuleWhenOn(ctx, r.RsiBuyFilterOn);
    } else {
        r.RsiBuyFilterOn = 0;
    }

    // Either box admits the filter. With the force box alone ticked the flag is 1, and the period
    // and level are still scaled from their genes.
    if (o5.chkCorrBuy.Value() == 1 || o5.chkCorrForce.Value() == 1) {
        r.CorrelationBuyFilterOn = ForcedOrGene(ctx, o5.chkCorrForce, gene::CorrBuyOn);
        r.CorrBuyFilterPeriod = ScaleIntegerGene(ctx, gene::CorrBuyPeriod, o5.txtCorrBuyPeriodMin,
                                                 o5.txtCorrBuyPeriodMax, f);
        r.CorrBuy = ScaleSingleGene(ctx, gene::CorrBuyLevel, o5.txtCorrBuyMin, o5.txtCorrBuyMax, f);
        CountRuleWhenOn(ctx, r.CorrelationBuyFilterOn);
    } else {
        r.CorrelationBuyFilterOn = 0;
    }

    if (o5.chkBetaBuy.Value() == 1 || o5.chkBetaForce.Value() == 1) {
        r.BetaBuyFilterOn = ForcedOrGene(ctx, o5.chkBetaForce, gene::BetaBuyOn);
        // This period may be replaced below: if it decodes to 40 while correlation is on with 60,
        // the record ends with 60. That test reads the flag set above, which is 0 for an
        // unadmitted correlation filter, so no flag from an earlier decode can trigger it.
        r.BetaBuyFilterPeriod = ScaleIntegerGene(ctx, gene::BetaBuyPeriod, o5.txtBetaBuyPeriodMin,
                                                 o5.txtBetaBuyPeriodMax, f);
        r.BetaBuy = ScaleSingleGene(ctx, gene::BetaBuyLevel, o5.txtBetaBuyMin, o5.txtBetaBuyMax, f);
        // With the correlation filter on, beta is measured over the correlation's period.
        if (r.CorrelationBuyFilterOn == 1) r.BetaBuyFilterPeriod = r.CorrBuyFilterPeriod;
        CountRuleWhenOn(ctx, r.BetaBuyFilterOn);
    } else {
        r.BetaBuyFilterOn = 0;
    }

    // Both flags are written even when the beta filter is off. Each follows its own button, so
    // both are 0 when neither is selected.
    r.BetaBuyWithCorr = o5.optBetaBuyCorr[0].Value() ? Integer(-1) : Integer(0);
    r.BetaBuyWithoutCorr = o5.optBetaBuyCorr[1].Value() ? Integer(-1) : Integer(0);
}

} // namespace kv
