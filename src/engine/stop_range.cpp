/*
 * Picks the stop window by days held, testing the first before the second, so that order settles
 * any overlap.
 */
#include "engine/stop_range.h"

#include "engine/run_parameters.h"

namespace kv {

StopRange ChooseStopRange(const StopDayRange& days, Integer daysHeld, bool firstTicked,
                          bool secondTicked) {
    if (days.FirstFrom <= daysHeld && daysHeld <= days.FirstTo) {
        // With windows 1-10 and 5-20, day 7 with only the second box ticked returns None here.
        return firstTicked ? StopRange::First : StopRange::None;
    }
    // A window whose From exceeds its To matches no day.
    if (days.SecondFrom <= daysHeld && daysHeld <= days.SecondTo) {
        return secondTicked ? StopRange::Second : StopRange::None;
    }
    return StopRange::None;
}

} // namespace kv
