// Small markets for the trendline tests: funds given as price lists, -1 before a fund's
// first price.
#pragma once

#include "marketdata/market_data.h"

#include <string>
#include <vector>

namespace kv::trendline_test {

/// A market whose calendar has `lastDay` days and whose funds hold the given prices on days
/// 1..lastDay (a shorter list is padded with its last price).
inline MarketData MakeMarket(const std::vector<std::vector<Single>>& funds, int lastDay) {
    MarketData market;
    market.NumDays = static_cast<Integer>(lastDay);
    market.MaxDays = static_cast<Integer>(lastDay);
    market.NumLoadedFunds = static_cast<Integer>(funds.size());
    market.PriceTable.resize(funds.size() + 1);
    for (std::size_t f = 0; f < funds.size(); ++f) {
        FundPriceRecord& record = market.PriceTable[f + 1];
        record.Symbol = "F" + std::to_string(f + 1);
        record.Price.assign(static_cast<std::size_t>(lastDay) + 1, -1.0f);
        for (int d = 1; d <= lastDay; ++d) {
            const std::vector<Single>& p = funds[f];
            if (!p.empty()) record.Price[d] = d <= static_cast<int>(p.size()) ? p[d - 1] : p.back();
        }
    }
    return market;
}

/// Prices that move linearly between (day, price) corners, from the first corner's day on;
/// -1 before it.
inline std::vector<Single> Corners(const std::vector<std::pair<int, double>>& corners) {
    std::vector<Single> prices(static_cast<std::size_t>(corners.back().first), -1.0f);
    for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
        const auto [d0, p0] = corners[c];
        const auto [d1, p1] = corners[c + 1];
        for (int d = d0; d <= d1; ++d)
            prices[d - 1] = static_cast<Single>(p0 + (p1 - p0) * (d - d0) / (d1 - d0));
    }
    return prices;
}

} // namespace kv::trendline_test
