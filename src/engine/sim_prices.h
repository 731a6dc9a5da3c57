// Price look-ups of the day loop: a fund's price on a day, a day's value of a series, and
// the checked one-step arithmetic of amounts (double from Single operands, one rounding
// when stored).
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <cmath>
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

/// sum + term as a Single, as StoreHeldSingle stores money (held at the largest Single past
/// it, error 6 for no number); inline, for the valuations that add up every slot.
inline Single AddStored(Single sum, double term) {
    return StoreHeldSingle(static_cast<double>(sum) + term);
}

/// A held fund's price on one day over its price on the slot's buy price day, as a Single,
/// kept for the next slot that holds the same fund from the same day: the slots beyond what
/// the market can fill hold the money market, most of them from the same day.
class HeldPriceRatio {
public:
    HeldPriceRatio(const MarketData& md, Integer day) : md_(md), day_(day) {}

    /// The price of `fund` on `buyPriceDay`; Ratio is read only when it is above 0.
    Single BuyPrice(Integer fund, Integer buyPriceDay) {
        if (fund != fund_ || buyPriceDay != from_) {
            fund_ = fund;
            from_ = buyPriceDay;
            buyPrice_ = FundPrice(md_, fund, buyPriceDay);
            ratio_ =
                buyPrice_ > 0
                    ? StoreHeldSingle(static_cast<double>(FundPrice(md_, fund, day_)) / buyPrice_)
                    : Single{0};
        }
        return buyPrice_;
    }
    /// The ratio of the fund and day BuyPrice last named.
    Single Ratio() const { return ratio_; }

private:
    const MarketData& md_;
    Integer day_;
    Integer fund_ = -1;
    Integer from_ = -1;
    Single buyPrice_ = 0;
    Single ratio_ = 0;
};

} // namespace kv
