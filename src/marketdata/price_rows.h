// The prices laid out one row per day: the layout the day loop reads when it walks every
// fund on a day, so that a ranking pass reads memory in order.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <vector>

namespace kv {

struct MarketData;

/// Funds 0..Funds on days 0..Days; fund f on day d is at d * Stride + f.
struct PriceRows {
    std::vector<Single> Values; ///< the rows, day 0 first
    std::size_t Stride = 0;     ///< elements per row: funds 0..Funds and the padding to a line
    int Funds = -1;             ///< last fund laid out (-1: nothing laid out)
    int Days = -1;              ///< last day laid out

    /// The prices of every fund on day d (element f is fund f).
    const Single* Row(int d) const { return Values.data() + static_cast<std::size_t>(d) * Stride; }
    /// Price of fund f on day d.
    Single At(int f, int d) const { return Row(d)[f]; }
};

/// Lays out funds 0..NumLoadedFunds on days 0..NumDays of the price table as rows.
void LayOutPriceRows(MarketData& market);

/// Drops the rows: a change to the price table makes them stale.
void DropPriceRows(MarketData& market);

/// The rows when they hold every loaded fund on every day of the calendar; else nullptr.
const PriceRows* CurrentPriceRows(const MarketData& market);

} // namespace kv
