// Reading one issue's price file: a CSV of dated daily prices in the shapes users have.
#pragma once

#include "platform/runtime/types.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// One issue's prices as its file gives them.
struct PriceSeries {
    std::vector<Long> dates;    ///< day serials, strictly ascending
    std::vector<Single> prices; ///< the price on each date, always above 0
};

/// A line of a price file whose date is no trading day of the file: it is left out, so that
/// it adds no day to the calendar of every fund.
struct LeftOutLine {
    std::size_t lineNo = 0;    ///< 1-based line of the file
    Long date = 0;             ///< the line's day serial; 0 when it has none (dateText)
    std::string why;           ///< "a Saturday", ...
    std::string dateText = {}; ///< the date as written, for a date no serial holds
};

/// Why a line dated after today, everywhere on earth, is left out.
inline constexpr std::string_view AfterTodayWhy = "after today";
/// Why a line dated in a year no price can be dated in is left out.
inline constexpr std::string_view YearOutsideWhy = "a year outside 1900-2199";
/// Why a line dated on no day of the calendar (02/30/2024, 2024-13-01) is left out.
inline constexpr std::string_view NoSuchDayWhy = "no such day";
/// Why a few dates more than MaxLoneDateGap days before, after or between every other date
/// the offered price files give are left out (see price_database.h).
inline constexpr std::string_view FarBeforeWhy = "far before the price files' other dates";
inline constexpr std::string_view FarAfterWhy = "far after the price files' other dates";
inline constexpr std::string_view FarBetweenWhy = "far from the price files' other dates";

/// True for a Saturday or Sunday: no market trades then.
bool IsWeekend(Long serial);

/// The largest price a file may give: no fund or index is worth more a share. Between
/// MinUsablePrice and it the widest ratio of two prices, 1e17, squares to 1e34, and the
/// squares of a run's returns, one every other day over the longest look-back (32767 days),
/// still sum inside single precision (3.4e38).
inline constexpr double MaxUsablePrice = 1e11;

/// The smallest price a file may give. A run divides prices by one another (gains, ratios to
/// the money market) and squares and sums what it gets, and a price's reciprocal stays a
/// plain number. Split-adjusted prices of the longest histories are cents, thousands of
/// times above it.
inline constexpr Single MinUsablePrice = 1e-6f;

/// The largest price file read: a line per day of every year the dates allow (1900-2199),
/// each with seven columns, is under 10 MB; anything far beyond is no price history, and
/// reading it whole could take all the memory there is.
inline constexpr std::uintmax_t MaxPriceFileBytes = 64u << 20;

/// Days of the data folder standing further than this from its other days may be a typing
/// slip, not trading days.
inline constexpr Long MaxLoneDateGap = 366;

/// A run of the data folder's days, cut off from its other days by more than MaxLoneDateGap
/// days, of at most this many days is too short to be a history of its own: a few lines
/// typed with the wrong year, not a month of trading (see price_database.h).
inline constexpr std::size_t MaxStrayRunDates = 20;

/// A "today" no date a file may give comes after: 31 December 2199, the last date read.
inline constexpr Long NoDayIsAfterToday = 109574;

/// What reading a price file gave: the series, or why the file cannot be used.
struct PriceFileResult {
    bool ok = false;                  ///< true when `series` holds the file's prices
    std::string problem;              ///< when not ok: "line 7: price is not a number", ...
    PriceSeries series;               ///< the prices, sorted by date
    std::vector<std::size_t> lineNos; ///< the line of each of series.dates
    std::vector<LeftOutLine> leftOut; ///< lines left out, in line order
    /// The dates of the lines left out as after today, ascending: days of the folder all the
    /// same, which its other files' dates are judged against.
    std::vector<Long> laterDates;
    /// The file reads the same for every today from todayFrom up to (not including)
    /// todayBefore: its latest date up to today and its first date after it.
    Long todayFrom = std::numeric_limits<Long>::min();
    Long todayBefore = std::numeric_limits<Long>::max();
};

/// Reads a price file's text. Accepted: an optional header line; a plain date,price file, or
/// columns named in the header (Date, and "Adj Close" when present, else "Close", else
/// Price/NAV/Value); dates as yyyy-mm-dd or m/d/yyyy; blank lines; CR LF endings; dates in
/// either order. A price of "null", "NaN" or nothing marks a day without a price. Refused: an
/// unreadable date or price, a price of 0 or less or above MaxUsablePrice, a date given twice
/// (naming its lines), no price at all, a price below MinUsablePrice.
/// Left out and listed in `leftOut`: a line dated on a Saturday or Sunday, never a trading
/// day; a line dated in a year outside 1900-2199, no day of the calendar; a line dated on no
/// day the calendar has (02/30/2024, 2024-13-01), while such lines are at most half as many as
/// those dated on real days (more are no slips: the file is refused, naming the first); a line
/// dated after `today` (a day serial: the latest date anywhere on earth), which cannot be a
/// price yet, named as after today whatever else it may be. A file with only such lines is
/// refused, its lines after today listed.
PriceFileResult ParsePriceCsv(std::string_view text, Long today = NoDayIsAfterToday);

/// Reads and parses the file; a file that cannot be read, or larger than MaxPriceFileBytes,
/// is refused with its reason.
PriceFileResult ReadPriceCsv(const std::filesystem::path& file, Long today = NoDayIsAfterToday);

/// Keeps the series' dates from index `first` up to `end` (not included), with their prices
/// and lines; the others are dropped.
void KeepDates(PriceFileResult& result, std::size_t first, std::size_t end);

/// Keeps the series' dates whose `keep` is not 0, with their prices and lines.
void KeepOnly(PriceFileResult& result, const std::vector<char>& keep);

/// Puts left-out lines in line order.
void SortByLine(std::vector<LeftOutLine>& lines);

/// Where a file's dates break into runs: the index in `dates` (ascending) of each run's first
/// date, a run ending where a gap of more than MaxLoneDateGap days follows.
std::vector<std::size_t> DateRunStarts(std::span<const Long> dates);

} // namespace kv
