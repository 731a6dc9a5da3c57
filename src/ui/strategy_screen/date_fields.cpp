#include "ui/strategy_screen/date_fields.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "marketdata/market_data.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "ui/strategy_screen/guarded_box_handler.h"

#include <memory>
#include <string>

namespace kv {

namespace {

constexpr const char* EndPastData =
    "End date can not be greater than the number of days of the FastTrack data";

bool HasDate(const MarketData& market, double day) {
    return day >= 1 && day < double(market.DateTable.size());
}

// Writes a day index and, when the calendar has it, its date.
void ShowDay(const MarketData& market, TextBox& dateBox, TextBox& indexBox, Long day) {
    indexBox.SetText(std::to_string(day));
    if (HasDate(market, double(day))) dateBox.SetText(DayIndexDateText(market, Integer(day)));
}

// A day held inside the calendar: 1 to the last day with data.
Long InCalendar(const MarketData& market, double day) {
    if (market.NumDays >= 1 && day > market.NumDays) day = market.NumDays;
    if (day < 1) day = 1;
    return Long(day);
}

} // namespace

void TakeShownDates(FrmTab& tab, const MarketData& market) {
    TakeDateText(market, tab.txtDayone, tab.txtDayone2, CompleteDate::Rewrite);
    TakeDateText(market, tab.txtDayend, tab.TxtDayend2, CompleteDate::Convert);
}

// The start date is the person's own now: no box's rule put it there.
void DateFieldHandlers::PersonSetsStart() {
    t_.startDayMovedBy.clear();
}

DateFieldHandlers::DateFieldHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {}

double DateFieldHandlers::Start() const {
    return Val(t_.txtDayone2.Text());
}

double DateFieldHandlers::End() const {
    return Val(t_.TxtDayend2.Text());
}

void DateFieldHandlers::txtDayend_KeyUp() {
    ConvertDateTextToDayIndex(market_, t_.txtDayend, t_.TxtDayend2);
    const double s = Start();
    if (!(s + 1 > End())) return;
    // With the start on the last day with data there is no later day: the end stays on it.
    ShowDay(market_, t_.txtDayend, t_.TxtDayend2, InCalendar(market_, s + 1));
}

void DateFieldHandlers::txtDayend_LostFocus() {
    TakeDateText(market_, t_.txtDayend, t_.TxtDayend2, CompleteDate::Convert);
}

void DateFieldHandlers::txtDayone_KeyUp() {
    PersonSetsStart();
    ConvertDateTextToDayIndex(market_, t_.txtDayone, t_.txtDayone2);
    const double m = RunMinimumStartDay(t_);
    double s = Start();
    if (s >= m) {
        if (s <= End() - 1) return;
        s = End() - 1;
    } else {
        s = m;
    }
    ShowDay(market_, t_.txtDayone, t_.txtDayone2, InCalendar(market_, s));
}

void DateFieldHandlers::txtDayone_LostFocus() {
    PersonSetsStart();
    TakeDateText(market_, t_.txtDayone, t_.txtDayone2, CompleteDate::Rewrite);
}

void DateFieldHandlers::spnDayend_SpinUp() {
    if (End() + 1 <= market_.NumDays)
        StepDayIndex(market_, t_.txtDayend, t_.TxtDayend2, 1);
    else
        ui_.MsgBox(EndPastData);
}

void DateFieldHandlers::spnDayend_SpinDown() {
    if (Start() + 1 <= End() - 1)
        StepDayIndex(market_, t_.txtDayend, t_.TxtDayend2, -1);
    else
        ui_.Beep();
}

void DateFieldHandlers::spnDayone_SpinUp() {
    PersonSetsStart();
    if (End() - 1 >= Start() + 1)
        StepDayIndex(market_, t_.txtDayone, t_.txtDayone2, 1);
    else
        ui_.Beep();
}

void DateFieldHandlers::spnDayone_SpinDown() {
    PersonSetsStart();
    if (Start() - 1 >= RunMinimumStartDay(t_))
        StepDayIndex(market_, t_.txtDayone, t_.txtDayone2, -1);
    else
        ui_.Beep();
}

void WireDateFields(FrmTab& tab, const MarketData& market, UserInterface& ui) {
    auto h = std::make_shared<DateFieldHandlers>(tab, market, ui);
    tab.txtDayone.KeyUp =
        GuardedScreenHandler(ui, tab, market, nullptr, [h](int, int) { h->txtDayone_KeyUp(); });
    tab.txtDayone.LostFocus =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->txtDayone_LostFocus(); });
    tab.txtDayend.KeyUp =
        GuardedScreenHandler(ui, tab, market, nullptr, [h](int, int) { h->txtDayend_KeyUp(); });
    tab.txtDayend.LostFocus =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->txtDayend_LostFocus(); });
    // A date pasted or dropped is taken as leaving the box takes it, free of the typed
    // date's bounds: a start too early for the look-back is named when the run starts.
    tab.txtDayone.KeylessTake = tab.txtDayone.LostFocus;
    tab.txtDayend.KeylessTake = tab.txtDayend.LostFocus;
    tab.spnDayone.SpinUp =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->spnDayone_SpinUp(); });
    tab.spnDayone.SpinDown =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->spnDayone_SpinDown(); });
    tab.spnDayend.SpinUp =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->spnDayend_SpinUp(); });
    tab.spnDayend.SpinDown =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->spnDayend_SpinDown(); });
}

} // namespace kv
