// Putting a strategy on the screen for a run over given days, as each optimizer
// evaluation does before it runs the screen.
#pragma once

#include "strategy/apply_defaults.h"

#include <optional>
#include <string>

namespace kv {

/// ApplyDefaults, then the run's day-index boxes: txtDayone2 when `firstDay` is given and
/// TxtDayend2, each checked against the calendar and shown with its date.
void ApplyDefaultsForRun(const StrategyRecord& record, const std::string& path,
                         ApplyDefaultsTarget& target, const std::optional<std::string>& firstDay,
                         const std::string& lastDay);

} // namespace kv
