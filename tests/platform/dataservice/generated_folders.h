// Generated data folders for the data service's tests: sound folders of funds shaped at
// random (late starts, early ends, gaps of every length, weekly stretches, holidays, pauses of
// the whole market) beside a money-market fund trading every day of the market, written in
// either date shape and order; the seeds the random tests run on; clocks and time zones.
#pragma once

#include "platform/dataservice/data_service.h"
#include "platform/runtime/date_serial.h"

#include "clock_at.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kv::testing {

namespace fs = std::filesystem;

/// Seeds the random tests run on when KV_SEED is not given, so that a green run is
/// repeatable; a seed that once failed stays here.
inline const unsigned FixedSeeds[] = {20260101u, 777u, 2001u, 2007u};

/// A test's draws from one seed: how many folders it tries (KV_RANDOM_RUNS, else `fallback`).
struct Draws {
    Draws(unsigned seedGiven, int fallback) : seed(seedGiven) {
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

/// The seeds a random test runs on: KV_SEED alone when given, else FixedSeeds.
inline std::vector<unsigned> Seeds() {
    if (const char* seedText = std::getenv("KV_SEED"))
        return {static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))};
    return std::vector<unsigned>(std::begin(FixedSeeds), std::end(FixedSeeds));
}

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
inline const char* const Zones[] = {
    "Pacific/Pago_Pago", "Pacific/Honolulu", "America/New_York",  "UTC",
    "Asia/Tokyo",        "Pacific/Auckland", "Pacific/Kiritimati"};

/// One price file: its dates (ascending) and the price given on each.
struct PriceFile {
    std::vector<Long> dates;
    std::vector<double> prices;
};

using Files = std::map<std::string, PriceFile>;

inline std::string PriceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", price);
    return text;
}

inline std::string DateText(Long serial, bool slashes) {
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
inline std::string FileText(const PriceFile& file, std::mt19937& random) {
    const bool newestFirst = random() % 4 == 0;
    const bool slashes = random() % 2 == 0;
    std::string text = "Date,Price\n";
    for (std::size_t i = 0; i < file.dates.size(); ++i) {
        const std::size_t k = newestFirst ? file.dates.size() - 1 - i : i;
        text += DateText(file.dates[k], slashes) + "," + PriceText(file.prices[k]) + "\n";
    }
    return text;
}

inline void WriteFolder(const fs::path& folder, const Files& files, std::mt19937& random,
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
inline std::vector<Long> Weekdays(Long first, int count) {
    std::vector<Long> dates;
    for (Long serial = first; static_cast<int>(dates.size()) < count; ++serial) {
        const int day = Weekday(serial);
        if (day != weekday::Saturday && day != weekday::Sunday) dates.push_back(serial);
    }
    return dates;
}

inline int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

/// A fund's dates out of the market's: whole, or shaped by one to three of late start, early
/// end, a gap inside or near either end (of any length, a year's and more among them), and a
/// weekly stretch.
inline std::vector<Long> FundDates(const std::vector<Long>& market, std::mt19937& random) {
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

inline PriceFile Priced(std::vector<Long> dates, std::mt19937& random) {
    PriceFile file{std::move(dates), {}};
    double price = Between(random, 5, 500);
    for (std::size_t k = 0; k < file.dates.size(); ++k) {
        price = std::max(0.01, price * (1 + Between(random, -300, 300) / 10000.0));
        file.prices.push_back(std::stod(PriceText(price)));
    }
    return file;
}

/// The days a sound folder's market trades: weekdays but its holidays, with a pause of the
/// whole market now and then.
struct Market {
    std::vector<Long> days;     ///< ascending
    std::vector<Long> holidays; ///< weekdays inside the market it does not trade
};

/// Weekdays from a month of 1990-2022 on, about one in sixty a holiday; one market in four
/// pauses for about a year or more, with more than twice MaxStrayRunDates days either side.
inline Market DrawMarket(std::mt19937& random) {
    const Long first = DateSerial(Between(random, 1990, 2022), Between(random, 1, 12), 1);
    const std::vector<Long> weekdays = Weekdays(first, Between(random, 300, 1500));
    const int n = static_cast<int>(weekdays.size());
    int pauseFrom = n, pauseTo = n;
    if (Between(random, 0, 3) == 0) {
        const int length = Between(random, 250, 400);
        if (n - length >= 100) {
            pauseFrom = Between(random, 45, n - length - 45);
            pauseTo = pauseFrom + length;
        }
    }
    Market market;
    for (int k = 0; k < n; ++k) {
        if (k >= pauseFrom && k < pauseTo) continue;
        // Holidays inside the market, never its first or last day.
        if (k > 0 && k + 1 < n && Between(random, 0, 59) == 0) {
            market.holidays.push_back(weekdays[static_cast<std::size_t>(k)]);
            continue;
        }
        market.days.push_back(weekdays[static_cast<std::size_t>(k)]);
    }
    return market;
}

/// A sound folder: funds shaped at random and a money-market fund trading every day of the
/// market, so that every date is a day of the market.
inline Files SoundFolder(std::mt19937& random, Market* drawn = nullptr) {
    const Market market = DrawMarket(random);
    Files files;
    const int funds = Between(random, 1, 5);
    for (int f = 0; f < funds; ++f) {
        std::vector<Long> dates = funds == 1 ? market.days : FundDates(market.days, random);
        files["F" + std::to_string(f)] = Priced(std::move(dates), random);
    }
    files["MMKT"] = Priced(market.days, random);
    if (drawn) *drawn = market;
    return files;
}

/// The calendar and every file's prices the service gives.
struct Opened {
    std::vector<Long> calendar;
    std::map<std::string, std::vector<Single>> prices; ///< per day index, 0 before the first
    std::map<std::string, Long> firstDays;
};

inline Opened Read(DataService& service, const std::vector<std::string>& symbols) {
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
inline void ExpectKept(const Opened& opened, const Files& files, Long today) {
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

inline std::vector<std::string> Symbols(const Files& files) {
    std::vector<std::string> symbols;
    for (const auto& entry : files) symbols.push_back(entry.first);
    return symbols;
}

/// A time at which the computer's date, in the zone now set, is `day`.
inline std::time_t WhenTheComputerSays(Long day, std::mt19937& random) {
    std::vector<std::time_t> times;
    for (long seconds = -15 * 3600; seconds < 39 * 3600; seconds += 1800) {
        const std::time_t t = ClockAt(day, seconds + Between(random, 0, 1799));
        if (ComputerDate(t) == day) times.push_back(t);
    }
    return times.at(static_cast<std::size_t>(Between(random, 0, int(times.size()) - 1)));
}

/// Runs `check` on each of the sound folders a test tries, written in a folder of its own,
/// `fallbackRuns` of them for each seed.
template <class Check> void ForEachSoundFolder(int fallbackRuns, Check check) {
    for (unsigned seed : Seeds()) {
        Draws draws(seed, fallbackRuns);
        for (int run = 0; run < draws.runs; ++run) {
            SCOPED_TRACE(draws.Trace(run));
            TempFolder temp;
            const Files files = SoundFolder(draws.random);
            WriteFolder(temp.Path(), files, draws.random);
            check(temp.Path(), files, draws.random);
        }
    }
}

inline std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace kv::testing
