#include "engine/evaluation_threads.h"

#include "engine/engine_state.h"
#include "engine/execute_strategy.h"
#include "engine/job_queue.h"
#include "engine/market_loaders.h"
#include "engine/run_threads.h"
#include "engine/thread_person.h"
#include "marketdata/index_series.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service_api.h"
#include "results/run_report.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

namespace kv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto PumpEvery = std::chrono::milliseconds(20);
// A wait looks at the clock this often, so a turn of the event loop is never much later
// than PumpEvery.
constexpr auto LookEvery = std::chrono::milliseconds(5);
constexpr std::size_t MaxSpares = 32;

struct SeriesKey {
    std::string Symbol;
    std::size_t Slots = 0;
    auto operator<=>(const SeriesKey&) const = default;
};

// One fetch as the service answered it.
struct SeriesAnswer {
    Long Status = 0;
    std::vector<Single> Days;
    Long Start = 0;
    std::string Problem;
};

struct Job {
    std::shared_ptr<const RunSetUpValues> Values;
    RunControl Control;
};

using EvaluationQueue = JobQueue<Job, EvaluationOutcome>;

// What the threads and the optimizer's thread share besides the queue; the mutex guards the
// spares and the series.
struct Desk {
    EvaluationQueue Queue;
    std::mutex Mutex;
    std::condition_variable_any Answered; ///< a series was fetched (or the threads stop)
    /// Finished outcomes of abandoned tickets, for an evaluation queued again.
    std::deque<std::unique_ptr<EvaluationOutcome>> Spares;
    std::map<SeriesKey, std::shared_ptr<const SeriesAnswer>> Series;
    std::vector<SeriesKey> Asked;
    std::atomic<std::size_t> Finished{0}; ///< evaluations the threads finished

    /// Keeps the finished ones of `outcomes`, newest last, dropping the oldest beyond the
    /// spares' room.
    void KeepSpares(std::vector<std::unique_ptr<EvaluationOutcome>> outcomes) {
        std::lock_guard lock(Mutex);
        for (auto& o : outcomes)
            if (o && o->Finished) Spares.push_back(std::move(o));
        while (Spares.size() > MaxSpares) Spares.pop_front();
    }
};

// The data service as a thread sees it: index series fetched once by the optimizer's
// thread, everything else on that thread.
class SeriesService : public NoService {
public:
    explicit SeriesService(Desk& desk) : desk_(desk) {}
    /// The job the fetches are for.
    void For(const EvaluationQueue::Taken& job) { job_ = &job; }

    Long FTgetIssue(std::string_view symbol, std::span<Single> days) override {
        lastSymbol_ = symbol;
        last_ = Fetch(SeriesKey{lastSymbol_, days.size()});
        std::copy_n(last_->Days.begin(), std::min(days.size(), last_->Days.size()), days.begin());
        return last_->Status;
    }
    Long FTgetStartDateBySym(std::string_view symbol) override { return Last(symbol).Start; }
    std::string IssueProblem(std::string_view symbol) const override {
        return Last(symbol).Problem;
    }

private:
    std::shared_ptr<const SeriesAnswer> Fetch(const SeriesKey& key) {
        std::unique_lock lock(desk_.Mutex);
        for (;;) {
            if (job_->Unwanted()) throw NoLongerWanted{};
            if (auto it = desk_.Series.find(key); it != desk_.Series.end()) return it->second;
            if (std::find(desk_.Asked.begin(), desk_.Asked.end(), key) == desk_.Asked.end()) {
                desk_.Asked.push_back(key);
                desk_.Queue.Wake();
            }
            desk_.Answered.wait(lock, desk_.Queue.Stop().get_token(),
                                [&] { return desk_.Series.count(key) != 0; });
        }
    }
    // The answer of the fetch just made; the loaders ask for its first day and its problem
    // right after it.
    const SeriesAnswer& Last(std::string_view symbol) const {
        if (!last_ || symbol != lastSymbol_) throw NeedsRunThread{};
        return *last_;
    }

    Desk& desk_;
    const EvaluationQueue::Taken* job_ = nullptr;
    std::shared_ptr<const SeriesAnswer> last_;
    std::string lastSymbol_;
};

// The run's report as a thread sees it: every call is kept, to be made again on the
// optimizer's thread when the evaluation is taken.
class RecordingReport : public RunReport {
public:
    explicit RecordingReport(std::stop_token stop) : stop_(std::move(stop)) {}

    void RunStarting() override {
        Calls.emplace_back([](RunReport& r) { r.RunStarting(); });
    }
    void RunRefused(const std::string&) override { throw NeedsRunThread{}; }
    void RunStopped() override {
        Calls.emplace_back([](RunReport& r) { r.RunStopped(); });
    }
    void StartDayMoved(int day, const std::string& date) override {
        Calls.emplace_back([day, date](RunReport& r) { r.StartDayMoved(day, date); });
    }
    void Progress(int percent) override {
        Calls.emplace_back([percent](RunReport& r) { r.Progress(percent); });
    }
    void TestCasesStarting(bool interactive) override {
        Calls.emplace_back([interactive](RunReport& r) { r.TestCasesStarting(interactive); });
    }
    void CancelOffered() override {
        Calls.emplace_back([](RunReport& r) { r.CancelOffered(); });
    }
    void TestCaseFinished(const SummaryRecord& record, long number) override {
        Calls.emplace_back([record, number](RunReport& r) { r.TestCaseFinished(record, number); });
    }
    void RunEnded() override {
        Calls.emplace_back([](RunReport& r) { r.RunEnded(); });
    }
    bool CancelRequested() const override { return false; }
    void PumpEvents() override {
        // An abandoned evaluation under way still finishes: it is often queued again.
        if (stop_.stop_requested()) throw NoLongerWanted{};
    }

    std::vector<std::function<void(RunReport&)>> Calls;

private:
    std::stop_token stop_;
};

// The engine state a thread starts from: the program's as it stood, without its files.
void CopyEngineState(const EngineState& from, EngineState& to) {
    to.Tables = from.Tables;
    to.UseLogTrendline = from.UseLogTrendline;
    to.Ranking = from.Ranking;
    to.Pairwise = from.Pairwise;
    to.Params = from.Params;
    to.Signals = from.Signals;
    to.Simulation = from.Simulation;
    to.Records = from.Records;
}

// Bytes one thread's copies take: the run's state (the prices are shared).
std::size_t CopyBytes(const EngineState& state, const MarketData& market) {
    // A copy of the market shares its prices until it writes one, which an evaluation never
    // does.
    return RunStateCopyBytes(state.Tables, state.Pairwise, market);
}

// Settings that would make the evaluation write a file, which only the optimizer's thread
// does.
bool WritesFiles(const Job& job) {
    const ParameterValues& b = job.Values->Parameters;
    return job.Control.NormalRun || job.Values->Output.MakeSignalFile || b.MakeDetailFile == 1 ||
           b.MakeFnu == 1;
}

} // namespace

struct EvaluationThreads::Worker {
    Worker(Desk& d, const EngineState& m, const MarketData& mk)
        : desk(d), model(m), modelMarket(mk), service(d), person(true) {}

    // A fresh copy of the engine state the threads started from. An evaluation writes no
    // price, only the issue buffer it empties again: the market is copied once.
    void Reset() {
        CopyEngineState(model, state);
        if (!marketCopied) market = modelMarket;
        marketCopied = true;
        state.Loaders = MarketLoaders{};
        const auto elsewhere = [](const std::vector<std::string>&) { throw NeedsRunThread{}; };
        state.Loaders.LoadSelectedFamilies = elsewhere;
        state.Loaders.LoadSelectedListFunds = elsewhere;
        state.Loaders.OptimizerTrendlineSizes = []() -> TrendlineOptimizerSizes {
            throw NeedsRunThread{};
        };
        BindIndexLoaders(state.Loaders, [this] { return SeriesSource(market, service, person); });
    }

    void RunOne(EvaluationQueue::Taken& taken, EvaluationOutcome& out) {
        Job& job = taken.Work;
        if (WritesFiles(job)) return; // unfinished, and the copy untouched
        control = job.Control;
        control.Threads = 1;
        control.CancelRequested = false;
        RecordingReport report(desk.Queue.Stop().get_token());
        service.For(taken);
        // The trendline tables are only read by an evaluation: the threads share the copy.
        EngineContext ctx{
            market,        service,        person,           report,        control,
            state.Loaders, state.Tables,   model.Trendlines, nullptr,       state.UseLogTrendline,
            state.Ranking, state.Pairwise, state.Params,     state.Signals, state.Simulation,
            state.Records, state.Files};
        // As on the optimizer's thread, only a run that sums up a test case gives the
        // evaluation statistics: the copy's summary of an earlier run is not this one's.
        state.Records.Summary.HasValues = false;
        // The boxes convert their text when first read, and the same values may be queued
        // twice and run on two threads at once: each run reads its own copy.
        const RunSetUpValues values = *job.Values;
        ExecuteStrategy(ctx, values);
        out.Finished = true;
        out.Values = std::move(job.Values);
        out.Control = job.Control;
        out.Records = state.Records;
        out.Flags = control;
        out.Reports = std::move(report.Calls);
    }

    void Loop() {
        bool clean = false;
        while (std::optional<EvaluationQueue::Taken> taken = desk.Queue.Next()) {
            auto out = std::make_unique<EvaluationOutcome>();
            try {
                if (!clean) Reset();
                clean = true;
                RunOne(*taken, *out);
            } catch (const NoLongerWanted&) {
                // Stopped part-way (or its series was no longer wanted): this copy is no
                // longer clean.
                if (desk.Queue.Stop().stop_requested()) return;
                clean = false;
                continue;
            } catch (...) {
                // The optimizer's thread runs it and meets the same; this copy is no longer
                // clean.
                out = std::make_unique<EvaluationOutcome>();
                clean = false;
            }
            if (out->Finished) ++desk.Finished;
            // An abandoned evaluation that finished goes to the same one queued again since,
            // else it is kept a while: it is often queued again.
            std::unique_ptr<EvaluationOutcome> back = desk.Queue.Put(taken->Number, std::move(out));
            if (back && back->Finished) {
                const std::shared_ptr<const RunSetUpValues> values = back->Values;
                const bool normal = back->Control.NormalRun;
                back = desk.Queue.Fill(std::move(back), [&](const Job& job) {
                    return job.Values->SameAs(*values) && job.Control.NormalRun == normal;
                });
            }
            if (back) {
                std::vector<std::unique_ptr<EvaluationOutcome>> spare;
                spare.push_back(std::move(back));
                desk.KeepSpares(std::move(spare));
            }
        }
    }

    Desk& desk;
    const EngineState& model;
    const MarketData& modelMarket;
    EngineState state;
    MarketData market;
    bool marketCopied = false;
    RunControl control;
    SeriesService service;
    NoPerson person;
};

struct EvaluationThreads::Shared {
    Shared(const EngineState& s, const MarketData& m, DataServiceApi& svc)
        : market(m), service(svc) {
        CopyEngineState(s, model);
        model.Trendlines = s.Trendlines;
    }

    Desk desk;
    EngineState model;
    MarketData market;
    DataServiceApi& service;
    std::vector<std::unique_ptr<Worker>> workers;
    WorkerThreads threads;
    std::size_t abandonedBelow = 0;            ///< tickets below it were abandoned
    Clock::time_point lastPump = Clock::now(); ///< the last turn of the event loop in Take
};

void ReplayReports(const EvaluationOutcome& outcome, RunReport& report) {
    for (const auto& call : outcome.Reports) call(report);
}

EvaluationThreads::EvaluationThreads(const EngineState& state, const MarketData& market,
                                     DataServiceApi& service, int threads)
    : shared_(std::make_unique<Shared>(state, market, service)) {
    const int count = ThreadsWithinMemory(CopyBytes(state, market), threads);
    for (int k = 0; k < count; ++k)
        shared_->workers.push_back(
            std::make_unique<Worker>(shared_->desk, shared_->model, shared_->market));
    std::vector<Worker*> workers;
    for (auto& w : shared_->workers) workers.push_back(w.get());
    shared_->threads =
        WorkerThreads(count, shared_->desk.Queue.Stop(), [workers](int k) { workers[k]->Loop(); });
    // The workers of threads the system refused never run.
    shared_->workers.resize(static_cast<std::size_t>(shared_->threads.Count()));
}

EvaluationThreads::~EvaluationThreads() {
    shared_->threads.Stop();
}

int EvaluationThreads::Threads() const {
    return static_cast<int>(shared_->workers.size());
}

std::size_t EvaluationThreads::Finished() const {
    return shared_->desk.Finished.load();
}

std::size_t EvaluationThreads::Queue(std::shared_ptr<const RunSetUpValues> values,
                                     const RunControl& control) {
    Desk& d = shared_->desk;
    std::unique_ptr<EvaluationOutcome> done;
    {
        std::lock_guard lock(d.Mutex);
        // The newest spares are the likeliest to be asked for again.
        const auto spare = std::find_if(d.Spares.rbegin(), d.Spares.rend(), [&](const auto& o) {
            return o->Values->SameAs(*values) && o->Control.NormalRun == control.NormalRun;
        });
        if (spare != d.Spares.rend()) {
            done = std::move(*spare);
            d.Spares.erase(std::next(spare).base());
        }
    }
    if (done) return d.Queue.QueueDone(std::move(done));
    return d.Queue.Queue(Job{std::move(values), control});
}

void EvaluationThreads::Abandon() {
    Desk& d = shared_->desk;
    // The tickets below the last abandon were dealt with then.
    d.KeepSpares(d.Queue.Abandon(shared_->abandonedBelow));
    shared_->abandonedBelow = d.Queue.Queued();
}

std::size_t EvaluationThreads::Queued() const {
    return shared_->desk.Queue.Queued();
}

std::optional<SummaryRecord> EvaluationThreads::FinishedSummary(std::size_t ticket) const {
    const std::optional<std::optional<SummaryRecord>> summary =
        shared_->desk.Queue.Peek(ticket, [](const EvaluationOutcome& o) {
            return o.Finished ? std::optional(o.Records.Summary) : std::nullopt;
        });
    return summary ? *summary : std::nullopt;
}

void EvaluationThreads::AbandonFrom(std::size_t from) {
    Desk& d = shared_->desk;
    d.KeepSpares(d.Queue.Abandon(std::max(from, shared_->abandonedBelow)));
}

EvaluationOutcome EvaluationThreads::Take(std::size_t ticket, const std::function<void()>& pump) {
    Desk& d = shared_->desk;
    // The last turn counts across waits: a wait that ends just before its turn does not
    // start the next one's count again.
    Clock::time_point& lastPump = shared_->lastPump;
    std::unique_ptr<EvaluationOutcome> out = d.Queue.Take(ticket, LookEvery, [&] {
        // The series the threads asked for are fetched here, on the service's own thread.
        std::vector<SeriesKey> asked;
        {
            std::lock_guard lock(d.Mutex);
            asked = std::exchange(d.Asked, {});
        }
        if (!asked.empty()) {
            std::vector<std::shared_ptr<const SeriesAnswer>> answers;
            for (const SeriesKey& key : asked) {
                auto a = std::make_shared<SeriesAnswer>();
                a->Days.assign(key.Slots, 0.0f);
                a->Status = shared_->service.FTgetIssue(key.Symbol, a->Days);
                a->Start = shared_->service.FTgetStartDateBySym(key.Symbol);
                a->Problem = shared_->service.IssueProblem(key.Symbol);
                answers.push_back(std::move(a));
            }
            {
                std::lock_guard lock(d.Mutex);
                for (std::size_t k = 0; k < asked.size(); ++k) d.Series[asked[k]] = answers[k];
            }
            d.Answered.notify_all();
        }
        if (pump && Clock::now() - lastPump >= PumpEvery) {
            pump();
            lastPump = Clock::now();
        }
        return true;
    });
    return out ? std::move(*out) : EvaluationOutcome{};
}

} // namespace kv
