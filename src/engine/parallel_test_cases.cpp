#include "engine/parallel_test_cases.h"

#include "engine/engine_context.h"
#include "engine/job_queue.h"
#include "engine/output_files.h"
#include "engine/run_control.h"
#include "engine/run_end.h"
#include "engine/run_parameters.h"
#include "engine/run_screen_values.h"
#include "engine/run_threads.h"
#include "engine/signal_tables.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "engine/thread_person.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "indicators/ranking_options.h"
#include "indicators/ranking_state.h"
#include "indicators/strategy_type.h"
#include "marketdata/market_data.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/result_records.h"
#include "results/run_report.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

namespace {

// The state a test case leaves, which the run keeps after its last one.
struct CaseEnd {
    SimulationState Simulation;
    RankingState Ranking;
    PairwiseTables Pairwise;
    RunParameters Params;
    ResultRecords Records;
};

struct CaseOutcome {
    bool Finished = false; ///< false: it runs again on the run's thread
    RunCapture Capture;
    SummaryRecord Record;
    long Number = 0;
    std::unique_ptr<CaseEnd> End;
};

// Each job is the index of a test case in the run's list, queued in that order: its ticket.
using CaseQueue = JobQueue<std::size_t, CaseOutcome>;

// The run's report as a test-case thread sees it: the finished record is kept, the meter
// is the run thread's, and nothing else may happen there.
class ThreadReport : public RunReport {
public:
    /// The test case under way; null between them.
    const CaseQueue::Taken* Case = nullptr;
    void RunStarting() override { throw NeedsRunThread{}; }
    void RunRefused(const std::string&) override { throw NeedsRunThread{}; }
    void RunStopped() override { throw NeedsRunThread{}; }
    void StartDayMoved(int, const std::string&) override { throw NeedsRunThread{}; }
    void Progress(int) override {}
    void TestCasesStarting(bool) override { throw NeedsRunThread{}; }
    void CancelOffered() override { throw NeedsRunThread{}; }
    void TestCaseFinished(const SummaryRecord& record, long number) override {
        Record = record;
        Number = number;
    }
    void RunEnded() override { throw NeedsRunThread{}; }
    bool CancelRequested() const override { return false; }
    void PumpEvents() override {
        if (Case && Case->Unwanted()) throw NoLongerWanted{};
    }

    SummaryRecord Record;
    long Number = 0;
};

bool IsPairwise(const RunParameters& p) {
    return p.StrategyIndex == StrategyIndexOf(StrategyType::PairwiseStrength);
}

// One thread's copy of the run's state: it writes nothing the run's thread or another
// thread reads. The indicator tables share their cells with the run's until the thread
// rebuilds one, and the market copy shares its prices.
struct Worker {
    Worker(EngineContext& run, const RankingContext& runRanking, const RunScreenValues& screen)
        : market(run.Market), signals(run.Signals), useLogTrendline(run.UseLogTrendline),
          ranking(run.Ranking), pairwise(run.Pairwise), tables(run.Tables), params(run.Params),
          simulation(run.Simulation), records(run.Records),
          control(run.Control), ctx{market,  service,  person,         report,  control,
                                    loaders, tables,   run.Trendlines, nullptr, useLogTrendline,
                                    ranking, pairwise, params,         signals, simulation,
                                    records, files},
          options(runRanking.Options), runValues(runRanking.Run),
          rankingContext(market, options, runValues, tables, ranking, pairwise) {
        rankingContext.SortEveryRanking = runRanking.SortEveryRanking;
        sim.emplace(ctx, rankingContext, screen);
    }

    MarketData market;
    SignalTables signals;
    Integer useLogTrendline;
    RankingState ranking;
    PairwiseTables pairwise;
    IndicatorTables tables;
    RunParameters params;
    SimulationState simulation;
    ResultRecords records;
    RunControl control;
    RunFiles files;
    ThreadReport report;
    NoPerson person;
    // A test case loads nothing: the service and the loaders are the run thread's alone.
    NoService service;
    MarketLoaders loaders;
    EngineContext ctx;
    // The boxes convert their text when first read: each thread reads its own copy.
    RankingOptions options;
    RankingRunValues runValues;
    RankingContext rankingContext;
    std::optional<SimulationRun> sim;
    std::optional<Integer> preparedBuy; ///< the buy period whose tables the copy holds
};

// Runs test case `i` of `list` on the worker's state.
std::unique_ptr<CaseOutcome> RunOne(Worker& w, const TestCaseList& list, std::size_t i,
                                    const TestCaseLoopHooks& hooks) {
    auto out = std::make_unique<CaseOutcome>();
    w.files.Capture = &out->Capture;
    SimulationRun& run = *w.sim;
    const TestCasePeriods& c = list.Cases[i];
    EnterBuyPeriod(run.st, run.p, run.screen.SellEqualsBuy, c.Buy);
    if (w.preparedBuy != c.Buy) {
        w.preparedBuy.reset();
        PrepareBuyPeriodTables(run);
        w.preparedBuy = c.Buy;
    }
    run.st.CurrentSellPeriod = c.Sell;
    run.p.TestCaseNumber = static_cast<Integer>(i);
    if (!RunTestCase(run, hooks)) throw NeedsRunThread{};
    run.rankings.Settle();
    out->Record = w.report.Record;
    out->Number = w.report.Number;
    out->End = std::make_unique<CaseEnd>();
    out->End->Simulation = run.st;
    out->End->Ranking = w.ranking;
    if (IsPairwise(run.p)) out->End->Pairwise = w.pairwise;
    out->End->Params = run.p;
    out->End->Records = w.records;
    out->Finished = true;
    w.files.Capture = nullptr;
    return out;
}

void WorkerLoop(Worker& w, CaseQueue& queue, const TestCaseList& list,
                const TestCaseLoopHooks& hooks) {
    while (std::optional<CaseQueue::Taken> taken = queue.Next()) {
        const std::size_t i = taken->Work;
        std::unique_ptr<CaseOutcome> out;
        bool last = false;
        w.report.Case = &*taken;
        try {
            out = RunOne(w, list, i, hooks);
        } catch (const NoLongerWanted&) {
            return;
        } catch (...) {
            // The run's thread runs it again and meets the same message or failure; this
            // copy of the state is no longer clean, and the test cases after it are not
            // needed.
            out = std::make_unique<CaseOutcome>();
            last = true;
            queue.Abandon(i + 1);
        }
        w.report.Case = nullptr;
        queue.Put(taken->Number, std::move(out));
        if (last) return;
    }
}

// Threads whose copies fit in the memory a run may take.
int ThreadsThatFit(const EngineContext& ctx, int threads) {
    return ThreadsWithinMemory(RunStateCopyBytes(ctx.Tables, ctx.Pairwise, ctx.Market), threads);
}

// Hands a finished test case to the run as its own thread would have: files (its summary
// record among them), grid row, meter. False when a write failed: `failing` then fails at
// that write when the test case runs again.
bool Deliver(EngineContext& ctx, const RunScreenValues& screen, const TestCasePeriods& c,
             const CaseOutcome& out, RunCapture& failing) {
    std::size_t made = 0;
    try {
        WriteCapture(ctx.Files, out.Capture, made);
    } catch (const RuntimeError& e) {
        failing.Failure = e;
        failing.FailAt = made;
        return false;
    }
    EnterBuyPeriod(ctx.Simulation, ctx.Params, screen.SellEqualsBuy, c.Buy);
    ctx.Simulation.CurrentSellPeriod = c.Sell;
    ctx.Params.TestCaseNumber = out.End->Params.TestCaseNumber;
    ctx.Records.Summary = out.Record;
    // The summary record was among the writes.
    ReportTestCaseEnd(ctx, out.Number, false);
    return true;
}

// Runs the test cases from `first` on the run's thread. With a failed delivery, the first
// of them runs with its writes kept, not made again, and fails at the write that failed:
// the run ends in the state, with the rows and the message, one thread leaves.
TestCaseLoopEnd RunFromHere(SimulationRun& run, std::size_t first, const TestCaseLoopHooks& hooks,
                            RunCapture& failing) {
    if (!failing.Failure) return RunTestCasesFrom(run, first, hooks);
    RunFiles& files = run.ctx.Files;
    files.Capture = &failing;
    try {
        RunTestCasesFrom(run, first, hooks);
    } catch (...) {
        files.Capture = nullptr;
        throw;
    }
    files.Capture = nullptr;
    throw *failing.Failure;
}

// Puts the state the last delivered test case left into the run.
void TakeEnd(EngineContext& ctx, CaseEnd& end) {
    ctx.Simulation = std::move(end.Simulation);
    ctx.Ranking = std::move(end.Ranking);
    if (IsPairwise(end.Params)) ctx.Pairwise = std::move(end.Pairwise);
    ctx.Params = std::move(end.Params);
    ctx.Records = std::move(end.Records);
}

// Leaves the period tables, periods and sell range as one thread leaves them when the loops
// stop before test case `next` (Cancel) or after the last one: the tables of the last test
// case that ran, and of the buy period the loops stopped on.
void LeaveTablesAsOneThread(SimulationRun& run, const TestCaseList& list, std::size_t next,
                            TestCaseLoopEnd end) {
    const std::size_t last = next == 0 ? 0 : next - 1;
    if (next > 0) {
        run.st.CurrentBuyPeriod = list.Cases[last].Buy;
        run.st.CurrentSellPeriod = list.Cases[last].Sell;
        PrepareBuyPeriodTables(run);
        PrepareSellPeriodTables(run);
    }
    if (end == TestCaseLoopEnd::Completed) {
        run.st.CurrentBuyPeriod = list.BuyAfter;
        return;
    }
    const TestCasePeriods& c = list.Cases[next];
    EnterBuyPeriod(run.st, run.p, run.screen.SellEqualsBuy, c.Buy);
    if (next == 0) run.st.CurrentSellPeriod = c.Sell;
    if (next == 0 || c.Buy != list.Cases[last].Buy) PrepareBuyPeriodTables(run);
}

} // namespace

std::optional<TestCaseLoopEnd> RunTestCasesInParallel(EngineContext& ctx, RankingContext& ranking,
                                                      const RunScreenValues& screen,
                                                      const TestCaseList& list,
                                                      const TestCaseLoopHooks& hooks, int threads) {
    const std::size_t count = list.Cases.size();
    if (count < 2 || !list.EveryBuyPeriodRuns) return std::nullopt;
    threads = std::min<int>(ThreadsThatFit(ctx, threads), static_cast<int>(count));
    if (threads < 2) return std::nullopt;

    CaseQueue queue;
    // Test cases are taken at most this far ahead of the delivery: each outcome holds a
    // copy of the run's state.
    const std::size_t window = static_cast<std::size_t>(threads) * 4;
    std::size_t queued = 0;
    const auto queueBefore = [&](std::size_t end) {
        for (; queued < std::min(end, count); ++queued) queue.Queue(queued);
    };
    queueBefore(window);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int k = 0; k < threads; ++k)
        workers.push_back(std::make_unique<Worker>(ctx, ranking, screen));
    WorkerThreads pool(threads, queue.Stop(),
                       [&](int k) { WorkerLoop(*workers[k], queue, list, hooks); });
    // Not one thread started: the run's thread runs them all.
    if (pool.Count() == 0) return std::nullopt;

    std::unique_ptr<CaseEnd> end;
    std::size_t j = 0;
    TestCaseLoopEnd result = TestCaseLoopEnd::Completed;
    bool handOver = false;
    bool cancelSeen = false;
    bool closing = false;
    RunCapture failing;
    try {
        for (; j < count; ++j) {
            if (j > 0) ctx.Report.PumpEvents();
            if (cancelSeen || ctx.Report.CancelRequested()) {
                result = TestCaseLoopEnd::Cancelled;
                break;
            }
            // The windows stay live while the test cases run; a Cancel counts at the start
            // of the next test case, and the ones after this are not needed. A closed
            // program waits for none of them.
            std::unique_ptr<CaseOutcome> out = queue.Take(j, std::chrono::milliseconds(50), [&] {
                ctx.Report.PumpEvents();
                if (ctx.Report.ProgramClosing()) {
                    closing = true;
                    return false;
                }
                if (!cancelSeen && ctx.Report.CancelRequested()) {
                    cancelSeen = true;
                    queue.Abandon(j + 1);
                }
                return true;
            });
            if (!out) {
                result = TestCaseLoopEnd::Abandoned;
                break;
            }
            if (!cancelSeen) queueBefore(j + 1 + window);
            if (!out->Finished || !Deliver(ctx, screen, list.Cases[j], *out, failing)) {
                handOver = true;
                break;
            }
            end = std::move(out->End);
        }
    } catch (...) {
        pool.Stop();
        if (end) TakeEnd(ctx, *end);
        throw;
    }
    // The test cases still under way are no longer wanted.
    pool.Stop();
    if (end) TakeEnd(ctx, *end);
    if (closing) return result; // the program is going: no table is wanted

    SimulationRun run(ctx, ranking, screen);
    if (handOver) return RunFromHere(run, j, hooks, failing);
    LeaveTablesAsOneThread(run, list, j, result);
    return result;
}

} // namespace kv
