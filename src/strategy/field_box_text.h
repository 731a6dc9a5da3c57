// How a strategy file holds a number field's value and what its box shows once the file is
// opened: the opening, the save, and the save's account of what will reopen agree on it here.
#pragma once

#include "strategy/strategy_fields.h"

#include <string>

namespace kv {

/// The hundredfold Single a file holds for the percentage `percent`: of the Singles beside the
/// product, one whose hundredth is the Single the run reads of the percentage, else one whose
/// hundredth shows in 7 digits as that Single does.
Single HundredfoldSingle(double percent);

/// What the box of `field` (coded N, R or P) shows of `record`: the whole number, or the
/// Single (the hundredth of the hundredfold Single) in the fewest digits, 7 or more, whose
/// text saves back as the same Single (a hundredfold Single of the same hundredth).
std::string FieldBoxText(const StrategyField& field, StrategyRecord& record);

} // namespace kv
