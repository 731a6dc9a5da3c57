// The invariant of a run's lists: every listed row is the strategy that was evaluated.
// A row is rebuilt from its own chromosome alone (decoded, evaluated on freshly loaded
// prices, scored with the screens as they stand) and must read exactly as listed.
#pragma once

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/fitness.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/out_of_sample.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "results/summary_record.h"
#include "strategy/strategy_record.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::test {

/// The row `row`'s chromosome gives now through `ctx`, or a text saying why it gives none.
inline std::string ReevaluatedRow(OptimizerContext& ctx, const std::string& row) {
    const std::string chromosome = RowChromosome(row);
    ctx.chromosome.GeneBits.LoadFrom(chromosome);
    ctx.control.EvaluationCount = 0; // the evaluation loads the market afresh
    DecodeCandidate(ctx, 1.0f);
    if (ctx.chromosome.Chromosome != chromosome) return "the decode changed the chromosome";
    StrategyTypeCodeTable codes = InitialStrategyTypeCodes();
    ListingValues v = ListingValuesFromRecord(codes, ctx.record);
    const Integer rules = ctx.state.StopRuleCount;
    if (!EvaluateCandidate(ctx)) return "the evaluation failed";
    const EvaluationStatistics st = ReadEvaluationStatistics(ctx.Summary);
    const FitnessOptions options = ReadFitnessOptions(ctx.screens.frmOpt3());
    const FitnessResult fit = ScoreFitness(st, rules, options, [&](Single factor) {
        return MovedAnnualReturnOf(ctx, chromosome, factor);
    });
    if (!fit.Accepted) return "the individual is rejected";
    v.fitness = fit.Fitness;
    v.annualPct = st.Ann;
    v.upi = st.Upi;
    v.mddPct = st.Mdd;
    v.switchesPerYear = st.Sy;
    v.beta = st.Beta;
    v.correlation = st.Corr;
    v.alpha = st.Alpha;
    v.generation = Long(Val(row.substr(32, 4)));
    v.chromosome = chromosome;
    // Without robustness in the fitness the best list's own robustness test fills the
    // column for admitted rows only; that column is then taken as listed.
    const Single robustness =
        options.maxRobust ? fit.RobustnessRatio : StoreSingle(Val(row.substr(37, 4)));
    return BuildResultLine(v, robustness);
}

/// The out-of-sample line of generation `generation` that the best list gives now, each of
/// its rows decoded from its chromosome alone and run afresh over the out-of-sample days.
inline std::optional<std::string> ReevaluatedOsLine(OptimizerContext& ctx,
                                                    const std::string& generation) {
    const FrmOpt& o1 = ctx.screens.frmOpt();
    return TestRowsOutOfSample(
        ctx.state.frmResults.lstBest, generation,
        [&](const std::string& chromosome) -> std::optional<EvaluationStatistics> {
            ctx.chromosome.GeneBits.LoadFrom(chromosome);
            ctx.control.EvaluationCount = 0; // the evaluation loads the market afresh
            DecodeCandidate(ctx, 1.0f);
            ctx.windows.ShowStrategy(
                ctx.record, WorkingStrategyPath(ctx),
                EvaluationDays{o1.txtOSbegdate2.Text(), o1.txtOSenddate2.Text()});
            ctx.control.NormalRun = false;
            ctx.Summary.HasValues = false;
            ctx.windows.Execute();
            if (!ctx.Summary.HasValues) return std::nullopt;
            return ReadEvaluationStatistics(ctx.Summary);
        });
}

/// The statistics of a row: annual return, UPI, MDD and switches per year, then beta,
/// correlation and alpha (the columns no moved run enters).
inline std::string RowStatistics(const std::string& row) {
    if (row.size() < 66) return row;
    return row.substr(7, 24) + "|" + row.substr(48, 18);
}

/// The rows of `list`, top first.
inline std::vector<std::string> ListRows(const ListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

/// Strategy `t` ticked with buy and sell periods `buyMin`..`buyMax`, `sellMin`..`sellMax`.
inline void TickStrategy(FrmOpt& o1, int t, const char* buyMin, const char* buyMax,
                         const char* sellMin, const char* sellMax) {
    o1.chkStrategy[t].SetValue(1);
    o1.txtBuymin[t].SetText(buyMin);
    o1.txtBuyMax[t].SetText(buyMax);
    o1.txtSellMin[t].SetText(sellMin);
    o1.txtSellMax[t].SetText(sellMax);
}

/// Every check box and three-way choice of the option screens on ("Optimize"), save the
/// hidden adaptive Top %, which draws a strategy's Top % afresh at every decode.
inline void AllOptionsOn(OptionScreens& screens) {
    FrmOpt& o1 = screens.frmOpt();
    for (int t : {0, 1, 7, 8}) TickStrategy(o1, t, "10", "30", "10", "30");
    for (CheckBox* c : {&o1.chkSlope1L, &o1.chkSlope1N, &o1.chkSlope1Q, &o1.chkSlope2L,
                        &o1.chkSlope2N, &o1.chkSlope2Q, &o1.chkSlope3L, &o1.chkSlope3N,
                        &o1.chkSlope3Q, &o1.chkSlope4L, &o1.chkSlope4N, &o1.chkSlope4Q})
        c->SetValue(1);
    o1.chkEMAForce.SetValue(1);
    FrmOpt2& o2 = screens.frmOpt2();
    for (CheckBox* c :
         {&o2.chKLoss,     &o2.chkLoss2,    &o2.chkParabolic, &o2.chkParabolic2, &o2.chkKasedev,
          &o2.chkKaseDev2, &o2.chkDynamic,  &o2.chkDynamic2,  &o2.chkEMA,        &o2.chkEMA2,
          &o2.chkSell,     &o2.chkSell2,    &o2.chkAMA,       &o2.chkAMA2,       &o2.chkRSI,
          &o2.chkRSI2,     &o2.chkEMACross, &o2.chkEMACross2, &o2.chkTL,         &o2.chkTL2})
        c->SetValue(1);
    o2.OptAdj0[2].SetValue(true);
    o2.optAdj1[2].SetValue(true);
    FrmOpt4& o4 = screens.frmOpt4();
    for (CheckBox* c : {&o4.chkCorr, &o4.chkPOP, &o4.chkDraven}) c->SetValue(1);
    for (auto* choice : {&o4.optEXmmkt, &o4.OptBO, &o4.optBat, &o4.optLogTL, &o4.optRATS,
                         &o4.optBRATS, &o4.optAdjust})
        (*choice)[2].SetValue(true);
    FrmOpt5& o5 = screens.frmOpt5();
    for (CheckBox* c :
         {&o5.chkParaBuy, &o5.chkBetaBuy, &o5.chkBetaForce, &o5.chkCorrBuy, &o5.chkCorrForce,
          &o5.chkEMABuy, &o5.chkBuy, &o5.chkRSIBuy, &o5.chkTLBuy, &o5.chkEMACrossBuy})
        c->SetValue(1);
    o5.optAdj2[2].SetValue(true);
    o5.optAdj3[2].SetValue(true);
    FrmOpt3& o3 = screens.frmOpt3();
    for (CheckBox* c : {&o3.chkPenStop, &o3.chkMinSY, &o3.chkMinBeta, &o3.chkMinCorr})
        c->SetValue(1);
    o3.chkMaxRobust.SetValue(1);
    o3.optRobtype[1].SetValue(true);
}

} // namespace kv::test
