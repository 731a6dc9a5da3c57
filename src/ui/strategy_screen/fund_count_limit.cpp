/*
 * Reads the fund limit from the run parameter table once, then reuses it for the message's number.
 */
#include "ui/strategy_screen/fund_count_limit.h"

#include "strategy/run_parameter_rules.h"

namespace kv {

int MostFundsHeld() {
    static const int most = static_cast<int>(FindRunParameterRule("txtMany")->range.highest);
    return most;
}

std::string MostFundsMessage() {
    return std::to_string(MostFundsHeld()) + " is the maximum number of funds";
}

} // namespace kv
