// Hooks the stop and buy-filter switches, their day-bound and parameter boxes and the
// spin buttons of the strategy screen to their handlers.
#pragma once

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// Wires the stop and buy-filter switches, the day-bound boxes, the stop, filter,
/// correlation and adjustment parameter boxes and the spin buttons of `tab` (the date
/// spinners excepted). The handlers live as long as the controls hold them. A number too
/// large to read in a box ends its handler with the run-time error's message.
void WireStopSlotHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

} // namespace kv
