#include "platform/dataservice/price_cache.h"

#include "platform/dataservice/content_hash.h"
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/price_csv.h"
#include "platform/runtime/file_bytes.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <string_view>

namespace kv {

namespace {

// The cache holds values as this machine does; a cache moved to another kind of machine
// fails its checks and is rebuilt.
static_assert(std::endian::native == std::endian::little, "the price cache is little-endian");

// Version 8: a date is judged against the days every offered file gives together, a file of a
// symbol no fund can have shapes nothing, a file priced only after today has a status of its
// own. Version 7: a stray date another file holds is kept, a year outside 1900-2199 and a day that
// does not exist are left-out lines, and the lines after today are named apart. Version 6: dates
// after the day of the build, and a few dates far from the rest, are left out and the days of today
// the build holds for are kept; a fund priced before the calendar's first day starts on it. Version
// 5: stray dates are left out of the calendar and named, days beyond the calendar's reach are cut,
// tiny prices refused; a cache of an earlier version may hold them.
constexpr std::string_view Magic = "KVPRICE8";
constexpr std::string_view EndMark = "KVEND";

/// Appends values to a byte string, as the reader reads them back.
class CacheWriter {
public:
    void U32(std::uint32_t v) { Raw(&v, 4); }
    void U64(std::uint64_t v) { Raw(&v, 8); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void Text(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        Raw(text.data(), text.size());
    }
    void Raw(const void* data, std::size_t size) {
        bytes_.append(static_cast<const char*>(data), size);
    }
    template <typename T> void Array(const std::vector<T>& values) {
        U32(static_cast<std::uint32_t>(values.size()));
        Raw(values.data(), values.size() * sizeof(T));
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

/// Reads the cache file straight into the values' own storage, checksumming every byte on
/// the way; nothing is read past the file's end, so no count in the file can ask for more
/// memory than the file holds.
class CacheReader {
public:
    CacheReader(std::ifstream& in, std::uintmax_t size) : in_(in), size_(size), left_(size) {}

    /// Bytes read so far.
    std::uintmax_t Position() const { return size_ - left_; }

    bool Raw(void* data, std::size_t size) {
        if (size > left_) return false;
        if (size > 0 && !in_.read(static_cast<char*>(data), static_cast<std::streamsize>(size)))
            return false;
        hash_.Update(data, size);
        left_ -= size;
        return true;
    }
    bool U32(std::uint32_t& v) { return Raw(&v, 4); }
    bool U64(std::uint64_t& v) { return Raw(&v, 8); }
    bool I32(std::int32_t& v) { return Raw(&v, 4); }
    bool Text(std::string& text) {
        std::uint32_t n = 0;
        if (!U32(n) || n > left_) return false;
        text.resize(n);
        return Raw(text.data(), n);
    }
    bool Mark(std::string_view expected) {
        char seen[16] = {};
        return expected.size() <= sizeof seen && Raw(seen, expected.size()) &&
               std::string_view(seen, expected.size()) == expected;
    }
    template <typename T> bool Array(std::vector<T>& values) {
        std::uint32_t n = 0;
        if (!U32(n) || static_cast<std::uintmax_t>(n) * sizeof(T) > left_) return false;
        values.resize(n);
        return Raw(values.data(), values.size() * sizeof(T));
    }
    /// True when the stored checksum of everything before it follows and ends the file.
    bool ChecksumEndsFile() {
        const std::uint64_t expected = hash_.Value();
        std::uint64_t stored = 0;
        return U64(stored) && stored == expected && left_ == 0;
    }

private:
    std::ifstream& in_;
    std::uintmax_t size_;
    std::uintmax_t left_;
    ContentHash hash_;
};

/// True when every price is one a price file can give.
bool PricesAreSound(std::span<const Single> prices) {
    for (Single price : prices) {
        if (!(price >= MinUsablePrice) || !(price <= MaxUsablePrice)) return false;
    }
    return true;
}

/// True when the issue's stored fields are what a build from its file can give.
bool IssueIsSound(const IssuePrices& issue, std::size_t days) {
    if (issue.status == ftstatus::IssueCorrupt || issue.status == ftstatus::NoPricesYet)
        return issue.firstDay == 0 && issue.lastDay == 0 && issue.prices.empty();
    if (issue.status != ftstatus::Ok || !issue.problem.empty()) return false;
    if (issue.firstDay < 1 || static_cast<std::size_t>(issue.firstDay) > days) return false;
    if (issue.lastDay < issue.firstDay || static_cast<std::size_t>(issue.lastDay) > days)
        return false;
    if (issue.prices.size() != days - static_cast<std::size_t>(issue.firstDay) + 1) return false;
    return PricesAreSound(issue.prices);
}

std::optional<PriceDatabase> ReadCacheFile(const std::filesystem::path& cacheFile,
                                           const std::vector<IssueFile>& files, bool leaveInFile,
                                           Long today) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(cacheFile, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(cacheFile, ec);
    if (ec) return std::nullopt;
    std::ifstream in(cacheFile, std::ios::binary);
    if (!in) return std::nullopt;
    CacheReader r(in, size);

    // The files it was built from: each name, size and write time.
    std::uint32_t count = 0;
    if (!r.Mark(Magic) || !r.U32(count) || count != files.size()) return std::nullopt;
    std::string name;
    for (const IssueFile& file : files) {
        std::uint64_t fileSize = 0, modified = 0;
        if (!r.Text(name) || !r.U64(fileSize) || !r.U64(modified)) return std::nullopt;
        if (name != file.fileName || fileSize != file.size ||
            static_cast<std::int64_t>(modified) != file.modified)
            return std::nullopt;
    }

    PriceDatabase db;
    if (!r.Array(db.calendar)) return std::nullopt;
    const std::size_t days = db.calendar.size();
    if (days == 0 || days > static_cast<std::size_t>(MaxCalendarDays)) return std::nullopt;
    for (std::size_t d = 1; d < days; ++d) {
        if (db.calendar[d - 1] >= db.calendar[d]) return std::nullopt;
    }
    for (Long serial : db.calendar) {
        if (IsWeekend(serial)) return std::nullopt;
    }
    if (!r.Text(db.leftOut) || !r.Text(db.afterToday) || !r.I32(db.todayFrom) ||
        !r.I32(db.todayBefore))
        return std::nullopt;
    // Built on another day, it may hold a day that was after that one and is no longer.
    if (today < db.todayFrom || today >= db.todayBefore) return std::nullopt;

    // One issue per symbol of the files, in their order.
    if (!r.U32(count) || count > files.size()) return std::nullopt;
    db.issues.resize(count);
    std::size_t file = 0;
    std::vector<Single> checked; // one issue's prices at a time, when they stay in the file
    for (IssuePrices& issue : db.issues) {
        if (!r.Text(issue.symbol) || !r.I32(issue.status) || !r.Text(issue.problem) ||
            !r.I32(issue.firstDay) || !r.I32(issue.lastDay))
            return std::nullopt;
        const std::uintmax_t count = r.Position();
        if (!r.Array(leaveInFile ? checked : issue.prices)) return std::nullopt;
        if (file >= files.size() || issue.symbol != files[file].symbol) return std::nullopt;
        while (file < files.size() && files[file].symbol == issue.symbol) ++file;
        if (leaveInFile) issue.prices.swap(checked);
        if (!IssueIsSound(issue, days)) return std::nullopt;
        if (leaveInFile && !issue.prices.empty()) {
            issue.prices.swap(checked);
            issue.cachedAt = count + 4;
        }
    }
    if (file != files.size()) return std::nullopt;
    if (!r.Mark(EndMark) || !r.ChecksumEndsFile()) return std::nullopt;
    if (leaveInFile) db.cached = std::make_shared<CachedPrices>(std::move(in));
    return db;
}

} // namespace

std::optional<PriceDatabase> ReadPriceCache(const std::filesystem::path& cacheFile,
                                            const std::vector<IssueFile>& files, bool leaveInFile,
                                            Long today) {
    try {
        return ReadCacheFile(cacheFile, files, leaveInFile, today);
    } catch (const std::exception&) {
        // Out of memory or a failing stream: the cache only saves time.
        return std::nullopt;
    }
}

bool CachedPrices::Read(std::uint64_t offset, std::span<Single> prices) {
    const std::lock_guard<std::mutex> hold(lock_);
    file_.clear();
    const auto bytes = static_cast<std::streamsize>(prices.size_bytes());
    if (!file_.seekg(static_cast<std::streamoff>(offset)) ||
        !file_.read(reinterpret_cast<char*>(prices.data()), bytes))
        return false;
    return PricesAreSound(prices);
}

bool WritePriceCache(const std::filesystem::path& cacheFile, const std::vector<IssueFile>& files,
                     const PriceDatabase& db) {
    CacheWriter w;
    std::size_t floats = 0;
    for (const IssuePrices& issue : db.issues) floats += issue.prices.size();
    w.Bytes().reserve(floats * 4 + files.size() * 64 + db.calendar.size() * 4 + 64);
    w.Raw(Magic.data(), Magic.size());
    w.U32(static_cast<std::uint32_t>(files.size()));
    for (const IssueFile& file : files) {
        w.Text(file.fileName);
        w.U64(file.size);
        w.U64(static_cast<std::uint64_t>(file.modified));
    }
    w.Array(db.calendar);
    w.Text(db.leftOut);
    w.Text(db.afterToday);
    w.I32(db.todayFrom);
    w.I32(db.todayBefore);
    w.U32(static_cast<std::uint32_t>(db.issues.size()));
    for (const IssuePrices& issue : db.issues) {
        w.Text(issue.symbol);
        w.I32(issue.status);
        w.Text(issue.problem);
        w.I32(issue.firstDay);
        w.I32(issue.lastDay);
        w.Array(issue.prices);
    }
    w.Raw(EndMark.data(), EndMark.size());
    ContentHash hash;
    hash.Update(w.Bytes().data(), w.Bytes().size());
    w.U64(hash.Value());
    return ReplaceWorkingFile(cacheFile, w.Bytes());
}

} // namespace kv
