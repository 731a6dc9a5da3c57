#include "platform/dataservice/price_database.h"

#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/fund_symbol.h"
#include "platform/runtime/date_serial.h"

#include <algorithm>
#include <limits>
#include <span>

namespace kv {

namespace {

/// The words that tell the person what the build left out of the usable files: the lines
/// dated after today apart, as they tell of the clock rather than of the files.
class LeftOutText {
public:
    explicit LeftOutText(Long firstKept) : firstKept_(firstKept) {}

    void Lines(const std::string& fileName, const std::vector<LeftOutLine>& lines) {
        for (const LeftOutLine& line : lines) {
            const std::string date =
                line.dateText.empty() ? FormatDate(line.date, "mm/dd/yyyy") : line.dateText;
            const std::string where =
                "\nissues/" + fileName + " line " + std::to_string(line.lineNo) + ": " + date;
            if (line.why == AfterTodayWhy) {
                if (++afterToday_ <= MaxListed) afterTodayText_ += where;
                continue;
            }
            far_ = far_ || line.why == FarBeforeWhy || line.why == FarAfterWhy ||
                   line.why == FarBetweenWhy;
            yearOutside_ = yearOutside_ || line.why == YearOutsideWhy;
            noSuchDay_ = noSuchDay_ || line.why == NoSuchDayWhy;
            if (++lines_ <= MaxListed) lineText_ += where + ", " + line.why;
        }
    }
    void Cut(const std::string& fileName) {
        if (++cut_ <= MaxListed) cutText_ += "\nissues/" + fileName;
    }

    std::string Text() const {
        std::string text;
        if (lines_ > 0) {
            text = far_ ? "These lines of the price files are left out: a date on a weekend, or "
                          "one of a few dates more than a year from every other date the price "
                          "files give, is no trading day and would change every fund's days."
                        : "These lines of the price files are left out: a date on a weekend is "
                          "no trading day and would change every fund's days.";
            if (yearOutside_) text += " A year outside 1900-2199 is no day of the calendar.";
            if (noSuchDay_) text += " A date that does not exist is a slip of typing.";
            text += lineText_ + More(lines_, "lines");
        }
        if (cut_ > 0) {
            if (!text.empty()) text += "\n\n";
            text += "The calendar holds " + std::to_string(MaxCalendarDays) +
                    " days at most: the prices before " + FormatDate(firstKept_, "mm/dd/yyyy") +
                    " are left out of these files." + cutText_ + More(cut_, "files");
        }
        return text;
    }

    /// The lines dated after today, each on a line of its own; empty when there are none.
    std::string AfterTodayText() const { return afterTodayText_ + More(afterToday_, "lines"); }

private:
    static constexpr std::size_t MaxListed = 20;

    static std::string More(std::size_t count, const char* what) {
        if (count <= MaxListed) return {};
        return "\n... and " + std::to_string(count - MaxListed) + " more " + what;
    }

    Long firstKept_;
    std::size_t lines_ = 0;
    bool far_ = false;
    bool yearOutside_ = false;
    bool noSuchDay_ = false;
    std::size_t cut_ = 0;
    std::size_t afterToday_ = 0;
    std::string lineText_;
    std::string cutText_;
    std::string afterTodayText_;
};

/// True when a file can be offered: its symbol is one a fund can have. A file that cannot
/// shapes nothing of the folder; its prices are laid on the others' days.
bool Offered(const ReadIssue& issue) {
    return issue.symbol.size() <= FundSymbolLength;
}

/// True when a read file gives days of the folder: it can be offered, and it was read but for
/// lines after today.
bool GivesDays(const ReadIssue& issue) {
    return Offered(issue) && (issue.result.ok || !issue.result.laterDates.empty());
}

/// The days the offered files give together, after today too, and the runs of them that
/// stand apart from the rest: at most MaxStrayRunDates days cut off from every other day by
/// more than MaxLoneDateGap days, when another run holds at least twice as many (a run of a
/// few days all after today, slips of the year themselves most likely, condemns none).
/// However many files hold such a day, it is a slip in each (1901-01-02 copied into two
/// files); a day among the others is a day in each file that holds it, however far from the
/// file's own.
class FolderDays {
public:
    explicit FolderDays(const std::vector<ReadIssue>& issues) {
        std::vector<std::pair<Long, bool>> given; // a day, and whether it is after today
        for (const ReadIssue& issue : issues) {
            if (!GivesDays(issue)) continue;
            const PriceFileResult& read = issue.result;
            if (read.ok)
                for (Long date : read.series.dates) given.push_back({date, false});
            for (Long date : read.laterDates) given.push_back({date, true});
        }
        // Today is one day for every file: a day is after it in all that hold it or in none.
        std::sort(given.begin(), given.end());
        given.erase(std::unique(given.begin(), given.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    given.end());
        std::vector<char> later;
        for (const auto& [day, afterToday] : given) {
            days_.push_back(day);
            later.push_back(afterToday);
        }
        why_.assign(days_.size(), {});
        std::vector<std::size_t> starts = DateRunStarts(days_);
        starts.push_back(days_.size());
        const std::size_t runs = starts.size() - 1;
        const auto size = [&](std::size_t r) { return starts[r + 1] - starts[r]; };
        // A run that may show another to be apart: a history, or one with a day up to today.
        const auto witness = [&](std::size_t r) {
            return size(r) > MaxStrayRunDates || later[starts[r]] == 0;
        };
        std::vector<char> apart(runs, 0);
        std::size_t firstKept = runs, lastKept = 0;
        for (std::size_t r = 0; r < runs; ++r) {
            std::size_t most = 0; // the most days of another run that may witness
            for (std::size_t o = 0; o < runs; ++o)
                if (o != r && witness(o)) most = std::max(most, size(o));
            apart[r] = size(r) <= MaxStrayRunDates && 2 * size(r) <= most;
            if (apart[r]) continue;
            firstKept = std::min(firstKept, r);
            lastKept = r;
        }
        for (std::size_t r = 0; r < runs; ++r) {
            if (!apart[r]) continue;
            const std::string_view why = r < firstKept  ? FarBeforeWhy
                                         : r > lastKept ? FarAfterWhy
                                                        : FarBetweenWhy;
            std::fill(why_.begin() + static_cast<std::ptrdiff_t>(starts[r]),
                      why_.begin() + static_cast<std::ptrdiff_t>(starts[r + 1]), why);
        }
    }

    /// Why a date of an offered file is a slip; empty for a day of the folder.
    std::string_view Why(Long date) const {
        const auto at = std::lower_bound(days_.begin(), days_.end(), date);
        if (at == days_.end() || *at != date) return {};
        return why_[static_cast<std::size_t>(at - days_.begin())];
    }

private:
    std::vector<Long> days_;            ///< ascending, each once
    std::vector<std::string_view> why_; ///< per day: why it is a slip, empty when it is none
};

/// Refuses two files spelling one symbol before anything is judged: neither can be its
/// prices, nor shape the folder's days.
void RefuseSymbolsGivenTwice(std::vector<ReadIssue>& issues) {
    for (std::size_t i = 1; i < issues.size(); ++i) {
        if (issues[i].symbol != issues[i - 1].symbol) continue;
        for (std::size_t k : {i - 1, i}) {
            issues[k].result = PriceFileResult{};
            issues[k].result.problem = "more than one file for this symbol";
        }
    }
}

} // namespace

void LeaveOutStrayDates(std::vector<ReadIssue>& issues) {
    const FolderDays folder(issues);
    for (ReadIssue& issue : issues) {
        PriceFileResult& read = issue.result;
        if (!read.ok || !GivesDays(issue)) continue;
        const std::size_t count = read.series.dates.size();
        std::vector<char> keep(count, 1);
        bool slips = false;
        for (std::size_t k = 0; k < count; ++k) {
            const std::string_view why = folder.Why(read.series.dates[k]);
            if (why.empty()) continue;
            keep[k] = 0;
            slips = true;
            read.leftOut.push_back({read.lineNos[k], read.series.dates[k], std::string(why), {}});
        }
        if (!slips) continue;
        SortByLine(read.leftOut);
        KeepOnly(read, keep);
        if (!read.series.dates.empty()) continue;
        read.ok = false;
        read.problem = read.laterDates.empty()
                           ? "every date is far from the price files' other dates"
                           : "no prices but far from the price files' other dates and after today";
    }
}

PriceDatabase BuildPriceDatabase(std::vector<ReadIssue> issues) {
    RefuseSymbolsGivenTwice(issues);
    LeaveOutStrayDates(issues);

    PriceDatabase db;
    Long low = std::numeric_limits<Long>::max();
    Long high = std::numeric_limits<Long>::min();
    for (const ReadIssue& issue : issues) {
        db.todayFrom = std::max(db.todayFrom, issue.result.todayFrom);
        db.todayBefore = std::min(db.todayBefore, issue.result.todayBefore);
        if (!issue.result.ok || issue.result.series.dates.empty() || !Offered(issue)) continue;
        low = std::min(low, issue.result.series.dates.front());
        high = std::max(high, issue.result.series.dates.back());
    }

    std::vector<Long> dayOfSerial; // day index per serial - low, 0 when not a trading day
    Long firstKept = low;          // the calendar's first day: earlier prices are left out
    if (low <= high) {
        std::vector<char> traded(static_cast<std::size_t>(high - low) + 1, 0);
        std::size_t tradedDays = 0;
        for (const ReadIssue& issue : issues) {
            if (!issue.result.ok || !Offered(issue)) continue;
            for (Long serial : issue.result.series.dates) {
                tradedDays += traded[serial - low] == 0 ? 1 : 0;
                traded[serial - low] = 1;
            }
        }
        // The calendar holds the most recent days it can.
        std::size_t skip = tradedDays > static_cast<std::size_t>(MaxCalendarDays)
                               ? tradedDays - static_cast<std::size_t>(MaxCalendarDays)
                               : 0;
        dayOfSerial.assign(traded.size(), 0);
        for (std::size_t k = 0; k < traded.size(); ++k) {
            if (!traded[k]) continue;
            if (skip > 0) {
                --skip;
                continue;
            }
            if (db.calendar.empty()) firstKept = low + static_cast<Long>(k);
            db.calendar.push_back(low + static_cast<Long>(k));
            dayOfSerial[k] = static_cast<Long>(db.calendar.size());
        }
    }
    const Long days = static_cast<Long>(db.calendar.size());
    LeftOutText leftOut(firstKept);

    db.issues.reserve(issues.size());
    for (std::size_t i = 0; i < issues.size(); ++i) {
        if (i > 0 && issues[i].symbol == issues[i - 1].symbol) continue;
        IssuePrices out;
        out.symbol = issues[i].symbol;
        const PriceFileResult& read = issues[i].result;
        const std::string fileName =
            issues[i].fileName.empty() ? out.symbol + ".csv" : issues[i].fileName;
        // A file that cannot be offered is named by the lists, not here.
        const bool offered = Offered(issues[i]);
        if (offered) leftOut.Lines(fileName, read.leftOut);
        if (!read.ok) {
            // Priced only after today: the clock is in doubt, not the file.
            out.status = read.laterDates.empty() ? ftstatus::IssueCorrupt : ftstatus::NoPricesYet;
            out.problem = read.problem;
            db.issues.push_back(std::move(out));
            continue;
        }
        const std::vector<Long>& dates = read.series.dates;
        const std::vector<Single>& prices = read.series.prices;
        // The day a date's price shows on: its own, or for a file the calendar was not built
        // from, the next day of the calendar (days + 1 past the last).
        const auto dayOf = [&](Long date) {
            if (offered) return dayOfSerial[date - low];
            return static_cast<Long>(
                std::lower_bound(db.calendar.begin(), db.calendar.end(), date) -
                db.calendar.begin() + 1);
        };
        const std::size_t kept = static_cast<std::size_t>(
            std::lower_bound(dates.begin(), dates.end(), firstKept) - dates.begin());
        if (kept > 0 && offered) leftOut.Cut(fileName);
        if (kept == dates.size() || days == 0 || (kept == 0 && dayOf(dates.front()) > days)) {
            out.status = ftstatus::IssueCorrupt;
            out.problem = kept == dates.size()
                              ? "every price is before " + FormatDate(firstKept, "mm/dd/yyyy") +
                                    ", the first of the " + std::to_string(MaxCalendarDays) +
                                    " days the calendar holds"
                              : "every price is after the calendar's last day";
            db.issues.push_back(std::move(out));
            continue;
        }
        // A fund priced before the calendar's first day carries that price onto it.
        out.firstDay = kept > 0 ? 1 : dayOf(dates[kept]);
        out.lastDay = std::min(dayOf(dates.back()), days);
        out.prices.resize(static_cast<std::size_t>(days - out.firstDay + 1));
        // Walk the file's dates; the days between two of them repeat the earlier price.
        Long nextDay = out.firstDay;
        Single last = prices[kept > 0 ? kept - 1 : kept];
        for (std::size_t k = kept; k < dates.size(); ++k) {
            const Long day = dayOf(dates[k]);
            if (day > days) break;
            for (; nextDay < day; ++nextDay) out.prices[nextDay - out.firstDay] = last;
            last = prices[k];
            out.prices[day - out.firstDay] = last;
            nextDay = day + 1;
        }
        for (; nextDay <= days; ++nextDay) out.prices[nextDay - out.firstDay] = last;
        db.issues.push_back(std::move(out));
    }
    db.leftOut = leftOut.Text();
    db.afterToday = leftOut.AfterTodayText();
    return db;
}

} // namespace kv
