// How many trendline sizes a market's funds and days leave room for: the trendline tables
// hold every size up to the largest for every fund and day.
#pragma once

#include <cstddef>

namespace kv {

/// The most cells a trendline table may take (1 GiB of single-precision numbers).
inline constexpr std::size_t MaxTrendlineCells = std::size_t{1} << 28;

/// The largest size a table of funds 0..lastFund over days 0..lastDay can be sized to (at
/// most 32767); -1 when not even size 0 fits.
int LargestTrendlineSize(int lastFund, int lastDay);

/// The largest trendline size a run over `days` market days of `funds` loaded funds can use:
/// no larger than the days, nor than the tables' room.
int UsableTrendlineSize(int funds, int days);

} // namespace kv
