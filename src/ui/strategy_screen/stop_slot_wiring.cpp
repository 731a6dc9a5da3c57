#include "ui/strategy_screen/stop_slot_wiring.h"

#include "forms/frm_tab/frm_tab.h"
#include "ui/strategy_screen/guarded_box_handler.h"
#include "ui/strategy_screen/guarded_handler.h"
#include "ui/strategy_screen/spin_buttons.h"
#include "ui/strategy_screen/stop_parameter_rules.h"
#include "ui/strategy_screen/stop_slot_handlers.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace kv {

namespace {

template <class H> using ArrayHandler = void (H::*)(Integer);

// Every element of `boxes` runs `handler` of `h` with its index on LostFocus, or on Change
// when `onChange`.
template <class H>
void WireBoxes(const FrmTab& t, const MarketData& market, UserInterface& ui,
               const std::shared_ptr<H>& h,
               std::initializer_list<std::pair<ControlArray<TextBox>*, ArrayHandler<H>>> list,
               bool onChange = false) {
    for (const auto& [boxes, handler] : list) {
        boxes->ForEach([&, handler = handler](int i, TextBox& b) {
            auto run = GuardedBoxHandler(
                ui, t, market, b, [h, handler, i] { ((*h).*handler)(static_cast<Integer>(i)); });
            (onChange ? b.Change : b.LostFocus) = std::move(run);
        });
    }
}

void WireSlots(FrmTab& t, const MarketData& market, UserInterface& ui,
               const std::shared_ptr<StopSlotHandlers>& h) {
    t.chkStopLoss.ForEach([&](int i, CheckBox& c) {
        c.Click = GuardedHandler(ui, [h, i] { h->chkstoploss_Click(static_cast<Integer>(i)); });
    });
    t.chkStopLoss2.ForEach([&](int i, CheckBox& c) {
        c.Click = GuardedHandler(ui, [h, i] { h->chkStopLoss2_Click(static_cast<Integer>(i)); });
    });
    using S = StopSlotHandlers;
    WireBoxes<S>(t, market, ui, h,
                 {{&t.txtSL0day, &S::txtSL0day_LostFocus},
                  {&t.txtSL1day, &S::txtSL1day_LostFocus},
                  {&t.txtSL2day, &S::txtSL2day_LostFocus},
                  {&t.txtSL3day, &S::txtSL3day_LostFocus},
                  {&t.txtSL4day, &S::txtSL4day_LostFocus},
                  {&t.txtSL6day, &S::txtSL6day_LostFocus},
                  {&t.txtsl7day, &S::txtsl7day_LostFocus},
                  {&t.txtSL8day, &S::txtSL8day_LostFocus},
                  {&t.txtSL14day, &S::txtSL14day_LostFocus},
                  {&t.txtSL17day, &S::txtSL17day_LostFocus}});
}

void WireParameters(FrmTab& t, const MarketData& market, UserInterface& ui,
                    const std::shared_ptr<StopParameterHandlers>& h) {
    using P = StopParameterHandlers;
    WireBoxes<P>(t, market, ui, h,
                 {{&t.txtcutlosspcent, &P::txtCutlosspcent_LostFocus},
                  {&t.txtPBstart, &P::txtPBStart_LostFocus},
                  {&t.txtPBMax, &P::txtPBMax_LostFocus},
                  {&t.txtPBacc, &P::txtPBacc_LostFocus},
                  {&t.txtDevperiod, &P::txtDevPeriod_LostFocus},
                  {&t.txtStdDev, &P::txtStdDev_LostFocus},
                  {&t.txtDynamic, &P::txtDynamic_LostFocus},
                  {&t.txtDynPeriod, &P::txtDynPeriod_LostFocus},
                  {&t.txtAvgPeriod, &P::txtavgPeriod_LostFocus},
                  {&t.txtSellAnn, &P::txtSellAnn_LostFocus},
                  {&t.txtSellDays, &P::txtSellDays_LostFocus},
                  {&t.txtAmaPeriod, &P::txtAmaPeriod_LostFocus},
                  {&t.txtRSIPeriod, &P::txtRSIPeriod_LostFocus},
                  {&t.txtRSITrigger, &P::txtRSITrigger_LostFocus},
                  {&t.txtShortPeriod, &P::txtShortPeriod_LostFocus},
                  {&t.txtLongPeriod, &P::txtLongPeriod_LostFocus},
                  {&t.txtBuyAnn, &P::txtBuyAnn_LostFocus},
                  {&t.txtBuyDays, &P::txtBuyDays_LostFocus}});
    WireBoxes<P>(t, market, ui, h, {{&t.txtAdjFac, &P::txtAdjFac_Change}}, true);

    const std::pair<TextBox*, void (P::*)()> leaving[] = {
        {&t.txtEMABuyPeriod, &P::txtEMABuyPeriod_LostFocus},
        {&t.txtParaBuyStart, &P::txtParaBuyStart_LostFocus},
        {&t.txtParaBuyMax, &P::txtParaBuyMax_LostFocus},
        {&t.txtParaBuyAcc, &P::txtParaBuyAcc_LostFocus},
        {&t.txtRSIBuyTrigger, &P::txtRSIBuyTrigger_LostFocus},
        {&t.txtCorrBuyPeriod, &P::txtCorrBuyPeriod_LostFocus},
        {&t.txtBetaBuyPeriod, &P::txtBetaBuyPeriod_LostFocus},
        {&t.txtCorrPeriod, &P::txtCorrPeriod_LostFocus}};
    for (const auto& [box, handler] : leaving)
        box->LostFocus =
            GuardedBoxHandler(ui, t, market, *box, [h, handler = handler] { ((*h).*handler)(); });
    t.txtRSIBuyPeriod.Change =
        GuardedBoxHandler(ui, t, market, t.txtRSIBuyPeriod, [h] { h->txtRSIBuyPeriod_Change(); });
    t.txtMaxCorr.Change =
        GuardedBoxHandler(ui, t, market, t.txtMaxCorr, [h] { h->txtMaxCorr_Change(); });
}

void WireSpins(FrmTab& t, UserInterface& ui, const std::shared_ptr<SpinButtonHandlers>& h) {
    using B = SpinButtonHandlers;
    struct Arrows {
        SpinButton* spin;
        void (B::*up)();
        void (B::*down)();
    };
    const Arrows arrows[] = {
        {&t.spnBuymin, &B::spnbuyMin_SpinUp, &B::spnbuyMin_SpinDown},
        {&t.spnBuymax, &B::spnbuymax_SpinUp, &B::spnbuymax_SpinDown},
        {&t.spnBuyDelta, &B::spnBuyDelta_SpinUp, &B::spnBuyDelta_SpinDown},
        {&t.spnSelmin, &B::spnselmin_SpinUp, &B::spnselmin_SpinDown},
        {&t.spnSelmax, &B::spnselmax_SpinUp, &B::spnselmax_SpinDown},
        {&t.spnSelDelta, &B::spnSelDelta_SpinUp, &B::spnSelDelta_SpinDown},
        {&t.spnMinTS1, &B::spnMinTS1_SpinUp, &B::spnMinTS1_SpinDown},
        {&t.spnMaxTS1, &B::spnMaxTS1_SpinUp, &B::spnMaxTS1_SpinDown},
        {&t.spnDeltaTS1, &B::spnDeltaTS1_SpinUp, &B::spnDeltaTS1_SpinDown},
        {&t.spnMinTS2, &B::spnMinTS2_SpinUp, &B::spnMinTS2_SpinDown},
        {&t.spnMaxTS2, &B::spnMaxTS2_SpinUp, &B::spnMaxTS2_SpinDown},
        {&t.spnDeltaTS2, &B::spnDeltaTS2_SpinUp, &B::spnDeltaTS2_SpinDown},
        {&t.spnSMAperiod, &B::spnSMAPeriod_SpinUp, &B::spnSMAPeriod_SpinDown},
        {&t.spnMany, &B::spnmany_SpinUp, &B::spnmany_SpinDown},
        {&t.spnDelay, &B::spndelay_SpinUp, &B::spndelay_SpinDown},
        {&t.spnMarketRisk, &B::spnMarketRisk_SpinUp, &B::spnMarketRisk_SpinDown},
        {&t.spnMaxCorr, &B::spnMaxCorr_SpinUp, &B::spnMaxCorr_SpinDown},
        {&t.spnCorrPeriod, &B::spnCorrPeriod_SpinUp, &B::spnCorrPeriod_SpinDown},
        {&t.spnMmktminhold, &B::spnMmktminhold_SpinUp, &B::spnMmktminhold_SpinDown},
    };
    for (const Arrows& a : arrows) {
        a.spin->SpinUp = GuardedHandler(ui, [h, up = a.up] { ((*h).*up)(); });
        a.spin->SpinDown = GuardedHandler(ui, [h, down = a.down] { ((*h).*down)(); });
    }
}

} // namespace

void WireStopSlotHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui) {
    WireSlots(tab, market, ui, std::make_shared<StopSlotHandlers>(tab, market, ui));
    WireParameters(tab, market, ui, std::make_shared<StopParameterHandlers>(tab, market, ui));
    WireSpins(tab, ui, std::make_shared<SpinButtonHandlers>(tab, market, ui));
}

} // namespace kv
