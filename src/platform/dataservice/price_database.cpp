#include "platform/dataservice/price_database.h"

#include "platform/dataservice/ft_status.h"

#include <algorithm>
#include <limits>

namespace kv {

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
    if (low <= high) {
        std::vector<char> traded(static_cast<std::size_t>(high - low) + 1, 0);
        for (const ReadIssue& issue : issues) {
            if (!issue.result.ok) continue;
            for (Long serial : issue.result.series.dates) traded[serial - low] = 1;
        }
        dayOfSerial.assign(traded.size(), 0);
        for (std::size_t k = 0; k < traded.size(); ++k) {
            if (!traded[k]) continue;
            db.calendar.push_back(low + static_cast<Long>(k));
            dayOfSerial[k] = static_cast<Long>(db.calendar.size());
        }
    }
    const Long days = static_cast<Long>(db.calendar.size());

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
        const std::vector<Long>& dates = read.series.dates;
        const std::vector<Single>& prices = read.series.prices;
        out.firstDay = dayOfSerial[dates.front() - low];
        out.lastDay = dayOfSerial[dates.back() - low];
        out.prices.resize(static_cast<std::size_t>(days - out.firstDay + 1));
        // Walk the file's dates; the days between two of them repeat the earlier price.
        Long nextDay = out.firstDay;
        Single last = prices.front();
        for (std::size_t k = 0; k < dates.size(); ++k) {
            const Long day = dayOfSerial[dates[k] - low];
            for (; nextDay < day; ++nextDay) out.prices[nextDay - out.firstDay] = last;
            last = prices[k];
            out.prices[day - out.firstDay] = last;
            nextDay = day + 1;
        }
        for (; nextDay <= days; ++nextDay) out.prices[nextDay - out.firstDay] = last;
        db.issues.push_back(std::move(out));
    }
    return db;
}

} // namespace kv
