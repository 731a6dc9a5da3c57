// An optimizer's evaluation, run on the program's thread or taken from a worker, draws each
// aspect of each control of the windows it changed once, at its end, as it stands then: a Cancel
// button offered and taken away again within the evaluation is never drawn. Drawing every step made
// the windows, not the evaluations, set the optimizer's pace.
#include "regression_program.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kv::regression {
namespace {

TEST(EvaluationViews, EachChangedControlIsDrawnOnceWithTheStateItEndsIn) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        RegressionProgram p;
        p.run.Threads = threads;
        p.frmTab.chkPrintDetail.SetValue(0);
        p.frmTab.chkMakeSig.SetValue(0);
        p.run.NormalRun = false;
        p.run.EvaluationCount = 1;
        p.runs.ExecuteStrategy(); // loads the market, as an optimizer run's first evaluation
        p.run.EvaluationCount = 2;
        if (threads > 1) {
            ASSERT_TRUE(p.runs.StartEvaluationThreads());
        }
        const char* periods[] = {"20", "25", "35"};
        for (const char* period : periods) {
            p.frmTab.txtBuymin.SetText(period);
            p.frmTab.txtBuymax.SetText(period);
            p.runs.QueueEvaluation(p.run);
        }
        std::map<std::pair<std::string, Aspect>, int> drawn;
        for (Control* c : std::initializer_list<Control*>{&p.frmTab.cmdCancel, &p.frmTab.lblCancel,
                                                          &p.frmTab.grdSummary, &p.form.pnlMeter})
            c->SetListener([&drawn, c](Aspect a, int, int) { ++drawn[{c->Key(), a}]; });
        for (const char* period : periods) {
            SCOPED_TRACE(period);
            p.frmTab.txtBuymin.SetText(period);
            p.frmTab.txtBuymax.SetText(period);
            drawn.clear();
            p.runs.ExecuteStrategy();
            for (const auto& [what, times] : drawn)
                EXPECT_LE(times, 1) << what.first << " aspect " << static_cast<int>(what.second);
            EXPECT_FALSE(p.frmTab.cmdCancel.Visible());
        }
        EXPECT_EQ(p.runs.EvaluationsFromThreads(), threads > 1 ? 3u : 0u);
        p.runs.StopEvaluationThreads();
    }
}

} // namespace
} // namespace kv::regression
