// Anchored momentum and EMA ratio: a fund's EMA against another average of its prices.
#pragma once

#include "indicators/rank_context.h"
#include "platform/runtime/types.h"

namespace kv {

/// The days a centred SMA covers: `length` days starting `day - n - halfWidth`.
struct CentredWindow {
    Integer length = 0;    ///< m, days averaged
    Integer halfWidth = 0; ///< h, days before the anchor day day - n
};

/// The centred SMA window for look-back n and SMA length m: h = (m - 1) / 2 rounded half to
/// even, centred on day - n; when n < h or the window would end after the ranking day it
/// becomes the 2n + 1 days ending on the ranking day.
CentredWindow CentredSmaWindow(Integer n, Integer m);

/// Scores every loaded fund by its MomentumEMATable value on `day` against a simple moving
/// average centred n days back (strategy 9: GAM SMA period from the screen; 10: 2n + 1),
/// or, for strategy 10 with BOOM, centred on a recent bottom.
void RankAnchoredMomentum(RankingContext& ctx, Integer strategy, Integer period, Integer day);

/// Scores every loaded fund by ShortEMATable / LongEMATable on `day`; -99 before the long
/// EMA starts. The periods are already built into the tables.
void RankEMARatio(RankingContext& ctx, Integer buyPeriod, Integer sellPeriod, Integer day);

} // namespace kv
