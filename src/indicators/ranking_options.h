// The strategy-screen values the ranking measures read on every call, taken once per run.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

/// The strategy-screen values read by the ranking measures at every call, as numbers the
/// run's check took from the screen when the run started. A value a set-up does not read
/// holds whatever its box gave, or 0 when the box gave no number.
struct RankingOptions {
    /// "Use POP": 1 weights gains by their draw-downs.
    Integer chkTrend = 0;
    /// The POP value, the largest draw-down weight.
    Single txtTrend = 1;
    /// BOOM minimum in days; read only while BOOM is ticked (see BoomMinimumRead).
    Integer txtBOmin = 1;
    /// BAT minimum in days; read only while BAT anchors (see BatMinimumRead).
    Integer txtBatmin = 1;
    /// "BOOM": 1 anchors gains and slopes at a recent bottom.
    Integer chkBO = 0;
    /// "BAT": 1 anchors the slope at a confirmed breakout (SlopeSlope only).
    Integer chkBat = 0;
    /// "RAT except BAT": 1 corrects the slopes by the last price's distance from the line.
    Integer chkRATS = 0;
    /// "RAT with BAT": 1 corrects slopes fitted from a BAT anchor.
    Integer chkBRats = 0;
    /// "Adjust Strategy Parm1": factor on the buy period.
    double txtAdjustPct = .5;
    /// "Adjust Strategy Parm2": factor on the sell period.
    double txtAdjustPct2 = .5;
    /// "GAM SMA Period": length of the centred average.
    Integer txtSMAPeriod = 3;

    bool operator==(const RankingOptions&) const = default;
};

/// The BOOM minimum.
inline Integer BoomMinimum(const RankingOptions& options) {
    return options.txtBOmin;
}
/// The BAT minimum.
inline Integer BatMinimum(const RankingOptions& options) {
    return options.txtBatmin;
}

} // namespace kv
