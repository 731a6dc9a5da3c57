/*
 * Builds a complete demo data folder from a set of options: it checks them, clears the folder,
 * draws a market and a set of funds, and writes price files, the symbol index and family files.
 * All draws come from one seeded generator in a fixed order (market, universe, then each fund's
 * prices), so an added, dropped or moved draw changes the data that follows it. The option checks
 * run before the folder is touched, so refused options leave an earlier demo folder as it was.
 * Failures are thrown as exceptions.
 */
#include "platform/dataservice/demo_data_generator.h"

#include "platform/dataservice/data_service_source.h"
#include "platform/dataservice/demo_family_file.h"
#include "platform/dataservice/demo_market.h"
#include "platform/dataservice/demo_random.h"
#include "platform/dataservice/demo_universe.h"
#include "platform/dataservice/price_database.h"
#include "platform/dataservice/symbol_index.h"
#include "platform/runtime/date_serial.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr double FundFeePerDay = 0.00003;
// Keeps prices above zero. A fund's running price is held to it as well as the written one, since
// a price of zero could not be moved again by multiplying.
constexpr double LowestPrice = 0.05;

/// One issue's file being written: a header, then one dated price per line.
class IssueText {
public:
    IssueText(std::string_view header, std::size_t lines) {
        // An estimate that saves regrowing the text: date, comma and newline take 12 bytes,
        // leaving 12 for the number; the 16 cover the header. A longer text still fits, as the
        // string grows.
        text_.reserve(lines * 24 + 16);
        text_.append(header);
        text_.push_back('\n');
    }
    void Add(const std::string& date, double price, int decimals) {
        char number[64];
        // to_chars ignores the locale, so the decimal sign is always a point and cannot be
        // mistaken for the comma between the fields. The fixed format also rules out exponents.
        const auto r = std::to_chars(number, number + sizeof number, std::max(price, LowestPrice),
                                     std::chars_format::fixed, decimals);
        text_.append(date);
        text_.push_back(',');
        text_.append(number, r.ptr);
        text_.push_back('\n');
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void PrepareFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec)) {
            throw std::runtime_error(folder.string() + " is not a folder");
        }
        // A folder with content is emptied only when it holds the marker, so a mistyped path to
        // someone's own files is refused and nothing in it is deleted.
        const bool ours = fs::exists(folder / DemoDataMarker, ec);
        if (!ours && !fs::is_empty(folder, ec)) {
            throw std::runtime_error(folder.string() +
                                     " is not empty and is not a demo data folder");
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
    }
    fs::create_directories(folder);
}

bool IsWeekday(Long serial) {
    const int weekday = Weekday(serial);
    return weekday != weekday::Sunday && weekday != weekday::Saturday;
}

/// Refuses days that would run past today: the reader leaves such prices out.
void CheckDaysEndByToday(const DemoDataOptions& options) {
    // A given date replaces the clock, which makes the check repeatable; 0 means the computer's
    // local date.
    const Long today = options.today != 0 ? options.today : ComputerDate(ComputerClock());
    const Long first = DateSerial(options.firstYear, options.firstMonth, 1);
    int upToToday = 0; // the weekdays from the first day up to today
    Long last = first;
    int days = 0;
    // Walks the same weekdays as TradingDays, and the two must stay in step. With the first month
    // 2024-01, 5 days and today Wednesday 3 January, last becomes 5 January and upToToday 3, so
    // the message proposes --days 3.
    for (Long serial = first; days < options.dayCount; ++serial) {
        if (!IsWeekday(serial)) continue;
        ++days;
        last = serial;
        if (serial <= today) upToToday = days;
    }
    if (last <= today) return;
    char month[16];
    std::snprintf(month, sizeof month, "%04d-%02d", options.firstYear, options.firstMonth);
    const std::string span = "--first " + std::string(month) + " with " +
                             std::to_string(options.dayCount) + " days would run to " +
                             FormatDate(last, "mm/dd/yyyy") + ", after today (" +
                             FormatDate(today, "mm/dd/yyyy") + ")";
    // CheckOptionRanges demands at least two days, so with fewer available no --days value would
    // help and only an earlier month is proposed.
    if (upToToday < 2) throw std::runtime_error(span + "; give an earlier --first");
    throw std::runtime_error(span + "; give --days " + std::to_string(upToToday) +
                             " or fewer, or an earlier --first");
}

/// Refuses an option outside the values it takes, naming the option and those values.
void CheckOptionRanges(const DemoDataOptions& options) {
    // Only the lower limit is tested here; GenerateDemoData tests the upper one, with a message
    // that gives the reason for it.
    if (options.fundCount < 1)
        throw std::runtime_error("--funds takes 1 to " + std::to_string(MostDemoFunds()) +
                                 " funds, not " + std::to_string(options.fundCount));
    // One day makes no change of price; the reader keeps at most MaxCalendarDays.
    if (options.dayCount < 2 || options.dayCount > MaxCalendarDays)
        throw std::runtime_error("--days takes 2 to " + std::to_string(MaxCalendarDays) +
                                 " trading days, not " + std::to_string(options.dayCount));
    if (options.firstYear < 1900 || options.firstYear > 2100 || options.firstMonth < 1 ||
        options.firstMonth > 12) {
        char month[32];
        std::snprintf(month, sizeof month, "%04d-%02d", options.firstYear, options.firstMonth);
        throw std::runtime_error("--first takes a month from 1900-01 to 2100-12, not " +
                                 std::string(month));
    }
}

/// The dates of the trading days: every weekday from the first of the given month.
std::vector<std::string> TradingDays(const DemoDataOptions& options) {
    std::vector<std::string> dates;
    dates.reserve(static_cast<std::size_t>(options.dayCount));
    // The loop counts the dates kept, not the days passed, so weekends do not use up dayCount.
    for (Long serial = DateSerial(options.firstYear, options.firstMonth, 1);
         static_cast<int>(dates.size()) < options.dayCount; ++serial) {
        if (!IsWeekday(serial)) continue;
        const Ymd ymd = SerialToYmd(serial);
        char text[16];
        // The zero-padded form is ten characters long. The remainders bound each number's width
        // for the buffer and leave dates in the permitted range unchanged.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", ymd.year % 10000, ymd.month % 100,
                      ymd.day % 100);
        dates.emplace_back(text);
    }
    return dates;
}

/// A fund's daily return from the market's factors, before its own part.
double FactorReturn(const DemoFund& fund, const DemoMarket& m, int d) {
    // Each style adds two parts: the broad market times a sensitivity, and one style factor times
    // the fund's tilt. With beta 1.1, market 0.01, tilt 0.3 and factor -0.002 the return is 0.011
    // - 0.0006 = 0.0104.
    switch (fund.style) {
    case DemoStyle::Growth:
        return fund.beta * m.market[d] + fund.tilt * m.sector[0][d];
    case DemoStyle::Sector:
        // A sector fund takes its market sensitivity from the table for its sector instead of its
        // own beta; factor picks both the table entry and the sector's series.
        return DemoSectorBeta[fund.factor] * m.market[d] + fund.tilt * m.sector[fund.factor][d];
    case DemoStyle::Bond:
    case DemoStyle::Balanced:
        return fund.beta * m.market[d] + fund.tilt * m.bonds[d];
    case DemoStyle::International:
        return fund.beta * m.market[d] + fund.tilt * m.region[fund.factor][d];
    case DemoStyle::Value:
        return fund.beta * m.market[d] + fund.tilt * m.value[d];
    case DemoStyle::SmallCap:
        return fund.beta * m.market[d] + fund.tilt * m.smallCap[d];
    }
    return 0;
}

std::string FundFile(const DemoFund& fund, const DemoMarket& m,
                     const std::vector<std::string>& dates, DemoRandom& random) {
    const int days = static_cast<int>(dates.size());
    // The file begins at the fund's start day, with no lines for earlier dates. startDay must
    // therefore be a valid position in dates.
    IssueText text("Date,Price", dates.size() - static_cast<std::size_t>(fund.startDay));
    const bool bond = fund.style == DemoStyle::Bond;
    // The fund's own edge wanders: a manager who does well tends to keep doing well a while.
    double edge = 0;
    double price = fund.startPrice;
    text.Add(dates[fund.startDay], price, 4);
    for (int d = fund.startDay + 1; d < days; ++d) {
        // The edge keeps 0.998 of itself each day, so a push has halved after about 346 days. Bond
        // funds get steps a fifth the size of the others'.
        edge = 0.998 * edge + (bond ? 0.000001 : 0.000005) * random.Normal();
        // The second draw of the day, after the edge's. Two draws per day per fund is part of what
        // keeps the output reproducible.
        const double r =
            FactorReturn(fund, m, d) + edge + fund.ownVol * random.Normal() - FundFeePerDay;
        // One day's loss stops at 25 percent: at price 10 a return of -0.4 gives 7.5, not 6. The
        // unrounded price carries on to the next day; only the written text is rounded to four
        // decimals.
        price = std::max(price * (1.0 + std::max(r, -0.25)), LowestPrice);
        text.Add(dates[d], price, 4);
    }
    return text.Text();
}

/// An index from its daily returns, starting at `level`.
template <typename Return>
std::string IndexFile(const std::vector<std::string>& dates, double level, Return dailyReturn) {
    IssueText text("Date,Close", dates.size());
    text.Add(dates[0], level, 4);
    for (int d = 1; d < static_cast<int>(dates.size()); ++d) {
        // Returns compound: from 1000, days of 0.01 and -0.01 give 1010 and then 999.9. The first
        // date shows the starting level itself, so the return for day 0 is not used.
        level *= 1.0 + dailyReturn(d);
        text.Add(dates[d], level, 4);
    }
    return text.Text();
}

} // namespace

void GenerateDemoData(const fs::path& folder, const DemoDataOptions& options) {
    // Must come first: the later date check loops dayCount times and builds a date from the first
    // month, so it relies on both being in range.
    CheckOptionRanges(options);
    // More families would repeat a family file's name, one written over another.
    if (options.fundCount > MostDemoFunds()) {
        throw std::runtime_error("--funds " + std::to_string(options.fundCount) +
                                 " needs more than the " + std::to_string(MaxDemoFamilies) +
                                 " families whose names the family files can tell apart; give "
                                 "--funds " +
                                 std::to_string(MostDemoFunds()) + " or fewer");
    }
    CheckDaysEndByToday(options);
    PrepareFolder(folder);
    // Written before anything else, so that a run that stops halfway leaves a folder the next run
    // recognises and may replace.
    WriteFile(folder / DemoDataMarker, "Kelvidore demo data: invented funds and prices.\n"
                                       "The generator replaces this folder when it runs.\n");
    const fs::path issues = folder / "issues";
    fs::create_directories(issues);

    const std::vector<std::string> dates = TradingDays(options);
    DemoRandom random(options.seed);
    // The market is drawn before the universe, and both before the funds' prices; swapping these
    // lines would give other data for the same seed.
    const DemoMarket m = DrawDemoMarket(options.dayCount, random);
    const DemoUniverse u = DrawDemoUniverse(options.fundCount, options.dayCount, random);

    SymbolNames names;
    // Every fund's prices use up draws, so the order of the funds matters too. Each file written
    // also enters its name for the symbol index.
    for (const DemoFund& fund : u.funds) {
        WriteFile(issues / (fund.symbol + ".csv"), FundFile(fund, m, dates, random));
        names[fund.symbol] = fund.name;
    }

    // The indexes and the money market below are computed from the market series already drawn and
    // take nothing from the random generator.
    WriteFile(issues / (std::string(DemoMarketIndex) + ".csv"),
              IndexFile(dates, 1000.0, [&](int d) { return m.market[d]; }));
    names[DemoMarketIndex] = "Broad Market Composite Index";
    // Moves 1.2 times as much as the broad market, plus the small-company factor: a market day of
    // 0.01 with a factor of 0.001 gives 0.013.
    WriteFile(issues / "SM-CP.csv",
              IndexFile(dates, 500.0, [&](int d) { return 1.2 * m.market[d] + m.smallCap[d]; }));
    names["SM-CP"] = "Small Company Composite Index";
    WriteFile(issues / "EF-CP.csv", IndexFile(dates, 800.0, [&](int d) {
                  double regions = 0;
                  for (const auto& r : m.region) regions += r[d];
                  // The regions count by their plain average: with the market at 0.01 and the
                  // regions averaging 0.002, the day's return is 0.008 + 0.002 = 0.01.
                  return 0.8 * m.market[d] + regions / DemoRegionCount;
              }));
    names["EF-CP"] = "World Outside Home Composite Index";
    WriteFile(issues / "AG-CP.csv", IndexFile(dates, 100.0, [&](int d) { return m.bonds[d]; }));
    names["AG-CP"] = "Aggregate Bond Composite Index";

    // The money market creeps up every day by a day's share of its yearly rate.
    IssueText cash("Date,NAV", dates.size());
    double nav = 10.0;
    cash.Add(dates[0], nav, 6);
    for (int d = 1; d < options.dayCount; ++d) {
        // A yearly rate of 0.0504 gives 0.0002 a day, taking 10 to 10.002. Steps this small are
        // why the file has six decimals where the others have four.
        nav *= 1.0 + m.cashRate[d] / 252.0;
        cash.Add(dates[d], nav, 6);
    }
    WriteFile(issues / (std::string(DemoMoneyMarket) + ".csv"), cash.Text());
    names[DemoMoneyMarket] = "Harborne Treasury Reserve Money Market";

    // Written after all the price files, when names holds one entry for each of them; an index out
    // of step with issues/ would have to be rebuilt on opening.
    if (!WriteSymbolIndex(folder / "symbols.csv", names)) {
        throw std::runtime_error("cannot write " + (folder / "symbols.csv").string());
    }

    // WriteFile makes no folders, so these must exist before the family files are written. They
    // are made even when no family goes into one of them.
    for (const char* familyFolder : {"FTDEF", "RE4VAR/SFTDEF", "USERDEF"}) {
        fs::create_directories(folder / familyFolder);
    }
    for (const DemoFamily& family : u.families) {
        std::vector<std::string> symbols;
        // Members are positions in u.funds, turned into symbols here. The indexes and the money
        // market are not in that list, so they belong to no family.
        for (int member : family.members) symbols.push_back(u.funds[member].symbol);
        WriteFile(folder / family.folder / (family.code + ".FAM"),
                  FamilyFileBytes(family.code, family.title, symbols));
    }
}

} // namespace kv
