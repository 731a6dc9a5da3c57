// The price cache is only a speed-up: a cache that does not prove it is whole and built from
// the price files in the folder is rebuilt from them, never trusted and never fatal.
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/price_cache.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

constexpr Long SecondJanuary2024 = 45293;

/// Opens the "basic" fixture and checks that it serves the prices of its CSV files.
void ExpectPricesOfTheFiles(const fs::path& folder, const std::string& what) {
    DataService service(FolderSource(folder));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok) << what;
    EXPECT_EQ(service.FTgetMaxDays(), 6) << what;
    EXPECT_EQ(service.FTgetJulian(1), SecondJanuary2024) << what;
    std::vector<Single> days(7);
    service.FTgetIssue("X", days);
    EXPECT_EQ(days, (std::vector<Single>{0, 1, 1, 2, 2, 2, 3})) << what;
    service.FTgetIssue("SP-CP", days);
    EXPECT_EQ(days, (std::vector<Single>{0, 100, 101, 102.5f, 101.25f, 103, 104})) << what;
    EXPECT_EQ(service.FTgetStartDateBySym("BAD"), ftstatus::IssueCorrupt) << what;
}

/// The "basic" fixture with the cache of its first open.
struct CachedFolder {
    TempFolder temp;
    fs::path folder = temp.CopyFixture("basic");
    fs::path cache = folder / PriceCacheFileName;
    std::vector<IssueFile> files;

    CachedFolder() {
        DataService first(FolderSource(folder));
        EXPECT_EQ(first.FTopen(), ftstatus::Ok);
        EXPECT_TRUE(ListIssueFiles(folder / "issues", files));
    }
    PriceDatabase Cached() const { return ReadPriceCache(cache, files).value(); }
};

TEST(PriceCacheFaults, FolderInTheCachesPlaceIsPassedOver) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    fs::create_directories(folder / PriceCacheFileName / "inside");
    ExpectPricesOfTheFiles(folder, "folder");
    ExpectPricesOfTheFiles(folder, "again");
    EXPECT_TRUE(fs::is_directory(folder / PriceCacheFileName / "inside"));
}

TEST(PriceCacheFaults, WellFormedButUnsoundCachesAreRebuilt) {
    // Each cache is written by the program's own writer, so its checksum is right: only what
    // it says gives it away.
    struct Case {
        const char* name;
        std::function<void(PriceDatabase&)> change;
    };
    const Case cases[] = {
        {"NoDays", [](PriceDatabase& db) { db = PriceDatabase(); }},
        {"NoDaysButIssues", [](PriceDatabase& db) { db.calendar.clear(); }},
        {"NaNPrice",
         [](PriceDatabase& db) {
             db.issues[6].prices[2] = std::numeric_limits<Single>::quiet_NaN();
         }},
        {"InfinitePrice",
         [](PriceDatabase& db) {
             db.issues[6].prices[0] = std::numeric_limits<Single>::infinity();
         }},
        {"ZeroPrice", [](PriceDatabase& db) { db.issues[5].prices[3] = 0; }},
        {"AbsurdPrice", [](PriceDatabase& db) { db.issues[5].prices[3] = 3e38f; }},
        {"CalendarOutOfOrder",
         [](PriceDatabase& db) { std::swap(db.calendar[1], db.calendar[2]); }},
        {"FirstDayBeyondCalendar", [](PriceDatabase& db) { db.issues[6].firstDay = 9; }},
        {"MissingIssue", [](PriceDatabase& db) { db.issues.pop_back(); }},
        {"IssueOfAnotherSymbol", [](PriceDatabase& db) { db.issues[6].symbol = "Y"; }},
        {"UnknownStatus", [](PriceDatabase& db) { db.issues[0].status = -2; }},
    };
    for (const Case& c : cases) {
        CachedFolder f;
        PriceDatabase db = f.Cached();
        ASSERT_EQ(db.issues.size(), 7u);
        ASSERT_EQ(db.issues[6].symbol, "X");
        c.change(db);
        ASSERT_TRUE(WritePriceCache(f.cache, f.files, db)) << c.name;
        EXPECT_FALSE(ReadPriceCache(f.cache, f.files).has_value()) << c.name;
        ExpectPricesOfTheFiles(f.folder, c.name);
        EXPECT_TRUE(ReadPriceCache(f.cache, f.files).has_value()) << c.name << ": rebuilt";
    }
}

/// Adds `delta` to every 32-bit value of the bytes equal to one of `values`.
void Shift(std::string& bytes, std::initializer_list<std::uint32_t> values, std::uint32_t delta) {
    for (std::uint32_t value : values) {
        for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
            if (std::memcmp(bytes.data() + at, &value, 4) != 0) continue;
            const std::uint32_t changed = value + delta;
            std::memcpy(bytes.data() + at, &changed, 4);
            at += 3;
        }
    }
}

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

TEST(PriceCacheFaults, ChangedBytesAreCaughtByTheChecksum) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"ScaledPrice",
         [](std::string& b) {
             // X's last price, just before the end mark and checksum.
             const float tenfold = 30.0f;
             std::memcpy(b.data() + b.size() - 8 - 5 - 4, &tenfold, 4);
         }},
        {"NaNPrice",
         [](std::string& b) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(b.data() + b.size() - 8 - 5 - 4, &nan, 4);
         }},
        {"ShiftedCalendar",
         [](std::string& b) {
             Shift(b, {SecondJanuary2024, 45294, 45295, 45296, 45299, 45300}, 1);
         }},
        {"ShiftedPrices",
         [](std::string& b) {
             Shift(b, {Bits(100), Bits(104)}, 1);
         }},
        {"ChecksumItself", [](std::string& b) { b.back() = static_cast<char>(b.back() ^ 1); }},
        {"ExtraByte", [](std::string& b) { b += '\0'; }},
        {"Truncated", [](std::string& b) { b.resize(b.size() - 1); }},
    };
    for (const Case& c : cases) {
        CachedFolder f;
        std::string bytes = ReadText(f.cache);
        c.damage(bytes);
        ASSERT_NE(bytes, ReadText(f.cache)) << c.name;
        WriteText(f.cache, bytes);
        EXPECT_FALSE(ReadPriceCache(f.cache, f.files).has_value()) << c.name;
        ExpectPricesOfTheFiles(f.folder, c.name);
    }
}

TEST(PriceCacheFaults, CountsBeyondTheFileAskForNoMemory) {
    // The calendar's day count made huge: refused before anything is sized by it.
    CachedFolder f;
    std::string bytes = ReadText(f.cache);
    const std::uint32_t calendar[] = {6, SecondJanuary2024};
    const std::size_t at = bytes.find(std::string_view(reinterpret_cast<const char*>(calendar), 8));
    ASSERT_NE(at, std::string::npos);
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(bytes.data() + at, &huge, 4);
    WriteText(f.cache, bytes);
    ExpectPricesOfTheFiles(f.folder, "huge count");
}

} // namespace
} // namespace kv

namespace kv {
namespace {

TEST(PriceCacheLeftInFile, AnOpenServiceReadsItsPricesFromTheCacheItChecked) {
    CachedFolder f;
    const PriceDatabase left = ReadPriceCache(f.cache, f.files, true).value();
    const PriceDatabase held = f.Cached();
    ASSERT_NE(left.cached, nullptr);
    ASSERT_EQ(left.issues.size(), held.issues.size());
    for (std::size_t i = 0; i < left.issues.size(); ++i) {
        const IssuePrices& issue = left.issues[i];
        EXPECT_TRUE(issue.prices.empty()) << issue.symbol; // none held in memory
        EXPECT_EQ(issue.cachedAt != 0, !held.issues[i].prices.empty()) << issue.symbol;
    }
    // Opened from its cache, the service still serves the files' prices.
    ExpectPricesOfTheFiles(f.folder, "from the cache");
}

TEST(PriceCacheLeftInFile, ACacheChangedInPlaceAfterTheOpenGivesNoPrices) {
    CachedFolder f;
    DataService service(FolderSource(f.folder));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    const PriceDatabase left = ReadPriceCache(f.cache, f.files, true).value();
    const auto sp = std::find_if(left.issues.begin(), left.issues.end(),
                                 [](const IssuePrices& i) { return i.symbol == "SP-CP"; });
    ASSERT_NE(sp, left.issues.end());
    {
        // A price of -1 where SP-CP's third price stands, written over the open file.
        std::fstream file(f.cache, std::ios::binary | std::ios::in | std::ios::out);
        const Single bad = -1.0f;
        file.seekp(static_cast<std::streamoff>(sp->cachedAt + 2 * sizeof(Single)));
        file.write(reinterpret_cast<const char*>(&bad), sizeof bad);
    }
    std::vector<Single> days(7, 5.0f);
    EXPECT_EQ(service.FTgetIssue("SP-CP", days), ftstatus::IssueCorrupt);
    EXPECT_EQ(days, std::vector<Single>(7, 0.0f));
    EXPECT_EQ(service.FTgetIssue("X", days), ftstatus::Ok); // the other issues still read
    EXPECT_EQ(days, (std::vector<Single>{0, 1, 1, 2, 2, 2, 3}));
}

} // namespace
} // namespace kv
