// Index series outside the price table: the Alpha strategy's index and the adjust
// indexes with their exponential moving average.
#pragma once

#include "marketdata/market_context.h"

#include <string>
#include <vector>

namespace kv {

/// What an index series is fetched through: the market's calendar and issue buffer, the
/// data service and the person, who hears of a failed fetch.
struct SeriesSource {
    SeriesSource(MarketData& m, DataServiceApi& s, UserInterface& u)
        : market(m), service(s), ui(u) {}
    /// The market, service and person of a market context.
    SeriesSource(MarketContext& context) // NOLINT: a context is a source
        : SeriesSource(context.market, context.service, context.ui) {}

    MarketData& market;
    DataServiceApi& service;
    UserInterface& ui;
};

/// Fetches the series `symbol` (trimmed, upper case) into `series` (days 0..NumDays): -1 up
/// to its first day, the service's values from there. A failed fetch is reported and the
/// series keeps what the service gave; a missing first day is reported and taken as day 1.
/// Returns the first day.
Long LoadIndexSeries(SeriesSource source, const std::string& symbol, std::vector<Single>& series);

/// The look-backs that decide how late the Alpha strategy's index lets a run start.
struct AlphaLookBacks {
    double BuyMax = 0;         ///< txtBuyMax's leading number
    double SellMax = 0;        ///< txtSelmax's leading number
    bool SellRankedOwn = true; ///< chkBuysel unticked: the sell period has its own range
};

/// Loads the Alpha strategy's index `symbol` (txtAlphaIndex) into `target` and gives the
/// earliest day a run may start on: the index's first day + the longer look-back + 2.
Integer LoadAlphaIndex(SeriesSource source, const std::string& symbol,
                       const AlphaLookBacks& lookBacks, std::vector<Single>& target);

/// Loads the series `symbol` into `prices` and its `days`-day exponential moving average
/// into `averages` up to `lastDay`: -0.5 until the first day with a price of 0 or more,
/// which starts the average with its price.
void LoadIndexEMA(SeriesSource source, const std::string& symbol, Integer days, Integer lastDay,
                  std::vector<Single>& averages, std::vector<Single>& prices);

} // namespace kv
