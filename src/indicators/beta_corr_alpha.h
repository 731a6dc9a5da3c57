// Beta, correlation and alpha of a test case's equity curve against the Beta/Corr index.
#pragma once

#include "indicators/indicator_table.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

#include <functional>
#include <string>
#include <string_view>

namespace kv {

class UserInterface;

/// Fetches one index series as the index loaders do: fills md.IssueBuffer (sized 0..NumDays)
/// with the service's prices, reports a failed fetch or a missing start date itself, and
/// gives the series' first day (1 when the service has none).
using IndexSeriesFetch = std::function<Integer(MarketData& md, const std::string& symbol)>;

/// The message shown when the Beta/Corr index has no price on the start day.
inline constexpr const char* NoBetaCorrIndexOnStartDayMessage =
    "Pick new index for alpha or change start date to later value";

/// Loads the Beta/Corr index named by symbolText (trimmed, upper case) into
/// betaCorrIndexPrices (days 0..NumDays): -1 on days 1..start, the service's price from
/// its start day on, element 0 left 0. When the start day of the run holds -1 the person
/// is told and the run goes on with the series as it is.
void LoadBetaCorrIndex(MarketData& md, std::string_view symbolText, Integer startDay,
                       const IndexSeriesFetch& fetch, UserInterface& ui,
                       DayArray& betaCorrIndexPrices);

/// The three statistics of a test case against the index.
struct BetaCorrAlphaResult {
    Single Alpha = 0;       ///< annual return minus the index's annual return times beta
    Single Beta = 0;        ///< largest beta of the sliding windows
    Single Correlation = 0; ///< largest correlation of the sliding windows
};

/// Computes the equity curve's correlation and beta as the largest values over windows of
/// the Beta/Corr period (windowValue, rounded half to even) slid across firstDay..lastDay,
/// and alpha = annual - the index's annual return x the whole-period beta (always in the
/// correlation form). withCorrelation is "With Correlation" of the option pair; years is
/// the run's length in years. Double sums carried day to day; results rounded to Single.
/// A window below 2 fails with the division's run-time error; a test case with fewer than
/// two returns reports deviations of 0 (the index's floored at 0.01) instead of failing.
BetaCorrAlphaResult CalcBetaCorrAlpha(const DayArray& curve, Single annual, Integer firstDay,
                                      Integer lastDay, const DayArray& betaCorrIndexPrices,
                                      Single years, double windowValue, bool withCorrelation);

/// The same, writing the results to the three out-arguments as the run passes them.
void CalcBetaCorrAlpha(const DayArray& curve, Single annual, Integer firstDay, Integer lastDay,
                       const DayArray& betaCorrIndexPrices, Single years, double windowValue,
                       bool withCorrelation, Single& alpha, Single& beta, Single& correlation);

} // namespace kv
