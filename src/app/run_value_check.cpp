#include "app/run_value_check.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kv {

namespace {

const char* const Again = ", then press execute again";
constexpr double MostWhole = 32767; // the largest number a run's 16-bit counters hold
constexpr int PairwiseStrategy = 4;

std::string Holds(const FrmTab& tab, const TextBox& box) {
    return StrategyBoxTitle(tab, box.Key()) + " holds " + TrimBlanks(box.Text());
}

// One range of test-case periods: its minimum, maximum and step boxes.
struct PeriodRange {
    const FrmTab& tab;
    const TextBox& min;
    const TextBox& max;
    const TextBox& step;
};

std::optional<long> Whole(const TextBox& box) {
    try {
        // Far past any day number either way: held as such without overflowing.
        return static_cast<long>(std::clamp(RoundHalfEven(Val(box.Text())), -1e9, 1e9));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// A maximum below its minimum runs no test case.
std::string OrderProblem(const PeriodRange& r) {
    const auto min = Whole(r.min), max = Whole(r.max);
    if (!min || !max || *max >= *min) return {};
    return Holds(r.tab, r.max) + ", below the " + TrimBlanks(r.min.Text()) + " of " +
           StrategyBoxTitle(r.tab, r.min.Key()) + ", so no test case would run.  Please type a " +
           "whole number of " + std::to_string(*min) + " or more there" + Again;
}

// The loop steps past its last period: that step must stay in the 16-bit range too. A step
// that cannot be smaller leaves the maximum to move.
std::string StepProblem(const PeriodRange& r, long last) {
    const auto step = Whole(r.step);
    const long most = static_cast<long>(MostWhole);
    if (!step || *step < 1 || last + *step <= most) return {};
    const std::string past = ", but the periods step past their last, " + std::to_string(last) +
                             ", to a period above 32767, more than a run counts.  Please type " +
                             "a whole number ";
    if (last < most)
        return Holds(r.tab, r.step) + past + "from 1 to " + std::to_string(most - last) + " there" +
               Again;
    return Holds(r.tab, r.max) + past + "up to " + std::to_string(most - *step) + " there" + Again;
}

// The last period of a range, or none while the range runs no test case.
std::optional<long> LastPeriod(const PeriodRange& r) {
    const auto min = Whole(r.min), max = Whole(r.max), step = Whole(r.step);
    if (!min || !max || !step || *step < 1 || *max < *min) return std::nullopt;
    return *min + (*max - *min) / *step * *step;
}

std::string RangeProblem(const FrmTab& t) {
    const bool pairwise = t.cboStrategy.ListIndex() == PairwiseStrategy;
    const PeriodRange buy = pairwise ? PeriodRange{t, t.txtMinTS1, t.txtMaxTS1, t.txtDeltaTS1}
                                     : PeriodRange{t, t.txtBuymin, t.txtBuymax, t.txtBuyDelta};
    const PeriodRange sell = pairwise ? PeriodRange{t, t.txtMinTS2, t.txtMaxTS2, t.txtDeltaTS2}
                                      : PeriodRange{t, t.txtSelmin, t.txtSelmax, t.txtSelDelta};
    const bool sellEqualsBuy = Ticked(t.chkBuysel);
    if (std::string p = OrderProblem(buy); !p.empty()) return p;
    if (!sellEqualsBuy)
        if (std::string p = OrderProblem(sell); !p.empty()) return p;
    const auto lastBuy = LastPeriod(buy);
    if (!lastBuy) return {};
    if (std::string p = StepProblem(buy, *lastBuy); !p.empty()) return p;
    // With sell = buy each buy period is a sell range of its own, stepped by the sell step.
    const auto lastSell = sellEqualsBuy ? lastBuy : LastPeriod(sell);
    if (lastSell)
        if (std::string p = StepProblem(
                sellEqualsBuy ? PeriodRange{t, buy.min, buy.max, sell.step} : sell, *lastSell);
            !p.empty())
            return p;
    return {};
}

} // namespace

std::string RunValueProblem(const FrmTab& tab, int trendlineRoom, long marketDays) {
    if (std::string p = ScreenParameterProblem(tab, trendlineRoom, false, marketDays); !p.empty())
        return p + Again;
    return RangeProblem(tab);
}

} // namespace kv
