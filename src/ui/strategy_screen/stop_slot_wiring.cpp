/*
 * Puts a guarded closure on the event members of the strategy screen's switches, boxes and spin
 * buttons. The entry point at the end makes one handler object for each of three groups and passes
 * it to that group's wiring function, which pairs controls with member functions and wraps each
 * call in a guard. The closures hold shared copies of the handler object, and these keep it alive
 * once wiring is over. When an event fires, control goes from the guard to the closure and on to
 * the handler method, with the element's index where the control belongs to an array.
 */
#include "ui/strategy_screen/stop_slot_wiring.h"

#include "forms/frm_tab/frm_tab.h"
#include "ui/strategy_screen/guarded_box_handler.h"
#include "ui/strategy_screen/spin_buttons.h"
#include "ui/strategy_screen/stop_parameter_rules.h"
#include "ui/strategy_screen/stop_slot_handlers.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace kv {

namespace {

// Handlers of control arrays take the element's index. Boxes that stand alone have handlers
// without an argument, so they cannot go through WireBoxes and get a table of their own in
// WireParameters.
template <class H> using ArrayHandler = void (H::*)(Integer);

// Every element of `boxes` runs `handler` of `h` with its index on LostFocus, or on Change
// when `onChange`.
template <class H>
void WireBoxes(const FrmTab& t, const MarketData& market, UserInterface& ui,
               const std::shared_ptr<H>& h,
               std::initializer_list<std::pair<ControlArray<TextBox>*, ArrayHandler<H>>> list,
               bool onChange = false) {
    for (const auto& [boxes, handler] : list) {
        // The init-capture turns the structured binding into an ordinary variable, which the inner
        // closure can then copy.
        boxes->ForEach([&, handler = handler](int i, TextBox& b) {
            // The inner closure runs long after this function has returned, so it captures by
            // value. Although h is a reference parameter, capturing it copies the shared pointer
            // itself, which is what keeps the handler object alive.
            auto run = GuardedBoxHandler(
                ui, t, market, b, [h, handler, i] { ((*h).*handler)(static_cast<Integer>(i)); });
            (onChange ? b.Change : b.LostFocus) = std::move(run);
        });
    }
}

void WireSlots(FrmTab& t, const MarketData& market, UserInterface& ui,
               const std::shared_ptr<StopSlotHandlers>& h) {
    // Here the element's index is the slot number itself. A switch has no text to read, so the
    // guard gets nullptr where a box would otherwise stand.
    t.chkStopLoss.ForEach([&](int i, CheckBox& c) {
        c.Click = GuardedScreenHandler(ui, t, market, nullptr,
                                       [h, i] { h->chkstoploss_Click(static_cast<Integer>(i)); });
    });
    t.chkStopLoss2.ForEach([&](int i, CheckBox& c) {
        c.Click = GuardedScreenHandler(ui, t, market, nullptr,
                                       [h, i] { h->chkStopLoss2_Click(static_cast<Integer>(i)); });
    });
    using S = StopSlotHandlers;
    // For the day boxes the index is not the slot: it picks a box within one slot's array, and the
    // slot follows from which method is called. That is why each array needs a method of its own.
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
    // Only the pairing in this table ties a box array to its rule. The methods all share one type,
    // so two swapped rows would still compile.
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
    // The closing true selects Change, so this handler runs as the text is edited and not when the
    // box is left.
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
    // The row's box serves only during the wiring; the closure keeps just the handler object and
    // the member pointer.
    for (const auto& [box, handler] : leaving)
        box->LostFocus =
            GuardedBoxHandler(ui, t, market, *box, [h, handler = handler] { ((*h).*handler)(); });
    // This box and the next one are hooked to Change, unlike the boxes of the table above.
    t.txtRSIBuyPeriod.Change =
        GuardedBoxHandler(ui, t, market, t.txtRSIBuyPeriod, [h] { h->txtRSIBuyPeriod_Change(); });
    t.txtMaxCorr.Change =
        GuardedBoxHandler(ui, t, market, t.txtMaxCorr, [h] { h->txtMaxCorr_Change(); });
}

void WireSpins(FrmTab& t, const MarketData& market, UserInterface& ui,
               const std::shared_ptr<SpinButtonHandlers>& h) {
    using B = SpinButtonHandlers;
    // One row for each spin button. The box is const because the wiring only hands it to the
    // guard; the up and down methods get no box passed and work through the handler object.
    struct Arrows {
        SpinButton* spin;
        const TextBox* box; ///< the box it steps
        void (B::*up)();
        void (B::*down)();
    };
    // The box in a row must be the one its two methods step, or an unreadable text would be
    // reported under another box's name.
    const Arrows arrows[] = {
        {&t.spnBuymin, &t.txtBuymin, &B::spnbuyMin_SpinUp, &B::spnbuyMin_SpinDown},
        {&t.spnBuymax, &t.txtBuymax, &B::spnbuymax_SpinUp, &B::spnbuymax_SpinDown},
        {&t.spnBuyDelta, &t.txtBuyDelta, &B::spnBuyDelta_SpinUp, &B::spnBuyDelta_SpinDown},
        {&t.spnSelmin, &t.txtSelmin, &B::spnselmin_SpinUp, &B::spnselmin_SpinDown},
        {&t.spnSelmax, &t.txtSelmax, &B::spnselmax_SpinUp, &B::spnselmax_SpinDown},
        {&t.spnSelDelta, &t.txtSelDelta, &B::spnSelDelta_SpinUp, &B::spnSelDelta_SpinDown},
        {&t.spnMinTS1, &t.txtMinTS1, &B::spnMinTS1_SpinUp, &B::spnMinTS1_SpinDown},
        {&t.spnMaxTS1, &t.txtMaxTS1, &B::spnMaxTS1_SpinUp, &B::spnMaxTS1_SpinDown},
        {&t.spnDeltaTS1, &t.txtDeltaTS1, &B::spnDeltaTS1_SpinUp, &B::spnDeltaTS1_SpinDown},
        {&t.spnMinTS2, &t.txtMinTS2, &B::spnMinTS2_SpinUp, &B::spnMinTS2_SpinDown},
        {&t.spnMaxTS2, &t.txtMaxTS2, &B::spnMaxTS2_SpinUp, &B::spnMaxTS2_SpinDown},
        {&t.spnDeltaTS2, &t.txtDeltaTS2, &B::spnDeltaTS2_SpinUp, &B::spnDeltaTS2_SpinDown},
        {&t.spnSMAperiod, &t.txtSMAPeriod, &B::spnSMAPeriod_SpinUp, &B::spnSMAPeriod_SpinDown},
        {&t.spnMany, &t.txtMany, &B::spnmany_SpinUp, &B::spnmany_SpinDown},
        {&t.spnDelay, &t.txtDelay, &B::spndelay_SpinUp, &B::spndelay_SpinDown},
        {&t.spnMarketRisk, &t.txtMarketRisk, &B::spnMarketRisk_SpinUp, &B::spnMarketRisk_SpinDown},
        {&t.spnMaxCorr, &t.txtMaxCorr, &B::spnMaxCorr_SpinUp, &B::spnMaxCorr_SpinDown},
        {&t.spnCorrPeriod, &t.txtCorrPeriod, &B::spnCorrPeriod_SpinUp, &B::spnCorrPeriod_SpinDown},
        {&t.spnMmktminhold, &t.txtMmktminhold, &B::spnMmktminhold_SpinUp,
         &B::spnMmktminhold_SpinDown},
    };
    // A step that cannot read a box's text names the box as leaving it would.
    for (const Arrows& a : arrows) {
        // The member pointer is copied out of the row, since the table is local and gone by the
        // time an arrow is clicked. Capturing the row by reference would leave the closure
        // dangling.
        a.spin->SpinUp =
            GuardedScreenHandler(ui, t, market, a.box, [h, up = a.up] { ((*h).*up)(); });
        a.spin->SpinDown =
            GuardedScreenHandler(ui, t, market, a.box, [h, down = a.down] { ((*h).*down)(); });
    }
}

} // namespace

// The handlers are built on references to the screen, the market data and the user interface, so
// all three must outlive the wired controls' use of them.
void WireStopSlotHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui) {
    // The shared pointer made here is a temporary. After the call, the copies inside the closures
    // are the only owners.
    WireSlots(tab, market, ui, std::make_shared<StopSlotHandlers>(tab, market, ui));
    WireParameters(tab, market, ui, std::make_shared<StopParameterHandlers>(tab, market, ui));
    WireSpins(tab, market, ui, std::make_shared<SpinButtonHandlers>(tab, market, ui));
}

} // namespace kv
