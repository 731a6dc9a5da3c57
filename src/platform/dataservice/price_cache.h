// The price cache kept beside the data: the built database, valid while no price file
// changes, so that later opens skip reading every CSV file.
#pragma once

#include "platform/dataservice/issue_folder.h"
#include "platform/dataservice/price_database.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace kv {

/// The cache file's name inside the data folder.
constexpr const char* PriceCacheFileName = ".kelvidore-prices.cache";

/// The cached database when the cache proves out: a plain file, built from exactly these
/// files (same names, sizes and write times), whole (its checksum matches its contents) and
/// sound (an ascending calendar of 1 to MaxCalendarDays weekdays, one issue per symbol,
/// prices from MinUsablePrice to MaxUsablePrice). Otherwise nothing, never a failure: the cache
/// only saves time. With `leaveInFile` the issues' prices stay in the file, which the database
/// keeps open (each issue's cachedAt says where), so that the service holds no prices of its own.
/// A cache built on another day holds only while the files give no date between that day and
/// `today`.
std::optional<PriceDatabase> ReadPriceCache(const std::filesystem::path& cacheFile,
                                            const std::vector<IssueFile>& files,
                                            bool leaveInFile = false,
                                            Long today = NoDayIsAfterToday);

/// A price cache kept open after it proved sound, for the prices left in it. Renaming a new
/// cache over it leaves the one read.
class CachedPrices {
public:
    explicit CachedPrices(std::ifstream file) : file_(std::move(file)) {}
    /// Reads prices.size() prices stored at byte `offset`; false when the file no longer
    /// holds sound prices there (it was changed in place).
    bool Read(std::uint64_t offset, std::span<Single> prices);

private:
    std::mutex lock_;
    std::ifstream file_;
};

/// Writes the cache with its checksum (beside, then renamed over the old one); false when the
/// folder cannot be written, which only costs speed.
bool WritePriceCache(const std::filesystem::path& cacheFile, const std::vector<IssueFile>& files,
                     const PriceDatabase& db);

} // namespace kv
