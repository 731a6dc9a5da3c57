// What Execute checks of the screen besides its start day: the index series the run fetches
// (the Beta/Corr index, and the alpha index of the Alpha method) must be in the data with a
// price on the start date, a RAT correction needs minimum holds of a day or more, and the
// dates must leave enough days for yearly figures. A run that cannot work is refused with
// the box, its tab and what to change.
#pragma once

#include "strategy/min_start_day.h"

#include <string>

namespace kv {

class DataServiceApi;
class FrmTab;
struct MarketData;

/// Why the screen's index boxes, its minimum holds or its dates cannot give a meaningful run
/// ("" when they can).
/// Asks the service about the index symbols.
std::string RunInputProblem(const FrmTab& tab, const MarketData& market, DataServiceApi& service);

} // namespace kv
