/*
 * Ties the first option screen's controls to their behaviour. Each date box works with a hidden
 * box holding its day index: typing or leaving carries the date into the index, while the load
 * writes the index first and derives the date from it. That makes the calendar a precondition of
 * the load's date steps. Leaving a strategy range or the in-sample begin date ends in a look-back
 * guard, which may move the begin dates. The shared OptionScreens supplies the calendar, the data
 * service and the message boxes.
 */
#include "optimizer/settings/frm_opt1_handlers.h"

#include "marketdata/day_index.h"
#include "marketdata/fast_track_error.h"
#include "optimizer/settings/begin_day_moves.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/opt_screen_rules.h"
#include "optimizer/settings/option_screens.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/ui/user_interface.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kv {

namespace {

// These are day indexes, counted from 1 like the calendar table, not dates.
constexpr Integer InSampleBeginDefault = 51;
constexpr Integer OutOfSampleBeginDefault = 85;

// The settings store's place of the data directory.
constexpr const char* SettingsApplication = "kelvdor6p";
constexpr const char* SettingsSection = "startup";
constexpr const char* DirectoryKey = "directory";

} // namespace

void TakeOptimizerDates(FrmOpt& form, const MarketData& market) {
    // The pairs hold pointers, so the copy made on each round still reaches the form's own boxes.
    for (auto [date, index] : {std::pair{&form.txtBegDate, &form.txtbegdate2},
                               std::pair{&form.txtEndDate, &form.txtenddate2},
                               std::pair{&form.txtOSbegdate, &form.txtOSbegdate2},
                               std::pair{&form.txtOSenddate, &form.txtOSenddate2}})
        TakeDateText(market, *date, *index, CompleteDate::Keep);
}

// The wired lambdas keep this object's address, so it has to stay in place for as long as the form
// can raise events.
FrmOptHandlers::FrmOptHandlers(OptionScreens& screens, FrmOpt& form) : screens_(screens), f_(form) {
    Wire();
}

void FrmOptHandlers::Wire() {
    f_.cmdFamily.Click = [this] { cmdFamily_Click(); };
    f_.txtMMKT.LostFocus = [this] { txtMMKT_LostFocus(); };
    f_.txtAlphaIndex.LostFocus = [this] { txtAlphaIndex_LostFocus(); };
    f_.txtBegDate.KeyUp = [this](int, int) { txtBegDate_KeyUp(); };
    f_.txtEndDate.KeyUp = [this](int, int) { txtEndDate_KeyUp(); };
    f_.txtOSbegdate.KeyUp = [this](int, int) { txtOSbegdate_KeyUp(); };
    f_.txtOSenddate.KeyUp = [this](int, int) { txtOSenddate_KeyUp(); };
    f_.txtBegDate.LostFocus = [this] { txtBegDate_LostFocus(); };
    f_.txtEndDate.LostFocus = [this] { DateBox_LostFocus(f_.txtEndDate, f_.txtenddate2); };
    f_.txtOSbegdate.LostFocus = [this] { DateBox_LostFocus(f_.txtOSbegdate, f_.txtOSbegdate2); };
    f_.txtOSenddate.LostFocus = [this] { DateBox_LostFocus(f_.txtOSenddate, f_.txtOSenddate2); };
    f_.chkAllStrat.Click = [this] { chkAllStrat_Click(); };
    // The index is captured by value, giving each row's handlers their own number; a reference
    // would dangle once the loop ends.
    for (int i = 0; i < OptStrategyRows; ++i) {
        f_.chkStrategy[i].Click = [this, i] { chkStrategy_Click(i); };
        f_.txtBuymin[i].LostFocus = [this, i] { txtBuyMin_LostFocus(i); };
        f_.txtBuyMax[i].LostFocus = [this, i] { txtBuyMax_LostFocus(i); };
        f_.txtSellMin[i].LostFocus = [this, i] { txtSellMin_LostFocus(i); };
        f_.txtSellMax[i].LostFocus = [this, i] { txtSellMAx_LostFocus(i); };
    }
    f_.txtSMAMin.LostFocus = [this] { txtSMAMin_LostFocus(); };
    f_.txtSMAMax.LostFocus = [this] { txtSMAMax_LostFocus(); };
    // The form's txtEMAMin and txtEMAMax are references to these same two boxes, so one wiring
    // serves both spellings.
    f_.txtemamin.LostFocus = [this] { txtEMAMin_LostFocus(); };
    f_.txtemamax.LostFocus = [this] { txtemamax_LostFocus(); };
}

// Both counts are fetched before the calendar is touched, so a failure of either leaves MaxDays,
// NumDays and DateTable as they were. FTStatus is overwritten in any case.
void FrmOptHandlers::RebuildCalendar() {
    MarketData& market = screens_.Market();
    DataServiceApi& service = screens_.Service();
    UserInterface& ui = screens_.Ui();
    const Integer maxDays = service.FTgetMaxDays();
    // One number serves as count and status: a negative value means the call failed.
    market.FTStatus = maxDays;
    ShowFastTrackError(ui, market.FTStatus, "Unable to get max days", false);
    const Integer numDays = service.FTgetMaxNumDays();
    market.FTStatus = numDays;
    ShowFastTrackError(ui, market.FTStatus, "Unable to get max num days", false);
    // A failed count sizes no calendar: the one built at start-up stays.
    if (maxDays < 0 || numDays < 0) return;

    market.MaxDays = maxDays;
    // Days beyond what a price record holds were already reported at start-up.
    market.NumDays = numDays > MaxPriceDays ? Integer(MaxPriceDays) : numDays;
    // One extra slot lets the table be read by day index directly. With 3 days it has 4 slots:
    // days 1 to 3 and an unused 0.
    market.DateTable.assign(std::size_t(maxDays) + 1, 0);
    for (Long i = 1; i <= maxDays; ++i) {
        const Long serial = service.FTgetJulian(i);
        market.DateTable[std::size_t(i)] = serial;
        market.FTStatus = serial;
        ShowFastTrackError(ui, serial, "Unable to get Julian day " + std::to_string(i), false);
    }
}

void FrmOptHandlers::Form_Load() {
    screens_.OptimizerDataDirectory =
        screens_.Ui().GetSetting(SettingsApplication, SettingsSection, DirectoryKey);
    // Has to come before the date steps below, which look their days up in this calendar and take
    // the last day from NumDays.
    RebuildCalendar();
    const MarketData& market = screens_.Market();
    f_.txtenddate2.SetText(std::to_string(market.NumDays));
    f_.txtbegdate2.SetText(std::to_string(InSampleBeginDefault));
    // A step of 0 keeps the day and is made for the date text it shows. The index box must
    // therefore be filled beforehand.
    StepDayIndex(market, f_.txtBegDate, f_.txtbegdate2, 0);
    StepDayIndex(market, f_.txtEndDate, f_.txtenddate2, 0);
    f_.txtOSenddate2.SetText(std::to_string(market.NumDays));
    f_.txtOSbegdate2.SetText(std::to_string(OutOfSampleBeginDefault));
    StepDayIndex(market, f_.txtOSbegdate, f_.txtOSbegdate2, 0);
    StepDayIndex(market, f_.txtOSenddate, f_.txtOSenddate2, 0);
}

void FrmOptHandlers::cmdFamily_Click() {
    CommonDialog& d = f_.CmDialog1;
    d.DefaultExt = "*.FAM";
    d.DialogTitle = "Select FastTrack Family File";
    d.Filter = "FAM (*.FAM)|*.FAM|";
    d.FilterIndex = 1;
    d.InitDir = DataSubfolder(screens_.OptimizerDataDirectory, "userdef");
    d.CancelError = true;
    d.Flags = CommonDialog::AllowMultiSelect;
    d.FileName = "*.FAM";
    // Any other outcome leaves the family path already in the box.
    if (ChooseFile(screens_.Ui(), d, false) == FileChoice::Chosen) f_.txtFamily.SetText(d.FileName);
}

void FrmOptHandlers::txtMMKT_LostFocus() {
    CheckSymbolBox(screens_.Service(), screens_.Ui(), f_.txtMMKT);
}

void FrmOptHandlers::txtAlphaIndex_LostFocus() {
    CheckSymbolBox(screens_.Service(), screens_.Ui(), f_.txtAlphaIndex);
}

// Key-up comes after the character has reached the box, so the conversion sees the text including
// the last key typed.
void FrmOptHandlers::txtBegDate_KeyUp() {
    ConvertDateTextToDayIndex(screens_.Market(), f_.txtBegDate, f_.txtbegdate2);
}

void FrmOptHandlers::txtEndDate_KeyUp() {
    ConvertDateTextToDayIndex(screens_.Market(), f_.txtEndDate, f_.txtenddate2);
}

void FrmOptHandlers::txtOSbegdate_KeyUp() {
    ConvertDateTextToDayIndex(screens_.Market(), f_.txtOSbegdate, f_.txtOSbegdate2);
}

void FrmOptHandlers::txtOSenddate_KeyUp() {
    ConvertDateTextToDayIndex(screens_.Market(), f_.txtOSenddate, f_.txtOSenddate2);
}

void FrmOptHandlers::DateBox_LostFocus(TextBox& dateBox, TextBox& indexBox) {
    // A complete date was converted as it was typed; a shorter one is taken here.
    TakeDateText(screens_.Market(), dateBox, indexBox, CompleteDate::Keep);
}

void FrmOptHandlers::txtBegDate_LostFocus() {
    // Taken first, so that the guard starts from the day just entered and the message compares
    // against the finished date text.
    DateBox_LostFocus(f_.txtBegDate, f_.txtbegdate2);
    // Said from the date as typed to where the look-backs put it.
    GuardLookbackStartLeaving(screens_, f_.txtBegDate);
    screens_.ActivateScreen(1);
}

void FrmOptHandlers::chkStrategy_Click(int index) {
    // Only the value 1 counts as ticked; any other state clears the slope boxes.
    const int on = f_.chkStrategy[index].Value() == 1 ? 1 : 0;
    auto follow = [on](std::initializer_list<CheckBox*> boxes) {
        for (CheckBox* b : boxes) b->SetValue(on);
    };
    switch (index) {
    case 1:
        follow({&f_.chkSlope1L, &f_.chkSlope1N, &f_.chkSlope1Q});
        break;
    case 2:
        follow({&f_.chkSlope2L, &f_.chkSlope2N, &f_.chkSlope2Q});
        break;
    case 3:
        follow({&f_.chkSlope3L, &f_.chkSlope3N, &f_.chkSlope3Q, &f_.chkSlope4L, &f_.chkSlope4N,
                &f_.chkSlope4Q});
        break;
    default:
        break;
    }
    // Runs after the slope boxes have followed, so the guard meets the row in its final state. The
    // plain guard is used here because a switch moves the dates without a message.
    GuardUsableStrategyLookbacks(screens_);
}

// The state is passed on unchanged, unlike in chkStrategy_Click, which reduces it to 0 or 1 for
// the slope boxes.
void FrmOptHandlers::chkAllStrat_Click() {
    const int state = f_.chkAllStrat.Value();
    for (int i = 0; i < OptStrategyRows; ++i) f_.chkStrategy[i].SetValue(state);
}

// The box is passed along as the one to name if the guard reports no box of its own; the other
// three range handlers do the same.
void FrmOptHandlers::txtBuyMin_LostFocus(int index) {
    GuardStrategyLookbackStartLeaving(screens_, f_.txtBuymin[index]);
}

void FrmOptHandlers::txtBuyMax_LostFocus(int index) {
    GuardStrategyLookbackStartLeaving(screens_, f_.txtBuyMax[index]);
}

void FrmOptHandlers::txtSellMin_LostFocus(int index) {
    GuardStrategyLookbackStartLeaving(screens_, f_.txtSellMin[index]);
}

void FrmOptHandlers::txtSellMAx_LostFocus(int index) {
    GuardStrategyLookbackStartLeaving(screens_, f_.txtSellMax[index]);
}

// The SMA and EMA handlers apply the floor and call no look-back guard.
void FrmOptHandlers::txtSMAMin_LostFocus() {
    FloorAtOne(f_.txtSMAMin);
}

void FrmOptHandlers::txtSMAMax_LostFocus() {
    FloorAtOne(f_.txtSMAMax);
}

void FrmOptHandlers::txtEMAMin_LostFocus() {
    FloorAtOne(f_.txtemamin);
}

void FrmOptHandlers::txtemamax_LostFocus() {
    FloorAtOne(f_.txtemamax);
}

} // namespace kv
