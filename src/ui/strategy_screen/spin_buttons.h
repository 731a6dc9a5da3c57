// The spin buttons beside the strategy screen's number boxes. An arrow steps its box by a
// fixed amount; a step past the field's floor or ceiling is refused and the box keeps its
// text. A look-back field may not grow past the market days before the start day.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// SpinUp and SpinDown handlers of `frmTab`'s spin buttons (the date spinners excepted).
class SpinButtonHandlers {
public:
    /// Handlers over `tab`; the calendar comes from `market`.
    SpinButtonHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

    /// "Buy min" up: not past Buy max.
    void spnbuyMin_SpinUp();
    /// "Buy min" down: not below 1 (nor half the smoothing period under general anchored
    /// momentum); then the slope minimums of the buy side.
    void spnbuyMin_SpinDown();
    /// "Buy max" up: not past the days before the start day; the anchored strategies
    /// move the start day for their longer look-back.
    void spnbuymax_SpinUp();
    /// "Buy max" down: not below 1 nor Buy min.
    void spnbuymax_SpinDown();
    /// "Buy Delta" up.
    void spnBuyDelta_SpinUp();
    /// "Buy Delta" down: not below 1.
    void spnBuyDelta_SpinDown();
    /// "Sell min" up: not past Sell max.
    void spnselmin_SpinUp();
    /// "Sell min" down: not below 1; then the slope minimums of the sell side.
    void spnselmin_SpinDown();
    /// "Sell max" up: not past the days before the start day; most anchored momentum
    /// moves the start day for its longer look-back.
    void spnselmax_SpinUp();
    /// "Sell max" down: not below 1 nor Sell min.
    void spnselmax_SpinDown();
    /// "Sell Delta" up.
    void spnSelDelta_SpinUp();
    /// "Sell Delta" down: not below 1.
    void spnSelDelta_SpinDown();
    /// "Min TS 1" up: not past Max TS 1.
    void spnMinTS1_SpinUp();
    /// "Min TS 1" down: not below 1.
    void spnMinTS1_SpinDown();
    /// "Max TS 1" up: not past the days before the start day.
    void spnMaxTS1_SpinUp();
    /// "Max TS 1" down: not below 1 nor Min TS 1.
    void spnMaxTS1_SpinDown();
    /// "Delta TS 1" up.
    void spnDeltaTS1_SpinUp();
    /// "Delta TS 1" down: not below 1.
    void spnDeltaTS1_SpinDown();
    /// "Min TS 2" up: not past Max TS 2.
    void spnMinTS2_SpinUp();
    /// "Min TS 2" down: not below 1.
    void spnMinTS2_SpinDown();
    /// "Max TS 2" up: not past the days before the start day.
    void spnMaxTS2_SpinUp();
    /// "Max TS 2" down: not below 1 nor Min TS 2.
    void spnMaxTS2_SpinDown();
    /// "Delta TS 2" up.
    void spnDeltaTS2_SpinUp();
    /// "Delta TS 2" down: not below 1.
    void spnDeltaTS2_SpinDown();
    /// Smoothing period up: Buy max and half the period must fit before the start day,
    /// and half the stepped period may not pass Buy min.
    void spnSMAPeriod_SpinUp();
    /// Smoothing period down: not below 1.
    void spnSMAPeriod_SpinDown();
    /// "# funds" up: at most ten.
    void spnmany_SpinUp();
    /// "# funds" down: not below 1.
    void spnmany_SpinDown();
    /// "Delay" up: at most one.
    void spndelay_SpinUp();
    /// "Delay" down: not below 0.
    void spndelay_SpinDown();
    /// "Market Risk" up: at most 100.
    void spnMarketRisk_SpinUp();
    /// "Market Risk" down: not below 0.
    void spnMarketRisk_SpinDown();
    /// "Max Corr" up by 0.1: at most 1.
    void spnMaxCorr_SpinUp();
    /// "Max Corr" down by 0.1: not below -1.
    void spnMaxCorr_SpinDown();
    /// Correlation "Period" up: not past the days before the start day.
    void spnCorrPeriod_SpinUp();
    /// Correlation "Period" down: not below 2.
    void spnCorrPeriod_SpinDown();
    /// "Money Market Min Hold" up.
    void spnMmktminhold_SpinUp();
    /// "Money Market Min Hold" down: not below 1.
    void spnMmktminhold_SpinDown();

private:
    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
};

} // namespace kv
