// The out-of-sample step of the run: the best rows re-run over the out-of-sample days of
// frmOpt through the strategy screen and the tool-bar Execute.
#include "optimizer/run/out_of_sample.h"

#include "app/form/frm_main_form.h"
#include "engine/run_control.h"
#include "marketdata/day_index.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/run_steps.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/option_screens.h"
#include "results/summary_record.h"
#include "strategy/apply_defaults.h"
#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

void TestBestOutOfSample(OptimizerContext& ctx) {
    FrmResults& results = ctx.state.frmResults;
    FrmOpt& frmOpt = ctx.screens.frmOpt();
    auto runRow = [&](const std::string& chromosome) {
        ctx.chromosome.GeneBits.LoadFrom(chromosome);
        DecodeCandidate(ctx, 1.0f);
        ApplyDefaultsTarget target{ctx.frmTab, &ctx.frmMain, ctx.market, ctx.DataDirectory,
                                   ctx.ProgramDirectory};
        ApplyDefaults(ctx.record, WorkingStrategyPath(ctx), target);
        ctx.frmTab.txtDayone2.SetText(frmOpt.txtOSbegdate2.Text());
        ctx.frmTab.TxtDayend2.SetText(frmOpt.txtOSenddate2.Text());
        StepDayIndex(ctx.market, ctx.frmTab.txtDayone, ctx.frmTab.txtDayone2, 0);
        StepDayIndex(ctx.market, ctx.frmTab.txtDayend, ctx.frmTab.TxtDayend2, 0);
        ctx.control.NormalRun = false; // an optimizer run, not counted as an evaluation
        // A failed run leaves the record of the run before it: only a run that sums up its
        // test case gives this row statistics.
        ctx.Summary.HasValues = false;
        ctx.cmdExecute_Click();
        return ctx.Summary.HasValues ? std::optional(ReadEvaluationStatistics(ctx.Summary))
                                     : std::nullopt;
    };
    const auto line = TestRowsOutOfSample(results.lstBest, results.txtCurrGen.Text(), runRow);
    if (line) ctx.state.frmOS.lstOS.AddItem(*line);
}

} // namespace kv
