// The switches of the eighteen stop and buy-filter slots and the day-bound boxes of the
// sell stops. A sell stop's second day range is only ever on while its first is; each
// accepted change of a switch keeps the start day past every look-back.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// Handlers of the stop and buy-filter switches and of the day-bound boxes of `frmTab`.
class StopSlotHandlers {
public:
    /// Handlers over `tab`; the calendar comes from `market`.
    StopSlotHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

    /// A first-range (or buy-filter) switch changed: refuses to clear a first range while
    /// the second is on, enables the range's boxes, fills empty parameters, raises the
    /// start day.
    void chkstoploss_Click(Integer index);
    /// A second-range switch changed: refuses it while the first range is off, enables the
    /// range's boxes, fills empty parameters, raises the start day.
    void chkStopLoss2_Click(Integer index);

    /// Day bounds of the Trailing stop.
    void txtSL0day_LostFocus(Integer index);
    /// Day bounds of the Parabolic stop.
    void txtSL1day_LostFocus(Integer index);
    /// Day bounds of the Kase Dev stop.
    void txtSL2day_LostFocus(Integer index);
    /// Day bounds of the Dynamic stop.
    void txtSL3day_LostFocus(Integer index);
    /// Day bounds of the EMA stop.
    void txtSL4day_LostFocus(Integer index);
    /// Day bounds of the Min ROR sell stop.
    void txtSL6day_LostFocus(Integer index);
    /// Day bounds of the BOSS stop.
    void txtsl7day_LostFocus(Integer index);
    /// Day bounds of the RSI stop.
    void txtSL8day_LostFocus(Integer index);
    /// Day bounds of the EMA crossover stop.
    void txtSL14day_LostFocus(Integer index);
    /// Day bounds of the Trendline stop.
    void txtSL17day_LostFocus(Integer index);

private:
    void DayBoundLeft(int slot, Integer index);

    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
};

} // namespace kv
