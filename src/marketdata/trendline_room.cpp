/*
 * Divides a fixed budget of table cells among trendline sizes and caps the result by the days.
 */
#include "marketdata/trendline_room.h"

#include <algorithm>

namespace kv {

int LargestTrendlineSize(int lastFund, int lastDay) {
    const std::size_t perSize = (static_cast<std::size_t>(std::max(lastFund, 0)) + 1) *
                                (static_cast<std::size_t>(std::max(lastDay, 0)) + 1);
    const std::size_t sizes = MaxTrendlineCells / perSize;
    // The quotient counts sizes from 0, so 107 of them end at 106 and none gives -1.
    return static_cast<int>(std::min<std::size_t>(sizes, 32768)) - 1;
}

int UsableTrendlineSize(int funds, int days) {
    return std::min(days, LargestTrendlineSize(funds, days));
}

} // namespace kv
