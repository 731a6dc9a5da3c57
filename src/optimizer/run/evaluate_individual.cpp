#include "optimizer/run/evaluate_individual.h"

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_chromosome.h"
#include "optimizer/run/fitness.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/run/run_bridges.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/said_once.h"
#include "results/summary_record.h"
#include "strategy/strategy_record.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace kv {

namespace {

// A statistic as the run computed it; a record without its numbers (or a number a Single
// cannot hold) falls back to the leading number of the field's text.
Single Statistic(const SummaryRecord& summary, const RecordNumber& number,
                 const std::string& text) {
    if (summary.HasValues && std::isfinite(number.Value) && std::fabs(number.Value) <= FLT_MAX)
        return static_cast<Single>(number.Value);
    return StoreSingle(Val(text));
}

} // namespace

void DecodeTo(OptimizerContext& ctx, const DecodeTarget& target, Single factor,
              std::function<void(Integer)> topPctModel) {
    OptimizerState& s = ctx.state;
    DecodeContext dc{target.chromosome,
                     DecodeScreens{ctx.screens.Values()},
                     target.record,
                     target.ruleCount,
                     target.random,
                     ctx.ProgramDirectory,
                     ctx.screens.OptimizerDataDirectory,
                     &ctx.familyBuffers,
                     std::move(topPctModel),
                     s.CreateGenFNU,
                     s.GenBestIndex,
                     s.CreateGenDetail};
    DecodeChromosomeToStrategy(dc, factor);
}

namespace {

void DecodeInto(OptimizerContext& ctx, ChromosomeState& chromosome, Single factor) {
    DecodeTo(
        ctx,
        DecodeTarget{chromosome, ctx.record, ctx.state.StopRuleCount, ctx.random, ctx.state.TopPct},
        factor, [&ctx](Integer mode) { RunTopPctModelFor(ctx, mode); });
}

} // namespace

void DecodeCandidate(OptimizerContext& ctx, Single factor) {
    DecodeInto(ctx, ctx.chromosome, factor);
}

void DecodeCopy(OptimizerContext& ctx, const std::string& chromosome, Single factor) {
    ChromosomeState copy = ctx.chromosome;
    copy.GeneBits.LoadFrom(chromosome);
    DecodeInto(ctx, copy, factor);
}

std::optional<Single> MovedAnnualReturnOf(OptimizerContext& ctx, const std::string& chromosome,
                                          Single factor) {
    DecodeCopy(ctx, chromosome, factor);
    if (!EvaluateCandidate(ctx)) return std::nullopt;
    return ReadAnnualReturn(ctx.Summary);
}

bool EvaluateCandidate(OptimizerContext& ctx) {
    ctx.windows.ShowStrategy(ctx.record, WorkingStrategyPath(ctx),
                             EvaluationDays{std::nullopt, std::to_string(ctx.record.EndDayIndex)});
    // A decoded strategy whose values Execute refuses together (a Top % its factor stretches
    // past every fund) fails as a run that sums up nothing, quietly: it is never listed, and
    // no best file is written that Execute would then refuse.
    ctx.state.ExecuteRefused = ctx.windows.ExecuteRefusal();
    if (!ctx.state.ExecuteRefused.empty()) {
        ctx.Summary.HasValues = false;
        return false;
    }
    ctx.control.NormalRun = false;
    ctx.control.EvaluationCount = LngAdd(ctx.control.EvaluationCount, 1);
    // A run that fails shows its message and leaves the record as the run before left it:
    // only a run that sums up its test case gives this individual statistics.
    ctx.Summary.HasValues = false;
    {
        // What the run's set-up alone makes an evaluation say (no family to load) is said
        // once, not once per evaluation.
        const SaidOnce once(ctx.ui, ctx.state.SaidInEvaluations);
        ctx.windows.Execute();
    }
    return ctx.Summary.HasValues;
}

EvaluationStatistics ReadEvaluationStatistics(const SummaryRecord& summary) {
    const SummaryStatistics& v = summary.Values;
    EvaluationStatistics st;
    st.Ann = Statistic(summary, v.AnnualPct, summary.AnnualPct);
    st.Upi = Statistic(summary, v.UlcerPerfIndex, summary.UlcerPerfIndex);
    st.Mdd = Statistic(summary, v.MaxDrawDownPct, summary.MaxDrawDownPct);
    st.Sy = Statistic(summary, v.SwitchesPerYear, summary.SwitchesPerYear);
    st.Beta = Statistic(summary, v.Beta, summary.Beta);
    st.Corr = Statistic(summary, v.Correlation, summary.Correlation);
    st.Alpha = Statistic(summary, v.Alpha, summary.Alpha);
    return st;
}

void ScoreListing(ListingValues& values, const EvaluationStatistics& stats,
                  const FitnessResult& fit, Long generation) {
    values.fitness = fit.Fitness;
    values.annualPct = stats.Ann;
    values.upi = stats.Upi;
    values.mddPct = stats.Mdd;
    values.switchesPerYear = stats.Sy;
    values.beta = stats.Beta;
    values.correlation = stats.Corr;
    values.alpha = stats.Alpha;
    values.robustness = fit.RobustnessRatio;
    values.generation = generation;
}

Single ReadAnnualReturn(const SummaryRecord& summary) {
    return Statistic(summary, summary.Values.AnnualPct, summary.AnnualPct);
}

} // namespace kv
