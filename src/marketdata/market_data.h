// The loaded market: trading-day calendar, price table and per-day fund counts.
#pragma once

#include "marketdata/day_prices.h"
#include "marketdata/ended_funds.h"
#include "marketdata/family_file.h"
#include "marketdata/price_rows.h"
#include "platform/dataservice/fund_symbol.h"
#include "platform/runtime/types.h"

#include <set>
#include <string>
#include <vector>

namespace kv {

/// Days a price record holds; a calendar with more days cannot be loaded.
constexpr int MaxPriceDays = 7560;

/// One loaded fund: its symbol and its price on each day index.
struct FundPriceRecord {
    std::string Symbol; ///< the trimmed symbol, blank-padded or cut to 5 characters
    /// Day indexes 1..NumDays (index 0 unused); -1 before the first price. A loaded fund's
    /// days are its column of the price rows.
    DayPrices Price;
    /// Its prices could not be fetched (no such issue, a refused price file): it has no
    /// price on any day and the run goes without it.
    bool NoPrices = false;
};

/// The calendar and the funds of the current run. Day indexes are 1-based.
struct MarketData {
    Integer MaxDays = 0;             ///< size of the service's calendar
    Integer NumDays = 0;             ///< last day index with data; the default end day
    std::vector<Long> DateTable;     ///< day serial per day index 0..MaxDays (0 unused)
    std::vector<Single> IssueBuffer; ///< one issue's prices, 0..NumDays
    std::vector<FundPriceRecord>
        PriceTable;             ///< funds 1..NumLoadedFunds; the money-market fund last
    Integer NumLoadedFunds = 0; ///< funds loaded so far
    PriceRows Rows; ///< every entry's prices one row per day: the one store of the prices
    std::vector<Integer> FundsPerDay; ///< loaded funds with a price on each day, 1..NumDays
    Long FTStatus = 0;                ///< last data-service status
    std::string LastFamilyTitle;      ///< list text of the last family whose members loaded
    std::string MoneyMarketTitle;     ///< list text of the last fund loaded from a list
    FamilyFileBuffers FamilyBuffers;  ///< the family-file readers' and writers' buffers
    FundsTold Told; ///< what the person was told of funds' price files this session
};

} // namespace kv
