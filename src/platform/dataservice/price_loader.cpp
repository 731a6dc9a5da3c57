#include "platform/dataservice/price_loader.h"

#include "platform/dataservice/price_cache.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace kv {

namespace {

/// Threads that read price files: a few, as the files are many and small.
unsigned ReaderThreads(std::size_t files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({4u, cores, files}));
}

} // namespace

PriceDatabase LoadPriceDatabase(const std::filesystem::path& dataFolder,
                                const std::filesystem::path& issuesFolder,
                                const std::vector<IssueFile>& files) {
    const std::filesystem::path cacheFile = dataFolder / PriceCacheFileName;
    // The prices stay in the cache: the market holds the loaded funds' prices.
    if (auto cached = ReadPriceCache(cacheFile, files, true)) return std::move(*cached);

    std::vector<ReadIssue> read(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            read[i].symbol = files[i].symbol;
            read[i].result = ReadPriceCsv(issuesFolder / files[i].fileName);
        }
    };
    const unsigned threads = ReaderThreads(files.size());
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            try {
                pool.emplace_back(work);
            } catch (const std::system_error&) {
                break; // fewer readers
            }
        }
        // Reads what the threads have not taken, every file when none started.
        work();
    }

    PriceDatabase db = BuildPriceDatabase(std::move(read));
    if (!db.calendar.empty() && db.calendar.size() <= MaxCalendarDays &&
        WritePriceCache(cacheFile, files, db)) {
        if (auto cached = ReadPriceCache(cacheFile, files, true)) return std::move(*cached);
    }
    return db; // a folder that cannot be written keeps its prices in memory
}

} // namespace kv
