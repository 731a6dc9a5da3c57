// Generated spoiled folders beside the sound ones: slips of the year, before and after the
// folder's days, copied into one to three files and written in place or appended; a fund
// that pauses for more than a year and comes back, a day after the others' last or on their
// holiday; files no run can load (a symbol longer than a fund's, dates written day first);
// clocks anywhere from before every date to after every slip, in time zones either side of
// the date line. Every real line up to today is kept with its price, every other line is
// named once with its one true reason (after today before any other), and the files no run
// can load change nothing else: the folder without them gives the same calendar, prices and
// words. The tests run on fixed seeds; KV_SEED sets another, KV_RANDOM_RUNS the number of
// folders of each seed.
#include "platform/dataservice/ft_status.h"

#include "generated_folders.h"

namespace kv {
namespace {

using namespace testing;

/// One line of a written price file.
struct WrittenLine {
    Long date = 0;
    double price = 0;
    bool slip = false;
};

/// A spoiled folder as generated: what each offered file holds, line by line.
struct SpoiledFolder {
    Files real; ///< every offered file's real lines, ascending
    std::map<std::string, std::vector<WrittenLine>> lines; ///< every offered file, in file order
    std::map<std::string, std::string> unusable;           ///< files no run can load: their text
    Long firstDay = 0, lastDay = 0;                        ///< the real lines' extent
    Long lastSlip = 0;                                     ///< the latest slip; 0 when none
};

/// The next weekday after `day`.
Long NextWeekday(Long day) {
    do {
        ++day;
    } while (Weekday(day) == weekday::Saturday || Weekday(day) == weekday::Sunday);
    return day;
}

/// A fund that pauses for more than a year and comes back for 1 to 30 of the market's days;
/// now and then its last line a day after the market's last, or on one of its holidays.
std::vector<Long> PausingFund(const Market& market, std::mt19937& random) {
    const int n = static_cast<int>(market.days.size());
    const int back = Between(random, 1, 30);
    int stop = Between(random, 1, std::max(1, n - back - 1));
    // More than a year of the market's days between the stop and the return.
    while (stop > 0 &&
           market.days[std::size_t(n - back)] - market.days[std::size_t(stop - 1)] <= 400)
        --stop;
    std::vector<Long> dates(market.days.begin(), market.days.begin() + stop);
    dates.insert(dates.end(), market.days.end() - back, market.days.end());
    if (Between(random, 0, 2) == 0) dates.push_back(NextWeekday(market.days.back()));
    if (!market.holidays.empty() && Between(random, 0, 2) == 0) {
        dates.push_back(market.holidays[std::size_t(
            Between(random, 0, static_cast<int>(market.holidays.size()) - 1))]);
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

/// A symbol's dates written the other way round, day first (13/01/2024): no date of the
/// calendar, the file refused.
std::string DayFirstText(const Market& market, std::mt19937& random) {
    std::string text = "Date,Price\n";
    for (Long day : market.days) {
        const Ymd ymd = SerialToYmd(day);
        if (ymd.day < 13) continue;
        char line[48];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%s\n", ymd.day, ymd.month, ymd.year,
                      PriceText(Between(random, 5, 50)).c_str());
        text += line;
    }
    return text;
}

SpoiledFolder DrawSpoiledFolder(std::mt19937& random) {
    Market market;
    SpoiledFolder folder;
    folder.real = SoundFolder(random, &market);
    if (Between(random, 0, 1) == 0)
        folder.real["PAUSE"] = Priced(PausingFund(market, random), random);
    folder.firstDay = market.days.front();
    for (const auto& [symbol, file] : folder.real) {
        folder.firstDay = std::min(folder.firstDay, file.dates.front());
        folder.lastDay = std::max(folder.lastDay, file.dates.back());
    }
    for (const auto& [symbol, file] : folder.real)
        for (std::size_t k = 0; k < file.dates.size(); ++k)
            folder.lines[symbol].push_back({file.dates[k], file.prices[k], false});

    // Slips of the year: a few neighbouring days of the market moved by whole weeks to more
    // than a year before or after every other day, each copied into one to three files.
    std::vector<std::string> symbols = Symbols(folder.real);
    std::map<std::string, std::set<Long>> slips;
    const int clusters = Between(random, 0, 3);
    for (int c = 0; c < clusters; ++c) {
        const int count = Between(random, 1, 6);
        const int from = Between(random, 0, static_cast<int>(market.days.size()) - count);
        const Long low = market.days[std::size_t(from)];
        const Long high = market.days[std::size_t(from + count - 1)];
        const bool before = Between(random, 0, 1) == 0;
        Long weeks = 0;
        if (before) {
            const Long least = (high - folder.firstDay + MaxLoneDateGap) / 7 + 1;
            const Long most = (low - DateSerial(1900, 1, 1)) / 7;
            if (least > most) continue;
            weeks = -Between(random, int(least), int(std::min<Long>(most, least + 5000)));
        } else {
            const Long least = (folder.lastDay - low + MaxLoneDateGap) / 7 + 1;
            const Long most = (DateSerial(2199, 12, 31) - high) / 7;
            if (least > most) continue;
            weeks = Between(random, int(least), int(std::min<Long>(most, least + 5000)));
        }
        std::shuffle(symbols.begin(), symbols.end(), random);
        const int copies = std::min(Between(random, 1, 3), static_cast<int>(symbols.size()));
        for (int f = 0; f < copies; ++f) {
            for (int k = from; k < from + count; ++k) {
                const Long date = market.days[std::size_t(k)] + 7 * weeks;
                if (!slips[symbols[std::size_t(f)]].insert(date).second) continue;
                folder.lastSlip = std::max(folder.lastSlip, date);
                folder.lines[symbols[std::size_t(f)]].push_back(
                    {date, std::stod(PriceText(Between(random, 1, 99))), true});
            }
        }
    }
    // Slips sorted in among the real lines, or appended after them.
    for (auto& [symbol, lines] : folder.lines) {
        if (Between(random, 0, 1) == 0)
            std::stable_sort(
                lines.begin(), lines.end(),
                [](const WrittenLine& a, const WrittenLine& b) { return a.date < b.date; });
        if (Between(random, 0, 3) == 0) std::reverse(lines.begin(), lines.end());
    }

    // Files no run can load: a symbol longer than a fund's, over days of its own, some far
    // from the folder's; dates written day first.
    if (Between(random, 0, 1) == 0) {
        const char* const longSymbols[] = {"USDCHF", "EURUSD1", "GOLDSPOT"};
        const Long start = market.days.front() - Between(random, 0, 4000);
        PriceFile file = Priced(Weekdays(start, Between(random, 5, 1500)), random);
        folder.unusable[longSymbols[Between(random, 0, 2)]] = FileText(file, random);
    }
    if (Between(random, 0, 1) == 0) folder.unusable["DAYF"] = DayFirstText(market, random);
    return folder;
}

void WriteSpoiledFolder(const fs::path& path, const SpoiledFolder& folder, bool withUnusable,
                        std::mt19937& random) {
    fs::remove_all(path);
    std::string symbols = "Symbol,Name\n";
    for (const auto& [symbol, lines] : folder.lines) {
        const bool slashes = Between(random, 0, 1) == 0;
        std::string text = "Date,Price\n";
        for (const WrittenLine& line : lines)
            text += DateText(line.date, slashes) + "," + PriceText(line.price) + "\n";
        WriteText(path / "issues" / (symbol + ".csv"), text);
        symbols += symbol + "," + symbol + " Fund\n";
    }
    if (withUnusable) {
        for (const auto& [symbol, text] : folder.unusable) {
            WriteText(path / "issues" / (symbol + ".csv"), text);
            symbols += symbol + "," + symbol + " Fund\n";
        }
    }
    WriteText(path / "symbols.csv", symbols);
}

/// "\n... and N more lines" past the first 20 of a list.
std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size() && k < 20; ++k) text += lines[k];
    if (lines.size() > 20) text += "\n... and " + std::to_string(lines.size() - 20) + " more lines";
    return text;
}

/// What the open says it left out, worked out from the folder: the lines after today in the
/// clock's words, then the slips up to today, each with where it lies.
std::string ExpectedLeftOut(const SpoiledFolder& folder, Long today, Long computerDate) {
    std::vector<std::string> afterToday, slips;
    for (const auto& [symbol, lines] : folder.lines) {
        std::vector<std::pair<std::size_t, Long>> numbered; // line number, date
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].date > today || lines[k].slip) numbered.push_back({k + 2, lines[k].date});
        }
        for (const auto& [lineNo, date] : numbered) {
            const std::string where = "\nissues/" + symbol + ".csv line " + std::to_string(lineNo) +
                                      ": " + FormatDate(date, "mm/dd/yyyy");
            if (date > today) {
                afterToday.push_back(where);
            } else {
                slips.push_back(where + (date < folder.firstDay
                                             ? ", far before the price files' other dates"
                                             : ", far after the price files' other dates"));
            }
        }
    }
    std::string text;
    if (!afterToday.empty())
        text = "These lines of the price files are dated after today and are left out until their "
               "day comes: this computer's clock gives today as " +
               FormatDate(computerDate, "mm/dd/yyyy") + ", and may be wrong." + Listed(afterToday);
    if (!slips.empty()) {
        if (!text.empty()) text += "\n\n";
        text += "These lines of the price files are left out: a date on a weekend, or one of a "
                "few dates more than a year from every other date the price files give, is no "
                "trading day and would change every fund's days." +
                Listed(slips);
    }
    return text;
}

TEST(SpoiledFoldersRandom, RealLinesKeptSlipsNamedOnceUnusableFilesChangeNothing) {
    for (unsigned seed : Seeds()) {
        Draws draws(seed, 6);
        for (int run = 0; run < draws.runs; ++run) {
            SCOPED_TRACE(draws.Trace(run));
            std::mt19937& random = draws.random;
            const SpoiledFolder folder = DrawSpoiledFolder(random);
            const char* zone = Zones[Between(random, 0, int(std::size(Zones)) - 1)];
            SCOPED_TRACE(zone);
            TimeZone inZone(zone);
            const Long latest = std::max(folder.lastDay, folder.lastSlip);
            Long computerDate = 0;
            switch (Between(random, 0, 4)) {
            case 0:
                computerDate =
                    std::min<Long>(latest + Between(random, 1, 400), NoDayIsAfterToday - 2);
                break;
            case 1:
                computerDate = folder.lastDay + Between(random, 0, 30);
                break;
            case 2:
                computerDate = folder.lastDay - Between(random, 1, 800);
                break;
            case 3:
                computerDate = folder.firstDay - Between(random, 1, 200);
                break;
            default:
                computerDate = folder.lastDay;
                break;
            }
            SCOPED_TRACE("the computer's date " + FormatDate(computerDate, "mm/dd/yyyy"));
            const std::time_t now = WhenTheComputerSays(computerDate, random);
            const Long today = LatestDateAnywhere(now);
            const std::vector<std::string> offered = Symbols(folder.real);

            TempFolder temp;
            const fs::path spoiled = temp.Path() / "spoiled", clean = temp.Path() / "clean";
            WriteSpoiledFolder(spoiled, folder, true, random);
            WriteSpoiledFolder(clean, folder, false, random);
            DataService service(FolderSource(spoiled, [now] { return now; }));
            DataService without(FolderSource(clean, [now] { return now; }));
            bool anyUpToToday = false;
            for (const auto& [symbol, file] : folder.real)
                anyUpToToday = anyUpToToday || file.dates.front() <= today;
            if (!anyUpToToday) {
                ASSERT_EQ(service.FTopen(), ftstatus::NoDatabase);
                const std::string problem = service.OpenProblem();
                EXPECT_NE(problem.find("this computer's clock gives today as " +
                                       FormatDate(computerDate, "mm/dd/yyyy")),
                          std::string::npos)
                    << problem;
                EXPECT_EQ(problem.find("corrupt"), std::string::npos) << problem;
                continue;
            }
            ASSERT_EQ(service.FTopen(), ftstatus::Ok);
            const Opened opened = Read(service, offered);
            ExpectKept(opened, folder.real, today);
            EXPECT_EQ(service.OpenLeftOut(), ExpectedLeftOut(folder, today, computerDate));
            if (folder.unusable.count("DAYF") != 0) {
                EXPECT_NE(service.IssueProblem("DAYF").find("no such day"), std::string::npos)
                    << service.IssueProblem("DAYF");
            }
            // The folder without the files no run can load says and gives the same.
            ASSERT_EQ(without.FTopen(), ftstatus::Ok);
            const Opened cleanOpened = Read(without, offered);
            EXPECT_EQ(opened.calendar, cleanOpened.calendar);
            EXPECT_EQ(opened.prices, cleanOpened.prices);
            EXPECT_EQ(opened.firstDays, cleanOpened.firstDays);
            EXPECT_EQ(service.OpenLeftOut(), without.OpenLeftOut());
        }
    }
}

} // namespace
} // namespace kv
