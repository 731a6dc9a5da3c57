// Stand-in until the sell stops and the BOSS switch are built: no stop ever fires.
#include "engine/sell_stops.h"

namespace kv {

void CheckSellStops(SimulationRun& /*run*/) {}

} // namespace kv
