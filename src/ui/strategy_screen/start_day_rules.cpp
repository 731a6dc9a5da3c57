#include "ui/strategy_screen/start_day_rules.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "marketdata/market_data.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_values.h"
#include "ui/strategy_screen/field_start_terms.h"

#include <string>

namespace kv {

namespace {

// A period the run cannot use becomes the usual 50 days; an EMA of 0 days the run reads as
// it stands.
void DefaultPeriod(const FrmTab& tab, TextBox& box) {
    if (Val(box.Text()) < 1 && !RunCanUseBox(tab, box)) box.SetText("50");
}

} // namespace

void RaiseStartDay(FrmTab& tab, const MarketData& market, Integer minimum) {
    Integer day = minimum;
    if (market.NumDays >= 1 && day > market.NumDays) day = market.NumDays;
    if (!(Val(tab.txtDayone2.Text()) < day)) return;
    tab.txtDayone2.SetText(std::to_string(day));
    if (day >= 1 && std::size_t(day) < market.DateTable.size())
        tab.txtDayone.SetText(DayIndexDateText(market, day));
}

void AdjustStartDay(FrmTab& tab, const MarketData& market) {
    // The minimum Execute holds a run to, so the field never stops on a day it refuses.
    RaiseStartDay(tab, market, RunMinimumStartDay(tab));
}

void CheckEmaStopLookback(FrmTab& tab, const MarketData& market) {
    DefaultPeriod(tab, tab.txtAvgPeriod[0]);
    DefaultPeriod(tab, tab.txtAvgPeriod[1]);
    const double f = EmaLookbackFactor(Ticked(tab.chkAdj[1]), tab.txtAdjFac[1].Text());
    if (Ticked(tab.chkStopLoss[4]))
        RaiseStartDay(tab, market, WholeTerm(Val(tab.txtAvgPeriod[0].Text()) * f + 1));
    if (Ticked(tab.chkStopLoss2[4]))
        RaiseStartDay(tab, market, WholeTerm(Val(tab.txtAvgPeriod[1].Text()) * f + 1));
}

void CheckEmaBuyFilterLookback(FrmTab& tab, const MarketData& market) {
    DefaultPeriod(tab, tab.txtEMABuyPeriod);
    const double f = EmaLookbackFactor(Ticked(tab.chkAdj[2]), tab.txtAdjFac[2].Text());
    if (Ticked(tab.chkStopLoss[9]))
        RaiseStartDay(tab, market, WholeTerm(Val(tab.txtEMABuyPeriod.Text()) * f + 1));
}

void ApplyAnchorFloor(FrmTab& tab) {
    const Integer half = AnchorHalfUp(Val(tab.txtSMAPeriod.Text()));
    if (Val(tab.txtBuymin.Text()) < half) tab.txtBuymin.SetText(std::to_string(half));
}

void CheckSlopeMinimums(FrmTab& tab, UserInterface& ui, Integer side) {
    const int strategy = tab.cboStrategy.ListIndex();
    const bool quadratic =
        UsesQuadraticSlope(strategy, tab.optBuySlope[2].Value(), tab.optSellSlope[2].Value());
    TextBox& box = side == 1 ? tab.txtBuymin : tab.txtSelmin;
    // A slope over fewer days is fitted over three: a file's period, which the optimizer
    // writes so, is the run's as it stands, and one the run cannot use is checked once the
    // file is on the screen. The floors are for a person's choices.
    if (tab.applyingFile) return;
    for (const SlopeMinimumStep& step :
         SlopeMinimumSteps(side, strategy, quadratic, Val(box.Text()))) {
        ui.MsgBox(step.message);
        box.SetText(std::to_string(step.value));
    }
}

void MaximumFollowsMinimum(FrmTab& tab, const MarketData& market, Integer side) {
    TextBox& min = side == 1 ? tab.txtBuymin : tab.txtSelmin;
    TextBox& max = side == 1 ? tab.txtBuymax : tab.txtSelmax;
    if (BoxValue(min) <= BoxValue(max)) return;
    max.SetText(min.Text());
    RaiseStartDay(tab, market, side == 1 ? BuyMaxFieldTerm(tab) : SellMaxFieldTerm(tab));
}

} // namespace kv
