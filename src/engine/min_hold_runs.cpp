#include "engine/min_hold_runs.h"

#include "engine/daily_ranking.h"
#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "engine/slot_runs.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>

namespace kv {

bool MinHoldOver(const SimulationState& st, const RunParameters& p, const MarketData& md,
                 Integer j) {
    const auto sj = static_cast<std::size_t>(j);
    const Integer held = st.Holdings[sj];
    return st.HoldStartDay[sj] < p.EndDay &&
           CalendarDaysHeld(md, st.CurrentDay, st.HoldStartDay[sj]) >=
               (held == md.NumLoadedFunds ? p.MoneyMarketMinHold : p.UserMinHold);
}

Integer MinHoldRuns::Find(const SimulationState& st, const RunParameters& p, const MarketData& md) {
    runs_.clear();
    const Integer slots = p.NumHoldingSlots;
    Integer over = 0;
    for (Integer j = 1; j <= slots;) {
        const auto sj = static_cast<std::size_t>(j);
        Integer last = LastWithBits(st.Holdings, j, slots, BitsOf(st.Holdings[sj]));
        last = LastWithBits(st.HoldStartDay, j, last, BitsOf(st.HoldStartDay[sj]));
        if (MinHoldOver(st, p, md, j)) {
            runs_.push_back({j, last, st.Holdings[sj]});
            over = IntAdd(over, IntAdd(IntSub(last, j), 1));
        }
        j = IntAdd(last, 1);
    }
    return over;
}

const MinHoldRuns::Run* MinHoldRuns::RunOf(Integer slot) const {
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), slot,
                                        [](Integer s, const Run& r) { return s < r.From; });
    if (after == runs_.begin() || slot > (after - 1)->Last) return nullptr;
    return &*(after - 1);
}

std::optional<Integer> MinHoldRuns::PlaceInOrder(const std::vector<Integer>& order, Integer funds,
                                                 Integer own, Integer slot) {
    perFund_.assign(static_cast<std::size_t>(std::max<Integer>(funds, 0)) + 1, 0);
    Integer ownUpTo = 0;
    for (const Run& r : runs_) {
        if (r.Fund == own) {
            if (r.From <= slot) ownUpTo = IntAdd(ownUpTo, std::min(r.Last, slot) - r.From + 1);
        } else if (r.Fund >= 0 && r.Fund <= funds) {
            Integer& n = perFund_[static_cast<std::size_t>(r.Fund)];
            n = IntAdd(n, r.Count());
        }
    }
    Integer place = 0;
    for (Integer k = 1; k <= funds; ++k) {
        if (k < 0 || static_cast<std::size_t>(k) >= order.size()) {
            RaiseError(err::SubscriptOutOfRange);
        }
        const Integer fund = order[static_cast<std::size_t>(k)];
        if (fund == own) return IntAdd(place, ownUpTo);
        if (fund >= 0 && fund <= funds) {
            place = IntAdd(place, perFund_[static_cast<std::size_t>(fund)]);
        }
    }
    return std::nullopt;
}

} // namespace kv
