#include "engine/run_threads.h"

#include "indicators/indicator_tables.h"
#include "indicators/rank_pairwise.h"
#include "marketdata/market_data.h"
#include "platform/runtime/busy_cores.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kv {

namespace {

// The count the run words or KELVIDORE_THREADS choose; none when they leave it open.
std::optional<int> ChosenThreadCount(Integer setting) {
    if (setting > 0) return setting;
    if (const char* text = std::getenv(ThreadsVariable)) {
        const std::string_view v(text);
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec == std::errc{} && end == v.data() + v.size() && n > 0) return n;
    }
    return std::nullopt;
}

int Cores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

// Looking at the machine's load takes several milliseconds: optimizer runs that start one
// after another within a couple of seconds take what the last look saw.
int CoresBusyLately() {
    using Clock = std::chrono::steady_clock;
    static std::mutex mutex;
    static std::optional<std::pair<Clock::time_point, int>> last;
    std::lock_guard lock(mutex);
    if (last && Clock::now() - last->first < std::chrono::seconds(2)) return last->second;
    const int busy = CoresBusyElsewhere();
    last = std::make_pair(Clock::now(), busy);
    return busy;
}

} // namespace

int RunThreadCount(Integer setting) {
    return ChosenThreadCount(setting).value_or(Cores());
}

int HelperThreadCount(Integer setting) {
    if (const std::optional<int> chosen = ChosenThreadCount(setting)) return *chosen;
    // Threads beyond the cores left free only wait their turn, and the run's own thread
    // waits for them.
    return std::max(Cores() - 1 - CoresBusyLately(), 1);
}

std::size_t RunStateCopyBytes(const IndicatorTables& t, const PairwiseTables& pairwise,
                              const MarketData& market) {
    std::size_t bytes = t.LongEMATable.Bytes() + t.ShortEMATable.Bytes() +
                        t.MomentumEMATable.Bytes() + t.BuyFundVolTable.Bytes() +
                        t.SellFundVolTable.Bytes();
    bytes +=
        (pairwise.PairReturnEMA.size() + pairwise.PairStrengthMatrix.size()) * sizeof(Single) * 2;
    // The per-day arrays and the per-fund state.
    bytes += static_cast<std::size_t>(market.NumDays + 1) * sizeof(Single) * 64;
    bytes += static_cast<std::size_t>(market.NumLoadedFunds + 1) * 256;
    return bytes;
}

int ThreadsWithinMemory(std::size_t bytesEach, int threads) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return threads;
    const std::size_t budget =
        static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 4;
    const std::size_t each = std::max<std::size_t>(bytesEach, 1);
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(threads), budget / each));
}

WorkerThreads::WorkerThreads(int count, std::stop_source stop, const std::function<void(int)>& work)
    : stop_(std::move(stop)) {
    threads_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        try {
            threads_.emplace_back([work, k] { work(k); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

void WorkerThreads::Stop() {
    if (stop_.stop_possible()) stop_.request_stop();
    threads_.clear(); // joins
}

} // namespace kv
