#include "strategy/apply_for_run.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"

namespace kv {

void ApplyDefaultsForRun(const StrategyRecord& record, const std::string& path,
                         ApplyDefaultsTarget& target, const std::optional<std::string>& firstDay,
                         const std::string& lastDay) {
    ApplyDefaults(record, path, target);
    FrmTab& t = target.frmTab;
    if (firstDay) t.txtDayone2.SetText(*firstDay);
    t.TxtDayend2.SetText(lastDay);
    if (firstDay) StepDayIndex(target.market, t.txtDayone, t.txtDayone2, 0);
    StepDayIndex(target.market, t.txtDayend, t.TxtDayend2, 0);
}

} // namespace kv
