// Handlers of the genetic-algorithm screen `frmOpt3`: the saved-strategies file chosen
// through a dialog when "Save Strategies" is ticked, and the two blended systems' symbols
// and weights checked.
#pragma once

#include <string>

namespace kv {

class FrmOpt3;
class OptionScreens;

/// The message shown for a negative system weight (`system` 1 or 2).
std::string NegativeWeightMessage(int system);

/// Handlers of `frmOpt3`, named after their controls. The constructor wires them.
class FrmOpt3Handlers {
public:
    /// Wires the handlers to `form`'s controls.
    FrmOpt3Handlers(OptionScreens& screens, FrmOpt3& form);
    FrmOpt3Handlers(const FrmOpt3Handlers&) = delete;
    FrmOpt3Handlers& operator=(const FrmOpt3Handlers&) = delete;

    /// Load: nothing beyond the design values (the view's layout scales the screen).
    void Form_Load() {}

    /// Ticked with no file name: the save dialog; cleared: the name is emptied and hidden.
    void chkSaveStrat_Click();
    /// System 1 switched: its name check, then its weight check.
    void chkSys1_Click();
    /// System 2 switched: its name check, then its weight check.
    void chkSys2_Click();
    /// System 1 name left: it must be a symbol of the data service.
    void txtSys1Name_LostFocus();
    /// System 2 name left.
    void txtSys2Name_LostFocus();
    /// System 1 weight left: within 0..100, and the two weights together within 100.
    void txtSys1Weight_LostFocus();
    /// System 2 weight left.
    void txtSys2Weight_LostFocus();

private:
    void Wire();
    void CheckName(int system);
    void CheckWeight(int system);

    OptionScreens& screens_;
    FrmOpt3& f_;
};

} // namespace kv
