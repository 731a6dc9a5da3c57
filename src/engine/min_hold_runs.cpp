/*
 * Splits the holding slots into runs with the same fund and start day, and keeps them between
 * calls so that a later look on the same day retests only part of them. Find must come first: it
 * rebuilds or patches the runs and counts the slots that are over. RunOf and PlaceInOrder then
 * read those stored runs without checking that they are current.
 */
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

// A hold that starts on or after EndDay is never over, and its calendar days are not counted. The
// fund numbered NumLoadedFunds takes the money market minimum, every other fund the user's.
bool MinHoldOver(const SimulationState& st, const RunParameters& p, const MarketData& md,
                 Integer j) {
    const auto sj = static_cast<std::size_t>(j);
    const Integer held = st.Holdings[sj];
    return st.HoldStartDay[sj] < p.EndDay &&
           CalendarDaysHeld(md, st.CurrentDay, st.HoldStartDay[sj]) >=
               (held == md.NumLoadedFunds ? p.MoneyMarketMinHold : p.UserMinHold);
}

namespace {

// Adds `run` to the runs in slot order, joining it to the last when it goes on from it.
void Append(std::vector<MinHoldRuns::Run>& into, const MinHoldRuns::Run& run) {
    if (!into.empty() && into.back().Last == run.From - 1 && into.back().Fund == run.Fund &&
        into.back().HoldStart == run.HoldStart) {
        into.back().Last = run.Last;
    } else {
        into.push_back(run);
    }
}

} // namespace

void MinHoldRuns::Scan(const SimulationState& st, const RunParameters& p, const MarketData& md,
                       Integer from, Integer to, std::vector<Run>& into) const {
    for (Integer j = from; j <= to;) {
        const auto sj = static_cast<std::size_t>(j);
        // The second search starts from the end the first one found, so the run stops at whichever
        // of fund or start day changes first.
        const Integer last = LastAlikeWidening(j, to, [&](Integer a, Integer b) {
            b = LastWithBits(st.Holdings, a, b, BitsOf(st.Holdings[sj]));
            return LastWithBits(st.HoldStartDay, a, b, BitsOf(st.HoldStartDay[sj]));
        });
        Append(into, {j, last, st.Holdings[sj], st.HoldStartDay[sj], MinHoldOver(st, p, md, j)});
        j = IntAdd(last, 1);
    }
}

Integer MinHoldRuns::Find(const SimulationState& st, const RunParameters& p, const MarketData& md) {
    const Integer slots = p.NumHoldingSlots;
    const Integer slot = st.SlotIndex;
    // A slot at or before the last one looked at leaves no forward range to patch, and a last run
    // that does not end at the slot count no longer fits.
    const bool whole = !known_ || day_ != st.CurrentDay || slot <= looked_ || runs_.empty() ||
                       runs_.back().Last != slots;
    if (whole) {
        runs_.clear();
        Scan(st, p, md, 1, slots, runs_);
    } else {
        // Slots looked..slot - 1 had their day since; the others hold as they did.
        const Integer from = looked_;
        const Integer to = std::min<Integer>(IntSub(slot, 1), slots);
        next_.clear();
        auto r = runs_.begin();
        for (; r != runs_.end() && r->Last < from; ++r) next_.push_back(*r);
        // With one run 1..10, a last look at slot 3 and slot 5 now, this keeps 1..2, the scan
        // retests 3..4, and 5..10 is added back below. If nothing changed, Append joins them into
        // 1..10 again.
        if (r != runs_.end() && r->From < from)
            next_.push_back({r->From, IntSub(from, 1), r->Fund, r->HoldStart, r->Over});
        Scan(st, p, md, from, to, next_);
        while (r != runs_.end() && r->Last <= to) ++r;
        for (; r != runs_.end(); ++r) {
            Run kept = *r;
            kept.From = std::max<Integer>(kept.From, IntAdd(to, 1));
            Append(next_, kept);
        }
        runs_.swap(next_);
    }
    known_ = true;
    day_ = st.CurrentDay;
    looked_ = slot;
    Integer over = 0;
    for (const Run& r : runs_) {
        if (r.Over) over = IntAdd(over, r.Count());
    }
    return over;
}

const MinHoldRuns::Run* MinHoldRuns::RunOf(Integer slot) const {
    // The search finds the first run starting after the slot, so only the run before it can hold
    // the slot.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), slot,
                                        [](Integer s, const Run& r) { return s < r.From; });
    if (after == runs_.begin() || slot > (after - 1)->Last || !(after - 1)->Over) return nullptr;
    return &*(after - 1);
}

// If better-placed funds have 3 slots over and the own run is 4..6, slot 5 gets 3 + 2 = place 5.
std::optional<Integer> MinHoldRuns::PlaceInOrder(const std::vector<Integer>& order, Integer funds,
                                                 Integer own, Integer slot) {
    perFund_.assign(static_cast<std::size_t>(std::max<Integer>(funds, 0)) + 1, 0);
    Integer ownUpTo = 0;
    for (const Run& r : runs_) {
        if (!r.Over) continue;
        if (r.Fund == own) {
            if (r.From <= slot) ownUpTo = IntAdd(ownUpTo, std::min(r.Last, slot) - r.From + 1);
        } else if (r.Fund >= 0 && r.Fund <= funds) {
            Integer& n = perFund_[static_cast<std::size_t>(r.Fund)];
            n = IntAdd(n, r.Count());
        }
    }
    Integer place = 0;
    for (Integer k = 1; k <= funds; ++k) {
        // An order list that is too short raises the error only if the walk gets that far without
        // meeting the own fund.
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
