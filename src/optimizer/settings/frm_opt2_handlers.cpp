/*
 * Reacts to the stop-loss screen: it checks look-back periods as stops are switched or their boxes
 * are left, and holds the Stop Begin Day within the day ranges. Wire ties each control's event to
 * a named handler. The period handlers pass one switch and one box to Local or Left, while the EMA
 * switches and the EMA adjust choices and factors go through Guard, which takes all the screens.
 * The factor boxes also share typedMoves_ between typing and leaving, so that a move is reported
 * once.
 */
#include "optimizer/settings/frm_opt2_handlers.h"

#include "optimizer/settings/begin_day_moves.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {

constexpr int ScreenNumber = 2;
// Starting value of the search in StopBeginDayLimit and also a real ceiling: with no second set
// ticked, a Stop Begin Day of 12000 is still set back to 9999.
constexpr double NoDayLimit = 9999;

} // namespace

std::string StopBeginDayMessage(long limit) {
    return "Stop Begin Day must not be later than the Day Range minimum of a stop's second set (" +
           std::to_string(limit) + ")";
}

FrmOpt2Handlers::FrmOpt2Handlers(OptionScreens& screens, FrmOpt2& form)
    : screens_(screens), f_(form) {
    Wire();
}

// The stored callbacks capture this, so the object must stay alive for as long as the form can
// raise these events. A copy would not be wired to anything, and copying is deleted.
void FrmOpt2Handlers::Wire() {
    f_.chkDynamic.Click = [this] { chkDynamic_Click(); };
    f_.chkDynamic2.Click = [this] { chkDynamic2_Click(); };
    f_.chkKasedev.Click = [this] { chkKasedev_Click(); };
    f_.chkKaseDev2.Click = [this] { chkKaseDev2_Click(); };
    f_.chkSell.Click = [this] { chkSell_Click(); };
    f_.chkSell2.Click = [this] { chkSell2_Click(); };
    f_.txtdynperiodmax.LostFocus = [this] { txtdynperiodmax_LostFocus(); };
    f_.txtDynPeriodMax2.LostFocus = [this] { txtDynPeriodMax2_LostFocus(); };
    f_.txtemamax.LostFocus = [this] { txtemamax_LostFocus(); };
    f_.txtEMAMax2.LostFocus = [this] { txtEMAMax2_LostFocus(); };
    f_.txtkaseperiodmax.LostFocus = [this] { txtkaseperiodmax_LostFocus(); };
    f_.txtKasePeriodMax2.LostFocus = [this] { txtKasePeriodMax2_LostFocus(); };
    f_.txtLongEMACrossMax.LostFocus = [this] { txtLongEMACrossMax_LostFocus(); };
    f_.txtLongEMACrossMax2.LostFocus = [this] { txtLongEMACrossMax2_LostFocus(); };
    f_.txtselldaysmax.LostFocus = [this] { txtselldaysmax_LostFocus(); };
    f_.txtSellDaysMax2.LostFocus = [this] { txtSellDaysMax2_LostFocus(); };
    f_.txtShortEMACrossMax.LostFocus = [this] { txtShortEMACrossMax_LostFocus(); };
    f_.txtShortEMACrossMax2.LostFocus = [this] { txtShortEMACrossMax2_LostFocus(); };
    f_.chkEMA.Click = [this] { chkEMA_Click(); };
    f_.chkEMA2.Click = [this] { chkEMA2_Click(); };
    // The index is captured by value, because the loop variable is gone when the event fires.
    for (int i = 0; i <= 2; ++i) f_.optAdj1[i].Click = [this, i] { optAdj1_Click(i); };
    for (int i = 0; i <= 1; ++i) {
        f_.txtAdjFacMax[i].Change = [this, i] { txtAdjFacMax_Change(i); };
        f_.txtAdjFacMax[i].LostFocus = [this, i] { txtAdjFacMax_LostFocus(i); };
    }
    f_.txtStopBegDay.LostFocus = [this] { txtStopBegDay_LostFocus(); };
}

// Only the value 1 counts as ticked; any other state is passed on as off.
void FrmOpt2Handlers::Local(const CheckBox& sw, const TextBox& field) {
    CheckUsableLocalLookback(screens_, sw.Value() == 1, field);
}

void FrmOpt2Handlers::Left(const CheckBox& sw, const TextBox& field) {
    CheckLocalLookbackLeaving(screens_, sw.Value() == 1, field);
}

// The guard is given all the screens rather than one box, and screen 2 is activated after it, so
// the user ends up on this one.
void FrmOpt2Handlers::Guard() {
    GuardUsableLookbacks(screens_);
    screens_.ActivateScreen(ScreenNumber);
}

void FrmOpt2Handlers::chkDynamic_Click() {
    Local(f_.chkDynamic, f_.txtdynperiodmax);
}
void FrmOpt2Handlers::chkDynamic2_Click() {
    Local(f_.chkDynamic2, f_.txtDynPeriodMax2);
}
void FrmOpt2Handlers::chkKasedev_Click() {
    Local(f_.chkKasedev, f_.txtkaseperiodmax);
}
void FrmOpt2Handlers::chkKaseDev2_Click() {
    Local(f_.chkKaseDev2, f_.txtKasePeriodMax2);
}
// The look-back here is the stop's own "Days" maximum, txtselldaysmax, not the similarly named day
// range box txtRSellDaysMax.
void FrmOpt2Handlers::chkSell_Click() {
    Local(f_.chkSell, f_.txtselldaysmax);
}
void FrmOpt2Handlers::chkSell2_Click() {
    Local(f_.chkSell2, f_.txtSellDaysMax2);
}
void FrmOpt2Handlers::txtdynperiodmax_LostFocus() {
    Left(f_.chkDynamic, f_.txtdynperiodmax);
}
void FrmOpt2Handlers::txtDynPeriodMax2_LostFocus() {
    Left(f_.chkDynamic2, f_.txtDynPeriodMax2);
}
void FrmOpt2Handlers::txtemamax_LostFocus() {
    Left(f_.chkEMA, f_.txtemamax);
}
void FrmOpt2Handlers::txtEMAMax2_LostFocus() {
    Left(f_.chkEMA2, f_.txtEMAMax2);
}
void FrmOpt2Handlers::txtkaseperiodmax_LostFocus() {
    Left(f_.chkKasedev, f_.txtkaseperiodmax);
}
void FrmOpt2Handlers::txtKasePeriodMax2_LostFocus() {
    Left(f_.chkKaseDev2, f_.txtKasePeriodMax2);
}
void FrmOpt2Handlers::txtLongEMACrossMax_LostFocus() {
    Left(f_.chkEMACross, f_.txtLongEMACrossMax);
}
void FrmOpt2Handlers::txtLongEMACrossMax2_LostFocus() {
    Left(f_.chkEMACross2, f_.txtLongEMACrossMax2);
}
void FrmOpt2Handlers::txtselldaysmax_LostFocus() {
    Left(f_.chkSell, f_.txtselldaysmax);
}
void FrmOpt2Handlers::txtSellDaysMax2_LostFocus() {
    Left(f_.chkSell2, f_.txtSellDaysMax2);
}
// The short and the long EMA maximum are checked separately, but both depend on the one crossover
// switch of their set.
void FrmOpt2Handlers::txtShortEMACrossMax_LostFocus() {
    Left(f_.chkEMACross, f_.txtShortEMACrossMax);
}
void FrmOpt2Handlers::txtShortEMACrossMax2_LostFocus() {
    Left(f_.chkEMACross2, f_.txtShortEMACrossMax2);
}

// Switching the EMA stop runs the full guard, whereas leaving its period box runs just the local
// check in txtemamax_LostFocus.
void FrmOpt2Handlers::chkEMA_Click() {
    Guard();
}
void FrmOpt2Handlers::chkEMA2_Click() {
    Guard();
}
// The index is ignored, since each of the three choices needs the same guard.
void FrmOpt2Handlers::optAdj1_Click(int) {
    Guard();
}
void FrmOpt2Handlers::txtAdjFacMax_Change(int index) {
    // Must come before Guard, which can move the begin dates; afterwards the dates from before the
    // typing could no longer be noted.
    typedMoves_.BeforeChange(screens_.frmOpt(), f_.txtAdjFacMax[index]);
    Guard();
}
void FrmOpt2Handlers::txtAdjFacMax_LostFocus(int index) {
    // Each keystroke ran the guard: the whole move since typing began is told once.
    typedMoves_.SayOnLeave(screens_, f_.txtAdjFacMax[index]);
}

// Pairs each second-set switch with the day range minimum of its stop and keeps the lowest one
// that is ticked. With ticked minimums of 10 and 7.5 the limit goes from 9999 to 10, then to 8, as
// halves round to the even number.
double StopBeginDayLimit(const FrmOpt2& f) {
    const std::pair<const CheckBox*, const TextBox*> secondSets[] = {
        {&f.chkLoss2, &f.txtLossdaysmin},         {&f.chkParabolic2, &f.txtParaDaysmin},
        {&f.chkKaseDev2, &f.txtKaseDaysmin},      {&f.chkDynamic2, &f.txtDynDaysmin},
        {&f.chkEMA2, &f.txtEMADaysmin},           {&f.chkSell2, &f.txtRSellDaysMin},
        {&f.chkAMA2, &f.txtAMADaysMin},           {&f.chkRSI2, &f.txtRSIDaysMin},
        {&f.chkEMACross2, &f.txtEMACrossDaysMin}, {&f.chkTL2, &f.txtTLDaysMin},
    };
    double limit = NoDayLimit;
    for (const auto& [sw, dayMin] : secondSets) {
        const double n = BoxNumber(*dayMin);
        // The box's number is compared unrounded, but the limit is stored rounded and never below
        // -32768, so an entry of -40000 gives -32768.
        if (sw->Value() == 1 && n < limit) limit = std::max(RoundHalfEven(n), -32768.0);
    }
    return limit;
}

// The limit is always a whole number, so the casts to long lose nothing. With a limit of 10, an
// entry of 15 brings the message and becomes 10, while 10 itself is kept because the test is
// strict.
void FrmOpt2Handlers::txtStopBegDay_LostFocus() {
    const double limit = StopBeginDayLimit(f_);
    if (BoxNumber(f_.txtStopBegDay) > limit) {
        screens_.Ui().MsgBox(StopBeginDayMessage(static_cast<long>(limit)));
        f_.txtStopBegDay.SetText(std::to_string(static_cast<long>(limit)));
    }
}

} // namespace kv
