// Clocks for the data service's tests: the time at which a test reads its prices.
#pragma once

#include "platform/dataservice/data_service_source.h"
#include "platform/runtime/date_serial.h"

#include <ctime>

namespace kv::testing {

/// The time `seconds` after midnight UTC on the day serial `day`.
inline std::time_t ClockAt(Long day, long seconds = 0) {
    return static_cast<std::time_t>(day - DateSerial(1970, 1, 1)) * 86400 + seconds;
}

/// A clock that always gives ClockAt(day, seconds).
inline Clock FixedClock(Long day, long seconds = 0) {
    return [day, seconds] { return ClockAt(day, seconds); };
}

} // namespace kv::testing
