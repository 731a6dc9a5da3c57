// A run that goes on past the generations whose best rows it can keep ends in order at the
// end of the first one it cannot keep, says why and what to change, and keeps its lists.
#include "optimizer/run/run_start_checks.h"
#include "optimizer/run/vuderav_ari.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(GenerationsFull, ARunEndsInOrderAfterTheLastGenerationItCanKeep) {
    test::WholeRunFixture w;
    // Every evaluation passes the gate; a fraction is never a generation's number, so only
    // the kept rows' count can end the run.
    w.windows.execute = [&w] {
        ++w.executes;
        SummaryRecord& s = w.f.records.Summary;
        s.HasValues = true;
        s.Values.AnnualPct = RecordNumber(5.0f + float(w.executes % 7));
        s.Values.UlcerPerfIndex = RecordNumber(2.0f);
        w.f.control.NormalRun = true;
    };
    w.screens.frmOpt3().txtMaxGens.SetText("2.5");
    VuderavAri(w.ctx);

    const std::vector<std::string> messages = w.f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(messages[0], GenerationsFullMessage(MaxKeptGenerations + 1));
    EXPECT_EQ(w.state.Generation, MaxKeptGenerations + 1);
    EXPECT_EQ(w.state.HistoryCount, 10 * MaxKeptGenerations);
    EXPECT_GT(w.state.frmResults.lstBest.ListCount(), 0);
    EXPECT_GT(w.state.frmResults.lstResults.ListCount(), 0);
    EXPECT_FALSE(w.state.RunActive);
}

} // namespace
} // namespace kv
