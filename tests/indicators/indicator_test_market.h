// A small hand-made market for the indicator tests: funds 1..n with the prices given for
// days 1..NumDays, -1 meaning "no price yet".
#pragma once

#include "marketdata/market_data.h"
#include "platform/runtime/runtime_error.h"

#include <cmath>
#include <cstdint>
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

/// A deterministic random walk of `days` prices starting near 50, -1 before firstDay;
/// each day moves by up to `step` (a fraction) either way.
inline std::vector<Single> RandomWalk(int days, std::uint32_t seed, int firstDay = 1,
                                      double step = 0.03) {
    std::vector<Single> prices(static_cast<std::size_t>(days), -1.0f);
    std::uint64_t state = seed * 2654435761ULL + 1;
    double price = 50.0;
    for (int d = 1; d <= days; ++d) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = static_cast<double>(state >> 11) / 9007199254740992.0;
        price *= 1.0 + (2.0 * u - 1.0) * step;
        if (d >= firstDay) prices[static_cast<std::size_t>(d - 1)] = static_cast<Single>(price);
    }
    return prices;
}

/// The sample standard deviation of `values`, straight from its definition.
inline double DirectDeviation(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    double mean = 0.0;
    for (double v : values) mean += v;
    mean /= n;
    double squares = 0.0;
    for (double v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / (n - 1.0));
}

/// The correlation of two equally long series, straight from its definition.
inline double DirectCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double ma = 0.0, mb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

/// The ratios P(d) / P(d - 1) of days first..last of a 0-based price list (day d at d - 1).
inline std::vector<double> RatiosOf(const std::vector<Single>& prices, int first, int last) {
    std::vector<double> ratios;
    for (int d = first; d <= last; ++d) {
        ratios.push_back(static_cast<double>(prices[static_cast<std::size_t>(d - 1)]) /
                         prices[static_cast<std::size_t>(d - 2)]);
    }
    return ratios;
}

} // namespace kv::test
