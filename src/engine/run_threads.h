// How many threads a run uses, and how many of their copies of its state fit in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/runtime/types.h"

namespace kv {

struct IndicatorTables;
struct MarketData;
struct PairwiseTables;

/// The environment variable that chooses the number of threads (1: one thread).
inline constexpr const char* ThreadsVariable = "KELVIDORE_THREADS";

/// `setting` when above 0; otherwise KELVIDORE_THREADS when it holds a whole number above
/// 0; otherwise every core.
int RunThreadCount(Integer setting);

/// The threads that work beside a run's own thread when that thread stays busy too (the
/// optimizer's, which decodes and shows every evaluation): as RunThreadCount, but when
/// nothing chooses, one for each core neither that thread nor other programs keep busy.
int HelperThreadCount(Integer setting);

/// Bytes a thread's copy of a run's state takes: the indicator and pairwise tables it may
/// rebuild, the per-day arrays and the per-fund state over `market`.
std::size_t RunStateCopyBytes(const IndicatorTables& tables, const PairwiseTables& pairwise,
                              const MarketData& market);

/// How many of `threads` copies of `bytesEach` bytes fit in a quarter of the machine's
/// memory.
int ThreadsWithinMemory(std::size_t bytesEach, int threads);

/// A run's worker threads with one stop for them all. Thread k runs `work(k)`; the work
/// watches the stop source it was given (its waits wake when a stop is asked for). When the
/// system refuses a thread, the work goes on with the threads before it (perhaps none), never
/// waiting for one that did not start.
class WorkerThreads {
public:
    WorkerThreads() = default;
    /// Starts up to `count` threads that stop with `stop`.
    WorkerThreads(int count, std::stop_source stop, const std::function<void(int)>& work);
    /// Stops the threads.
    ~WorkerThreads() { Stop(); }
    WorkerThreads(WorkerThreads&&) noexcept = default;
    WorkerThreads& operator=(WorkerThreads&&) noexcept = default;

    /// The threads that started.
    int Count() const { return static_cast<int>(threads_.size()); }
    /// Asks every thread to stop and waits for them.
    void Stop();

private:
    std::stop_source stop_{std::nostopstate};
    std::vector<std::jthread> threads_;
};

} // namespace kv
