#include "strategy/apply_for_run.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "platform/runtime/number_text.h"
#include "strategy/min_start_day.h"
#include "strategy/strategy_record.h"

namespace kv {

void ApplyDefaultsForRun(const StrategyRecord& record, const std::string& path,
                         ApplyDefaultsTarget& target, const std::optional<std::string>& firstDay,
                         const std::string& lastDay) {
    ApplyDefaults(record, path, target);
    FrmTab& t = target.frmTab;
    // Applying the record raises the start day only for the switches that change, so the day
    // it leaves depends on the strategy shown before; the run's own begin day, raised once
    // for this strategy's look-backs, does not.
    const std::string begin = firstDay ? *firstDay : std::to_string(record.StartDayIndex);
    const Integer minimum = RunMinimumStartDay(t);
    t.txtDayone2.SetText(Val(begin) < minimum ? std::to_string(minimum) : begin);
    t.TxtDayend2.SetText(lastDay);
    StepDayIndex(target.market, t.txtDayone, t.txtDayone2, 0);
    StepDayIndex(target.market, t.txtDayend, t.TxtDayend2, 0);
}

} // namespace kv
