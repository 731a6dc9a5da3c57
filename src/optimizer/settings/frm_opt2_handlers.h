// Handlers of the sell-stop screen `frmOpt2`: a ticked stop whose period can reach further
// back than the in-sample begin day moves that day later, the EMA stop and its adjust
// factor run the full look-back guard, and the Stop Begin Day stays within the day ranges.
#pragma once

#include "optimizer/settings/begin_day_moves.h"

#include <string>

namespace kv {

class CheckBox;
class FrmOpt2;
class OptionScreens;
class TextBox;

/// The message shown when the Stop Begin Day lies past a second set's day range; `limit`
/// is the day it is set back to.
std::string StopBeginDayMessage(long limit);

/// The latest Stop Begin Day leaving its box keeps: the lowest Day Range minimum of a ticked
/// second set, 9999 when none is ticked.
double StopBeginDayLimit(const FrmOpt2& form);

/// Handlers of `frmOpt2`, named after their controls. The constructor wires them.
class FrmOpt2Handlers {
public:
    /// Wires the handlers to `form`'s controls.
    FrmOpt2Handlers(OptionScreens& screens, FrmOpt2& form);
    FrmOpt2Handlers(const FrmOpt2Handlers&) = delete;
    FrmOpt2Handlers& operator=(const FrmOpt2Handlers&) = delete;

    /// Load: nothing beyond the design values (the view's layout scales the screen).
    void Form_Load() {}

    /// Dynamic stop, first set: local look-back check on its period maximum.
    void chkDynamic_Click();
    /// Dynamic stop, second set.
    void chkDynamic2_Click();
    /// Kase Dev stop, first set.
    void chkKasedev_Click();
    /// Kase Dev stop, second set.
    void chkKaseDev2_Click();
    /// Min-ROR sell stop, first set.
    void chkSell_Click();
    /// Min-ROR sell stop, second set.
    void chkSell2_Click();
    /// Local look-back checks of the period maxima, each with its stop's switch.
    void txtdynperiodmax_LostFocus();
    void txtDynPeriodMax2_LostFocus();     ///< second Dynamic set
    void txtemamax_LostFocus();            ///< EMA stop
    void txtEMAMax2_LostFocus();           ///< second EMA set
    void txtkaseperiodmax_LostFocus();     ///< Kase Dev
    void txtKasePeriodMax2_LostFocus();    ///< second Kase Dev set
    void txtLongEMACrossMax_LostFocus();   ///< EMA crossover long EMA
    void txtLongEMACrossMax2_LostFocus();  ///< second set long EMA
    void txtselldaysmax_LostFocus();       ///< ROR sell days
    void txtSellDaysMax2_LostFocus();      ///< second set ROR sell days
    void txtShortEMACrossMax_LostFocus();  ///< EMA crossover short EMA
    void txtShortEMACrossMax2_LostFocus(); ///< second set short EMA
    /// EMA stop, first set: the full look-back guard.
    void chkEMA_Click();
    /// EMA stop, second set: the full look-back guard.
    void chkEMA2_Click();
    /// "Adjust EMA Stop" choice: the full look-back guard.
    void optAdj1_Click(int index);
    /// A factor maximum changed: the full look-back guard, silent on each keystroke.
    void txtAdjFacMax_Change(int index);
    /// A factor maximum left: the move of the begin dates its typing made is said once.
    void txtAdjFacMax_LostFocus(int index);
    /// The Stop Begin Day may not lie past a ticked second set's Day Range minimum.
    void txtStopBegDay_LostFocus();

private:
    void Wire();
    void Local(const CheckBox& sw, const TextBox& field);
    /// Local check as `field` is left, saying a move of the begin date.
    void Left(const CheckBox& sw, const TextBox& field);
    void Guard();

    OptionScreens& screens_;
    FrmOpt2& f_;
    TypedBeginDayMoves typedMoves_; ///< begin dates before a box that guards as typed
};

} // namespace kv
