#include "platform/dataservice/price_loader.h"

#include "platform/dataservice/price_cache.h"

#include <algorithm>
#include <atomic>
#include <new>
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
                                const std::vector<IssueFile>& files, Long today) {
    const std::filesystem::path cacheFile = dataFolder / PriceCacheFileName;
    // The prices stay in the cache: the market holds the loaded funds' prices.
    if (auto cached = ReadPriceCache(cacheFile, files, true, today)) return std::move(*cached);

    std::vector<ReadIssue> read(files.size());
    // Nothing may leave a reader's thread, where nothing could catch it: a file it cannot
    // read (not in the memory there is) is marked here, without allocating, and refused
    // below like any other unusable file.
    enum : char { Read, OutOfMemory, Failed };
    std::vector<char> outcome(files.size(), Read);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                read[i].symbol = files[i].symbol;
                read[i].fileName = files[i].fileName;
                read[i].result = ReadPriceCsv(issuesFolder / files[i].fileName, today);
            } catch (const std::bad_alloc&) {
                outcome[i] = OutOfMemory;
            } catch (...) {
                outcome[i] = Failed;
            }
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

    for (std::size_t i = 0; i < files.size(); ++i) {
        if (outcome[i] == Read) continue;
        read[i] = ReadIssue{files[i].symbol, PriceFileResult{}, files[i].fileName};
        read[i].result.problem = outcome[i] == OutOfMemory
                                     ? "the file is too large to read in the memory there is"
                                     : "cannot be read";
    }
    PriceDatabase db = BuildPriceDatabase(std::move(read));
    if (!db.calendar.empty() && WritePriceCache(cacheFile, files, db)) {
        if (auto cached = ReadPriceCache(cacheFile, files, true, today)) return std::move(*cached);
    }
    return db; // a folder that cannot be written keeps its prices in memory
}

} // namespace kv
