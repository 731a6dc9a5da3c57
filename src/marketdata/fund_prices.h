// The price table: loading one fund's prices from the data service, sizing the table for
// a run's load, and finding a fund's first priced day.
#pragma once

#include "marketdata/market_data.h"
#include "marketdata/price_rows.h"

#include <string>

namespace kv {

class DataServiceApi;
class UserInterface;

/// Gets a load ready: IssueBuffer 0..NumDays, FundsPerDay 1..NumDays all 0 (element 0
/// unused), NumLoadedFunds 0.
void BeginFundLoad(MarketData& market);

/// Releases IssueBuffer once the funds are loaded.
void ReleaseIssueBuffer(MarketData& market);

/// Sizes PriceTable to entries 0..lastIndex, each holding days 0..NumDays as its column of
/// the price rows. With `keep` the entries that stay keep their fund and prices; otherwise
/// every entry is cleared.
void ResizePriceTable(MarketData& market, int lastIndex, bool keep);

/// Appends one fund to the price table: the symbol (trimmed in place) as the new entry's
/// Symbol, -1 on the days before its first price, the service's prices from that day to
/// NumDays, each of those days counted in FundsPerDay. A failed fetch is reported
/// ("Unable to get prices for SYMBOL") and leaves the fund -1 on every day. The table
/// grows when it has no room for the entry.
void AddFundPrices(MarketData& market, DataServiceApi& service, UserInterface& ui,
                   std::string& symbol);

/// Appends funds one after another as AddFundPrices does, writing their prices into the
/// rows a line of neighbouring funds at a time. A fund's record reads its prices once they
/// are written: when its line is complete, before any message is shown, when an error
/// leaves Add, at Finish, and at the end of the load's life at the latest.
class FundPriceLoad {
public:
    explicit FundPriceLoad(MarketData& market) : market_(market) {}
    FundPriceLoad(const FundPriceLoad&) = delete;
    FundPriceLoad& operator=(const FundPriceLoad&) = delete;
    ~FundPriceLoad();

    /// AddFundPrices for one more fund.
    void Add(DataServiceApi& service, UserInterface& ui, std::string& symbol);
    /// Writes the prices of the funds added into the rows.
    void Finish() { pending_.Write(market_); }

private:
    MarketData& market_;
    PendingColumns pending_;
};

/// First day index 1..NumDays on which the fund's price is above 0; 0 when there is none.
Integer FindFirstPriceDay(const MarketData& market, Integer fund);

/// The text without blanks at either end.
std::string TrimBlanks(const std::string& text);

} // namespace kv
