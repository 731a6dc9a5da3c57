// The service's prices: the trading-day calendar and every issue's price on each day.
#pragma once

#include "platform/dataservice/issue_folder.h"
#include "platform/dataservice/price_csv.h"
#include "platform/runtime/types.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kv {

/// The most days a calendar may hold: the price records' limit.
constexpr int MaxCalendarDays = 7560;

/// One issue aligned on the calendar.
struct IssuePrices {
    std::string symbol;  ///< upper case
    Long status = 0;     ///< 0; IssueCorrupt when its file is unusable, NoPricesYet when it is
                         ///< priced only after today
    std::string problem; ///< why the file is unusable
    Long firstDay = 0;   ///< day index (1-based) of the first price; 0 when corrupt
    Long lastDay = 0;    ///< day index of the file's last price; 0 when corrupt
    std::vector<Single> prices; ///< prices of days firstDay..calendar size, all above 0
    /// Where those prices stand in the price cache when they are left there (prices then
    /// empty); 0 when they are in `prices`.
    std::uint64_t cachedAt = 0;
};

class CachedPrices;

/// The calendar and the issues, in symbol order.
struct PriceDatabase {
    std::vector<Long> calendar;           ///< day serial of day index i at [i - 1], ascending
    std::vector<IssuePrices> issues;      ///< one per symbol, in symbol order
    std::shared_ptr<CachedPrices> cached; ///< the cache holding the prices left in it
    /// What the build left out of usable files, each named: stray lines, days before the
    /// calendar's first; empty when it took every line.
    std::string leftOut;
    /// The lines left out as dated after today, one "\nissues/F.csv line 9: 01/05/2024" each
    /// (the first 20, then how many more); empty when there are none.
    std::string afterToday;
    /// The build holds for every today from todayFrom up to (not including) todayBefore:
    /// the price files' latest date up to today, and their first date after it.
    Long todayFrom = std::numeric_limits<Long>::min();
    Long todayBefore = std::numeric_limits<Long>::max();
};

/// One issue's file as read: its symbol and what reading it gave.
struct ReadIssue {
    std::string symbol;     ///< upper case
    PriceFileResult result; ///< the series, or the problem
    std::string fileName;   ///< the file's name in the issues folder; empty: symbol + ".csv"
};

/// Leaves out of every usable file the slips of the data folder: the days, up to today or
/// after it, that every file a run can be offered gives together are the folder's days; a
/// run of at most MaxStrayRunDates of them cut off from the others by more than
/// MaxLoneDateGap days, when another run holds at least twice as many, is a slip in every file
/// that holds it, each line listed in its file's `leftOut` (lines after today stay named as
/// such). A day among the others is a day in every file that holds it, however far from the
/// file's own other dates. A file left with no date is refused.
void LeaveOutStrayDates(std::vector<ReadIssue>& issues);

/// Builds the database: the calendar is the sorted union of every usable file's dates, its
/// last MaxCalendarDays when the union is longer (earlier prices are left out); an issue's
/// day without a price inside or after its history carries the last price forward, and an
/// issue priced before the calendar's first day carries its last such price onto it. An
/// issue whose prices all come before the calendar is corrupt, one priced only after today
/// is NoPricesYet. The slips of the folder are left out first (LeaveOutStrayDates). A file
/// whose symbol is longer than FundSymbolLength can be offered as no fund: it shapes nothing,
/// neither the calendar nor the slips, and none of its lines is named; its prices are laid on
/// the calendar, a date's price showing on the next day of it. Two files spelling one symbol
/// are refused. Issues must come in symbol order.
PriceDatabase BuildPriceDatabase(std::vector<ReadIssue> issues);

} // namespace kv
