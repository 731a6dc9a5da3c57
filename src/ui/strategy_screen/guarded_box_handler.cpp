#include "ui/strategy_screen/guarded_box_handler.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/runtime/number_text.h"
#include "strategy/run_parameter_rules.h"

#include <cctype>

namespace kv {

namespace {

// A box the screen reads as a number whose text is too large for any; a name or a path is
// never read so.
bool Unreadable(const TextBox& box) {
    const ControlDesign* d = FindFrmTabDesign(box.Key());
    const std::string design = d ? TrimBlanks(d->value) : std::string();
    if (design.empty() ||
        !(std::isdigit(static_cast<unsigned char>(design[0])) || design[0] == '.'))
        return false;
    try {
        Val(box.Text());
        return false;
    } catch (const RuntimeError&) {
        return true;
    }
}

} // namespace

const TextBox* UnreadableBox(const FrmTab& tab, const TextBox* box) {
    if (box && Unreadable(*box)) return box;
    for (Control* c : tab.Controls())
        if (const auto* b = dynamic_cast<const TextBox*>(c); b && Unreadable(*b)) return b;
    return nullptr;
}

std::string UnreadableBoxText(const FrmTab& tab, const MarketData& market, const TextBox& box) {
    const std::string title = FrmTabControlTitle(tab, box.Key());
    if (const RunParameterRule* rule = FindRunParameterRule(box.Key())) {
        // The same rule Execute's check asks, so its offer is one Execute takes.
        std::string problem = BoxParameterProblem(
            tab, *rule, ScreenTrendlineRoom(tab, market.NumDays), market.NumDays);
        if (!problem.empty()) return problem;
    }
    // A box no rule bounds is offered the whole numbers a run holds, which each such box
    // takes, whole or not.
    return UnreadableNumberProblem(title, box.Text(), RunNumberKind::Whole);
}

} // namespace kv
