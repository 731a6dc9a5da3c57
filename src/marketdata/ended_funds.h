// Funds whose price files end before a run's last day: the service carries their last
// price on to the end, so they look riskless to the risk-weighted rankings. And what the
// person was told about funds' price files this session, so each is said once.
#pragma once

#include "platform/runtime/types.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class DataServiceApi;
struct MarketData;

/// What the person has been told about funds' price files since the program started: each
/// thing about each fund is said once a session, however many runs load the fund.
class FundsTold {
public:
    enum class About {
        EndsEarly,   ///< its prices end before a run's last day
        RefusedFile, ///< its price file was refused, so runs go without it
    };
    /// True when `symbol` (trimmed) was told of `about`.
    bool Has(About about, const std::string& symbol) const;
    /// True the first time `symbol` is to be told of `about`, which is then noted as told.
    bool First(About about, const std::string& symbol);

private:
    std::set<std::pair<About, std::string>> told_;
};

/// A loaded fund whose own prices end early.
struct EndedFund {
    std::string Symbol; ///< the fund's symbol, trimmed
    Long LastDate = 0;  ///< day serial of its last own price
};

/// The loaded funds (the money-market fund too) whose last own price comes before day
/// index `endDay`, in table order, leaving out those `told` has told of already.
std::vector<EndedFund> FundsEndingBefore(const MarketData& md, const DataServiceApi& service,
                                         Integer endDay, const FundsTold& told);

/// The message naming them and their last dates, and what the person can do.
std::string EndedFundsText(const std::vector<EndedFund>& funds);

} // namespace kv
