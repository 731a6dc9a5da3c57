// The prices laid out one row per day: the one store of the loaded funds' prices, in the
// layout the day loop reads when it walks every fund on a day, so that a ranking pass reads
// memory in order. Each fund's record reads its column.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kv {

struct MarketData;

/// Singles in a 64-byte cache line: every row starts on one.
inline constexpr std::size_t LineSingles = 64 / sizeof(Single);

/// The rows' storage, shared by copies of the market: a copy reads the same prices until
/// one of them writes.
class PriceBlock {
public:
    PriceBlock() = default;
    /// `size` elements, the first on a cache line, for the caller to write, each of them,
    /// before any is read.
    static PriceBlock Unfilled(std::size_t size);
    std::size_t size() const { return size_; }
    const Single* data() const { return values_.get(); }
    Single* data() { return values_.get(); }
    /// True when another copy of the market reads these prices too.
    bool Shared() const { return values_ && values_.use_count() > 1; }

private:
    std::shared_ptr<Single[]> values_;
    std::size_t size_ = 0;
};

/// Funds 0..Funds on days 0..Days; fund f on day d is at d * Stride + f.
struct PriceRows {
    PriceBlock Values;      ///< the rows, day 0 first
    std::size_t Stride = 0; ///< elements per row: funds 0..Funds padded to an odd count of lines
    int Funds = -1;         ///< last fund laid out (-1: nothing laid out)
    int Days = -1;          ///< last day laid out

    /// The prices of every fund on day d (element f is fund f).
    const Single* Row(int d) const { return Values.data() + static_cast<std::size_t>(d) * Stride; }
    /// Price of fund f on day d.
    Single At(int f, int d) const { return Row(d)[f]; }
};

/// Neighbouring entries' days gathered one entry at a time and written into the rows
/// together: a row's line of entries is written once, not once for each entry, while each
/// entry's days are written in order. Until then an entry's record reads what its column
/// held before.
class PendingColumns {
public:
    /// Room for entry f's days 0..Days of the rows, for the caller to write. Entries of
    /// another line that wait are written into the rows first.
    Single* Begin(MarketData& market, int f);
    /// Entry f's days first..last wait to be written; once f is the last entry of its line
    /// or of the rows, the line is written.
    void Hold(MarketData& market, int f, int first, int last);
    /// Writes the days that wait into their columns of the rows.
    void Write(MarketData& market);

private:
    std::vector<Single> days_; ///< entry line_ + k's days at k * slot_
    std::size_t slot_ = 0;
    int line_ = -1;                            ///< the line's first entry
    std::array<int, LineSingles> first_day_{}; ///< first day held for each entry of the line
    std::array<int, LineSingles> last_{};      ///< last day held for each entry of the line
    unsigned held_ = 0;                        ///< bit k: entry line_ + k waits
};

/// Holds every entry of the price table on days 0..NumDays as rows, each entry's record
/// reading its column: a record's days past its own read 0, an entry already in the rows
/// keeps its place. Nothing moves when the rows already hold the table.
void LayOutPriceRows(MarketData& market);

/// Ends the rows: each record keeps its days in an array of its own.
void DropPriceRows(MarketData& market);

/// Gives the market rows of its own before it writes a price, when a copy reads them too.
void OwnPriceRows(MarketData& market);

/// The rows when they hold every loaded fund (one at least) on every day of the calendar,
/// each loaded fund's record reading its column; else nullptr.
const PriceRows* CurrentPriceRows(const MarketData& market);

/// True when entry f of the price table reads its column of rows that hold every day of
/// the calendar.
bool InPriceRows(const MarketData& market, int f);

/// Bytes the market holds for prices: the rows and the records' own arrays.
std::size_t PriceBytes(const MarketData& market);

} // namespace kv
