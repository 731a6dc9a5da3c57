// Which of a sell stop's two day windows governs a holding on the day under test.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

struct StopDayRange;

/// The window a stop tests with today, or none.
enum class StopRange {
    None,   ///< the stop is passed over
    First,  ///< the first window's parameters and table
    Second, ///< the second window's parameters and table
};

/// The first window when daysHeld lies in it (both bounds inclusive) and its box is ticked;
/// a day inside the first window with that box clear passes the stop over, even when the
/// second window also holds the day. Otherwise the second window when daysHeld lies in it
/// and its box is ticked.
StopRange ChooseStopRange(const StopDayRange& days, Integer daysHeld, bool firstTicked,
                          bool secondTicked);

} // namespace kv
