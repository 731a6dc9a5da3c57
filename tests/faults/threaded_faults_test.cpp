// Faults around the worker threads leave what one thread leaves, byte for byte. A system
// that refuses threads: an Execute's test cases and the optimizer's evaluations run on the
// threads that started, down to none, and nothing waits for a thread that never started.
// A full disk: the run ends at the write, with the message and rows, one thread ends at.
// A closed program: a run stops where it stands, on any number of threads, and an optimizer
// run's end neither freezes the windows nor touches the closed data service.
#include "thread_start_limit.h"

#include "platform/file_size_limit.h"

#include "engine/engine_state.h"
#include "regression/run_left.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace kv::regression {
namespace {

// Buy and sell periods 10..40 step 5: 49 test cases, more than the threads take ahead.
void ManyTestCases(FrmTab& t) {
    t.chkBuysel.SetValue(0);
    for (TextBox* box : {&t.txtBuymin, &t.txtSelmin}) box->SetText("10");
    for (TextBox* box : {&t.txtBuymax, &t.txtSelmax}) box->SetText("40");
    for (TextBox* box : {&t.txtBuyDelta, &t.txtSelDelta}) box->SetText("5");
}

// Merges a system into every test case: the FNU file is written again at each one's end.
void MergedSystem(FrmTab& t) {
    t.chkSys1.SetValue(1);
    t.txtSys1Name.SetText("SP-CP");
    t.txtSys1Weight.SetText("30");
}

// How an Execute of the test cases runs, and the faults it meets.
struct ExecuteFaults {
    bool merged = false;
    bool detail = true;      ///< the detail file, which fills first
    rlim_t fileLimit = 0;    ///< set: no file grows past it, as on a full disk
    int allowedThreads = -1; ///< set: the threads after these many fail to start
    int* refused = nullptr;  ///< set: counts the threads refused
};

RunLeft ExecuteOn(int threads, const ExecuteFaults& f = {}) {
    RegressionProgram p;
    p.run.Threads = threads;
    ManyTestCases(p.frmTab);
    if (f.merged) MergedSystem(p.frmTab);
    if (!f.detail) p.frmTab.chkPrintDetail.SetValue(0);
    MakeFnuFile(p);
    {
        std::optional<kv::testing::FileSizeLimit> full;
        if (f.fileLimit > 0) full.emplace(f.fileLimit);
        std::optional<testing::ThreadStartLimit> refusing;
        if (f.allowedThreads >= 0) refusing.emplace(f.allowedThreads);
        p.Execute();
        if (f.refused && refusing) *f.refused = refusing->Refused();
    }
    EXPECT_TRUE(p.form.cmdExecute.Enabled());
    return LeftBy(p);
}

TEST(RefusedThreads, AnExecuteRunsOnTheThreadsThatStarted) {
    const RunLeft one = ExecuteOn(1);
    ASSERT_EQ(one.summary.size(), 49u * 119u);
    for (int threads : {2, 8}) {
        for (int allowed : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(allowed) +
                         " allowed");
            int refused = 0;
            const RunLeft many =
                ExecuteOn(threads, {.allowedThreads = allowed, .refused = &refused});
            EXPECT_EQ(refused > 0, threads > allowed);
            ExpectSameRunLeft(many, one);
        }
    }
}

// What an evaluation of the optimizer leaves on the windows.
struct EvaluationLeft {
    int threads = 0;
    std::size_t fromThreads = 0;
    std::vector<std::string> messages, grid, rankings;
    std::vector<Bytes> summaries;
};

EvaluationLeft EvaluateOn(int threads, int allowed) {
    RegressionProgram p;
    p.run.Threads = threads;
    p.frmTab.chkPrintDetail.SetValue(0); // only the program's thread writes files
    p.frmTab.chkMakeSig.SetValue(0);
    p.run.NormalRun = false;
    p.run.EvaluationCount = 1;
    p.runs.ExecuteStrategy(); // loads the market, as an optimizer run's first evaluation does
    p.run.EvaluationCount = 2;
    EvaluationLeft left;
    {
        std::optional<testing::ThreadStartLimit> limit;
        if (allowed >= 0) limit.emplace(allowed);
        p.runs.StartEvaluationThreads();
    }
    left.threads = p.runs.EvaluationThreadCount();
    for (const char* period : {"20", "25", "35"}) {
        p.frmTab.txtBuymin.SetText(period);
        p.frmTab.txtBuymax.SetText(period);
        p.runs.QueueEvaluation(p.run);
    }
    for (const char* period : {"20", "25", "35"}) {
        p.frmTab.txtBuymin.SetText(period);
        p.frmTab.txtBuymax.SetText(period);
        p.runs.ExecuteStrategy();
        left.summaries.push_back(EncodeSummaryRecord(p.runs.Engine().Records.Summary));
    }
    left.fromThreads = p.runs.EvaluationsFromThreads();
    p.runs.StopEvaluationThreads();
    left.messages = MessagesOf(p);
    left.grid = p.GridLines();
    left.rankings = p.RankLines();
    return left;
}

TEST(RefusedThreads, TheOptimizerEvaluatesOnTheThreadsThatStarted) {
    const EvaluationLeft one = EvaluateOn(1, -1);
    EXPECT_EQ(one.threads, 0);
    for (int threads : {2, 8}) {
        for (int allowed : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(allowed) +
                         " allowed");
            const EvaluationLeft many = EvaluateOn(threads, allowed);
            // Two threads at least, or the program's thread alone.
            const int started = std::min(threads, allowed);
            EXPECT_EQ(many.threads, started < 2 ? 0 : started);
            EXPECT_EQ(many.fromThreads > 0, started >= 2);
            EXPECT_EQ(many.messages, one.messages);
            EXPECT_EQ(many.summaries, one.summaries);
            EXPECT_EQ(many.grid, one.grid);
            EXPECT_EQ(many.rankings, one.rankings);
        }
    }
}

struct FullDisk {
    const char* name;
    ExecuteFaults faults;
};

TEST(FullDisk, AThreadedRunEndsWhereOneThreadEnds) {
    const FullDisk cases[] = {
        {"detail file", {.fileLimit = 16 * 1024}},
        {"FNU file", {.detail = false, .fileLimit = 100 * 1024}},
        {"merged, early", {.merged = true, .fileLimit = 16 * 1024}},
        {"merged, late", {.merged = true, .fileLimit = 40 * 1024}},
        {"merged FNU file", {.merged = true, .detail = false, .fileLimit = 4 * 1024}},
    };
    for (const FullDisk& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteFaults room = c.faults;
        room.fileLimit = 0;
        const RunLeft whole = ExecuteOn(1, room);
        const RunLeft one = ExecuteOn(1, c.faults);
        // The disk filled part-way through the run.
        ASSERT_FALSE(one.messages.empty());
        EXPECT_NE(one.messages.front().find("Disk full"), std::string::npos)
            << one.messages.front();
        EXPECT_LT(one.summary.size(), whole.summary.size());
        for (int threads : {2, 8}) {
            SCOPED_TRACE(threads);
            ExpectSameRunLeft(ExecuteOn(threads, c.faults), one);
        }
    }
}

// Closes the main window as the person does: the data service closes and the program ends.
void Close(RegressionProgram& p) {
    p.service.FTclose();
    p.ui.EndProgram(0);
}

TEST(ClosedProgram, AnExecuteStopsWhereItStands) {
    for (int closeAt : {1, 20}) {
        for (int threads : {1, 2, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, closed at event pass " +
                         std::to_string(closeAt));
            RegressionProgram p;
            p.run.Threads = threads;
            ManyTestCases(p.frmTab);
            int rowsAtClose = -1;
            int pumpsAtClose = 0;
            p.ui.SetEventPumpHook([&] {
                if (p.ui.EventPumps() != closeAt) return;
                rowsAtClose = p.frmTab.grdSummary.Rows();
                pumpsAtClose = p.ui.EventPumps();
                Close(p);
            });
            p.Execute();
            ASSERT_GE(rowsAtClose, 0) << "the run ended before the close";
            // Not one more test case, and at most the turn of the loop that stops it.
            EXPECT_EQ(p.frmTab.grdSummary.Rows(), rowsAtClose);
            EXPECT_LE(p.ui.EventPumps() - pumpsAtClose, 1);
            EXPECT_TRUE(MessagesOf(p).empty());
            EXPECT_TRUE(p.form.cmdExecute.Enabled());
        }
    }
}

// Three evaluations on worker threads; `closed`: the program was closed after them.
struct EvaluationsEnd {
    int inputlessPumps = 0, pumps = 0;
    std::vector<std::string> messages;
};

EvaluationsEnd EndOfEvaluations(bool closed) {
    RegressionProgram p;
    p.run.Threads = 2;
    p.frmTab.chkPrintDetail.SetValue(0);
    p.frmTab.chkMakeSig.SetValue(0);
    p.run.NormalRun = false;
    p.run.EvaluationCount = 1;
    p.runs.ExecuteStrategy();
    p.run.EvaluationCount = 2;
    EXPECT_TRUE(p.runs.StartEvaluationThreads());
    p.runs.QueueEvaluation(p.run);
    p.runs.ExecuteStrategy();
    EXPECT_EQ(p.runs.EvaluationsFromThreads(), 1u);
    if (closed) Close(p);
    EvaluationsEnd end;
    const int pumps = p.ui.EventPumps();
    p.runs.StopEvaluationThreads();
    end.inputlessPumps = p.ui.InputlessPumps();
    end.pumps = p.ui.EventPumps() - pumps;
    end.messages = MessagesOf(p);
    return end;
}

TEST(ClosedProgram, AnOptimizerRunsEndLeavesTheTablesWithoutFreezingAndNotAfterAClose) {
    // The evaluation that leaves the tables runs again here, unseen: the windows repaint
    // while it works, and the person's clicks wait for its end.
    const EvaluationsEnd open = EndOfEvaluations(false);
    EXPECT_GT(open.inputlessPumps, 0);
    EXPECT_EQ(open.pumps, 0);
    EXPECT_TRUE(open.messages.empty());
    // After a close the data service is gone: nothing runs.
    const EvaluationsEnd closed = EndOfEvaluations(true);
    EXPECT_EQ(closed.inputlessPumps, 0);
    EXPECT_EQ(closed.pumps, 0);
    EXPECT_TRUE(closed.messages.empty());
}

} // namespace
} // namespace kv::regression
