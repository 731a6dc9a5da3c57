// The parameters of the stops, the buy filters, the correlation limit and the adjustment
// factors. A value below its floor is replaced silently, the maximum correlation is held
// to -1..1, and a look-back parameter moves the start day later when it needs more days.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

class FrmTab;
class TextBox;
class UserInterface;
struct MarketData;

/// Handlers of `frmTab`'s stop, buy-filter, correlation and adjustment parameter boxes.
/// Array handlers take the element that was left or changed.
class StopParameterHandlers {
public:
    /// Handlers over `tab`; the calendar comes from `market`; a start day moved for a box
    /// the person left is told through `ui`.
    StopParameterHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

    /// Trailing "Loss %": not below 0.
    void txtCutlosspcent_LostFocus(Integer index);
    /// Parabolic stop "Start": not below 0.0001.
    void txtPBStart_LostFocus(Integer index);
    /// Parabolic stop "Maximum": not below 0.0001.
    void txtPBMax_LostFocus(Integer index);
    /// Parabolic stop "Acceleration": not below 0.0001.
    void txtPBacc_LostFocus(Integer index);
    /// Kase Dev "Period": at least 2; the start day leaves room for it.
    void txtDevPeriod_LostFocus(Integer index);
    /// Kase Dev "StdDev": not below 0.1.
    void txtStdDev_LostFocus(Integer index);
    /// Dynamic "Nominal %": below 0.0001 becomes 5.
    void txtDynamic_LostFocus(Integer index);
    /// Dynamic "Period": below 1 becomes 30; the start day leaves room for it.
    void txtDynPeriod_LostFocus(Integer index);
    /// EMA stop "Period": the EMA stop's adjusted look-back.
    void txtavgPeriod_LostFocus(Integer index);
    /// Min ROR sell stop "Min Ann %": below 0.1 becomes 5.
    void txtSellAnn_LostFocus(Integer index);
    /// Min ROR sell stop "Mkt Days": below 1 becomes 30; the start day leaves room for it.
    void txtSellDays_LostFocus(Integer index);
    /// BOSS "Value": below 1 becomes 50.
    void txtAmaPeriod_LostFocus(Integer index);
    /// RSI stop "RSI Period": below 1 becomes 14; the start day leaves room for it.
    void txtRSIPeriod_LostFocus(Integer index);
    /// RSI stop "RSI Trigger": below 1 becomes 50; the start day leaves room for it.
    void txtRSITrigger_LostFocus(Integer index);
    /// EMA crossover "Short EMA": below 1 becomes 10; the start day does not follow it.
    void txtShortPeriod_LostFocus(Integer index);
    /// EMA crossover "Long EMA": below 1 becomes 10; the start day leaves room for it.
    void txtLongPeriod_LostFocus(Integer index);
    /// Min ROR buy filter "Min Ann %": below 0.1 becomes 8.
    void txtBuyAnn_LostFocus(Integer index);
    /// Min ROR buy filter "Mkt Days": below 1 becomes 50; the start day leaves room for it.
    void txtBuyDays_LostFocus(Integer index);
    /// EMA buy filter "Period": the EMA buy filter's adjusted look-back.
    void txtEMABuyPeriod_LostFocus();
    /// Parabolic buy filter "Start": not below 0.0001.
    void txtParaBuyStart_LostFocus();
    /// Parabolic buy filter "Maximum": not below 0.0001.
    void txtParaBuyMax_LostFocus();
    /// Parabolic buy filter "Acceleration": not below 0.0001.
    void txtParaBuyAcc_LostFocus();
    /// RSI buy filter "RSI Period", at every change: below 1 becomes 14; start day room.
    void txtRSIBuyPeriod_Change();
    /// RSI buy filter "RSI Trigger": below 1 becomes 50; the start day leaves room for it.
    void txtRSIBuyTrigger_LostFocus();
    /// Correlation buy filter "Period": below 2 becomes 50; the start day leaves room.
    void txtCorrBuyPeriod_LostFocus();
    void txtBetaBuyPeriod_LostFocus();
    /// Correlation limit "Period": below 2 becomes 50; the start day leaves room for it.
    void txtCorrPeriod_LostFocus();
    /// "Max Corr", at every change: outside -1..1 becomes 0.8.
    void txtMaxCorr_Change();
    /// An adjustment "Factor", at every change: re-checks the EMA stop (1) or the EMA buy
    /// filter (2) look-back.
    void txtAdjFac_Change(Integer index);

private:
    using StartTerm = Integer (*)(const TextBox&);
    // `left`: the person left the box; false for a check at every change, which says what
    // it moved only while the person types in the box.
    void LookBack(TextBox& box, double floor, const char* reset, StartTerm term, bool left = true);

    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
};

} // namespace kv
