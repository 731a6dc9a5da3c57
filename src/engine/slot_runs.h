// Runs of slots that hold the same: the slots beyond what the market can fill hold the
// money market, most of them alike, and the valuations that add up every slot in slot
// order add their like amounts in one go, with the very roundings of one at a time.
#pragma once

#include "engine/simulation_state.h"
#include "platform/runtime/same_bits.h"
#include "platform/runtime/types.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace kv {

/// The last slot of from..to from which on every slot is alike, where `scan(a, b)` gives the
/// last slot of a..b from which on every slot is alike (a - 1 when slot a is not). The scans
/// widen as they go, so a short stretch costs about its length however far `to` lies,
/// whichever of the arrays compared ends it.
template <class Scan> Integer LastAlikeWidening(Integer from, Integer to, Scan&& scan) {
    int width = 4;
    for (int x = from; x <= to; width *= 2) {
        const int end = std::min<int>(to, x + width - 1);
        const Integer reach = scan(static_cast<Integer>(x), static_cast<Integer>(end));
        if (reach < end) return reach;
        x = end + 1;
    }
    return to;
}

/// a[from..last] := value, in blocks the compiler writes several at a time.
inline void FillSlots(std::vector<Single>& a, int from, int last, Single value) {
    constexpr int Block = 16;
    std::array<Single, Block> block;
    block.fill(value);
    Single* out = a.data();
    int x = from;
    for (; x + Block - 1 <= last; x += Block) std::memcpy(out + x, block.data(), sizeof(block));
    for (; x <= last; ++x) out[x] = value;
}

/// Stretches of slots known to hold the same in every field of a slot, as the day loop
/// gave them the outcome of a like slot's day: today's, all before the slot under test, and
/// the day before's, which still stand for the slots that have not had today's day yet.
class AlikeStretches {
public:
    /// Forgets every stretch (a test case starts).
    void Clear();
    /// The slots' day `day` starts: the stretches of the day before stand for later slots.
    void StartDay(Integer day);
    /// Slots from..last hold the same (given today, before the slot under test).
    void Add(Integer from, Integer last);
    /// The last slot known to hold what `slot` holds, `slot` itself when none is known, while
    /// `underTest` has its day (past the last slot once every slot has had it).
    Integer LastAlike(Integer slot, Integer underTest) const;

    /// The last slot known to be valued as `slot` is (by LastSlotValuedAlike), `slot` itself
    /// when none is known; only slots that had today's day already are kept.
    Integer LastValuedAlike(Integer slot, Integer underTest) const;
    /// Slots from..last, which had today's day already, are valued alike.
    void NoteValuedAlike(Integer from, Integer last) const;

    /// The sum of a trade's equity at `priceDay` from `start` over slots 1..upto, when one
    /// was noted today and all of those slots had today's day before `underTest`.
    bool SumBefore(Integer priceDay, Single start, Integer underTest, Integer& upto,
                   Single& sum) const;
    /// Notes that sum for slots 1..upto (which had today's day already).
    void NoteSumBefore(Integer priceDay, Single start, Integer upto, Single sum) const;

private:
    struct Stretch {
        Integer From = 0;
        Integer Last = 0;
    };
    static Integer LastIn(const std::vector<Stretch>& stretches, Integer slot);

    std::vector<Stretch> earlier_; // the day before's
    std::vector<Stretch> today_;
    // Slots valued alike once their day is over, as the valuations found them today: the
    // last day's closes leave the money-market slots alike again, each trade one more.
    mutable std::vector<Stretch> valued_;
    // A trade's equity over the slots before the one under test: the last day's closes take
    // it up where the close before them left it.
    struct SumOfSlots {
        bool Known = false;
        Integer PriceDay = 0;
        std::uint64_t Start = 0;
        Integer Upto = 0;
        Single Sum = 0;
    };
    mutable SumOfSlots before_;
    Integer day_ = 0;
};

/// Whether slot `from` is the last of from..to or the next holds another fund or amount, as
/// most slots do: one look before the scans of LastSlotValuedAlike.
inline bool NextValuedApart(const SimulationState& st, Integer from, Integer to) {
    const auto f = static_cast<std::size_t>(from);
    return from >= to || st.Holdings[f + 1] != st.Holdings[f] ||
           BitsOf(st.SlotValue[f + 1]) != BitsOf(st.SlotValue[f]);
}

/// The last slot of from..to that holds what slot `from` holds, valued alike: the same
/// fund from the same buy price day, the same market-risk trade day, amount and pending
/// sale value. `known` (when given) names stretches known alike.
Integer LastSlotValuedAlike(const SimulationState& st, Integer from, Integer to,
                            const AlikeStretches* known = nullptr);

/// `sum` with `term` added `count` times, each sum stored as a Single as StoreSingle stores
/// it (error 6 past the largest Single); equal steps within a binade are taken at once.
Single AddStoredRepeatedly(Single sum, double term, long count);

} // namespace kv
