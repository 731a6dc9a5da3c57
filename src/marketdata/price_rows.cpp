#include "marketdata/price_rows.h"

#include "marketdata/market_data.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kv {

namespace {

// Rows start on a cache line so that a row's pass reads whole lines.
constexpr std::size_t LineSingles = 64 / sizeof(Single);

// Lets every entry of the table read its column of `rows`.
void ViewColumns(MarketData& market, PriceRows& rows) {
    for (std::size_t f = 0; f < market.PriceTable.size(); ++f)
        market.PriceTable[f].Price.ViewColumn(rows.Values.data() + f, rows.Stride,
                                              static_cast<std::size_t>(rows.Days) + 1);
}

bool IsColumn(const PriceRows& rows, const DayPrices& price, int f) {
    return price.size() == static_cast<std::size_t>(rows.Days) + 1 &&
           price.IsColumn(rows.Values.data() + f, rows.Stride);
}

// Elements per row for funds 0..funds: whole lines, an odd number of them, so that a walk
// down one fund's column spreads over every set of the cache instead of a few.
std::size_t RowStride(int funds) {
    std::size_t lines = (static_cast<std::size_t>(funds + 1) + LineSingles - 1) / LineSingles;
    if (lines % 2 == 0) ++lines;
    return lines * LineSingles;
}

// Asks the system for a large block's pages at once, and for large pages where it has
// them: a fault for each small page the first write touches costs more than writing the
// prices, and a fund's column touches a page on every day.
void PrefaultPages(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::size_t Worthwhile = std::size_t{1} << 20;
    if (bytes < Worthwhile) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end <= first) return;
    void* aligned = reinterpret_cast<void*>(first);
    madvise(aligned, end - first, MADV_HUGEPAGE);
    madvise(aligned, end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace

PriceBlock PriceBlock::Unfilled(std::size_t size) {
    PriceBlock block;
    if (size > 0) block.values_ = std::shared_ptr<Single[]>(new Single[size]);
    block.size_ = size;
    PrefaultPages(block.values_.get(), size * sizeof(Single));
    return block;
}

void LayOutPriceRows(MarketData& market) {
    const int funds = static_cast<int>(market.PriceTable.size()) - 1;
    const int days = std::max<int>(market.NumDays, 0);
    const PriceRows& old = market.Rows;
    bool laidOut = funds >= 0 && old.Funds == funds && old.Days == days;
    for (int f = 0; laidOut && f <= funds; ++f)
        laidOut = IsColumn(old, market.PriceTable[std::size_t(f)].Price, f);
    if (laidOut) return;

    PriceRows rows;
    rows.Funds = funds;
    rows.Days = days;
    rows.Stride = RowStride(funds);
    // Every element is written below: zeros written beforehand would cost a pass over the
    // whole block.
    rows.Values = PriceBlock::Unfilled(rows.Stride * (static_cast<std::size_t>(days) + 1));
    // A line's worth of funds at a time, day by day: each row's line is written whole while
    // the funds' own days are read in order; days past a fund's own read 0.
    for (int first = 0; first <= funds; first += static_cast<int>(LineSingles)) {
        const int count = std::min(funds - first + 1, static_cast<int>(LineSingles));
        DayView source[LineSingles];
        int stored[LineSingles];
        for (int k = 0; k < count; ++k) {
            const DayPrices& price = market.PriceTable[std::size_t(first + k)].Price;
            source[k] = price.View();
            stored[k] = std::min<int>(days, static_cast<int>(price.size()) - 1);
        }
        for (int d = 0; d <= days; ++d) {
            Single* row = rows.Values.data() + std::size_t(d) * rows.Stride + first;
            for (int k = 0; k < count; ++k) row[k] = d <= stored[k] ? source[k][d] : 0.0f;
        }
    }
    for (int d = 0; d <= days; ++d) {
        Single* row = rows.Values.data() + std::size_t(d) * rows.Stride;
        std::fill(row + funds + 1, row + rows.Stride, 0.0f);
    }
    market.Rows = std::move(rows);
    ViewColumns(market, market.Rows);
}

void DropPriceRows(MarketData& market) {
    for (FundPriceRecord& record : market.PriceTable)
        if (!record.Price.HoldsOwnDays()) record.Price = record.Price.ToVector();
    market.Rows = PriceRows{};
}

void OwnPriceRows(MarketData& market) {
    PriceRows& rows = market.Rows;
    if (!rows.Values.Shared()) return;
    PriceBlock own = PriceBlock::Unfilled(rows.Values.size());
    std::copy_n(rows.Values.data(), rows.Values.size(), own.data());
    const Single* oldFirst = rows.Values.data();
    rows.Values = std::move(own);
    for (std::size_t f = 0; f < market.PriceTable.size(); ++f) {
        DayPrices& price = market.PriceTable[f].Price;
        if (price.IsColumn(oldFirst + f, rows.Stride))
            price.ViewColumn(rows.Values.data() + f, rows.Stride, price.size());
    }
}

const PriceRows* CurrentPriceRows(const MarketData& market) {
    const PriceRows& rows = market.Rows;
    const int loaded = market.NumLoadedFunds;
    if (loaded < 1 || loaded > rows.Funds || rows.Days != market.NumDays ||
        static_cast<std::size_t>(loaded) >= market.PriceTable.size())
        return nullptr;
    for (int f = 1; f <= loaded; ++f)
        if (!IsColumn(rows, market.PriceTable[std::size_t(f)].Price, f)) return nullptr;
    return &rows;
}

bool InPriceRows(const MarketData& market, int f) {
    const PriceRows& rows = market.Rows;
    return f >= 0 && f <= rows.Funds && static_cast<std::size_t>(f) < market.PriceTable.size() &&
           rows.Days == std::max<int>(market.NumDays, 0) &&
           IsColumn(rows, market.PriceTable[std::size_t(f)].Price, f);
}

std::size_t PriceBytes(const MarketData& market) {
    std::size_t bytes = market.Rows.Values.size() * sizeof(Single);
    for (const FundPriceRecord& record : market.PriceTable)
        if (record.Price.HoldsOwnDays()) bytes += record.Price.size() * sizeof(Single);
    return bytes;
}

} // namespace kv
