#include "platform/dataservice/price_database.h"

#include "platform/dataservice/ft_status.h"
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
            farFromOthers_ = farFromOthers_ || line.why == FarFromOtherFilesWhy;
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
            text = farFromOthers_
                       ? "These lines of the price files are left out: a date on a weekend, or "
                         "far from the rest of its file or from every other file's dates, is no "
                         "trading day and would change every fund's days."
                       : "These lines of the price files are left out: a date on a weekend, or "
                         "far from the rest of its file, is no trading day and would change "
                         "every fund's days.";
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
    bool farFromOthers_ = false;
    bool yearOutside_ = false;
    bool noSuchDay_ = false;
    std::size_t cut_ = 0;
    std::size_t afterToday_ = 0;
    std::string lineText_;
    std::string cutText_;
    std::string afterTodayText_;
};

/// How many of the usable files hold each date from `low` on, and in any span of dates.
class DateHolders {
public:
    explicit DateHolders(const std::vector<ReadIssue>& issues) {
        for (const ReadIssue& issue : issues) {
            if (!issue.result.ok) continue;
            low_ = std::min(low_, issue.result.series.dates.front());
            high_ = std::max(high_, issue.result.series.dates.back());
        }
        if (low_ > high_) return;
        upTo_.assign(static_cast<std::size_t>(high_ - low_) + 2, 0);
        for (const ReadIssue& issue : issues) {
            if (!issue.result.ok) continue;
            for (Long serial : issue.result.series.dates) ++upTo_[serial - low_ + 1];
        }
        for (std::size_t k = 1; k < upTo_.size(); ++k) upTo_[k] += upTo_[k - 1];
    }

    /// Dates of every file from `from` to `to`, both included (a date of n files counts n).
    std::size_t Within(Long from, Long to) const {
        from = std::max(from, low_);
        to = std::min(to, high_);
        if (from > to) return 0;
        return upTo_[to - low_ + 1] - upTo_[from - low_];
    }

private:
    Long low_ = std::numeric_limits<Long>::max();
    Long high_ = std::numeric_limits<Long>::min();
    std::vector<std::size_t> upTo_; ///< dates up to each serial, so a span is two look-ups
};

/// The dates at either end of one file that stand apart from its history, each with why.
struct StrayDates {
    std::size_t first = 0, end = 0; ///< the history: dates [first, end)
    std::vector<std::string> why;   ///< per date outside it: why it stands apart
};

/// Runs of at most MaxStrayRunDates dates at the start or the end of a file, cut off from the
/// rest by more than MaxLoneDateGap days, and at most half as many as the rest (1901-01-02
/// before a history of the 2000s); again until neither end is such a run.
StrayDates FarFromTheirFile(const std::vector<Long>& dates) {
    StrayDates stray{0, dates.size(), std::vector<std::string>(dates.size())};
    for (;;) {
        const std::vector<std::size_t> starts = DateRunStarts(
            std::span<const Long>(dates).subspan(stray.first, stray.end - stray.first));
        if (starts.size() < 2) break;
        const std::size_t total = stray.end - stray.first;
        const std::size_t firstRun = starts[1];
        const std::size_t lastRun = total - starts.back();
        const auto apart = [total](std::size_t run) {
            return run <= MaxStrayRunDates && 2 * run <= total - run;
        };
        const bool firstApart = apart(firstRun), lastApart = apart(lastRun);
        if (!firstApart && !lastApart) break;
        if (firstApart) {
            for (std::size_t k = stray.first; k < stray.first + firstRun; ++k)
                stray.why[k] = "far before the file's other dates";
            stray.first += firstRun;
        }
        if (lastApart) {
            for (std::size_t k = stray.end - lastRun; k < stray.end; ++k)
                stray.why[k] = "far after the file's other dates";
            stray.end -= lastRun;
        }
    }
    return stray;
}

} // namespace

/// Leaves out of every usable file what would add days to every fund's calendar without
/// being a history: runs at either end of a file standing apart from the rest of it
/// (FarFromTheirFile), then a run of at most MaxStrayRunDates dates at either end of what is
/// left that no other file's date comes within MaxLoneDateGap days of, when some other file
/// holds at least twice its dates (a file of two dates far apart is judged so). Of those
/// only the dates no other file holds are left out: a date another file trades adds no day,
/// so a history with a long gap keeps every price it gives. Files all far from one another
/// are each other's only witnesses and keep their dates.
void LeaveOutStrayDates(std::vector<ReadIssue>& issues) {
    const DateHolders holders(issues); // every usable file's dates, as read
    std::vector<StrayDates> strays(issues.size());
    for (std::size_t i = 0; i < issues.size(); ++i) {
        if (issues[i].result.ok) strays[i] = FarFromTheirFile(issues[i].result.series.dates);
    }

    // The histories left, to judge the runs far from every other file's.
    std::vector<ReadIssue> histories(issues.size());
    std::size_t most = 0, second = 0; // the two largest histories' dates
    for (std::size_t i = 0; i < issues.size(); ++i) {
        if (!issues[i].result.ok) continue;
        const std::vector<Long>& dates = issues[i].result.series.dates;
        histories[i].result.ok = true;
        histories[i].result.series.dates.assign(
            dates.begin() + static_cast<std::ptrdiff_t>(strays[i].first),
            dates.begin() + static_cast<std::ptrdiff_t>(strays[i].end));
        const std::size_t size = strays[i].end - strays[i].first;
        second = std::max(second, std::min(most, size));
        most = std::max(most, size);
    }
    const DateHolders historyHolders(histories);
    std::vector<StrayDates> apart = strays;
    bool anyKept = false;
    for (std::size_t i = 0; i < issues.size(); ++i) {
        if (!issues[i].result.ok) continue;
        const std::vector<Long>& dates = issues[i].result.series.dates;
        StrayDates& s = apart[i];
        const std::size_t from = s.first, to = s.end;
        const std::size_t otherMost = to - from == most ? second : most;
        const std::vector<std::size_t> starts =
            DateRunStarts(std::span<const Long>(dates).subspan(from, to - from));
        const auto far = [&](std::size_t runFrom, std::size_t runTo) {
            const std::size_t run = runTo - runFrom;
            return run <= MaxStrayRunDates && 2 * run <= otherMost &&
                   historyHolders.Within(dates[runFrom] - MaxLoneDateGap,
                                         dates[runTo - 1] + MaxLoneDateGap) == run;
        };
        const auto leaveOut = [&](std::size_t runFrom, std::size_t runTo) {
            for (std::size_t k = runFrom; k < runTo; ++k)
                s.why[k] = std::string(FarFromOtherFilesWhy);
        };
        const std::size_t firstRunEnd = starts.size() > 1 ? from + starts[1] : to;
        if (from < to && far(from, firstRunEnd)) {
            leaveOut(from, firstRunEnd);
            s.first = firstRunEnd;
        }
        const std::size_t lastRun = from + starts.back();
        if (s.first < s.end && starts.size() > 1 && far(lastRun, to)) {
            leaveOut(lastRun, to);
            s.end = lastRun;
        }
        anyKept = anyKept || s.first < s.end;
    }
    // Files all far from one another are each other's only witnesses.
    if (anyKept) strays = std::move(apart);

    for (std::size_t i = 0; i < issues.size(); ++i) {
        PriceFileResult& read = issues[i].result;
        if (!read.ok) continue;
        const StrayDates& s = strays[i];
        const std::size_t count = read.series.dates.size();
        if (s.first == 0 && s.end == count) continue;
        std::vector<char> keep(count, 1);
        for (std::size_t k = 0; k < count; ++k) {
            if (k >= s.first && k < s.end) continue;
            const Long date = read.series.dates[k];
            // Another file trades on this date: the day is in the calendar either way. So it is
            // when the other file holds it apart from its own history too: funds that pause
            // together and come back (a fund and its money-market fund) give just that, and a
            // slip of the year copied into several files lies after today, left out as such.
            if (holders.Within(date, date) > 1) continue;
            keep[k] = 0;
            read.leftOut.push_back({read.lineNos[k], date, s.why[k], {}});
        }
        SortByLine(read.leftOut);
        KeepOnly(read, keep);
        if (read.series.dates.empty()) {
            read.ok = false;
            read.problem = "every date is " + std::string(FarFromOtherFilesWhy);
        }
    }
}

PriceDatabase BuildPriceDatabase(std::vector<ReadIssue> issues) {
    // Two files spelling one symbol cannot both be its prices.
    for (std::size_t i = 1; i < issues.size(); ++i) {
        if (issues[i].symbol == issues[i - 1].symbol) {
            for (std::size_t k : {i - 1, i}) {
                issues[k].result.ok = false;
                issues[k].result.leftOut.clear();
                issues[k].result.problem = "more than one file for this symbol";
            }
        }
    }

    LeaveOutStrayDates(issues);

    PriceDatabase db;
    Long low = std::numeric_limits<Long>::max();
    Long high = std::numeric_limits<Long>::min();
    for (const ReadIssue& issue : issues) {
        db.todayFrom = std::max(db.todayFrom, issue.result.todayFrom);
        db.todayBefore = std::min(db.todayBefore, issue.result.todayBefore);
        if (!issue.result.ok || issue.result.series.dates.empty()) continue;
        low = std::min(low, issue.result.series.dates.front());
        high = std::max(high, issue.result.series.dates.back());
    }

    std::vector<Long> dayOfSerial; // day index per serial - low, 0 when not a trading day
    Long firstKept = low;          // the calendar's first day: earlier prices are left out
    if (low <= high) {
        std::vector<char> traded(static_cast<std::size_t>(high - low) + 1, 0);
        std::size_t tradedDays = 0;
        for (const ReadIssue& issue : issues) {
            if (!issue.result.ok) continue;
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
        leftOut.Lines(fileName, read.leftOut);
        if (!read.ok) {
            out.status = ftstatus::IssueCorrupt;
            out.problem = read.problem;
            db.issues.push_back(std::move(out));
            continue;
        }
        const std::vector<Long>& dates = read.series.dates;
        const std::vector<Single>& prices = read.series.prices;
        const std::size_t kept = static_cast<std::size_t>(
            std::lower_bound(dates.begin(), dates.end(), firstKept) - dates.begin());
        if (kept > 0) leftOut.Cut(fileName);
        if (kept == dates.size()) {
            out.status = ftstatus::IssueCorrupt;
            out.problem = "every price is before " + FormatDate(firstKept, "mm/dd/yyyy") +
                          ", the first of the " + std::to_string(MaxCalendarDays) +
                          " days the calendar holds";
            db.issues.push_back(std::move(out));
            continue;
        }
        // A fund priced before the calendar's first day carries that price onto it.
        out.firstDay = kept > 0 ? 1 : dayOfSerial[dates[kept] - low];
        out.lastDay = dayOfSerial[dates.back() - low];
        out.prices.resize(static_cast<std::size_t>(days - out.firstDay + 1));
        // Walk the file's dates; the days between two of them repeat the earlier price.
        Long nextDay = out.firstDay;
        Single last = prices[kept > 0 ? kept - 1 : kept];
        for (std::size_t k = kept; k < dates.size(); ++k) {
            const Long day = dayOfSerial[dates[k] - low];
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
