// Handlers of the buy-filter screen `frmOpt5`: a ticked filter whose period can reach
// further back than the in-sample begin day moves that day later, and the EMA, crossover
// and trendline filters and the EMA filter's adjust run the full look-back guard.
#pragma once

#include "optimizer/settings/begin_day_moves.h"

namespace kv {

class CheckBox;
class FrmOpt5;
class OptionScreens;
class TextBox;

/// Handlers of `frmOpt5`, named after their controls. The constructor wires them.
class FrmOpt5Handlers {
public:
    /// Wires the handlers to `form`'s controls.
    FrmOpt5Handlers(OptionScreens& screens, FrmOpt5& form);
    FrmOpt5Handlers(const FrmOpt5Handlers&) = delete;
    FrmOpt5Handlers& operator=(const FrmOpt5Handlers&) = delete;

    /// "ROR Buy": local look-back check on its days maximum.
    void chkBuy_Click();
    /// ROR buy days maximum left: local look-back check.
    void txtbuydaysmax_LostFocus();
    /// Crossover short EMA maximum left: local check with the crossover filter's switch.
    void txtShortEMACrossBuyMax_LostFocus();
    /// Crossover long EMA maximum left: local check with the crossover filter's switch.
    void txtLongEMACrossBuyMax_LostFocus();
    /// RSI buy period maximum left: local check with the RSI filter's switch.
    void txtRSIBuyPeriodMax_LostFocus();
    /// The full look-back guard, then this screen takes the focus.
    void chkEMABuy_Click();
    void chkEMACrossBuy_Click();         ///< full guard
    void chkTLBuy_Click();               ///< full guard
    void optAdj3_Click(int index);       ///< full guard
    void txtAdjFacMax_Change(int index); ///< full guard, on every change of the text
    void txtEMABuyPeriodMax_LostFocus(); ///< full guard, a move of the begin dates said
    void TxtTLBuySizeMax_Change();       ///< full guard, on every change of the text
    void txtTLBuySizeMin_Change();       ///< full guard, on every change of the text
    /// A box whose every change runs the guard left: the move of the begin dates its typing
    /// made is said once.
    void TypedGuardBox_LostFocus(const TextBox& box);

private:
    void Wire();
    void Local(const CheckBox& sw, const TextBox& field);
    /// Local check as `field` is left, saying a move of the begin date.
    void Left(const CheckBox& sw, const TextBox& field);
    void Guard();
    /// The full guard as a change of `box` runs it: silent, the dates noted when typing began.
    void GuardAsTyped(const TextBox& box);

    OptionScreens& screens_;
    FrmOpt5& f_;
    TypedBeginDayMoves typedMoves_; ///< begin dates before a box that guards as typed
};

} // namespace kv
