// Reading one issue's price file: a CSV of dated daily prices in the shapes users have.
#pragma once

#include "platform/runtime/types.h"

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

/// The largest price a file may give: no fund or index is worth more a share, and the run's
/// single-precision arithmetic overflows not far above it.
inline constexpr double MaxUsablePrice = 1e12;

/// What reading a price file gave: the series, or why the file cannot be used.
struct PriceFileResult {
    bool ok = false;     ///< true when `series` holds the file's prices
    std::string problem; ///< when not ok: "line 7: price is not a number", ...
    PriceSeries series;  ///< the prices, sorted by date
};

/// Reads a price file's text. Accepted: an optional header line; a plain date,price file, or
/// columns named in the header (Date, and "Adj Close" when present, else "Close", else
/// Price/NAV/Value); dates as yyyy-mm-dd or m/d/yyyy; blank lines; CR LF endings; dates in
/// either order. A price of "null", "NaN" or nothing marks a day without a price. Refused: an
/// unreadable date or price, a price of 0 or less or above MaxUsablePrice, a date given twice,
/// no price at all.
PriceFileResult ParsePriceCsv(std::string_view text);

/// Reads and parses the file; a file that cannot be read is refused with its reason.
PriceFileResult ReadPriceCsv(const std::filesystem::path& file);

} // namespace kv
