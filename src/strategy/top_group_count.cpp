#include "strategy/top_group_count.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/run_parameter_rules.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr double Past = 1e300; // a value no group of a fund or more holds

// `edge` as a number of the 15 significant digits the program writes, rounded toward 0 where
// the text of the last value that holds would read past it: the end a range gives is one a
// box can hold and that reads back as itself.
template <typename Holds> double Written(double edge, Holds holds) {
    if (edge == 0 || !std::isfinite(edge)) return edge;
    const double scale = std::pow(10.0, 14 - std::floor(std::log10(std::fabs(edge))));
    for (double digits = std::trunc(edge * scale);; digits -= digits > 0 ? 1 : -1) {
        const double written = digits / scale;
        if (holds(written)) return written;
    }
}

// The last value from `inside` (which holds) toward `outside` (which does not) that holds:
// the group only grows with the value, so halving finds the edge.
template <typename Holds> double Edge(Holds holds, double inside, double outside) {
    for (;;) {
        const double mid = inside + (outside - inside) / 2;
        if (mid == inside || mid == outside) return Written(inside, holds);
        (holds(mid) ? inside : outside) = mid;
    }
}

// A value past which no group holds, for a share of `perValue` funds per unit of the value.
double Beyond(double perValue) {
    return perValue > 0 ? 4 * 32768.0 / perValue : Past;
}

} // namespace

int RankedFunds(int loaded, bool excludeMoneyMarket) {
    if (loaded < 0) return -1;
    return excludeMoneyMarket ? std::max(0, loaded - 1) : loaded;
}

Integer TopGroupCount(Single topHoldFraction, double factor, Integer funds) {
    return CInt(static_cast<double>(topHoldFraction) * factor * funds + 0.1);
}

bool TopGroupHolds(double topPct, double factor, int funds) {
    if (funds < 0) return true;
    try {
        TopGroupCount(StoreSingle(topPct / 100.0), factor, static_cast<Integer>(funds));
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void HoldTopPct(RunValueRange& r, int funds) {
    if (funds <= 0) return;
    const auto holds = [funds](double pct) { return TopGroupHolds(pct, 1, funds); };
    const double beyond = Beyond(funds / 100.0);
    r.highest = Edge(holds, 0, beyond);
    r.lowest = Edge(holds, 0, -beyond);
}

void HoldTopFactor(RunValueRange& r, double topPct, int funds) {
    if (funds <= 0) return;
    Single fraction = 0;
    try {
        fraction = StoreSingle(topPct / 100.0);
    } catch (const RuntimeError&) {
        return; // a Top % no run holds is refused by its own box
    }
    if (fraction == 0) return;
    const auto holds = [topPct, funds](double factor) {
        return TopGroupHolds(topPct, factor, funds);
    };
    const double beyond = Beyond(std::fabs(static_cast<double>(fraction)) * funds);
    r.highest = std::min(r.highest, Edge(holds, 0, beyond));
    r.lowest = std::max(r.lowest, Edge(holds, 0, -beyond));
}

} // namespace kv
