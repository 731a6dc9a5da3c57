#include "ui/strategy_screen/stop_parameter_rules.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/number_text.h"
#include "strategy/run_parameter_rules.h"
#include "ui/strategy_screen/field_start_terms.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <string>

namespace kv {

namespace {

// A value below `floor` takes `reset`; the floor itself passes, and so does any value the
// run can use, as the option screens and a strategy file give it.
void Floor(const FrmTab& tab, TextBox& box, double floor, const char* reset) {
    if (Val(box.Text()) < floor && !RunCanUseBox(tab, box)) box.SetText(reset);
}

// A parabolic factor below 0 steps the stop away from the price without end, till a run
// overflows; from 0 up the run steps by it as it stands.
void ParabolicFactor(const FrmTab& tab, TextBox& box) {
    if (Val(box.Text()) < 0 || !RunCanUseBox(tab, box)) box.SetText("0.0001");
}

} // namespace

StopParameterHandlers::StopParameterHandlers(FrmTab& tab, const MarketData& market,
                                             UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {}

// The raise follows the box's value after any reset, whether or not its stop is on.
void StopParameterHandlers::LookBack(TextBox& box, double floor, const char* reset, StartTerm term,
                                     bool left) {
    const std::string typed = box.Text();
    Floor(t_, box, floor, reset);
    RaiseStartDayFor(t_, market_, left || box.EditedSinceLeft() ? &ui_ : nullptr, box, term(box),
                     typed);
}

void StopParameterHandlers::txtCutlosspcent_LostFocus(Integer i) {
    Floor(t_, t_.txtcutlosspcent[i], 0, "0");
}
void StopParameterHandlers::txtPBStart_LostFocus(Integer i) {
    ParabolicFactor(t_, t_.txtPBstart[i]);
}
void StopParameterHandlers::txtPBMax_LostFocus(Integer i) {
    ParabolicFactor(t_, t_.txtPBMax[i]);
}
void StopParameterHandlers::txtPBacc_LostFocus(Integer i) {
    ParabolicFactor(t_, t_.txtPBacc[i]);
}
void StopParameterHandlers::txtDevPeriod_LostFocus(Integer i) {
    LookBack(t_.txtDevperiod[i], 2, "2", DevPeriodFieldTerm);
}
void StopParameterHandlers::txtStdDev_LostFocus(Integer i) {
    Floor(t_, t_.txtStdDev[i], 0.1, "0.1");
}
void StopParameterHandlers::txtDynamic_LostFocus(Integer i) {
    Floor(t_, t_.txtDynamic[i], 0.0001, "5");
}
void StopParameterHandlers::txtDynPeriod_LostFocus(Integer i) {
    // Its buy filter reads the volatility a day before the period, as the Kase bands do.
    LookBack(t_.txtDynPeriod[i], 1, "30", DevPeriodFieldTerm);
}
void StopParameterHandlers::txtavgPeriod_LostFocus(Integer i) {
    CheckEmaStopLookback(t_, market_, &ui_, &t_.txtAvgPeriod[i], t_.txtAvgPeriod[i].Text());
}
// A minimum annual return: any number the run holds, a loss as well as a gain.
void StopParameterHandlers::txtSellAnn_LostFocus(Integer i) {
    KeepBoxToRun(t_, t_.txtSellAnn[i]);
}
void StopParameterHandlers::txtSellDays_LostFocus(Integer i) {
    LookBack(t_.txtSellDays[i], 1, "30", PeriodFieldTerm);
}
void StopParameterHandlers::txtAmaPeriod_LostFocus(Integer i) {
    Floor(t_, t_.txtAmaPeriod[i], 1, "50");
}
void StopParameterHandlers::txtRSIPeriod_LostFocus(Integer i) {
    LookBack(t_.txtRSIPeriod[i], 1, "14", PeriodFieldTerm);
}
void StopParameterHandlers::txtRSITrigger_LostFocus(Integer i) {
    // The trigger is a level, not a period, but it holds the start day like one.
    LookBack(t_.txtRSITrigger[i], 1, "50", PeriodFieldTerm);
}
void StopParameterHandlers::txtShortPeriod_LostFocus(Integer i) {
    // The run holds no day before the start for the short average, so neither does the field.
    Floor(t_, t_.txtShortPeriod[i], 1, "10");
}
void StopParameterHandlers::txtLongPeriod_LostFocus(Integer i) {
    LookBack(t_.txtLongPeriod[i], 1, "10", PeriodFieldTerm);
}
void StopParameterHandlers::txtBuyAnn_LostFocus(Integer i) {
    KeepBoxToRun(t_, t_.txtBuyAnn[i]);
}
void StopParameterHandlers::txtBuyDays_LostFocus(Integer i) {
    LookBack(t_.txtBuyDays[i], 1, "50", PeriodFieldTerm);
}
void StopParameterHandlers::txtEMABuyPeriod_LostFocus() {
    CheckEmaBuyFilterLookback(t_, market_, &ui_, &t_.txtEMABuyPeriod, t_.txtEMABuyPeriod.Text());
}
void StopParameterHandlers::txtParaBuyStart_LostFocus() {
    ParabolicFactor(t_, t_.txtParaBuyStart);
}
void StopParameterHandlers::txtParaBuyMax_LostFocus() {
    ParabolicFactor(t_, t_.txtParaBuyMax);
}
void StopParameterHandlers::txtParaBuyAcc_LostFocus() {
    ParabolicFactor(t_, t_.txtParaBuyAcc);
}
void StopParameterHandlers::txtRSIBuyPeriod_Change() {
    // Writing "14" runs this handler again for the new text before this run goes on.
    LookBack(t_.txtRSIBuyPeriod, 1, "14", PeriodFieldTerm, false);
}
void StopParameterHandlers::txtRSIBuyTrigger_LostFocus() {
    LookBack(t_.txtRSIBuyTrigger, 1, "50", PeriodFieldTerm);
}
void StopParameterHandlers::txtCorrBuyPeriod_LostFocus() {
    LookBack(t_.txtCorrBuyPeriod, 2, "50", PeriodFieldTerm);
}
void StopParameterHandlers::txtBetaBuyPeriod_LostFocus() {
    // Read only while the correlation filter's period does not serve it: then its look-back
    // moves the start date as the other filters' do.
    TextBox& box = t_.txtBetaBuyPeriod;
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule || !RunReadsParameter(t_, *rule)) return;
    RaiseStartDayFor(t_, market_, &ui_, box, PeriodFieldTerm(box), box.Text());
}
void StopParameterHandlers::txtCorrPeriod_LostFocus() {
    LookBack(t_.txtCorrPeriod, 2, "50", PeriodFieldTerm);
}
void StopParameterHandlers::txtMaxCorr_Change() {
    // A limit past 1 holds no fund back: the run reads it as it stands.
    const double v = Val(t_.txtMaxCorr.Text());
    if ((v < -1 || v > 1) && !RunCanUseBox(t_, t_.txtMaxCorr)) t_.txtMaxCorr.SetText("0.8");
}
void StopParameterHandlers::txtAdjFac_Change(Integer i) {
    // Checked at every change: said only while the person types in it.
    TextBox& factor = t_.txtAdjFac[i];
    UserInterface* ui = factor.EditedSinceLeft() ? &ui_ : nullptr;
    if (i == 1) CheckEmaStopLookback(t_, market_, ui, &factor, factor.Text());
    if (i == 2) CheckEmaBuyFilterLookback(t_, market_, ui, &factor, factor.Text());
}

} // namespace kv
