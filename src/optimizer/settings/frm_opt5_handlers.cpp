/*
 * Reacts to edits on `frmOpt5` that can affect how far the look-back reaches. Some fields get a
 * local check tied to their filter's switch; others run the full guard, after which this screen is
 * activated again. Four boxes run that guard on each change, so `typedMoves_` carries state from
 * the first change to the moment the box is left, when the result is reported.
 */
#include "optimizer/settings/frm_opt5_handlers.h"

#include "optimizer/settings/begin_day_moves.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/option_screens.h"

namespace kv {

namespace {
constexpr int ScreenNumber = 5;
} // namespace

FrmOpt5Handlers::FrmOpt5Handlers(OptionScreens& screens, FrmOpt5& form)
    : screens_(screens), f_(form) {
    // The installed lambdas capture `this`, so the object must live as long as the form can raise
    // events.
    Wire();
}

void FrmOpt5Handlers::Wire() {
    f_.chkBuy.Click = [this] { chkBuy_Click(); };
    f_.txtbuydaysmax.LostFocus = [this] { txtbuydaysmax_LostFocus(); };
    f_.txtShortEMACrossBuyMax.LostFocus = [this] { txtShortEMACrossBuyMax_LostFocus(); };
    f_.txtLongEMACrossBuyMax.LostFocus = [this] { txtLongEMACrossBuyMax_LostFocus(); };
    f_.txtRSIBuyPeriodMax.LostFocus = [this] { txtRSIBuyPeriodMax_LostFocus(); };
    f_.chkEMABuy.Click = [this] { chkEMABuy_Click(); };
    f_.chkEMACrossBuy.Click = [this] { chkEMACrossBuy_Click(); };
    f_.chkTLBuy.Click = [this] { chkTLBuy_Click(); };
    for (int i = 0; i <= 2; ++i) f_.optAdj3[i].Click = [this, i] { optAdj3_Click(i); };
    for (int i = 0; i <= 1; ++i) f_.txtAdjFacMax[i].Change = [this, i] { txtAdjFacMax_Change(i); };
    f_.txtEMABuyPeriodMax.LostFocus = [this] { txtEMABuyPeriodMax_LostFocus(); };
    f_.TxtTLBuySizeMax.Change = [this] { TxtTLBuySizeMax_Change(); };
    f_.txtTLBuySizeMin.Change = [this] { txtTLBuySizeMin_Change(); };
    // These are the same four boxes whose `Change` runs the guard, so a box added to one list
    // belongs in the other. `box` is captured by value and points at a control inside the form.
    for (TextBox* box :
         {&f_.txtAdjFacMax[0], &f_.txtAdjFacMax[1], &f_.TxtTLBuySizeMax, &f_.txtTLBuySizeMin})
        box->LostFocus = [this, box] { TypedGuardBox_LostFocus(*box); };
}

// Used for clicks on a switch; `Left` is its counterpart for leaving a field. Both treat just the
// value 1 as on.
void FrmOpt5Handlers::Local(const CheckBox& sw, const TextBox& field) {
    CheckUsableLocalLookback(screens_, sw.Value() == 1, field);
}

void FrmOpt5Handlers::Left(const CheckBox& sw, const TextBox& field) {
    CheckLocalLookbackLeaving(screens_, sw.Value() == 1, field);
}

void FrmOpt5Handlers::Guard() {
    GuardUsableLookbacks(screens_);
    screens_.ActivateScreen(ScreenNumber);
}

void FrmOpt5Handlers::GuardAsTyped(const TextBox& box) {
    // Must come before `Guard`, which may move the begin dates; afterwards the earlier state could
    // no longer be noted. Typing 2.5 into an empty box runs this for "2", "2." and "2.5".
    typedMoves_.BeforeChange(screens_.frmOpt(), box);
    Guard();
}

void FrmOpt5Handlers::TypedGuardBox_LostFocus(const TextBox& box) {
    // Each keystroke ran the guard: the whole move since typing began is told once.
    typedMoves_.SayOnLeave(screens_, box);
}

void FrmOpt5Handlers::chkBuy_Click() {
    Local(f_.chkBuy, f_.txtbuydaysmax);
}
void FrmOpt5Handlers::txtbuydaysmax_LostFocus() {
    Left(f_.chkBuy, f_.txtbuydaysmax);
}
void FrmOpt5Handlers::txtShortEMACrossBuyMax_LostFocus() {
    // Both crossover periods depend on the one switch `chkEMACrossBuy`.
    Left(f_.chkEMACrossBuy, f_.txtShortEMACrossBuyMax);
}
void FrmOpt5Handlers::txtLongEMACrossBuyMax_LostFocus() {
    Left(f_.chkEMACrossBuy, f_.txtLongEMACrossBuyMax);
}
void FrmOpt5Handlers::txtRSIBuyPeriodMax_LostFocus() {
    Left(f_.chkRSIBuy, f_.txtRSIBuyPeriodMax);
}
void FrmOpt5Handlers::chkEMABuy_Click() {
    // Runs the full guard, unlike `chkBuy_Click`, which checks a single field.
    Guard();
}
void FrmOpt5Handlers::chkEMACrossBuy_Click() {
    Guard();
}
void FrmOpt5Handlers::chkTLBuy_Click() {
    Guard();
}
void FrmOpt5Handlers::optAdj3_Click(int) {
    Guard();
}
void FrmOpt5Handlers::txtAdjFacMax_Change(int index) {
    // The index picks the adjust row's box, so typing in one row is tracked apart from the other.
    GuardAsTyped(f_.txtAdjFacMax[index]);
}
void FrmOpt5Handlers::txtEMABuyPeriodMax_LostFocus() {
    // Guards once, on leaving, so no typed moves have to be collected for this box.
    GuardLookbackStartLeaving(screens_, f_.txtEMABuyPeriodMax);
    screens_.ActivateScreen(ScreenNumber);
}
void FrmOpt5Handlers::TxtTLBuySizeMax_Change() {
    GuardAsTyped(f_.TxtTLBuySizeMax);
}
void FrmOpt5Handlers::txtTLBuySizeMin_Change() {
    // The minimum is guarded as well as the maximum, so an edit to either end of the size range
    // runs the guard.
    GuardAsTyped(f_.txtTLBuySizeMin);
}

} // namespace kv
