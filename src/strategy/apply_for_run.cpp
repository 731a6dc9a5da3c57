#include "strategy/apply_for_run.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "platform/runtime/number_text.h"
#include "strategy/min_start_day.h"
#include "strategy/strategy_record.h"

#include <utility>

namespace kv {

void ApplyDefaultsForRun(const StrategyRecord& record, const std::string& path,
                         ApplyDefaultsTarget& target, const std::optional<std::string>& firstDay,
                         const std::string& lastDay) {
    FrmTab& t = target.frmTab;
    // The slope types go on first, without their handlers: those check the periods against
    // the slope types, and a check made while the screen still held the types of the strategy
    // before raised a period of this one (a sell range of 2..2 became 3..2 and ran nothing).
    const std::pair<OptionButton*, Integer> slopes[] = {
        {&t.optBuySlope[0], record.BuySlopeLinear},
        {&t.optBuySlope[1], record.BuySlopeNonLinear},
        {&t.optBuySlope[2], record.BuySlopeQuadratic},
        {&t.optSellSlope[0], record.SellSlopeLinear},
        {&t.optSellSlope[1], record.SellSlopeNonLinear},
        {&t.optSellSlope[2], record.SellSlopeQuadratic}};
    for (const auto& [button, value] : slopes) button->PutValue(value != 0);
    ApplyDefaults(record, path, target);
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
