// The out-of-sample step of the run: the best rows re-run over the out-of-sample days of
// frmOpt through the strategy screen and the main window's Execute.
#include "optimizer/run/out_of_sample.h"

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/run/evaluations_ahead.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/run_steps.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/option_screens.h"
#include "platform/ui/said_once.h"
#include "results/summary_record.h"
#include "strategy/strategy_record.h"

namespace kv {

void TestBestOutOfSample(OptimizerContext& ctx) {
    FrmResults& results = ctx.state.frmResults;
    const FrmOptValues& frmOpt = ctx.screens.Values().frmOpt;
    if (ctx.ahead) ctx.ahead->OutOfSampleTest();
    auto runRow = [&](const std::string& chromosome) {
        ctx.chromosome.GeneBits.LoadFrom(chromosome);
        DecodeCandidate(ctx, 1.0f);
        ctx.windows.ShowStrategy(
            ctx.record, WorkingStrategyPath(ctx),
            EvaluationDays{frmOpt.txtOSbegdate2.Text(), frmOpt.txtOSenddate2.Text()});
        // A row Execute refuses on these days (its look-backs reach before them) gives no
        // statistics, quietly, as its evaluation would.
        if (!ctx.windows.ExecuteRefusal().empty()) return std::optional<EvaluationStatistics>();
        ctx.control.NormalRun = false; // an optimizer run, not counted as an evaluation
        // A failed run leaves the record of the run before it: only a run that sums up its
        // test case gives this row statistics.
        ctx.Summary.HasValues = false;
        {
            // Once per run, as the evaluations say it.
            const SaidOnce once(ctx.ui, ctx.state.SaidInEvaluations);
            ctx.windows.Execute();
        }
        return ctx.Summary.HasValues ? std::optional(ReadEvaluationStatistics(ctx.Summary))
                                     : std::nullopt;
    };
    const auto line = TestRowsOutOfSample(results.lstBest, results.txtCurrGen.Text(), runRow);
    if (line) ctx.state.frmOS.lstOS.AddItem(*line);
}

} // namespace kv
