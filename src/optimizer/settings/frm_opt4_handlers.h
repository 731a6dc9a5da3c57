// Handlers of the options screen `frmOpt4`: the correlation period and the adjust EMA days
// keep the in-sample begin day past them, the adjust factors run the full look-back guard,
// the adjust indexes are looked up in the data service, the minimum holds stay at 1 or
// more and the market signal file is chosen through a dialog.
#pragma once

namespace kv {

class FrmOpt4;
class OptionScreens;
class TextBox;

/// Handlers of `frmOpt4`, named after their controls. The constructor wires them.
class FrmOpt4Handlers {
public:
    /// Wires the handlers to `form`'s controls.
    FrmOpt4Handlers(OptionScreens& screens, FrmOpt4& form);
    FrmOpt4Handlers(const FrmOpt4Handlers&) = delete;
    FrmOpt4Handlers& operator=(const FrmOpt4Handlers&) = delete;

    /// Load: nothing beyond the design values (the view's layout scales the screen).
    void Form_Load() {}

    /// "Correlation": local look-back check on the period maximum.
    void chkCorr_Click();
    /// Correlation period maximum left: local look-back check.
    void txtpercorrmax_LostFocus();
    /// Set 1 EMA days maximum left: local check while "Adjust :" is "Yes" or "Optimize".
    void txtadjemamax_LostFocus();
    /// Set 2 EMA days maximum left: local check while "Adjust :" is "Yes" or "Optimize".
    void txtAdjemamax2_LostFocus();
    /// "Adjust :" choice: the full look-back guard.
    void optAdjust_Click(int index);
    /// Parm1 factor maximum left: the full look-back guard.
    void txtadjpctmax_LostFocus();
    /// Parm2 factor maximum left: the full look-back guard.
    void txtAdjPctmax2_LostFocus();
    /// Set 1 index symbol check.
    void txtAdjindex_LostFocus();
    /// Set 2 index symbol check.
    void txtAdjIndex2_LostFocus();
    /// Set 3 index symbol check.
    void txtAdjIndex3_LostFocus();
    /// Floors of 1 on the minimum-hold ranges.
    void txtMMKTHoldmin_LostFocus();
    void txtMMKTholdMax_LostFocus(); ///< money-market hold maximum
    void txtUminholdmin_LostFocus(); ///< user hold minimum
    void txtUminholdmax_LostFocus(); ///< user hold maximum
    /// Market signal file dialog; Cancel then OK removes the signal file.
    void cmdSignal_Click();

private:
    void Wire();
    void Guard();
    /// The full guard as `box` is left, saying a move of the begin dates.
    void GuardLeft(const TextBox& box);
    bool AdjustOn() const;

    OptionScreens& screens_;
    FrmOpt4& f_;
};

} // namespace kv
