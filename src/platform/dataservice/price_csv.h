// Reading one issue's price file: a CSV of dated daily prices in the shapes users have.
#pragma once

#include "platform/runtime/types.h"

#include <cstdint>
#include <filesystem>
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
    std::size_t lineNo = 0; ///< 1-based line of the file
    Long date = 0;          ///< the line's day serial
    std::string why;        ///< "a Saturday", ...
};

/// True for a Saturday or Sunday: no market trades then.
bool IsWeekend(Long serial);

/// The largest price a file may give: no fund or index is worth more a share, and the run's
/// single-precision arithmetic overflows not far above it.
inline constexpr double MaxUsablePrice = 1e12;

/// The smallest price a file may give. A run divides prices by one another (gains, ratios to
/// the money market) and squares and multiplies what it gets; between this floor and
/// MaxUsablePrice the widest ratio, 1e18, still squares to 1e36, inside single precision
/// (3.4e38), and a price's reciprocal stays a plain number. Split-adjusted prices of the
/// longest histories are cents, thousands of times above it.
inline constexpr Single MinUsablePrice = 1e-6f;

/// The largest price file read: a line per day of every year the dates allow (1900-2199),
/// each with seven columns, is under 10 MB; anything far beyond is no price history, and
/// reading it whole could take all the memory there is.
inline constexpr std::uintmax_t MaxPriceFileBytes = 64u << 20;

/// A file's first or last date standing further than this from the file's next or previous
/// date is taken for a typing slip, not a trading day.
inline constexpr Long MaxLoneDateGap = 366;

/// What reading a price file gave: the series, or why the file cannot be used.
struct PriceFileResult {
    bool ok = false;                  ///< true when `series` holds the file's prices
    std::string problem;              ///< when not ok: "line 7: price is not a number", ...
    PriceSeries series;               ///< the prices, sorted by date
    std::vector<LeftOutLine> leftOut; ///< lines left out, in line order
};

/// Reads a price file's text. Accepted: an optional header line; a plain date,price file, or
/// columns named in the header (Date, and "Adj Close" when present, else "Close", else
/// Price/NAV/Value); dates as yyyy-mm-dd or m/d/yyyy; blank lines; CR LF endings; dates in
/// either order. A price of "null", "NaN" or nothing marks a day without a price. Refused: an
/// unreadable date or price, a price of 0 or less or above MaxUsablePrice, a date given twice,
/// no price at all, a price below MinUsablePrice.
/// Left out and listed in `leftOut`: a line dated on a Saturday or Sunday, never a trading
/// day; and, in a file of three dates or more, a first or last date more than MaxLoneDateGap
/// days from the file's next or previous one (1901-01-02 before a history of the 2000s),
/// again until neither end stands alone.
PriceFileResult ParsePriceCsv(std::string_view text);

/// Reads and parses the file; a file that cannot be read, or larger than MaxPriceFileBytes,
/// is refused with its reason.
PriceFileResult ReadPriceCsv(const std::filesystem::path& file);

} // namespace kv
