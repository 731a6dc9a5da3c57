// Evaluations run on worker threads against the same evaluations run on the program's
// thread: the summary record, the reports and the run flags are the same, the index series
// come through the program's thread, and an evaluation that would reach the person or write
// a file comes back unfinished, as does one abandoned before it was taken. A finished
// evaluation abandoned and queued again is not run again.
#include "engine/evaluation_threads.h"

#include "engine/execute_strategy.h"
#include "engine/run_set_up_values.h"
#include "engine_context_fixture.h"
#include "recording_report.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kv {
namespace {

struct EvaluationThreadsTest : ::testing::Test {
    test::EngineFixture f;

    EvaluationThreadsTest() {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        // The market loads once, as an optimizer run's first evaluations load it.
        f.control.NormalRun = false;
        f.control.EvaluationCount = 1;
        test::RecordingReport report;
        EngineContext ctx =
            MakeEngineContext(f.state, f.market, f.service, f.ui, report, f.control);
        ExecuteStrategy(ctx, Evaluation(20, 60));
        EXPECT_EQ(f.Messages(), std::vector<std::string>{});
        f.control.EvaluationCount = 2;
    }

    // One test case of strategy `strategyIndex` over buy period `period` from `startDay`.
    RunSetUpValues Evaluation(int period, int startDay, int strategyIndex = 0) const {
        RunSetUpValues v;
        v.Funds.Names = {"FUNDA FUNDA fund", "FUNDB FUNDB fund", "FUNDC FUNDC fund"};
        v.Funds.MoneyMarket = {"MMKT  MMKT fund"};
        v.Signals.Days = TradingDays::Daily;
        v.Output.SellEqualsBuy = true;
        v.Output.BetaCorrIndex = "SP-CP";
        v.TestCases.BetaCorrPeriod = 50;
        v.TestCases.SellEqualsBuy = true;
        ParameterValues& b = v.Parameters;
        b.StrategyIndex = static_cast<Integer>(strategyIndex);
        b.BuyPeriodMin = static_cast<Integer>(period);
        b.BuyPeriodMax = period;
        b.BuyPeriodStep = 1;
        b.SellPeriodStep = 1;
        b.NumHoldingSlots = 1;
        b.StartDay = startDay;
        b.EndDay = f.market.NumDays;
        return v;
    }

    RunControl Words(long count) const {
        RunControl c = f.control;
        c.EvaluationCount = count;
        return c;
    }

    // The same evaluation on the program's thread, on its own engine state.
    struct HereRun {
        Bytes summary;
        std::vector<std::string> events;
        std::vector<std::string> messages;
    };
    HereRun RunHere(const RunSetUpValues& values) {
        test::RecordingReport report;
        const std::size_t before = f.Messages().size();
        EngineContext ctx =
            MakeEngineContext(f.state, f.market, f.service, f.ui, report, f.control);
        ExecuteStrategy(ctx, values);
        const std::vector<std::string> all = f.Messages();
        return HereRun{EncodeSummaryRecord(f.records.Summary),
                       report.events,
                       {all.begin() + static_cast<long>(before), all.end()}};
    }
};

TEST_F(EvaluationThreadsTest, OutcomesAreTheRunsOfTheProgramsThread) {
    EvaluationThreads threads(f.state, f.market, f.service, 3);
    ASSERT_EQ(threads.Threads(), 3);
    const std::vector<RunSetUpValues> runs = {
        Evaluation(20, 60),    Evaluation(35, 80),     Evaluation(12, 60, 7),
        Evaluation(25, 70, 5), Evaluation(40, 100, 2), Evaluation(15, 60, 6),
    };
    std::vector<std::size_t> tickets;
    for (std::size_t i = 0; i < runs.size(); ++i)
        tickets.push_back(threads.Queue(std::make_shared<const RunSetUpValues>(runs[i]),
                                        Words(static_cast<long>(3 + i))));
    int pumps = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EvaluationOutcome out = threads.Take(tickets[i], [&pumps] { ++pumps; });
        ASSERT_TRUE(out.Finished);
        EXPECT_EQ(*out.Values, runs[i]);
        test::RecordingReport replayed;
        ReplayReports(out, replayed);
        const HereRun here = RunHere(runs[i]);
        EXPECT_EQ(here.messages, std::vector<std::string>{});
        EXPECT_EQ(EncodeSummaryRecord(out.Records.Summary), here.summary);
        EXPECT_EQ(replayed.events, here.events);
        EXPECT_TRUE(out.Flags.SummaryGridLoaded);
    }
}

TEST_F(EvaluationThreadsTest, WhatNeedsTheProgramsThreadComesBackUnfinished) {
    EvaluationThreads threads(f.state, f.market, f.service, 2);
    RunSetUpValues detail = Evaluation(20, 60);
    detail.Parameters.MakeDetailFile = 1; // a file: only the program's thread writes one
    RunSetUpValues badBox = Evaluation(20, 60);
    badBox.Parameters.NumHoldingSlots = 0; // the run refuses it with a message
    RunSetUpValues missingIndex = Evaluation(20, 60);
    missingIndex.Output.BetaCorrIndex = "NOSUCH"; // the failed fetch is told to the person
    RunControl person = Words(3);
    person.NormalRun = true; // a run by the person writes the summary file
    const std::vector<std::pair<RunSetUpValues, RunControl>> cases = {{detail, Words(3)},
                                                                      {badBox, Words(4)},
                                                                      {missingIndex, Words(5)},
                                                                      {Evaluation(20, 60), person}};
    std::vector<std::size_t> tickets;
    for (const auto& [values, words] : cases)
        tickets.push_back(threads.Queue(std::make_shared<const RunSetUpValues>(values), words));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(threads.Take(tickets[i], {}).Finished);
    }
    // The threads go on with what comes after.
    const RunSetUpValues fine = Evaluation(30, 60);
    const std::size_t t = threads.Queue(std::make_shared<const RunSetUpValues>(fine), Words(6));
    const EvaluationOutcome out = threads.Take(t, {});
    ASSERT_TRUE(out.Finished);
    EXPECT_EQ(EncodeSummaryRecord(out.Records.Summary), RunHere(fine).summary);
}

TEST_F(EvaluationThreadsTest, AnAbandonedEvaluationIsNotWaitedFor) {
    EvaluationThreads threads(f.state, f.market, f.service, 2);
    std::vector<std::size_t> tickets;
    for (int i = 0; i < 20; ++i)
        tickets.push_back(threads.Queue(
            std::make_shared<const RunSetUpValues>(Evaluation(10 + i, 60)), Words(3 + i)));
    threads.Abandon();
    for (std::size_t t : tickets) EXPECT_FALSE(threads.Take(t, {}).Finished);
    const RunSetUpValues after = Evaluation(22, 90);
    const std::size_t t = threads.Queue(std::make_shared<const RunSetUpValues>(after), Words(30));
    const EvaluationOutcome out = threads.Take(t, {});
    ASSERT_TRUE(out.Finished);
    EXPECT_EQ(EncodeSummaryRecord(out.Records.Summary), RunHere(after).summary);
}

TEST_F(EvaluationThreadsTest, AFinishedEvaluationQueuedAgainIsNotRunAgain) {
    EvaluationThreads threads(f.state, f.market, f.service, 2);
    // The first evaluation has the index series fetched, in Take.
    const std::size_t fetch =
        threads.Queue(std::make_shared<const RunSetUpValues>(Evaluation(25, 60)), Words(3));
    ASSERT_TRUE(threads.Take(fetch, {}).Finished);
    const std::vector<RunSetUpValues> runs = {Evaluation(20, 60), Evaluation(35, 80, 7)};
    std::vector<std::size_t> first;
    for (const RunSetUpValues& v : runs)
        first.push_back(threads.Queue(std::make_shared<const RunSetUpValues>(v), Words(4)));
    // Both finish while the queue waits; then the look-ahead changes its mind.
    for (int i = 0; i < 1000 && threads.Finished() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(threads.Finished(), 3u);
    threads.Abandon();
    for (std::size_t t : first) EXPECT_FALSE(threads.Take(t, {}).Finished);
    // Queued again, in the other order and with other run words: the kept outcomes.
    for (std::size_t i : {1u, 0u}) {
        SCOPED_TRACE(i);
        const std::size_t t =
            threads.Queue(std::make_shared<const RunSetUpValues>(runs[i]), Words(10));
        const EvaluationOutcome out = threads.Take(t, {});
        ASSERT_TRUE(out.Finished);
        EXPECT_EQ(*out.Values, runs[i]);
        EXPECT_EQ(EncodeSummaryRecord(out.Records.Summary), RunHere(runs[i]).summary);
    }
    EXPECT_EQ(threads.Finished(), 3u);
    // Taken once, a kept outcome is gone: the same values run again.
    const std::size_t t = threads.Queue(std::make_shared<const RunSetUpValues>(runs[0]), Words(11));
    ASSERT_TRUE(threads.Take(t, {}).Finished);
    EXPECT_EQ(threads.Finished(), 4u);
}

} // namespace
} // namespace kv
