#include "ui/strategy_screen/frm_tab_handlers.h"

#include "forms/frm_tab/frm_tab.h"
#include "ui/strategy_screen/screen_services.h"
#include "ui/strategy_screen/stop_slot_wiring.h"

namespace kv {

FrmTabHandlers::FrmTabHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {
    Wire();
}

void FrmTabHandlers::Wire() {
    t_.cboStrategy.Click = [this] { cboStrategy_Click(); };
    t_.chkBuysel.Click = [this] { chkBuySel_Click(); };
    t_.optBuySlope.ForEach(
        [this](int i, OptionButton& o) { o.Click = [this, i] { optBuySlope_Click(i); }; });
    t_.optSellSlope.ForEach(
        [this](int i, OptionButton& o) { o.Click = [this, i] { optSellSlope_Click(i); }; });
    t_.chkAdj.ForEach([this](int i, CheckBox& c) { c.Click = [this, i] { chkAdj_Click(i); }; });
    t_.chkCorr.Click = [this] { chkCorr_Click(); };
    t_.optTradingDays.ForEach(
        [this](int i, OptionButton& o) { o.Click = [this, i] { opttradingdays_Click(i); }; });
    WireStopSlotHandlers(t_, market_, ui_);
    WireFieldHandlers(t_, market_, ui_);
}

} // namespace kv
