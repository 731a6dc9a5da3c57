#include "ui/strategy_screen/guarded_box_handler.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "strategy/run_parameter_rules.h"

namespace kv {

std::string UnreadableBoxText(const FrmTab& tab, const TextBox& box) {
    const std::string title = FrmTabControlTitle(box.Key());
    if (const RunParameterRule* rule = FindRunParameterRule(box.Key())) {
        std::string problem =
            RunParameterProblem(*rule, box.Text(), RunParameterContextFor(tab, *rule), title);
        if (!problem.empty()) return problem;
    }
    return title + " holds " + box.Text() + ", a number too large for any.  Please type " +
           "a smaller number there";
}

} // namespace kv
