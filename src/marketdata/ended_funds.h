// Funds whose price files end before a run's last day: the service carries their last
// price on to the end, so they look riskless to the risk-weighted rankings.
#pragma once

#include "platform/runtime/types.h"

#include <set>
#include <string>
#include <vector>

namespace kv {

class DataServiceApi;
struct MarketData;

/// A loaded fund whose own prices end early.
struct EndedFund {
    std::string Symbol; ///< the fund's symbol, trimmed
    Long LastDate = 0;  ///< day serial of its last own price
};

/// The loaded funds (the money-market fund too) whose last own price comes before day
/// index `endDay`, in table order, leaving out the symbols in `told`.
std::vector<EndedFund> FundsEndingBefore(const MarketData& md, const DataServiceApi& service,
                                         Integer endDay, const std::set<std::string>& told);

/// The message naming them and their last dates, and what the person can do.
std::string EndedFundsText(const std::vector<EndedFund>& funds);

} // namespace kv
