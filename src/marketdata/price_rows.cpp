#include "marketdata/price_rows.h"

#include "marketdata/market_data.h"

#include <algorithm>

namespace kv {

namespace {

// Rows start on a cache line so that a row's pass reads whole lines.
constexpr std::size_t LineSingles = 64 / sizeof(Single);

} // namespace

void LayOutPriceRows(MarketData& market) {
    PriceRows& rows = market.Rows;
    const int funds = std::max<int>(market.NumLoadedFunds, 0);
    const int days = std::max<int>(market.NumDays, 0);
    if (static_cast<std::size_t>(funds) >= market.PriceTable.size()) {
        DropPriceRows(market);
        return;
    }
    rows.Stride = (static_cast<std::size_t>(funds) + LineSingles) / LineSingles * LineSingles;
    rows.Values.assign(rows.Stride * (static_cast<std::size_t>(days) + 1), 0.0f);
    rows.Values.shrink_to_fit();
    // A line's worth of funds at a time, day by day: each row's line is written whole while
    // the funds' own records are read in order.
    const Single* source[LineSingles];
    int stored[LineSingles];
    for (int first = 0; first <= funds; first += static_cast<int>(LineSingles)) {
        const int count = std::min(funds - first + 1, static_cast<int>(LineSingles));
        for (int k = 0; k < count; ++k) {
            const std::vector<Single>& price = market.PriceTable[std::size_t(first + k)].Price;
            source[k] = price.data();
            stored[k] = std::min<int>(days, static_cast<int>(price.size()) - 1);
        }
        for (int d = 0; d <= days; ++d) {
            Single* row = rows.Values.data() + std::size_t(d) * rows.Stride + first;
            for (int k = 0; k < count; ++k)
                if (d <= stored[k]) row[k] = source[k][d];
        }
    }
    rows.Funds = funds;
    rows.Days = days;
}

void DropPriceRows(MarketData& market) {
    market.Rows = PriceRows{};
}

const PriceRows* CurrentPriceRows(const MarketData& market) {
    const PriceRows& rows = market.Rows;
    if (rows.Funds < 0 || rows.Funds != market.NumLoadedFunds || rows.Days != market.NumDays)
        return nullptr;
    return &rows;
}

} // namespace kv
