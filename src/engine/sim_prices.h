// Price look-ups of the day loop: a fund's price on a day, a day's value of a series, and
// the checked one-step arithmetic of amounts (double from Single operands, one rounding
// when stored).
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <cstddef>

namespace kv {

/// Price of fund f on day d; a fund or day outside the price table is error 9.
inline Single FundPrice(const MarketData& md, int f, int d) {
    if (f < 0 || static_cast<std::size_t>(f) >= md.PriceTable.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    const auto& prices = md.PriceTable[static_cast<std::size_t>(f)].Price;
    if (d < 0 || static_cast<std::size_t>(d) >= prices.size()) RaiseError(err::SubscriptOutOfRange);
    return prices[static_cast<std::size_t>(d)];
}

/// Value of a day series on day d; a day outside the series is error 9.
inline Single DayValue(const DayArray& days, int d) {
    if (d < 0 || static_cast<std::size_t>(d) >= days.size()) RaiseError(err::SubscriptOutOfRange);
    return days[static_cast<std::size_t>(d)];
}

/// Date serial of day index d; outside the calendar is error 9.
inline Long DayDate(const MarketData& md, int d) {
    if (d < 0 || static_cast<std::size_t>(d) >= md.DateTable.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    return md.DateTable[static_cast<std::size_t>(d)];
}

/// a / b in double with the run time's division errors (11, or 6 for 0 / 0).
inline double Div(double a, double b) {
    return SafeDivide(a, b);
}

} // namespace kv
