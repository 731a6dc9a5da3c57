// The strategy screen's handlers for choosing a strategy and its companion switches. The
// constructor wires them to the controls' Click events, so code that sets a control (the
// start-up, applying a strategy file) runs them as a person's change would.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// Handlers of `frmTab`, named after their controls.
class FrmTabHandlers {
public:
    /// Wires the handlers to the controls of `tab`; the calendar comes from `market`.
    FrmTabHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);
    FrmTabHandlers(const FrmTabHandlers&) = delete;
    FrmTabHandlers& operator=(const FrmTabHandlers&) = delete;

    /// Lays the screen out for the chosen strategy and raises the start day.
    void cboStrategy_Click();
    /// "Set sell rank = buy rank": the sell periods follow the buy periods.
    void chkBuySel_Click();
    /// A buy slope type was chosen: re-checks the slope minimums.
    void optBuySlope_Click(int index);
    /// A sell slope type was chosen: re-checks the slope minimums.
    void optSellSlope_Click(int index);
    /// An adjust check box: the EMA stop (1) and EMA buy filter (2) look-backs.
    void chkAdj_Click(int index);
    /// "Correlation": its boxes are usable only while it is ticked.
    void chkCorr_Click();
    /// A trade-day option: the Days box is usable only for "User Defined".
    void opttradingdays_Click(int index);

private:
    void Wire();

    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
};

} // namespace kv
