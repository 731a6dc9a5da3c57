/*
 * Decides whether a look-back period is scaled, and checks the size of score arrays for the
 * rankings. AdjustByIndex maps a ranking side to an adjust set and leaves the test to
 * ScaledPeriod, which compares the index price of one day with its EMA. Neither changes the
 * context.
 */
#include "indicators/rank_adjust.h"

#include "indicators/adjusted_period.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <cstddef>

namespace kv {

Integer ScaledPeriod(const RankingContext& ctx, AdjustSet set, Integer day, Integer period) {
    if (ctx.Run.AdjustOn != 1) return period;
    const bool first = set == AdjustSet::First;
    const DayArray& prices = first ? ctx.Tables.AdjustIndexPrices1 : ctx.Tables.AdjustIndexPrices2;
    const DayArray& ema = first ? ctx.Tables.AdjustIndexEMA1 : ctx.Tables.AdjustIndexEMA2;
    RequireDayArray(prices, day, day);
    RequireDayArray(ema, day, day);
    // An index equal to its EMA, or a NaN on either side, also leaves the period as it is.
    if (!(prices[day] < ema[day])) return period;
    const double factor = first ? ctx.Options.txtAdjustPct : ctx.Options.txtAdjustPct2;
    return ScaleOnce(factor, period);
}

Integer AdjustByIndex(const RankingContext& ctx, RankSide side, Integer day, Integer period) {
    return ScaledPeriod(ctx, side == RankSide::Buy ? AdjustSet::First : AdjustSet::Second, day,
                        period);
}

void RequireScoreArrays(const std::vector<Single>& scores, const std::vector<Integer>& funds,
                        Integer fundCount) {
    // Slot 0 counts toward the size: 3 funds need at least 4 elements in each array.
    if (fundCount < 0 || static_cast<std::size_t>(fundCount) >= scores.size() ||
        static_cast<std::size_t>(fundCount) >= funds.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
}

} // namespace kv
