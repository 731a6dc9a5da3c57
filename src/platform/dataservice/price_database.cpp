#include "platform/dataservice/price_database.h"

#include "platform/dataservice/ft_status.h"
#include "platform/runtime/date_serial.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

/// The words that tell the person what the build left out of the usable files.
class LeftOutText {
public:
    explicit LeftOutText(Long firstKept) : firstKept_(firstKept) {}

    void Lines(const std::string& fileName, const std::vector<LeftOutLine>& lines) {
        for (const LeftOutLine& line : lines) {
            newReasons_ =
                newReasons_ || line.why == AfterTodayWhy || line.why == FarFromOtherFilesWhy;
            if (++lines_ > MaxListed) continue;
            lineText_ += "\nissues/" + fileName + " line " + std::to_string(line.lineNo) + ": " +
                         FormatDate(line.date, "mm/dd/yyyy") + ", " + line.why;
        }
    }
    void Cut(const std::string& fileName) {
        if (++cut_ <= MaxListed) cutText_ += "\nissues/" + fileName;
    }

    std::string Text() const {
        std::string text;
        if (lines_ > 0) {
            text = newReasons_
                       ? "These lines of the price files are left out: a date on a weekend, "
                         "after today, or far from the rest of its file or from every other "
                         "file's dates, is no trading day and would change every fund's days."
                       : "These lines of the price files are left out: a date on a weekend, or "
                         "far from the rest of its file, is no trading day and would change "
                         "every fund's days.";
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

private:
    static constexpr std::size_t MaxListed = 20;

    static std::string More(std::size_t count, const char* what) {
        if (count <= MaxListed) return {};
        return "\n... and " + std::to_string(count - MaxListed) + " more " + what;
    }

    Long firstKept_;
    std::size_t lines_ = 0;
    bool newReasons_ = false; ///< a line left out for another reason than a weekend or its file
    std::size_t cut_ = 0;
    std::string lineText_;
    std::string cutText_;
};

/// Leaves out, in every usable file, a run of at most MaxStrayRunDates dates at the start or
/// the end of the file that no other file's date comes within MaxLoneDateGap days of, when
/// some other file holds at least twice its dates: a few dates far from every other history
/// cannot make the calendar's days. A file of two dates far apart is judged so.
void LeaveOutDatesFarFromOtherFiles(std::vector<ReadIssue>& issues) {
    Long low = std::numeric_limits<Long>::max();
    Long high = std::numeric_limits<Long>::min();
    std::size_t most = 0, second = 0; // the two largest files' dates
    for (const ReadIssue& issue : issues) {
        if (!issue.result.ok) continue;
        const std::vector<Long>& dates = issue.result.series.dates;
        low = std::min(low, dates.front());
        high = std::max(high, dates.back());
        second = std::max(second, std::min(most, dates.size()));
        most = std::max(most, dates.size());
    }
    if (low > high) return;
    // Dates of every file up to each serial, so that a window's count is two look-ups.
    std::vector<std::size_t> upTo(static_cast<std::size_t>(high - low) + 2, 0);
    for (const ReadIssue& issue : issues) {
        if (!issue.result.ok) continue;
        for (Long serial : issue.result.series.dates) ++upTo[serial - low + 1];
    }
    for (std::size_t k = 1; k < upTo.size(); ++k) upTo[k] += upTo[k - 1];
    const auto datesWithin = [&](Long from, Long to) {
        from = std::max(from, low);
        to = std::min(to, high);
        return upTo[to - low + 1] - upTo[from - low];
    };

    std::vector<std::pair<std::size_t, std::size_t>> strays(issues.size(), {0, 0});
    bool anyKept = false;
    for (std::size_t i = 0; i < issues.size(); ++i) {
        if (!issues[i].result.ok) continue;
        const std::vector<Long>& dates = issues[i].result.series.dates;
        const std::size_t otherMost = dates.size() == most ? second : most;
        const std::vector<std::size_t> starts = DateRunStarts(dates);
        const auto stray = [&](std::size_t from, std::size_t to) {
            const std::size_t run = to - from;
            return run <= MaxStrayRunDates && 2 * run <= otherMost &&
                   datesWithin(dates[from] - MaxLoneDateGap, dates[to - 1] + MaxLoneDateGap) == run;
        };
        std::size_t first = 0, end = dates.size();
        const std::size_t firstRunEnd = starts.size() > 1 ? starts[1] : end;
        if (stray(0, firstRunEnd)) first = firstRunEnd;
        if (first < end && starts.size() > 1 && stray(starts.back(), end)) end = starts.back();
        strays[i] = {first, end};
        anyKept = anyKept || first < end;
    }
    // Files all far from one another are each other's only witnesses.
    if (!anyKept) return;

    for (std::size_t i = 0; i < issues.size(); ++i) {
        PriceFileResult& read = issues[i].result;
        if (!read.ok) continue;
        const auto [first, end] = strays[i];
        if (first == 0 && end == read.series.dates.size()) continue;
        for (std::size_t k = 0; k < read.series.dates.size(); ++k) {
            if (k < first || k >= end)
                read.leftOut.push_back(
                    {read.lineNos[k], read.series.dates[k], std::string(FarFromOtherFilesWhy)});
        }
        SortByLine(read.leftOut);
        KeepDates(read, first, end);
        if (read.series.dates.empty()) {
            read.ok = false;
            read.problem = "every date is " + std::string(FarFromOtherFilesWhy);
        }
    }
}

} // namespace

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

    LeaveOutDatesFarFromOtherFiles(issues);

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
    return db;
}

} // namespace kv
