/*
 * Connects the strategy box and its companion switches to their handlers, then has the stop slots
 * and the fields wired as well, all during construction. The stored closures hold a bare pointer
 * to this object, so it must stay alive while the controls can still raise Click.
 */
#include "ui/strategy_screen/frm_tab_handlers.h"

#include "forms/frm_tab/frm_tab.h"
#include "ui/strategy_screen/guarded_box_handler.h"
#include "ui/strategy_screen/screen_services.h"
#include "ui/strategy_screen/stop_slot_wiring.h"

#include <utility>

namespace kv {

FrmTabHandlers::FrmTabHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {
    Wire();
}

void FrmTabHandlers::Wire() {
    // A switch whose rule cannot read a box's text names the box as leaving it would.
    const auto guarded = [this](auto f) {
        return GuardedScreenHandler(ui_, t_, market_, nullptr, std::move(f));
    };
    t_.cboStrategy.Click = guarded([this] { cboStrategy_Click(); });
    t_.chkBuysel.Click = guarded([this] { chkBuySel_Click(); });
    // The index is captured by value, since the closure runs after the loop's parameter is gone.
    t_.optBuySlope.ForEach(
        [&](int i, OptionButton& o) { o.Click = guarded([this, i] { optBuySlope_Click(i); }); });
    t_.optSellSlope.ForEach(
        [&](int i, OptionButton& o) { o.Click = guarded([this, i] { optSellSlope_Click(i); }); });
    t_.chkAdj.ForEach(
        [&](int i, CheckBox& c) { c.Click = guarded([this, i] { chkAdj_Click(i); }); });
    t_.chkCorr.Click = guarded([this] { chkCorr_Click(); });
    t_.optTradingDays.ForEach(
        [&](int i, OptionButton& o) { o.Click = guarded([this, i] { opttradingdays_Click(i); }); });
    WireStopSlotHandlers(t_, market_, ui_);
    WireFieldHandlers(t_, market_, ui_);
}

} // namespace kv
