// The trading-day calendar, read from the data service at start-up.
#pragma once

#include "marketdata/market_data.h"

#include <string>

namespace kv {

class DataServiceApi;
class UserInterface;

/// The message shown when the service has more days with data than a price record holds.
std::string CalendarTooLongText(Long numDays);

/// Reads MaxDays, NumDays and DateTable (0..MaxDays, serials from the service). A failing
/// count is reported ("Unable to get max days", "Unable to get max num days") and start-up
/// goes on. A calendar longer than the price records is reported and cut to their
/// MaxPriceDays days, so no run reads past a fund's prices.
void LoadCalendar(MarketData& market, DataServiceApi& service, UserInterface& ui);

} // namespace kv
