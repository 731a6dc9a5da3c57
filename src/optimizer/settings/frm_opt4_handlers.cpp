/*
 * Connects the events of `frmOpt4` to look-back checks, symbol checks, floors and a file dialog.
 * `Wire` stores a lambda in each control it covers, and each lambda calls the member function of
 * this object that does the work. The correlation and EMA-day boxes go through a local check that
 * depends on a switch, while the adjust choice and the factor maximums run the full guard and then
 * activate this screen again. Both objects passed to the constructor are held by reference and
 * must outlive the handlers.
 */
#include "optimizer/settings/frm_opt4_handlers.h"

#include "optimizer/settings/begin_day_moves.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/opt_screen_rules.h"
#include "optimizer/settings/option_screens.h"

namespace kv {

namespace {
// Passed to `ActivateScreen` after a full guard, so it has to stay the number of this screen.
constexpr int ScreenNumber = 4;
} // namespace

FrmOpt4Handlers::FrmOpt4Handlers(OptionScreens& screens, FrmOpt4& form)
    : screens_(screens), f_(form) {
    // The lambdas installed here capture `this`, so the object must stay alive and in place for as
    // long as the form can raise events. That is why the class cannot be copied.
    Wire();
}

void FrmOpt4Handlers::Wire() {
    f_.chkCorr.Click = [this] { chkCorr_Click(); };
    f_.txtpercorrmax.LostFocus = [this] { txtpercorrmax_LostFocus(); };
    f_.txtadjemamax.LostFocus = [this] { txtadjemamax_LostFocus(); };
    f_.txtAdjemamax2.LostFocus = [this] { txtAdjemamax2_LostFocus(); };
    // `i` is captured by value, because the loop variable is gone by the time a button is clicked.
    for (int i = 0; i <= 2; ++i) f_.optAdjust[i].Click = [this, i] { optAdjust_Click(i); };
    f_.txtadjpctmax.LostFocus = [this] { txtadjpctmax_LostFocus(); };
    f_.txtAdjPctmax2.LostFocus = [this] { txtAdjPctmax2_LostFocus(); };
    f_.txtAdjIndex.LostFocus = [this] { txtAdjindex_LostFocus(); };
    f_.txtAdjIndex2.LostFocus = [this] { txtAdjIndex2_LostFocus(); };
    f_.txtAdjIndex3.LostFocus = [this] { txtAdjIndex3_LostFocus(); };
    f_.txtMMKTHoldmin.LostFocus = [this] { txtMMKTHoldmin_LostFocus(); };
    f_.txtMMKTholdMax.LostFocus = [this] { txtMMKTholdMax_LostFocus(); };
    f_.txtUminholdmin.LostFocus = [this] { txtUminholdmin_LostFocus(); };
    f_.txtUminholdmax.LostFocus = [this] { txtUminholdmax_LostFocus(); };
    f_.cmdSignal.Click = [this] { cmdSignal_Click(); };
}

// True for "Yes" (0) and "Optimize" (2). It is false for "No" (1) and also when no button is
// selected.
bool FrmOpt4Handlers::AdjustOn() const {
    return f_.optAdjust[0].Value() || f_.optAdjust[2].Value();
}

void FrmOpt4Handlers::Guard() {
    GuardUsableLookbacks(screens_);
    // Comes last, so that screen 4 is the active one when the handler ends, whatever the guard did
    // before.
    screens_.ActivateScreen(ScreenNumber);
}

void FrmOpt4Handlers::chkCorr_Click() {
    // Click runs on ticking and on clearing alike, so the switch state is passed along. Just the
    // value 1 counts as on.
    CheckUsableLocalLookback(screens_, f_.chkCorr.Value() == 1, f_.txtpercorrmax);
}

void FrmOpt4Handlers::txtpercorrmax_LostFocus() {
    CheckLocalLookbackLeaving(screens_, f_.chkCorr.Value() == 1, f_.txtpercorrmax);
}

void FrmOpt4Handlers::txtadjemamax_LostFocus() {
    // The EMA days of sets 1 and 2 have no switch of their own; both depend on the shared "Adjust
    // :" choice.
    CheckLocalLookbackLeaving(screens_, AdjustOn(), f_.txtadjemamax);
}

void FrmOpt4Handlers::txtAdjemamax2_LostFocus() {
    CheckLocalLookbackLeaving(screens_, AdjustOn(), f_.txtAdjemamax2);
}

void FrmOpt4Handlers::optAdjust_Click(int) {
    // The index is ignored because the guard is the same for each of the three buttons.
    Guard();
}

void FrmOpt4Handlers::GuardLeft(const TextBox& box) {
    // Takes the box being left, unlike `Guard`, so the message about moved begin dates can be tied
    // to that field.
    GuardLookbackStartLeaving(screens_, box);
    screens_.ActivateScreen(ScreenNumber);
}

void FrmOpt4Handlers::txtadjpctmax_LostFocus() {
    GuardLeft(f_.txtadjpctmax);
}

void FrmOpt4Handlers::txtAdjPctmax2_LostFocus() {
    GuardLeft(f_.txtAdjPctmax2);
}

void FrmOpt4Handlers::txtAdjindex_LostFocus() {
    CheckSymbolBox(screens_.Service(), screens_.Ui(), f_.txtAdjIndex);
}

void FrmOpt4Handlers::txtAdjIndex2_LostFocus() {
    CheckSymbolBox(screens_.Service(), screens_.Ui(), f_.txtAdjIndex2);
}

void FrmOpt4Handlers::txtAdjIndex3_LostFocus() {
    CheckSymbolBox(screens_.Service(), screens_.Ui(), f_.txtAdjIndex3);
}

void FrmOpt4Handlers::txtMMKTHoldmin_LostFocus() {
    // The four hold boxes are floored one by one, each as it loses focus, so a value below 1 can
    // stand while the user is still typing.
    FloorAtOne(f_.txtMMKTHoldmin);
}

void FrmOpt4Handlers::txtMMKTholdMax_LostFocus() {
    FloorAtOne(f_.txtMMKTholdMax);
}

void FrmOpt4Handlers::txtUminholdmin_LostFocus() {
    FloorAtOne(f_.txtUminholdmin);
}

void FrmOpt4Handlers::txtUminholdmax_LostFocus() {
    FloorAtOne(f_.txtUminholdmax);
}

void FrmOpt4Handlers::cmdSignal_Click() {
    // The dialog belongs to `frmOpt` and is shared, so its properties are set afresh before it is
    // opened.
    CommonDialog& d = screens_.frmOpt().CmDialog1;
    d.DialogTitle = "Select Signal File";
    d.Filter = "SIG (*.SIG)|*.SIG|";
    // Filter entries are counted from 1, so this selects the "*.SIG" pattern above.
    d.FilterIndex = 1;
    d.DefaultExt = "*.SIG";
    d.InitDir = DataSubfolder(screens_.OptimizerDataDirectory, "sig");
    // Serves as input and output: the dialog opens with this pattern, and after a choice the same
    // property holds the picked file.
    d.FileName = "*.sig";
    d.Flags = 0;
    d.CancelError = true;
    switch (ChooseFile(screens_.Ui(), d, false)) {
    case FileChoice::Chosen:
        f_.txtSignal.SetText(d.FileName);
        break;
    // Declining empties the box, which is how a signal file is removed. A failed dialog leaves the
    // earlier name in place.
    case FileChoice::Declined:
        f_.txtSignal.SetText("");
        break;
    case FileChoice::Failed:
        break;
    }
}

} // namespace kv
