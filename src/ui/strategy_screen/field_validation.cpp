/*
 * Corrects numeric boxes when they lose focus. The handlers share three helpers: a plain floor and
 * ceiling, a period maximum held to its minimum, and a period minimum held to its maximum.
 * Look-back handlers then pass the corrected screen through a start-day term to the rule that
 * raises the start day, so correction has to come before the term is computed. The wiring function
 * at the end ties one shared handler object to the boxes.
 */
#include "ui/strategy_screen/field_validation.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "strategy/screen_values.h"
#include "ui/strategy_screen/field_start_terms.h"
#include "ui/strategy_screen/fund_count_limit.h"
#include "ui/strategy_screen/guarded_box_handler.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <memory>
#include <string>

namespace kv {

namespace {

// Named objects rather than literals because Bound takes its ceiling by pointer, where null means
// that there is none.
constexpr int kOne = 1;
constexpr int kHundred = 100;

} // namespace

FieldValidationHandlers::FieldValidationHandlers(FrmTab& tab, const MarketData& market,
                                                 UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {}

// A value inside the range leaves the box untouched, so its text stays exactly as typed. The floor
// is tested first, and at most one correction is made.
void FieldValidationHandlers::Bound(TextBox& box, int floor, const int* ceiling,
                                    const char* message) {
    const double v = BoxValue(box);
    if (v < floor) {
        box.SetText(std::to_string(floor));
    } else if (ceiling && v > *ceiling) {
        // The message is raised before the box is rewritten, so the entry it speaks of is still
        // there.
        if (message) ui_.MsgBox(message);
        box.SetText(std::to_string(*ceiling));
    }
}

int FieldValidationHandlers::DataCeiling() const {
    // A calendar of five days or fewer leaves no room: one day is the shortest period.
    const int ceiling = int(market_.NumDays) - 5;
    // With 1000 days the ceiling is 995. With 5 days the difference is 0 and with 3 it is -2; both
    // become 1.
    return ceiling < 1 ? 1 : ceiling;
}

// The chain makes at most one correction, judged on the value as typed, and the last test repairs
// a result that fell below the minimum. With a maximum of 0 and a minimum of 10, the floor writes
// 1 and the last test then writes 10. With 40 days, a minimum of 50 and a maximum of 60, the
// ceiling writes 35 and the last test writes 50.
void FieldValidationHandlers::PeriodMaximum(TextBox& max, const TextBox& min, bool heldToData) {
    const double v = BoxValue(max);
    if (v < 1)
        max.SetText("1");
    else if (BoxValue(min) > v)
        max.SetText(min.Text());
    else if (heldToData && v > DataCeiling())
        max.SetText(std::to_string(DataCeiling()));
    // A range whose maximum ends below its minimum runs no period at all: the floor and the
    // ceiling give way to the minimum, as a maximum typed below it does.
    if (BoxValue(min) > BoxValue(max)) max.SetText(min.Text());
}

// A minimum of 30 over a maximum of 20 becomes 20, but over a maximum of 0 it stays 30. Leaving
// the minimum this way does not touch the maximum.
void FieldValidationHandlers::PeriodMinimum(TextBox& min, const TextBox& max) {
    const double v = BoxValue(min);
    if (v < 1)
        min.SetText("1");
    else if (BoxValue(max) < v && BoxValue(max) >= 1)
        // A maximum below 1 (a strategy file's) is its own check's to correct, not a value
        // to copy.
        min.SetText(max.Text());
}

void FieldValidationHandlers::txtBuyMin_LostFocus() {
    PeriodMinimum(t_.txtBuymin, t_.txtBuymax);
    // The anchor floor comes after the range check because it may lift the minimum above the
    // maximum: with a maximum of 5 and an anchor half of 8, the minimum ends at 8. The maximum
    // therefore has its turn last, once the floors have been applied.
    if (t_.cboStrategy.ListIndex() == GeneralAnchoredMomentumIndex) {
        const Integer h = AnchorHalf(BoxValue(t_.txtSMAPeriod));
        if (BoxValue(t_.txtBuymin) < h) t_.txtBuymin.SetText(std::to_string(h));
    }
    CheckSlopeMinimums(t_, ui_, 1);
    MaximumFollowsMinimum(t_, market_, 1, &ui_);
}

void FieldValidationHandlers::txtBuyMax_LostFocus() {
    // The entry is kept before PeriodMaximum can overwrite it, so the start-day rule receives what
    // was typed as well as the corrected box. The term reads the box after the correction.
    const std::string typed = t_.txtBuymax.Text();
    PeriodMaximum(t_.txtBuymax, t_.txtBuymin, true);
    RaiseStartDayFor(t_, market_, &ui_, t_.txtBuymax, BuyMaxFieldTerm(t_), typed);
}

void FieldValidationHandlers::txtBuyDelta_LostFocus() {
    Bound(t_.txtBuyDelta, 1);
}

void FieldValidationHandlers::txtSelmin_LostFocus() {
    PeriodMinimum(t_.txtSelmin, t_.txtSelmax);
    CheckSlopeMinimums(t_, ui_, 2);
    MaximumFollowsMinimum(t_, market_, 2, &ui_);
}

void FieldValidationHandlers::txtSelmax_LostFocus() {
    const std::string typed = t_.txtSelmax.Text();
    // Unlike the buy and TS maximums, this one is not held to the data ceiling here; it still gets
    // the floor of 1 and its own minimum.
    PeriodMaximum(t_.txtSelmax, t_.txtSelmin, false);
    RaiseStartDayFor(t_, market_, &ui_, t_.txtSelmax, SellMaxFieldTerm(t_), typed);
}

void FieldValidationHandlers::txtSelDelta_LostFocus() {
    Bound(t_.txtSelDelta, 1);
}

void FieldValidationHandlers::txtMinTS1_LostFocus() {
    PeriodMinimum(t_.txtMinTS1, t_.txtMaxTS1);
}

void FieldValidationHandlers::txtMaxTS1_LostFocus() {
    const std::string typed = t_.txtMaxTS1.Text();
    PeriodMaximum(t_.txtMaxTS1, t_.txtMinTS1, true);
    RaiseStartDayFor(t_, market_, &ui_, t_.txtMaxTS1, PeriodFieldTerm(t_.txtMaxTS1), typed);
}

void FieldValidationHandlers::txtDeltaTS1_LostFocus() {
    Bound(t_.txtDeltaTS1, 1);
}

void FieldValidationHandlers::txtMinTS2_LostFocus() {
    PeriodMinimum(t_.txtMinTS2, t_.txtMaxTS2);
}

void FieldValidationHandlers::txtMaxTS2_LostFocus() {
    const std::string typed = t_.txtMaxTS2.Text();
    PeriodMaximum(t_.txtMaxTS2, t_.txtMinTS2, true);
    RaiseStartDayFor(t_, market_, &ui_, t_.txtMaxTS2, PeriodFieldTerm(t_.txtMaxTS2), typed);
}

void FieldValidationHandlers::txtDeltaTS2_LostFocus() {
    Bound(t_.txtDeltaTS2, 1);
}

void FieldValidationHandlers::txtSMAPeriod_LostFocus() {
    // Taken before the floor of 1 is written, so that the start-day rule is given the original
    // entry.
    const std::string typed = t_.txtSMAPeriod.Text();
    if (BoxValue(t_.txtSMAPeriod) < 1) t_.txtSMAPeriod.SetText("1");
    // A period the run cannot use is Execute's to name: typed, it moves no other box. A file's
    // is brought into range first, and each box it moves is listed with the file's report.
    if (!t_.applyingFile && !t_.checkingFileValues && RunRefusesBox(t_, t_.txtSMAPeriod)) return;
    RaiseStartDayFor(t_, market_, &ui_, t_.txtSMAPeriod, SmaPeriodFieldTerm(t_), typed);
    // The smoothing period also sets the anchor floor, so the floor is applied anew here. The buy
    // maximum is looked at after it, as when Buy min itself is left.
    ApplyAnchorFloor(t_, &ui_);
    MaximumFollowsMinimum(t_, market_, 1, &ui_);
}

void FieldValidationHandlers::txtBOperiod_LostFocus() {
    // No bound is applied to this box, so its present text is still the entry and no earlier copy
    // is needed.
    RaiseStartDayFor(t_, market_, &ui_, t_.txtBOperiod, PeriodFieldTerm(t_.txtBOperiod),
                     t_.txtBOperiod.Text());
}

void FieldValidationHandlers::txtBatPeriod_LostFocus() {
    RaiseStartDayFor(t_, market_, &ui_, t_.txtBatPeriod, PeriodFieldTerm(t_.txtBatPeriod),
                     t_.txtBatPeriod.Text());
}

void FieldValidationHandlers::txtMany_LostFocus() {
    // A named local, because Bound needs an address that stays valid during the call. The
    // message's temporary string likewise lives until the call has returned.
    const int most = MostFundsHeld();
    Bound(t_.txtMany, 1, &most, MostFundsMessage().c_str());
}

void FieldValidationHandlers::txtTopholdpcent_LostFocus() {
    Bound(t_.txtTopholdpcent, 1, &kHundred);
}

void FieldValidationHandlers::txtDelay_LostFocus() {
    // An entry of 3 shows the message and becomes 1; an entry below 0 becomes 0 without one.
    Bound(t_.txtDelay, 0, &kOne, "Delay can not be greater than one");
}

void FieldValidationHandlers::txtMarketRisk_LostFocus() {
    Bound(t_.txtMarketRisk, 0, &kHundred);
}

void FieldValidationHandlers::txtMinhold_LostFocus() {
    Bound(t_.txtMinhold, 1);
}

void FieldValidationHandlers::txtMmktminhold_LostFocus() {
    Bound(t_.txtMmktminhold, 1);
}

void FieldValidationHandlers::txtUMinHold_LostFocus() {
    Bound(t_.txtUMinHold, 1);
}

void FieldValidationHandlers::txtShortsaleloss_LostFocus() {
    Bound(t_.txtShortsaleloss, 0);
}

void FieldValidationHandlers::txtTrend_LostFocus() {
    Bound(t_.txtTrend, 0, &kHundred);
}

void FieldValidationHandlers::chkTrend_Click() {
    // The value 1 alone shows the box; any other state of the check box hides it.
    t_.txtTrend.SetVisible(t_.chkTrend.Value() == 1);
}

void WireFieldValidation(FrmTab& tab, const MarketData& market, UserInterface& ui) {
    // Each stored closure keeps its own share of this object, which therefore lives until the last
    // of them is gone. The object itself holds references, so the screen, the calendar and the
    // user interface must outlive the closures.
    auto h = std::make_shared<FieldValidationHandlers>(tab, market, ui);
    using H = FieldValidationHandlers;
    // This helper captures by reference because it is used only inside this function. The inner
    // closure, which is stored in the box, copies the shared pointer and the member pointer
    // instead.
    const auto leave = [&h, &ui, &tab, &market](TextBox& box, void (H::*handler)()) {
        box.LostFocus =
            GuardedBoxHandler(ui, tab, market, box, [h, handler] { ((*h).*handler)(); });
    };
    leave(tab.txtBuymin, &H::txtBuyMin_LostFocus);
    leave(tab.txtBuymax, &H::txtBuyMax_LostFocus);
    leave(tab.txtBuyDelta, &H::txtBuyDelta_LostFocus);
    leave(tab.txtSelmin, &H::txtSelmin_LostFocus);
    leave(tab.txtSelmax, &H::txtSelmax_LostFocus);
    leave(tab.txtSelDelta, &H::txtSelDelta_LostFocus);
    leave(tab.txtMinTS1, &H::txtMinTS1_LostFocus);
    leave(tab.txtMaxTS1, &H::txtMaxTS1_LostFocus);
    leave(tab.txtDeltaTS1, &H::txtDeltaTS1_LostFocus);
    leave(tab.txtMinTS2, &H::txtMinTS2_LostFocus);
    leave(tab.txtMaxTS2, &H::txtMaxTS2_LostFocus);
    leave(tab.txtDeltaTS2, &H::txtDeltaTS2_LostFocus);
    leave(tab.txtSMAPeriod, &H::txtSMAPeriod_LostFocus);
    leave(tab.txtBOperiod, &H::txtBOperiod_LostFocus);
    leave(tab.txtBatPeriod, &H::txtBatPeriod_LostFocus);
    leave(tab.txtMany, &H::txtMany_LostFocus);
    leave(tab.txtTopholdpcent, &H::txtTopholdpcent_LostFocus);
    leave(tab.txtDelay, &H::txtDelay_LostFocus);
    leave(tab.txtMarketRisk, &H::txtMarketRisk_LostFocus);
    leave(tab.txtMinhold, &H::txtMinhold_LostFocus);
    leave(tab.txtMmktminhold, &H::txtMmktminhold_LostFocus);
    leave(tab.txtUMinHold, &H::txtUMinHold_LostFocus);
    leave(tab.txtShortsaleloss, &H::txtShortsaleloss_LostFocus);
    leave(tab.txtTrend, &H::txtTrend_LostFocus);
    // A null box is passed because the event comes from a check box, not from a text box being
    // left.
    tab.chkTrend.Click =
        GuardedScreenHandler(ui, tab, market, nullptr, [h] { h->chkTrend_Click(); });
}

} // namespace kv
