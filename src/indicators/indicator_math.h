// Private helpers of the indicator builders: checked reads of price rows and day arrays,
// run-time-error-safe ratios and the rounding of stored Single values.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <cmath>
#include <cstddef>

namespace kv::indicator_detail {

/// A read-only series by day with its valid index range. Reads inside the range but past
/// the stored values give 0, as a fixed-size price record holds there.
struct SeriesRef {
    DayView values;     ///< day 0 first
    int firstDay = 0;   ///< lowest readable day
    int lastDay = -1;   ///< highest readable day
    int storedDays = 0; ///< days 0..storedDays-1 are stored

    /// The value of day d; run-time error 9 outside firstDay..lastDay.
    Single At(int d) const {
        if (d < firstDay || d > lastDay) RaiseError(err::SubscriptOutOfRange);
        return d < storedDays ? values[d] : 0.0f;
    }
    /// Run-time error 9 unless days firstDay..d are all stored, so raw reads are safe.
    void RequireStored(int d) const {
        if (d > lastDay || d >= storedDays) RaiseError(err::SubscriptOutOfRange);
    }
};

/// The price record of fund f (days 1..MaxPriceDays, those past its own reading 0); error 9
/// for a fund outside the table.
inline SeriesRef FundPrices(const MarketData& md, int f) {
    if (f < 0 || static_cast<std::size_t>(f) >= md.PriceTable.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    const auto& price = md.PriceTable[static_cast<std::size_t>(f)].Price;
    return SeriesRef{price.View(), 1, MaxPriceDays, static_cast<int>(price.size())};
}

/// A day array read by day 0..its last element.
inline SeriesRef DaySeries(const DayArray& days) {
    const int size = static_cast<int>(days.size());
    return SeriesRef{DayView(days.data()), 0, size - 1, size};
}

/// a / b in double; the run-time error of a division by zero (11, or 6 for 0 / 0).
inline double Ratio(double a, double b) {
    if (b == 0.0) [[unlikely]]
        return SafeDivide(a, b);
    return a / b;
}

/// A value as stored in a Single; error 6 when it does not fit.
inline Single ToSingle(double value) {
    const auto stored = static_cast<Single>(value);
    if (!std::isfinite(stored)) [[unlikely]]
        return StoreSingle(value);
    return stored;
}

/// The sample standard deviation of n values from their sum and sum of squares:
/// sqrt(|n * sumSq - sum^2| / divisor), divisor being n^2 - n formed by the caller.
inline double SampleDeviation(double n, double sum, double sumSq, double divisor) {
    const double spread = std::fabs(n * sumSq - sum * sum);
    if (divisor == 0.0) [[unlikely]]
        return std::sqrt(SafeDivide(spread, divisor));
    return std::sqrt(spread / divisor);
}

/// Error 9 unless the day array covers days 0..lastDay.
inline void RequireDays(const DayArray& days, int lastDay) {
    if (lastDay < 0 || static_cast<std::size_t>(lastDay) >= days.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
}

} // namespace kv::indicator_detail
