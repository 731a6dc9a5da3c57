// Generated data folders. Sound ones, whose every weekday date is one another file also
// trades (gaps of every length inside and at either end of a file, late starts, early ends,
// weekly stretches, a fund with only its money-market fund), keep every line at any clock on
// or after their last date, in time zones either side of the date line; with the clock
// behind, only the lines after today everywhere are left out, named once with the computer's
// date. A spoiled file added to a sound folder leaves the other files' calendar and prices
// as they were. KV_SEED sets the seed, KV_RANDOM_RUNS the number of folders.
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"
#include "platform/runtime/date_serial.h"

#include "clock_at.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ClockAt;
using testing::TempFolder;
using testing::WriteText;

/// A test's draws: the seed (KV_SEED, else a fresh one, printed) and how many folders it
/// tries (KV_RANDOM_RUNS, else `fallback`).
struct Draws {
    explicit Draws(int fallback) {
        const char* seedText = std::getenv("KV_SEED");
        seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                   : std::random_device{}();
        std::printf("KV_SEED=%u\n", seed);
        random.seed(seed);
        const char* runsText = std::getenv("KV_RANDOM_RUNS");
        runs = runsText != nullptr ? std::max(1, std::atoi(runsText)) : fallback;
    }
    std::string Trace(int run) const {
        return "KV_SEED=" + std::to_string(seed) + " folder " + std::to_string(run);
    }
    unsigned seed = 0;
    std::mt19937 random;
    int runs = 0;
};

/// Sets the process's time zone for as long as it lives.
class TimeZone {
public:
    explicit TimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~TimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

/// Zones from the furthest west to the furthest east, the date line between them.
const char* const Zones[] = {"Pacific/Pago_Pago", "Pacific/Honolulu", "America/New_York",  "UTC",
                             "Asia/Tokyo",        "Pacific/Auckland", "Pacific/Kiritimati"};

/// One price file: its dates (ascending) and the price given on each.
struct PriceFile {
    std::vector<Long> dates;
    std::vector<double> prices;
};

using Files = std::map<std::string, PriceFile>;

std::string PriceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", price);
    return text;
}

std::string DateText(Long serial, bool slashes) {
    const Ymd ymd = SerialToYmd(serial);
    char text[16];
    if (slashes) {
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", ymd.month, ymd.day, ymd.year);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", ymd.year, ymd.month, ymd.day);
    }
    return text;
}

/// The file's text, oldest first or newest first, in either date shape.
std::string FileText(const PriceFile& file, std::mt19937& random) {
    const bool newestFirst = random() % 4 == 0;
    const bool slashes = random() % 2 == 0;
    std::string text = "Date,Price\n";
    for (std::size_t i = 0; i < file.dates.size(); ++i) {
        const std::size_t k = newestFirst ? file.dates.size() - 1 - i : i;
        text += DateText(file.dates[k], slashes) + "," + PriceText(file.prices[k]) + "\n";
    }
    return text;
}

void WriteFolder(const fs::path& folder, const Files& files, std::mt19937& random,
                 const std::string& extra = {}, const std::string& extraText = {}) {
    fs::remove_all(folder);
    std::string symbols = "Symbol,Name\n";
    for (const auto& [symbol, file] : files) {
        WriteText(folder / "issues" / (symbol + ".csv"), FileText(file, random));
        symbols += symbol + "," + symbol + " Fund\n";
    }
    if (!extra.empty()) {
        WriteText(folder / "issues" / (extra + ".csv"), extraText);
        symbols += extra + "," + extra + " Fund\n";
    }
    WriteText(folder / "symbols.csv", symbols);
}

/// Weekdays from `first` on.
std::vector<Long> Weekdays(Long first, int count) {
    std::vector<Long> dates;
    for (Long serial = first; static_cast<int>(dates.size()) < count; ++serial) {
        const int day = Weekday(serial);
        if (day != weekday::Saturday && day != weekday::Sunday) dates.push_back(serial);
    }
    return dates;
}

int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

/// A fund's dates out of the market's: whole, or shaped by one to three of late start, early
/// end, a gap inside or near either end (of any length, a year's and more among them), and a
/// weekly stretch.
std::vector<Long> FundDates(const std::vector<Long>& market, std::mt19937& random) {
    const int n = static_cast<int>(market.size());
    std::vector<char> keep(market.size(), 1);
    const auto drop = [&](int from, int to) {
        for (int k = std::max(from, 0); k < std::min(to, n); ++k) keep[k] = 0;
    };
    // A gap's length: short, about a year of weekdays, or longer.
    const auto gapLength = [&] {
        switch (Between(random, 0, 2)) {
        case 0:
            return Between(random, 1, 20);
        case 1:
            return Between(random, 255, 270);
        default:
            return Between(random, 1, n / 2);
        }
    };
    const int shapes = Between(random, 0, 3);
    for (int s = 0; s < shapes; ++s) {
        switch (Between(random, 0, 5)) {
        case 0:
            drop(0, Between(random, 1, n - 1));
            break; // late start
        case 1:
            drop(Between(random, 1, n - 1), n);
            break; // early end
        case 2: {  // a gap inside
            const int at = Between(random, 1, n - 2);
            drop(at, at + gapLength());
            break;
        }
        case 3: { // a few dates, a gap, then the rest
            const int few = Between(random, 1, 25);
            drop(few, few + gapLength());
            break;
        }
        case 4: { // the history, a gap, then a few dates
            const int few = Between(random, 1, 25);
            drop(n - few - gapLength(), n - few);
            break;
        }
        default: { // a weekly stretch
            const int from = Between(random, 0, n - 1);
            const int to = Between(random, from, n);
            for (int k = from; k < to; ++k) {
                if ((k - from) % 5 != 0) keep[k] = 0;
            }
            break;
        }
        }
    }
    std::vector<Long> dates;
    for (int k = 0; k < n; ++k) {
        if (keep[k]) dates.push_back(market[k]);
    }
    if (dates.empty()) dates.push_back(market[Between(random, 0, n - 1)]);
    return dates;
}

PriceFile Priced(std::vector<Long> dates, std::mt19937& random) {
    PriceFile file{std::move(dates), {}};
    double price = Between(random, 5, 500);
    for (std::size_t k = 0; k < file.dates.size(); ++k) {
        price = std::max(0.01, price * (1 + Between(random, -300, 300) / 10000.0));
        file.prices.push_back(std::stod(PriceText(price)));
    }
    return file;
}

/// A sound folder: funds shaped at random and a money-market fund trading on every date one
/// of them trades, so that every date is one that another file trades too.
Files SoundFolder(std::mt19937& random) {
    const Long first = DateSerial(Between(random, 1990, 2022), Between(random, 1, 12), 1);
    const std::vector<Long> market = Weekdays(first, Between(random, 300, 1500));
    Files files;
    std::set<Long> all;
    const int funds = Between(random, 1, 5);
    for (int f = 0; f < funds; ++f) {
        std::vector<Long> dates = funds == 1 ? market : FundDates(market, random);
        all.insert(dates.begin(), dates.end());
        files["F" + std::to_string(f)] = Priced(std::move(dates), random);
    }
    files["MMKT"] = Priced(std::vector<Long>(all.begin(), all.end()), random);
    return files;
}

/// The calendar and every file's prices the service gives.
struct Opened {
    std::vector<Long> calendar;
    std::map<std::string, std::vector<Single>> prices; ///< per day index, 0 before the first
    std::map<std::string, Long> firstDays;
};

Opened Read(DataService& service, const std::vector<std::string>& symbols) {
    Opened opened;
    const Integer days = service.FTgetMaxDays();
    for (Integer d = 1; d <= days; ++d) opened.calendar.push_back(service.FTgetJulian(d));
    for (const std::string& symbol : symbols) {
        std::vector<Single> prices(static_cast<std::size_t>(days) + 1);
        service.FTgetIssue(symbol, prices);
        opened.prices[symbol] = prices;
        opened.firstDays[symbol] = service.FTgetStartDateBySym(symbol);
    }
    return opened;
}

/// Every line up to `today` is in the calendar with its price, and only those.
void ExpectKept(const Opened& opened, const Files& files, Long today) {
    std::set<Long> expected;
    for (const auto& [symbol, file] : files) {
        for (Long date : file.dates) {
            if (date <= today) expected.insert(date);
        }
    }
    ASSERT_EQ(opened.calendar, std::vector<Long>(expected.begin(), expected.end()));
    for (const auto& [symbol, file] : files) {
        SCOPED_TRACE(symbol);
        const std::vector<Single>& prices = opened.prices.at(symbol);
        bool first = true;
        for (std::size_t k = 0; k < file.dates.size() && file.dates[k] <= today; ++k) {
            const auto at =
                std::lower_bound(opened.calendar.begin(), opened.calendar.end(), file.dates[k]) -
                opened.calendar.begin();
            if (first) {
                EXPECT_EQ(opened.firstDays.at(symbol), at + 1);
            }
            first = false;
            ASSERT_EQ(prices[static_cast<std::size_t>(at) + 1], static_cast<Single>(file.prices[k]))
                << FormatDate(file.dates[k], "mm/dd/yyyy");
        }
    }
}

std::vector<std::string> Symbols(const Files& files) {
    std::vector<std::string> symbols;
    for (const auto& entry : files) symbols.push_back(entry.first);
    return symbols;
}

/// A time at which the computer's date, in the zone now set, is `day`.
std::time_t WhenTheComputerSays(Long day, std::mt19937& random) {
    std::vector<std::time_t> times;
    for (long seconds = -15 * 3600; seconds < 39 * 3600; seconds += 1800) {
        const std::time_t t = ClockAt(day, seconds + Between(random, 0, 1799));
        if (ComputerDate(t) == day) times.push_back(t);
    }
    return times.at(static_cast<std::size_t>(Between(random, 0, int(times.size()) - 1)));
}

/// Runs `check` on each of the sound folders a test tries, written in a folder of its own.
template <class Check> void ForEachSoundFolder(int fallbackRuns, Check check) {
    Draws draws(fallbackRuns);
    for (int run = 0; run < draws.runs; ++run) {
        SCOPED_TRACE(draws.Trace(run));
        TempFolder temp;
        const Files files = SoundFolder(draws.random);
        WriteFolder(temp.Path(), files, draws.random);
        check(temp.Path(), files, draws.random);
    }
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(SoundFolders, KeepEveryLineUpToTodayEverywhereAndNameTheRestOnce) {
    ForEachSoundFolder(12, [](const fs::path& folder, const Files& files, std::mt19937& random) {
        Long last = 0, firstDate = NoDayIsAfterToday;
        for (const auto& entry : files) {
            last = std::max(last, entry.second.dates.back());
            firstDate = std::min(firstDate, entry.second.dates.front());
        }
        const char* zone = Zones[Between(random, 0, int(std::size(Zones)) - 1)];
        SCOPED_TRACE(zone);
        TimeZone inZone(zone);
        struct Clock {
            const char* what;
            Long computerDate;
        };
        const Clock clocks[] = {
            {"after the last date", last + Between(random, 1, 800)},
            {"on the last date", last},
            {"behind the last date", last - Between(random, 1, 200)},
            {"before every date", firstDate - Between(random, 1, 200)},
        };
        for (const Clock& c : clocks) {
            SCOPED_TRACE(c.what);
            const std::time_t now = WhenTheComputerSays(c.computerDate, random);
            const Long today = LatestDateAnywhere(now);
            DataService service(FolderSource(folder, [now] { return now; }));
            const std::string clockWords = "this computer's clock gives today as " +
                                           FormatDate(c.computerDate, "mm/dd/yyyy") +
                                           ", and may be wrong";
            if (today < firstDate) {
                ASSERT_EQ(service.FTopen(), ftstatus::NoDatabase);
                EXPECT_EQ(Occurrences(service.OpenProblem(), clockWords), 1u)
                    << service.OpenProblem();
                continue;
            }
            ASSERT_EQ(service.FTopen(), ftstatus::Ok);
            ExpectKept(Read(service, Symbols(files)), files, today);
            const std::string leftOut = service.OpenLeftOut();
            if (today >= last) {
                EXPECT_EQ(leftOut, "");
            } else {
                // One paragraph, the clock's, naming lines after today only.
                EXPECT_EQ(leftOut.find("\n\n"), std::string::npos) << leftOut;
                EXPECT_EQ(Occurrences(leftOut, clockWords), 1u) << leftOut;
                EXPECT_EQ(leftOut.find("far "), std::string::npos) << leftOut;
            }
        }
    });
}

/// A spoiled file beside a sound folder: its text, and whether it stays in the calendar.
struct Spoil {
    const char* what;
    std::string text;
    std::string said = {}; ///< what the start-up or the file's problem says of it, when checked
};

std::vector<Spoil> Spoils(const Files& files, std::mt19937& random) {
    const PriceFile& fund = files.begin()->second;
    Long last = 0;
    for (const auto& entry : files) last = std::max(last, entry.second.dates.back());
    const auto lines = [&](const std::vector<Long>& dates) {
        std::string text = "Date,Price\n";
        for (Long date : dates)
            text += DateText(date, false) + "," + PriceText(Between(random, 1, 99)) + "\n";
        return text;
    };
    std::vector<Long> some(fund.dates.begin(),
                           fund.dates.begin() + std::min<std::size_t>(fund.dates.size(), 30));
    const auto with = [&](std::vector<Long> extra) {
        std::vector<Long> dates = some;
        dates.insert(dates.end(), extra.begin(), extra.end());
        std::sort(dates.begin(), dates.end());
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        return lines(dates);
    };
    const auto shifted = [&](int years, int count) {
        std::vector<Long> dates;
        for (int k = 0; k < count && k < static_cast<int>(some.size()); ++k) {
            const Ymd ymd = SerialToYmd(some[static_cast<std::size_t>(k)]);
            const Long serial = DateSerial(ymd.year + years, ymd.month, std::min(ymd.day, 28));
            if (serial > 0 && serial <= NoDayIsAfterToday && Weekday(serial) != weekday::Saturday &&
                Weekday(serial) != weekday::Sunday)
                dates.push_back(serial);
        }
        return dates;
    };
    std::string dayFirst; // a day of the calendar only with the day written first
    for (std::size_t k = 0; k <= some.size(); ++k) dayFirst += "13/01/2024,1\n";
    Long saturday = some.front();
    while (Weekday(saturday) != weekday::Saturday) ++saturday;
    return {
        {"a Saturday", with({saturday})},
        {"a century later", with(shifted(100, Between(random, 1, 20)))},
        {"a century earlier", with(shifted(-100, Between(random, 1, 20)))},
        {"alone and far from every other file", lines(shifted(-60, Between(random, 1, 10)))},
        {"a year outside 1900-2199", lines(some) + "2200-01-03,5\n1015-06-10,6\n"},
        // Three are slips beside six real dates or more; beside fewer, too many.
        {"days that do not exist", lines(some) + "02/30/2024,5\n2024-13-01,6\n2023-02-29,7\n",
         some.size() >= 6 ? "02/30/2024, no such day" : "02/30/2024 is no such day, nor are 2"},
        {"more days that do not exist than real ones", lines(some) + dayFirst,
         "13/01/2024 is no such day, nor "},
        {"a date given twice", lines(some) + DateText(some.front(), false) + ",3\n"},
        {"a price that is no number", lines(some) + DateText(last + 1, false) + ",abc\n"},
        {"only weekends", "2024-01-06,1\n2024-01-07,2\n"},
    };
}

TEST(SpoiledFolders, TheOtherFilesKeepTheirCalendarAndPrices) {
    ForEachSoundFolder(4, [](const fs::path& folder, const Files& files, std::mt19937& random) {
        const std::time_t now = ClockAt(NoDayIsAfterToday - 400);
        DataService soundService(FolderSource(folder, [now] { return now; }));
        ASSERT_EQ(soundService.FTopen(), ftstatus::Ok);
        const Opened sound = Read(soundService, Symbols(files));
        soundService.FTclose();
        for (const Spoil& spoil : Spoils(files, random)) {
            SCOPED_TRACE(spoil.what);
            WriteFolder(folder, files, random, "BAD", spoil.text);
            DataService service(FolderSource(folder, [now] { return now; }));
            ASSERT_EQ(service.FTopen(), ftstatus::Ok);
            const Opened spoiled = Read(service, Symbols(files));
            EXPECT_EQ(spoiled.calendar, sound.calendar);
            EXPECT_EQ(spoiled.prices, sound.prices);
            EXPECT_EQ(spoiled.firstDays, sound.firstDays);
            if (!spoil.said.empty()) {
                EXPECT_NE((service.OpenLeftOut() + service.IssueProblem("BAD")).find(spoil.said),
                          std::string::npos)
                    << service.OpenLeftOut() << service.IssueProblem("BAD");
            }
        }
    });
}

// A fund whose prices stop for more than a year and come back, at its end, at its start, or
// after weekly prices: every line is kept, as its dates are days the other files trade.
TEST(SoundFolders, AHistoryWithAGapOfMoreThanAYearKeepsItsPrices) {
    const std::vector<Long> market = Weekdays(DateSerial(2015, 1, 1), 700);
    Files base;
    for (int f = 0; f < 10; ++f) base["F" + std::to_string(f)] = {market, {}};
    std::mt19937 random(52);
    for (auto& entry : base) entry.second = Priced(entry.second.dates, random);
    const auto range = [&](std::size_t from, std::size_t to, int step = 1) {
        std::vector<Long> dates;
        for (std::size_t k = from; k < to; k += static_cast<std::size_t>(step))
            dates.push_back(market[k]);
        return dates;
    };
    const auto join = [](std::vector<Long> a, const std::vector<Long>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<Long> dates;
    };
    const Case cases[] = {
        {"15 lines after a 13-month gap", join(range(0, 410), range(685, 700))},
        {"10 lines, a 13-month gap, then the rest", join(range(0, 10), range(290, 700))},
        {"15 weekly prices, a 14-month gap, then daily prices",
         join(range(0, 75, 5), range(380, 700))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        Files files = base;
        files["BAD"] = Priced(c.dates, random);
        WriteFolder(temp.Path(), files, random);
        DataService service(FolderSource(temp.Path(), testing::FixedClock(market.back() + 1)));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok);
        EXPECT_EQ(service.OpenLeftOut(), "");
        ExpectKept(Read(service, Symbols(files)), files, market.back());
    }
}

// Dates apart from the rest of their files that several files share. A pause shared by a fund
// and its money-market fund, whose dates no other file trades, is a history: every line is
// kept. A slip of the year copied into two files, 2105-06-10 beside a history of the 2010s,
// is after today everywhere and left out of both, whatever the other's witness.
TEST(SoundFolders, DatesApartThatSeveralFilesShare) {
    const std::vector<Long> market = Weekdays(DateSerial(2015, 1, 1), 700);
    std::mt19937 random(4);
    const auto range = [&](std::size_t from, std::size_t to) {
        return std::vector<Long>(market.begin() + static_cast<std::ptrdiff_t>(from),
                                 market.begin() + static_cast<std::ptrdiff_t>(to));
    };
    const auto join = [](std::vector<Long> a, const std::vector<Long>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Long slip = DateSerial(2105, 6, 10);
    struct Case {
        const char* what;
        std::vector<Long> others; ///< the dates of five other funds
        std::vector<Long> shared; ///< the dates of the two files that share dates apart
        bool kept;                ///< every line of the two is kept
    };
    const Case cases[] = {
        {"a pause of 13 months no other file trades across", range(0, 410),
         join(range(0, 410), range(685, 700)), true},
        {"a slip of the year in two files", market, join(market, {slip}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        Files files;
        for (int f = 0; f < 5; ++f) files["F" + std::to_string(f)] = Priced(c.others, random);
        files["FUND"] = Priced(c.shared, random);
        files["MMKT"] = Priced(c.shared, random);
        WriteFolder(temp.Path(), files, random);
        DataService service(FolderSource(temp.Path(), testing::FixedClock(market.back() + 30)));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok);
        const Opened opened = Read(service, Symbols(files));
        if (c.kept) {
            EXPECT_EQ(service.OpenLeftOut(), "");
            ExpectKept(opened, files, market.back());
            continue;
        }
        EXPECT_EQ(opened.calendar, market);
        const std::string leftOut = service.OpenLeftOut();
        EXPECT_EQ(Occurrences(leftOut, ": 06/10/2105, far after the file's other dates"), 2u)
            << leftOut;
        for (const char* file : {"issues/FUND.csv line ", "issues/MMKT.csv line "})
            EXPECT_EQ(Occurrences(leftOut, file), 1u) << leftOut;
    }
}

} // namespace
} // namespace kv
