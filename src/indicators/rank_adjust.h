// The period adjustment by an adjust index, shared by the gain-based and slope rankings:
// while the index is below its EMA the look-back is scaled by the screen's factor.
#pragma once

#include "indicators/rank_context.h"
#include "indicators/rank_side.h"
#include "platform/runtime/types.h"

namespace kv {

/// The two adjust sets: set 1 (index 1, txtAdjustPct) and set 2 (index 2, txtAdjustPct2).
enum class AdjustSet { First, Second };

/// period scaled by the set's factor, rounded half to even, when "Adjust" is on and the
/// set's index is below its EMA on day; otherwise period. The factor is read only then.
Integer ScaledPeriod(const RankingContext& ctx, AdjustSet set, Integer day, Integer period);

/// The gain ranking's adjustment: the buy side scales by set 1, the sell side by set 2.
Integer AdjustByIndex(const RankingContext& ctx, RankSide side, Integer day, Integer period);

/// Error 9 unless the score and fund arrays hold funds 1..fundCount.
void RequireScoreArrays(const std::vector<Single>& scores, const std::vector<Integer>& funds,
                        Integer fundCount);

} // namespace kv
