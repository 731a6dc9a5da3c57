// Putting a strategy on the screen for a run over given days, as each optimizer
// evaluation does before it runs the screen.
#pragma once

#include "strategy/apply_defaults.h"

#include <optional>
#include <string>

namespace kv {

/// ApplyDefaults, then the run's days, each checked against the calendar and shown with its
/// date: TxtDayend2 is `lastDay`; txtDayone2 is `firstDay` (the record's own start day when
/// none is given) raised to the strategy's earliest start day. The start day is so a function
/// of the strategy and the days alone, never of what the screen held before.
void ApplyDefaultsForRun(const StrategyRecord& record, const std::string& path,
                         ApplyDefaultsTarget& target, const std::optional<std::string>& firstDay,
                         const std::string& lastDay);

} // namespace kv
