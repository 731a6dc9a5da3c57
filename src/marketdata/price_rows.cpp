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
    if (size > 0) {
        // Rows start on a cache line, so that a row's pass and a line of entries read and
        // write whole lines.
        Single* const start = new Single[size + LineSingles - 1];
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        const std::size_t skip =
            (LineSingles - address / sizeof(Single) % LineSingles) % LineSingles;
        block.values_ =
            std::shared_ptr<Single[]>(start + skip, [start](Single*) { delete[] start; });
    }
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
    // Row by row, so that the block is written in order: a fresh table's entries hold no
    // days, and a large block is then written as fast as the memory takes it. Days past an
    // entry's own read 0.
    struct Source {
        DayView days;
        int f;
        int last;
    };
    std::vector<Source> sources;
    for (int f = 0; f <= funds; ++f) {
        const DayPrices& price = market.PriceTable[std::size_t(f)].Price;
        if (!price.empty())
            sources.push_back({price.View(), f, static_cast<int>(price.size()) - 1});
    }
    for (int d = 0; d <= days; ++d) {
        Single* row = rows.Values.data() + std::size_t(d) * rows.Stride;
        std::fill(row, row + rows.Stride, 0.0f);
        for (const Source& source : sources)
            if (d <= source.last) row[source.f] = source.days[d];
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

Single* PendingColumns::Begin(MarketData& market, int f) {
    const std::size_t slot = static_cast<std::size_t>(std::max(market.Rows.Days, 0)) + 1;
    const int first = f - f % static_cast<int>(LineSingles);
    if (first != line_ || slot != slot_ || (held_ & (1u << (f - first)))) Write(market);
    line_ = first;
    slot_ = slot;
    days_.resize(LineSingles * slot_);
    return days_.data() + static_cast<std::size_t>(f - line_) * slot_;
}

void PendingColumns::Hold(MarketData& market, int f, int first, int last) {
    const auto k = static_cast<std::size_t>(f - line_);
    first_day_[k] = first;
    last_[k] = last;
    held_ |= 1u << k;
    if (k + 1 == LineSingles || f >= market.Rows.Funds) Write(market);
}

void PendingColumns::Write(MarketData& market) {
    if (held_ == 0) return;
    OwnPriceRows(market);
    PriceRows& rows = market.Rows;
    const int lanes = std::min(static_cast<int>(LineSingles), rows.Funds - line_ + 1);
    auto held = [this](int k) { return (held_ >> k & 1u) != 0; };
    int bottom = rows.Days + 1;
    int top = -1;
    // Whole lines when every entry of the line waits with the same days.
    bool whole = held_ == (1u << LineSingles) - 1;
    for (int k = 0; k < lanes; ++k) {
        if (!held(k)) continue;
        bottom = std::min(bottom, first_day_[std::size_t(k)]);
        top = std::max(top, last_[std::size_t(k)]);
        whole = whole && first_day_[std::size_t(k)] == first_day_[0] &&
                last_[std::size_t(k)] == last_[0];
    }
    bottom = std::max(bottom, 0);
    top = std::min(top, rows.Days);
    Single* const line0 = rows.Values.data() + line_;
    // A square of days by entries at a time: each entry's days are read in order and each
    // row's line is written once.
    constexpr int Square = static_cast<int>(LineSingles);
    Single square[Square][LineSingles];
    for (int d0 = bottom; d0 <= top; d0 += Square) {
        const int count = std::min(Square, top - d0 + 1);
        for (int k = 0; k < lanes; ++k) {
            if (!held(k)) continue;
            const Single* days = days_.data() + std::size_t(k) * slot_ + d0;
            for (int j = 0; j < count; ++j) square[j][k] = days[j];
        }
        for (int j = 0; j < count; ++j) {
            const int d = d0 + j;
            Single* line = line0 + std::size_t(d) * rows.Stride;
            if (whole) {
                std::copy_n(square[j], LineSingles, line);
                continue;
            }
            for (int k = 0; k < lanes; ++k)
                if (held(k) && d >= first_day_[std::size_t(k)] && d <= last_[std::size_t(k)])
                    line[k] = square[j][k];
        }
    }
    held_ = 0;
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
