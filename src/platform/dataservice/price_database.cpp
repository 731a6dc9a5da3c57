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
            text = "These lines of the price files are left out: a date on a weekend, or far "
                   "from the rest of its file, is no trading day and would change every "
                   "fund's days." +
                   lineText_ + More(lines_, "lines");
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
    std::size_t cut_ = 0;
    std::string lineText_;
    std::string cutText_;
};

} // namespace

PriceDatabase BuildPriceDatabase(std::vector<ReadIssue> issues) {
    // Two files spelling one symbol cannot both be its prices.
    for (std::size_t i = 1; i < issues.size(); ++i) {
        if (issues[i].symbol == issues[i - 1].symbol) {
            for (std::size_t k : {i - 1, i}) {
                issues[k].result.ok = false;
                issues[k].result.problem = "more than one file for this symbol";
            }
        }
    }

    Long low = std::numeric_limits<Long>::max();
    Long high = std::numeric_limits<Long>::min();
    for (const ReadIssue& issue : issues) {
        if (!issue.result.ok) continue;
        low = std::min(low, issue.result.series.dates.front());
        high = std::max(high, issue.result.series.dates.back());
    }

    PriceDatabase db;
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
        if (!read.ok) {
            out.status = ftstatus::IssueCorrupt;
            out.problem = read.problem;
            db.issues.push_back(std::move(out));
            continue;
        }
        const std::string fileName =
            issues[i].fileName.empty() ? out.symbol + ".csv" : issues[i].fileName;
        leftOut.Lines(fileName, read.leftOut);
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
        out.firstDay = dayOfSerial[dates[kept] - low];
        out.lastDay = dayOfSerial[dates.back() - low];
        out.prices.resize(static_cast<std::size_t>(days - out.firstDay + 1));
        // Walk the file's dates; the days between two of them repeat the earlier price.
        Long nextDay = out.firstDay;
        Single last = prices[kept];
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
