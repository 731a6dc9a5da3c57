#include "engine/slot_runs.h"

#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {

void AlikeStretches::Clear() {
    earlier_.clear();
    today_.clear();
    valued_.clear();
    before_ = {};
    day_ = 0;
}

void AlikeStretches::StartDay(Integer day) {
    if (day > day_) {
        earlier_.swap(today_);
    } else {
        earlier_.clear();
    }
    today_.clear();
    valued_.clear();
    before_ = {};
    day_ = day;
}

void AlikeStretches::Add(Integer from, Integer last) {
    if (last > from) today_.push_back({from, last});
}

Integer AlikeStretches::LastIn(const std::vector<Stretch>& stretches, Integer slot) {
    // Stretches lie in slot order.
    const auto after = std::upper_bound(stretches.begin(), stretches.end(), slot,
                                        [](Integer s, const Stretch& x) { return s < x.From; });
    if (after == stretches.begin()) return slot;
    const Stretch& x = *(after - 1);
    return slot <= x.Last ? x.Last : slot;
}

Integer AlikeStretches::LastValuedAlike(Integer slot, Integer underTest) const {
    return slot < underTest ? LastIn(valued_, slot) : slot;
}

void AlikeStretches::NoteValuedAlike(Integer from, Integer last) const {
    if (last <= from) return;
    const auto at = std::lower_bound(valued_.begin(), valued_.end(), from,
                                     [](const Stretch& x, Integer s) { return x.From < s; });
    if (at != valued_.end() && at->From == from) {
        at->Last = std::max(at->Last, last);
    } else if (at == valued_.begin() || (at - 1)->Last < from) {
        valued_.insert(at, {from, last});
    }
}

bool AlikeStretches::SumBefore(Integer priceDay, Single start, Integer underTest, Integer& upto,
                               Single& sum) const {
    if (!before_.Known || before_.PriceDay != priceDay || before_.Start != BitsOf(start) ||
        before_.Upto >= underTest) {
        return false;
    }
    upto = before_.Upto;
    sum = before_.Sum;
    return true;
}

void AlikeStretches::NoteSumBefore(Integer priceDay, Single start, Integer upto, Single sum) const {
    before_ = {true, priceDay, BitsOf(start), upto, sum};
}

Integer AlikeStretches::LastAlike(Integer slot, Integer underTest) const {
    if (slot < underTest) return LastIn(today_, slot);
    if (slot > underTest) return LastIn(earlier_, slot);
    return slot;
}

namespace {

Integer LastValuedAlikeScanned(const SimulationState& st, Integer from, Integer to) {
    const auto f = static_cast<std::size_t>(from);
    if (NextValuedApart(st, from, to)) return from;
    // The amounts first: where they differ, they end the stretch soonest.
    return LastAlikeWidening(from, to, [&](Integer a, Integer last) {
        last = LastWithBits(st.SlotValue, a, last, BitsOf(st.SlotValue[f]));
        last = LastWithBits(st.SaleValue, a, last, BitsOf(st.SaleValue[f]));
        last = LastWithBits(st.Holdings, a, last, BitsOf(st.Holdings[f]));
        last = LastWithBits(st.BuyPriceDay, a, last, BitsOf(st.BuyPriceDay[f]));
        return LastWithBits(st.TradeDay, a, last, BitsOf(st.TradeDay[f]));
    });
}

} // namespace

namespace {

bool ValuedAlike(const SimulationState& st, Integer a, Integer b) {
    const auto i = static_cast<std::size_t>(a);
    const auto j = static_cast<std::size_t>(b);
    return st.Holdings[i] == st.Holdings[j] && BitsOf(st.SlotValue[i]) == BitsOf(st.SlotValue[j]) &&
           BitsOf(st.SaleValue[i]) == BitsOf(st.SaleValue[j]) &&
           st.BuyPriceDay[i] == st.BuyPriceDay[j] && st.TradeDay[i] == st.TradeDay[j];
}

// Slots valued alike in short stretches (market-risk moves split the cash with roundings of
// their own) are met one by one before any look-up or scan.
constexpr Integer ShortStretch = 16;

} // namespace

Integer LastSlotValuedAlike(const SimulationState& st, Integer from, Integer to,
                            const AlikeStretches* known) {
    Integer near = from;
    while (near < to && near - from < ShortStretch && ValuedAlike(st, IntAdd(near, 1), from)) {
        ++near;
    }
    if (near == to || near - from < ShortStretch) return near;
    // No stretch known alike holds a slot that differs from the next.
    if (!known || NextValuedApart(st, from, to)) return LastValuedAlikeScanned(st, from, to);
    const Integer underTest = st.SlotIndex;
    const Integer start = std::min(
        std::max(known->LastAlike(from, underTest), known->LastValuedAlike(from, underTest)), to);
    const Integer last = LastValuedAlikeScanned(st, start, to);
    if (from < underTest) known->NoteValuedAlike(from, std::min<Integer>(last, underTest - 1));
    return last;
}

Single AddStoredRepeatedly(Single sum, double term, long count) {
    // A positive sum that grows by a positive term within one binade: every sum there is a
    // multiple of the binade's last place, so the term rounds alike against each of them,
    // and a tie went to an even last digit that the same step keeps even. Once a sum has
    // been stored from a sum of its own binade, every later step in that binade is the same.
    // The binade by the exponent bits: a normal x lies in [2^(e - 1), 2^e) for binade e.
    const auto binade = [](Single x) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return static_cast<int>((bits >> 23) & 0xFFu) - 126;
    };
    const auto power = [](int e) {
        const auto bits = static_cast<std::uint64_t>(e + 1023) << 52;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    while (count > 0) {
        const Single next = AddStored(sum, term);
        --count;
        if (count == 0 || !(term > 0) || !std::isnormal(sum) || !(sum > 0) ||
            binade(next) != binade(sum)) {
            sum = next;
            continue;
        }
        const Single after = AddStored(next, term);
        --count;
        sum = after;
        const double step = static_cast<double>(after) - next;
        if (step == 0) return sum; // the term no longer moves the sum
        const double top = power(binade(next));
        if (!(after < top) || count == 0) continue;
        // Steps from `after`, each from a sum whose sum with the term stays below top.
        long steps = static_cast<long>(std::floor((top - after - term) / step)) - 1;
        steps = std::min(steps, count);
        if (steps <= 0) continue;
        const double lastFrom = after + static_cast<double>(steps - 1) * step;
        if (!(lastFrom + term < top) || !(lastFrom + step < top)) continue;
        sum = static_cast<Single>(after + static_cast<double>(steps) * step);
        count -= steps;
    }
    return sum;
}

} // namespace kv
