#include "app/execute_check.h"

#include "app/run_input_check.h"
#include "app/run_value_check.h"
#include "app/start_day_check.h"
#include "marketdata/market_data.h"
#include "strategy/run_parameter_rules.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

namespace kv {

std::string ExecuteProblem(const FrmTab& tab, const MarketData& market, DataServiceApi& service,
                           RunSetUpValues* values) {
    // A number the run cannot use would end it with a bare run-time error, or run nothing.
    if (std::string p =
            RunValueProblem(tab, ScreenTrendlineRoom(tab, market.NumDays), market.NumDays);
        !p.empty())
        return p;
    // A start day the run cannot use would end it half-way with a bare run-time error.
    if (std::string p = StartDayProblem(tab, market); !p.empty()) return p;
    // Index series the run cannot fetch, holds a RAT correction divides by, or dates too
    // close for yearly figures.
    if (std::string p = RunInputProblem(tab, market, service); !p.empty()) return p;
    // Every value the set-up reads, converted as the run reads it: a box it cannot convert
    // is refused here, never once the run is under way.
    std::string problem;
    RunSetUpValues taken = TakeRunSetUpValues(tab, &problem);
    if (problem.empty() && values) *values = std::move(taken);
    return problem;
}

} // namespace kv
