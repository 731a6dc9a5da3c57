/*
 * Decodes the rate-of-return rules, the BOSS and RSI stops and the strategy options from a
 * chromosome into the strategy record. Seven helpers run in turn, guarded by the boxes or choices
 * on the option screens, and share the record and the decode's scaling factor. The three stops
 * with a day range hand their boxes, genes and fields to DecodeDayRangeStop, while the others
 * scale their genes directly and, when not taken, clear their on flag and leave their numbers as
 * they were. BOSS, BOOM and BAT also test the record's strategy type, which must therefore be
 * decoded beforehand.
 */
#include "optimizer/chromosome/decode_return_rules.h"

#include "optimizer/chromosome/decode_choices.h"
#include "optimizer/chromosome/decode_day_range.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/settings/boom_strategies.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/strategy_record.h"

namespace kv {

namespace {

constexpr Integer PairwiseStrength = 4;
constexpr Integer RankProduct = 6;
constexpr Integer UlcerPerformance = 7;

void DecodeRorBuyFilter(DecodeContext& ctx, long double f) {
    const FrmOpt5Values& o5 = ctx.screens.frmOpt5();
    StrategyRecord& r = ctx.record;
    // A box value other than 1 counts as not ticked. BuyAnnPct and MinRorBuyDays then keep what
    // the record held.
    if (o5.chkBuy.Value() != 1) {
        r.MinRorBuyFilterOn = 0;
        return;
    }
    // The numbers below are scaled even when this gene reads 0, so a box that gives no number
    // raises an error although the filter is off.
    r.MinRorBuyFilterOn = DecodeOnOffGene(ctx, gene::RorBuyOn);
    r.BuyAnnPct = ScaleSingleGene(ctx, gene::BuyAnn, o5.txtbuyannmin, o5.txtbuyannmax, f);
    r.MinRorBuyDays = ScaleIntegerGene(ctx, gene::BuyDays, o5.txtbuydaysmin, o5.txtbuydaysmax, f);
    CountRuleWhenOn(ctx, r.MinRorBuyFilterOn);
}

// The entries in braces go by position: the two set boxes, the on gene, the record's two flags and
// its days field, the days gene with its boxes, then one function for each set. Several neighbours
// share a type, so swapping two would still compile and decode into the wrong field.
void DecodeRorSellStop(DecodeContext& ctx, Single factor) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    StrategyRecord& r = ctx.record;
    const long double f = factor;
    // Gene 53, the set-2 flag, is never read: the set-2 box decides.
    DecodeDayRangeStop(
        ctx,
        {o2.chkSell.Value() == 1, o2.chkSell2.Value() == 1, gene::RorSellOn, r.MinRorSellStopOn,
         r.MinRorSellStopRange2On, r.MinRorSellStopDays, gene::RSellDays, o2.txtRSellDaysMin,
         o2.txtRSellDaysMax,
         [&] {
             // The functions for both sets capture this function's locals by reference, so they
             // must be run before the call returns.
             r.SellAnnPct =
                 ScaleSingleGene(ctx, gene::SellAnn, o2.txtsellannmin, o2.txtsellannmax, f);
             r.MinRorSellDays =
                 ScaleIntegerGene(ctx, gene::SellDays, o2.txtselldaysmin, o2.txtselldaysmax, f);
         },
         [&] {
             r.SellAnnPct2 =
                 ScaleSingleGene(ctx, gene::SellAnn2, o2.txtSellAnnMin2, o2.txtSellAnnMax2, f);
             r.MinRorSellDays2 =
                 ScaleIntegerGene(ctx, gene::SellDays2, o2.txtSellDaysMin2, o2.txtSellDaysMax2, f);
         }},
        factor);
}

void DecodeBossStop(DecodeContext& ctx, Single factor) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    StrategyRecord& r = ctx.record;
    const long double f = factor;
    // An unsuitable strategy is passed on as an unticked box: with the box ticked, strategy 6
    // makes the first entry false and strategy 3 makes it true. The set-2 box is passed without
    // that test.
    DecodeDayRangeStop(
        ctx,
        {o2.chkAMA.Value() == 1 && BossStopSuitsStrategy(r.Strategy), o2.chkAMA2.Value() == 1,
         gene::AmaOn, r.BossStopOn, r.BossStopRange2On, r.BossStopDays, gene::AmaDays,
         o2.txtAMADaysMin, o2.txtAMADaysMax,
         [&] {
             r.AmaPeriod = ScaleIntegerGene(ctx, gene::AmaValue, o2.txtAMAMin, o2.txtAMAMax, f);
         },
         [&] {
             r.AmaPeriod2 = ScaleIntegerGene(ctx, gene::AmaValue2, o2.txtAMAMin2, o2.txtAMAMax2, f);
         }},
        factor);
}

void DecodeStrategyAdjustment(DecodeContext& ctx, long double f) {
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;
    if (!ChoiceIsTaken(o4.optAdjust)) {
        // The symbols, factors and EMA days stay as the record held them.
        r.AdjustByIndexOn = 0;
        return;
    }
    // The flag must be set before CountRuleWhenOn, which is given its value.
    r.AdjustByIndexOn = TakenChoiceFlag(ctx, o4.optAdjust, gene::AdjustmentOn);
    CountRuleWhenOn(ctx, r.AdjustByIndexOn);
    r.AdjustIndex = FittedSymbol(o4.txtAdjIndex);
    // Only the rankings that scale their periods read the two Parm factors.
    const bool scaled = AnyStrategyTicked(ctx.screens.frmOpt(), RankingScalesPeriods);
    // With no ticked ranking that scales its periods, a box without a number is tolerated and the
    // factor keeps its value in the record. Otherwise the same box raises an error.
    const auto parm = [&](int gene, const TakenBox& min, const TakenBox& max, Single kept) {
        return scaled ? ScaleSingleGene(ctx, gene, min, max, f)
                      : ScaleUncheckedSingleGene(ctx, gene, min, max, f, kept);
    };
    // The record's present value goes in as `kept`, so a failed box assigns the field to itself.
    r.AdjustPct = parm(gene::AdjustPct1, o4.txtAdjPctmin, o4.txtadjpctmax, r.AdjustPct);
    r.AdjustDays = ScaleIntegerGene(ctx, gene::AdjustEma1, o4.txtAdjEmamin, o4.txtadjemamax, f);
    r.AdjustSymbol2 = FittedSymbol(o4.txtAdjIndex2);
    r.AdjustFactor2 = parm(gene::AdjustPct2, o4.txtAdjPctmin2, o4.txtAdjPctmax2, r.AdjustFactor2);
    r.AdjustDays2 = ScaleIntegerGene(ctx, gene::AdjustEma2, o4.txtAdjemamin2, o4.txtAdjemamax2, f);
    r.AdjustSymbol3 = FittedSymbol(o4.txtAdjIndex3);
    // The third factor does not go through `parm`: its boxes must give numbers whichever rankings
    // are ticked.
    r.AdjustFactor3 = ScaleSingleGene(ctx, gene::AdjustPct3, o4.txtAdjPctmin3, o4.txtAdjPctMax3, f);
    r.AdjustDays3 = ScaleIntegerGene(ctx, gene::AdjustEma3, o4.txtAdjemamin3, o4.txtAdjemamax3, f);
}

void DecodeBoom(DecodeContext& ctx, long double f) {
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;
    // Both the choice and a suitable strategy are needed; failing either, the three BOOM numbers
    // stay as the record held them.
    if (!ChoiceIsTaken(o4.OptBO) || !BoomSuitsStrategy(r.Strategy)) {
        r.BoomOn = 0;
        return;
    }
    // BOOM is an entry rule, not a stop: it does not count.
    r.BoomOn = TakenChoiceFlag(ctx, o4.OptBO, gene::BoOn);
    r.BoomPeriodDays =
        ScaleIntegerGene(ctx, gene::BoPeriod, o4.txtBOperiodmin, o4.txtboperiodmax, f);
    // The deviation is a whole number here: with boxes 1 and 3, a two-bit gene holding 3 and a
    // factor of 1, 1 + 2 x 3 / 4 = 2.5 rounds to the even 2.
    r.BoomStdDev = ScaleIntegerGene(ctx, gene::BoStdDev, o4.txtBOstddevmin, o4.txtbostddevmax, f);
    r.BoomMin = ScaleIntegerGene(ctx, gene::BoMin, o4.txtBOminmin, o4.txtBOminmax, f);
}

void DecodeBat(DecodeContext& ctx, long double f) {
    const FrmOpt4Values& o4 = ctx.screens.frmOpt4();
    StrategyRecord& r = ctx.record;
    if (!ChoiceIsTaken(o4.optBat) || !BatSuitsStrategy(r.Strategy)) {
        r.BatAnchorOn = 0;
        return;
    }
    r.BatAnchorOn = TakenChoiceFlag(ctx, o4.optBat, gene::BatOn);
    // Unlike BOOM, BAT is counted as a rule when its flag is on.
    CountRuleWhenOn(ctx, r.BatAnchorOn);
    r.BatAnchorPeriod =
        ScaleIntegerGene(ctx, gene::BatPeriod, o4.txtBatPeriodMin, o4.txtBatPeriodMax, f);
    r.BatAnchorStdDev =
        ScaleIntegerGene(ctx, gene::BatStdDev, o4.txtBatstddevmin, o4.txtBatstddevmax, f);
    r.BatAnchorMin = ScaleIntegerGene(ctx, gene::BatMin, o4.txtBatminmin, o4.txtBatminMax, f);
}

void DecodeRsiStop(DecodeContext& ctx, Single factor) {
    const FrmOpt2Values& o2 = ctx.screens.frmOpt2();
    StrategyRecord& r = ctx.record;
    const long double f = factor;
    DecodeDayRangeStop(
        ctx,
        {o2.chkRSI.Value() == 1, o2.chkRSI2.Value() == 1, gene::RsiOn, r.RsiStopOn,
         r.RsiStopRange2On, r.RsiStopDays, gene::RsiDays, o2.txtRSIDaysMin, o2.txtRSIDaysMax,
         [&] {
             // Period and trigger belong together: this function fills the pair for set 1 and the
             // next one the pair for set 2, from separate genes and boxes.
             r.RsiStopPeriod =
                 ScaleIntegerGene(ctx, gene::RsiPeriod, o2.txtRSIPeriodMin, o2.txtRSIPeriodMax, f);
             r.RsiStopTrigger = ScaleIntegerGene(ctx, gene::RsiTrigger, o2.txtRSITriggerMin,
                                                 o2.txtRSITriggerMax, f);
         },
         [&] {
             r.RsiStopPeriod2 = ScaleIntegerGene(ctx, gene::RsiPeriod2, o2.txtRSIPeriodMin2,
                                                 o2.txtRSIPeriodMax2, f);
             r.RsiStopTrigger2 = ScaleIntegerGene(ctx, gene::RsiTrigger2, o2.txtRSITriggerMin2,
                                                  o2.txtRSITriggerMax2, f);
         }},
        factor);
}

} // namespace

// Written as exclusions, so a new strategy code gets the BOSS stop unless it is added here.
// BatSuitsStrategy works the other way and refuses new codes.
bool BossStopSuitsStrategy(Integer strategy) {
    return strategy != PairwiseStrength && strategy != RankProduct && strategy != UlcerPerformance;
}

// The list of strategies is kept with the optimizer's settings, so a change there also changes
// which ones decode BOOM.
bool BoomSuitsStrategy(Integer strategy) {
    return BoomDrawnUnder(strategy);
}

bool BatSuitsStrategy(Integer strategy) {
    return strategy == 3;
}

// An error in one helper leaves at once, with the fields of the earlier ones already changed in
// the record.
void DecodeReturnRulesAndStrategyOptions(DecodeContext& ctx, Single factor) {
    DecodeRorBuyFilter(ctx, factor);
    DecodeRorSellStop(ctx, factor);
    DecodeBossStop(ctx, factor);
    DecodeStrategyAdjustment(ctx, factor);
    DecodeBoom(ctx, factor);
    DecodeBat(ctx, factor);
    DecodeRsiStop(ctx, factor);
}

} // namespace kv
