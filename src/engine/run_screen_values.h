// The strategy screen's values that the test cases and their days read, taken once when
// the test cases start, so the day loop reads no control. Texts converted leniently are
// held as their numbers; texts whose conversion may fail stay texts inside the filters,
// converted where a run reads them, so a bad box still fails only a run that needs it.
#pragma once

#include "engine/buy_picker.h"
#include "indicators/ranking_options.h"

namespace kv {

class FrmTab;
struct RunParameters;

/// What the test cases read from the screen, as it stood when they started.
struct RunScreenValues {
    BuyFilterSettings Filters;        ///< the buy filters and the stops acting from day 1
    double TopAdjustFactor = 0;       ///< txtAdjustpct3's leading number
    bool AdjustTopPct = false;        ///< chkAdjust: the third index set moves the Top % group
    bool Dravenhold = false;          ///< chkUseDravenhold
    bool UseSignalFile = false;       ///< chkUseSigFile
    bool MergeSystems = false;        ///< chkSys1 or chkSys2
    double BetaCorrPeriod = 0;        ///< txtStratPeriod's leading number
    bool BetaWithCorrelation = false; ///< optMinBetaCorr(0)
    bool SellEqualsBuy = false;       ///< chkBuysel
};

/// The screen's values for the test cases of a run with parameters `p`.
RunScreenValues TakeRunScreenValues(const FrmTab& frmTab, const RunParameters& p);

/// The ranking measures' screen values, as the run copies them once.
void TakeRankingOptions(const FrmTab& frmTab, RankingOptions& options);

} // namespace kv
