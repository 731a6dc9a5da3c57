#include "ui/strategy_screen/day_bound_rules.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"

#include <algorithm>

namespace kv {

namespace {

constexpr double FirstDay = 1;
constexpr double LastDay = 9999;

} // namespace

std::optional<DayBoundRules> DayBoundRulesOf(int slot) {
    switch (slot) {
    case 0:
        return DayBoundRules::A;
    case 1:
    case 17:
        return DayBoundRules::C;
    // The RSI and EMA crossover stops get the common rules too, so that no bound of any
    // stop can outgrow the strategy file's 16-bit day fields.
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 14:
        return DayBoundRules::B;
    default:
        return std::nullopt;
    }
}

void ValidateDayBound(const ControlArray<TextBox>& days, bool firstOn, bool secondOn,
                      DayBoundRules rules, int k) {
    // Every test reads the boxes afresh: a test after a correction sees the new value. A day
    // is read as the run and the strategy file hold it, rounded half to even: 30.3 is day 30.
    auto n = [&](int i) { return RoundHalfEven(Val(days[i].Text())); };
    // A correction never takes a bound before the first day: a partner that is itself out of
    // range (a strategy file's) is corrected by its own check, not copied.
    auto set = [&](int i, double v) {
        if (v >= FirstDay) days[i].SetText(GeneralText(v));
    };
    // A from day brought below its to day stops at the first day rather than stay past it.
    auto lower = [&](int i, double to) {
        if (to >= FirstDay) days[i].SetText(GeneralText(std::max(to - 1, FirstDay)));
    };
    const bool ruleA = rules == DayBoundRules::A;

    if (n(k) > LastDay) set(k, LastDay);
    switch (k) {
    case 0:
        if (n(1) < n(0)) lower(0, n(1));
        break;
    case 1:
        if (n(0) > n(1)) set(1, n(0) + 1);
        if (secondOn && n(2) < n(1)) set(1, n(2) - 1);
        break;
    case 2:
        if (firstOn && n(1) >= n(2)) set(2, n(1) + 1);
        if (ruleA ? n(3) < n(2) : n(3) <= n(2)) lower(2, n(3));
        break;
    case 3:
        if (ruleA ? n(2) >= n(3) : n(2) > n(3)) set(3, n(2) + 1);
        if (rules != DayBoundRules::C && n(3) > LastDay) set(3, LastDay);
        break;
    default:
        break;
    }
    // Every bound counts days from the purchase: none is before its first day.
    if (n(k) < FirstDay) set(k, FirstDay);
}

} // namespace kv
