// A run whose first generation accepts too few individuals ends after as many tries as one
// generation can count, saying what turned them away and what to change, never with a bare
// overflow.
#include "optimizer/run/gate_rejections.h"
#include "optimizer/run/vuderav_ari.h"
#include "results/frm_order_handlers.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(UnfilledGeneration, TheRunEndsAfterTheLastCountableTryAndSaysWhy) {
    test::WholeRunFixture w;
    // Every evaluation is turned away: odd ones lose money, even ones have a UPI past 1000.
    w.windows.execute = [&w] {
        ++w.executes;
        SummaryRecord& s = w.f.records.Summary;
        s.HasValues = true;
        const bool odd = w.executes % 2 == 1;
        s.Values.AnnualPct = RecordNumber(odd ? -3.0f : 5.0f);
        s.Values.UlcerPerfIndex = RecordNumber(odd ? 0.5f : 1500.0f);
        w.f.control.NormalRun = true;
    };
    VuderavAri(w.ctx);

    const std::vector<std::string> messages = w.f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
    // 32,767 tries: 16,384 odd ones and 16,383 even ones; the tiny run's first population
    // is 4, so its first generation needs 5.
    for (const char* part : {"The optimizer stopped after 32,767 individuals",
                             "0 of the run's individuals passed the fitness gate",
                             "first generation needs 5 (the First Population Size",
                             "16,384 lost money or made nothing over the in-sample dates",
                             "16,383 had a UPI of 0 or less or of 1000 or more",
                             "0 could not be evaluated", "then start the optimizer again."})
        EXPECT_NE(messages[0].find(part), std::string::npos) << part << "\n" << messages[0];
    EXPECT_EQ(w.executes, 32767);
    EXPECT_EQ(w.state.NextIndividual, 32767);
    EXPECT_EQ(w.state.Generation, 1);
    EXPECT_FALSE(w.state.RunActive);
}

TEST(UnfilledGeneration, AMiddleGenerationThatAcceptsNobodyEndsTheRunWithOneMessage) {
    test::WholeRunFixture w;
    w.screens.frmOpt3().txtMaxGens.SetText("4");
    std::vector<std::string> bestAsBred; // the best list as the second generation began
    // The first generation gains; the second loses money with every individual.
    w.windows.execute = [&w, &bestAsBred] {
        ++w.executes;
        SummaryRecord& s = w.f.records.Summary;
        s.HasValues = true;
        const bool second = w.state.Generation == 2;
        if (second && bestAsBred.empty()) bestAsBred = ListLines(w.state.frmResults.lstBest);
        s.Values.AnnualPct = RecordNumber(second ? -2.0f : 4.0f + 0.01f * Single(w.executes));
        s.Values.UlcerPerfIndex = RecordNumber(2.0f);
        s.Values.MaxDrawDownPct = RecordNumber(5.0f);
        s.Values.SwitchesPerYear = RecordNumber(3.0f);
        w.f.control.NormalRun = true;
    };
    VuderavAri(w.ctx);

    const std::vector<std::string> messages = w.f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
    for (const char* part :
         {"The optimizer stopped at the end of generation 2: none of its 4 individuals passed "
          "the fitness gate",
          "Its lists are as that generation left them.",
          "Of those turned away, 4 lost money or made nothing over the in-sample dates"})
        EXPECT_NE(messages[0].find(part), std::string::npos) << part << "\n" << messages[0];
    EXPECT_EQ(messages[0].find("error has occurred"), std::string::npos) << messages[0];
    EXPECT_EQ(w.state.Generation, 2);
    EXPECT_FALSE(w.state.RunActive);
    // The best list stays as the first generation left it.
    EXPECT_FALSE(bestAsBred.empty());
    EXPECT_EQ(ListLines(w.state.frmResults.lstBest), bestAsBred);
    EXPECT_GT(w.state.frmOS.lstOS.ListCount(), 0);
}

TEST(UnfilledGeneration, EachRejectionIsCountedUnderTheFirstConditionItMisses) {
    GateRejections r;
    const auto stats = [](Single ann, Single upi) {
        EvaluationStatistics st;
        st.Ann = ann;
        st.Upi = upi;
        return st;
    };
    r.Count(false, stats(5, 2));   // no statistics
    r.Count(true, stats(0, -1));   // no gain, whatever the UPI
    r.Count(true, stats(-2, 2));   // a loss
    r.Count(true, stats(4, 0));    // UPI 0
    r.Count(true, stats(4, 1000)); // UPI 1000
    r.Count(true, stats(4, 2));    // only the fitness is left
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(r.NoGain, 2);
    EXPECT_EQ(r.BadUpi, 2);
    EXPECT_EQ(r.Fitness, 1);
    const std::string m = UnfilledGenerationMessage(1234567, 3, 101, r);
    EXPECT_NE(m.find("stopped after 1,234,567 individuals"), std::string::npos) << m;
    EXPECT_NE(m.find("ease the penalties"), std::string::npos) << m;
    EXPECT_EQ(UnfilledGenerationMessage(10, 0, 1, GateRejections{}).find("ease the penalties"),
              std::string::npos);
}

} // namespace
} // namespace kv
