#include "ui/strategy_screen/guarded_box_handler.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "strategy/run_parameter_rules.h"

namespace kv {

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
