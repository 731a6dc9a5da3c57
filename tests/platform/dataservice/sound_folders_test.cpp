// Generated data folders. Sound ones, whose every weekday date is one another file also
// trades (gaps of every length inside and at either end of a file, late starts, early ends,
// weekly stretches, a fund with only its money-market fund), keep every line at any clock on
// or after their last date, in time zones either side of the date line; with the clock
// behind, only the lines after today everywhere are left out, named once with the computer's
// date. A spoiled file added to a sound folder leaves the other files' calendar and prices
// as they were. The tests run on fixed seeds; KV_SEED sets another, KV_RANDOM_RUNS the number
// of folders of each seed.
#include "platform/dataservice/ft_status.h"

#include "generated_folders.h"

namespace kv {
namespace {

using namespace testing;

TEST(SoundFolders, KeepEveryLineUpToTodayEverywhereAndNameTheRestOnce) {
    ForEachSoundFolder(5, [](const fs::path& folder, const Files& files, std::mt19937& random) {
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
    ForEachSoundFolder(2, [](const fs::path& folder, const Files& files, std::mt19937& random) {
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

// Dates apart from the rest of their files, judged against the days of the whole folder. A
// fund that pauses for 13 months and comes back while the others trade keeps every line, its
// last one a day after the others' last or on their holiday too. A stretch of 10 days that a
// fund and its money-market fund share, more than a year after every other day of the
// folder, is a slip in both, however many files hold it; so is 1901-01-02 copied into two
// files. A slip of the year into the future is after today in both, and said so only.
TEST(SoundFolders, DatesApartAreJudgedAgainstTheWholeFolder) {
    const std::vector<Long> market = Weekdays(DateSerial(2015, 1, 1), 700);
    std::mt19937 random(4);
    const auto range = [&](std::size_t from, std::size_t to) {
        return std::vector<Long>(market.begin() + static_cast<std::ptrdiff_t>(from),
                                 market.begin() + static_cast<std::ptrdiff_t>(to));
    };
    const auto join = [](std::vector<Long> a, const std::vector<Long>& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    };
    const Long nextDay = market.back() + (Weekday(market.back()) == weekday::Friday ? 3 : 1);
    const Long holiday = market[650];
    std::vector<Long> withHoliday = market;
    withHoliday.erase(withHoliday.begin() + 650);
    struct Case {
        const char* what;
        std::vector<Long> others; ///< the dates of five other funds
        std::vector<Long> shared; ///< the dates of the two files that share dates apart
        std::vector<Long> apart;  ///< the shared dates left out
        const char* why;          ///< why they are
    };
    const Case cases[] = {
        {"a pause of 13 months, back while the others trade",
         market,
         join(range(0, 410), range(685, 700)),
         {},
         ""},
        {"a pause of 13 months, the last line a day after the others' last",
         market,
         join(range(0, 410), join(range(685, 700), {nextDay})),
         {},
         ""},
        {"a pause of 13 months, the last line on the others' holiday",
         withHoliday,
         join(range(0, 300), range(640, 651)),
         {},
         ""},
        {"10 days a year after every other day of the folder", range(0, 410),
         join(range(0, 410), range(685, 695)), range(685, 695),
         ", far after the price files' other dates"},
        {"a slip of the year in two files",
         market,
         join(market, {DateSerial(1901, 1, 2)}),
         {DateSerial(1901, 1, 2)},
         ", far before the price files' other dates"},
        {"a slip of the year into the future in two files",
         market,
         join(market, {DateSerial(2105, 6, 10)}),
         {DateSerial(2105, 6, 10)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        Files files;
        for (int f = 0; f < 5; ++f) files["F" + std::to_string(f)] = Priced(c.others, random);
        files["FUND"] = Priced(c.shared, random);
        files["MMKT"] = Priced(c.shared, random);
        WriteFolder(temp.Path(), files, random);
        DataService service(FolderSource(temp.Path(), FixedClock(market.back() + 30)));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok);
        const Opened opened = Read(service, Symbols(files));
        const std::string leftOut = service.OpenLeftOut();
        if (c.apart.empty()) {
            EXPECT_EQ(leftOut, "");
            ExpectKept(opened, files, market.back() + 30);
            if (c.shared.back() == holiday) {
                EXPECT_TRUE(
                    std::binary_search(opened.calendar.begin(), opened.calendar.end(), holiday));
            }
            continue;
        }
        std::set<Long> days;
        for (const auto& [symbol, file] : files)
            for (Long date : file.dates)
                if (!std::binary_search(c.apart.begin(), c.apart.end(), date)) days.insert(date);
        EXPECT_EQ(opened.calendar, std::vector<Long>(days.begin(), days.end()));
        const bool afterToday = c.apart.front() > market.back() + 30;
        // Each line named once, in the clock's words alone when it is after today.
        EXPECT_EQ(Occurrences(leftOut, "far "), afterToday ? 0u : 2 * c.apart.size()) << leftOut;
        EXPECT_EQ(leftOut.find("\n\n"), std::string::npos) << leftOut;
        for (Long date : c.apart)
            EXPECT_EQ(Occurrences(leftOut, ": " + FormatDate(date, "mm/dd/yyyy") + c.why), 2u)
                << leftOut;
        for (const char* file : {"issues/FUND.csv line ", "issues/MMKT.csv line "})
            EXPECT_EQ(Occurrences(leftOut, file), c.apart.size()) << leftOut;
    }
}

} // namespace
} // namespace kv
