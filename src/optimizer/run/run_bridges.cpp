/*
 * Picks the pieces of the run's context that the listing and the Top % model need and hands them
 * over. The listing gets two callbacks, so it can start the model or a robustness evaluation
 * without being given the context itself.
 */
#include "optimizer/run/run_bridges.h"

#include "optimizer/run/adaptive_top.h"
#include "optimizer/run/best_list.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/evaluations_ahead.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/settings/option_screens.h"
#include "strategy/strategy_record.h"

#include <utility>

namespace kv {

void RunTopPctModelFor(OptimizerContext& ctx, Integer mode) {
    TopPctModelContext tc{ctx.state.TopPct, ctx.chromosome, ctx.screens.Values().frmOpt4,
                          ctx.record.TopHoldPct, ctx.random};
    RunTopPctModel(mode, tc);
}

void ListAcceptedIndividualFor(OptimizerContext& ctx, Integer criterion,
                               const ListingValues& values) {
    FrmResults& r = ctx.state.frmResults;
    // The robustness callback keeps its own copy of the chromosome and a flag that lives in the
    // closure, so one listing requests the paired evaluations only on its first call. Later calls,
    // and runs where ctx.ahead is null, go straight to MovedAnnualReturnOf with their factor.
    ListingContext lc{ResultListBoxes{r.lstResult2, r.lstResults, r.lstBest2, r.lstBest},
                      ctx.state.AcceptedCount,
                      ctx.screens.Values().frmOpt3,
                      ctx.state.SavedStrategies,
                      [&ctx](Integer mode) { RunTopPctModelFor(ctx, mode); },
                      [&ctx, chromosome = values.chromosome, ahead = true](Single factor) mutable {
                          // Both runs go to the threads at once; they are taken in turn.
                          if (std::exchange(ahead, false) && ctx.ahead)
                              ctx.ahead->RobustnessTest(chromosome);
                          return MovedAnnualReturnOf(ctx, chromosome, factor);
                      },
                      &ctx.state.BestRowTopPct};
    ListAcceptedIndividual(static_cast<FitnessCriterion>(criterion), values, lc);
}

} // namespace kv
