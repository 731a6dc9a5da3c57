// A small hand-made market for the indicator tests: funds 1..n with the prices given for
// days 1..NumDays, -1 meaning "no price yet".
#pragma once

#include "marketdata/market_data.h"
#include "platform/runtime/runtime_error.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::test {

/// A market whose fund i (1-based) has prices[i - 1][d - 1] on day d; every fund lists the
/// same number of days, which becomes NumDays.
inline MarketData MarketOf(const std::vector<std::vector<Single>>& prices) {
    MarketData md;
    const int days = prices.empty() ? 0 : static_cast<int>(prices.front().size());
    md.NumDays = static_cast<Integer>(days);
    md.MaxDays = static_cast<Integer>(days);
    md.PriceTable.resize(prices.size() + 1);
    for (std::size_t f = 0; f < prices.size(); ++f) {
        FundPriceRecord& record = md.PriceTable[f + 1];
        record.Symbol = "F" + std::to_string(f + 1);
        record.Price.assign(MaxPriceDays + 1, 0.0f);
        for (int d = 1; d <= days; ++d) record.Price[d] = prices[f][d - 1];
    }
    md.NumLoadedFunds = static_cast<Integer>(prices.size());
    return md;
}

/// Days 0..n of a day array: element 0 is 0, then the given values.
inline std::vector<Single> DaysOf(const std::vector<Single>& values) {
    std::vector<Single> days(values.size() + 1, 0.0f);
    for (std::size_t d = 0; d < values.size(); ++d) days[d + 1] = values[d];
    return days;
}

/// The run-time error number `body` raises, or 0 when it raises none.
inline int ErrorNumberOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace kv::test
