// The strategy screen's boxes the indicator preparation reads, as the screen showed them when
// the run started. Each is read strictly where the preparation first needs it, so a bad box
// fails only a run whose stops or filters use it.
#pragma once

#include "indicators/ranking_options.h"

#include <array>
#include <string>

namespace kv {

/// The periods, widths and index symbols of the stops, filters and adjustments.
struct IndicatorBoxes {
    bool BetaBuyWithCorrelation = false;          ///< optBetaBuyCorr(0)
    bool Bat = false;                             ///< chkBat
    bool CorrelationLimit = false;                ///< chkCorr
    std::array<StrictNumberBox, 2> PBstart{};     ///< txtPBstart(0/1)
    std::array<StrictNumberBox, 2> PBMax{};       ///< txtPBMax(0/1)
    std::array<StrictNumberBox, 2> PBacc{};       ///< txtPBacc(0/1)
    std::array<StrictNumberBox, 2> StdDev{};      ///< txtStdDev(0/1)
    std::array<StrictNumberBox, 2> DevPeriod{};   ///< txtDevperiod(0/1)
    std::array<StrictNumberBox, 2> DynPeriod{};   ///< txtDynPeriod(0/1)
    std::array<StrictNumberBox, 2> AvgPeriod{};   ///< txtAvgPeriod(0/1)
    std::array<StrictNumberBox, 4> AdjFac{};      ///< txtAdjFac(0..3)
    std::array<StrictNumberBox, 4> AdjDays{};     ///< txtAdjDays(0..3)
    std::array<std::string, 4> AdjIndex{};        ///< txtAdjIndex(0..3)
    std::array<StrictNumberBox, 2> RSIPeriod{};   ///< txtRSIPeriod(0/1)
    StrictNumberBox EMABuyPeriod;                 ///< txtEMABuyPeriod
    StrictNumberBox ParaBuyStart;                 ///< txtParaBuyStart
    StrictNumberBox ParaBuyMax;                   ///< txtParaBuyMax
    StrictNumberBox ParaBuyAcc;                   ///< txtParaBuyAcc
    StrictNumberBox RSIBuyPeriod;                 ///< txtRSIBuyPeriod
    StrictNumberBox CorrBuyPeriod;                ///< txtCorrBuyPeriod
    StrictNumberBox BetaBuyPeriod;                ///< txtBetaBuyPeriod
    std::array<StrictNumberBox, 3> ShortPeriod{}; ///< txtShortPeriod(0..2)
    std::array<StrictNumberBox, 3> LongPeriod{};  ///< txtLongPeriod(0..2)
    StrictNumberBox CorrPeriod;                   ///< txtCorrPeriod
    StrictNumberBox RorBuyDays;                   ///< txtBuyDays(0)
    std::array<StrictNumberBox, 2> RorSellDays{}; ///< txtSellDays(0/1)
    StrictNumberBox BOperiod;                     ///< txtBOperiod
    StrictNumberBox BOstddev;                     ///< txtBOstddev
    StrictNumberBox BatPeriod;                    ///< txtBatPeriod
    StrictNumberBox Batstddev;                    ///< txtBatstddev
    /// txtAdjustIndex, txtAdjustIndex2, txtAdjustIndex3: the "Adjust " index sets' symbols.
    std::array<std::string, 3> AdjustIndex{};
    /// txtAdjustDays, txtAdjustdays2, txtAdjustdays3: their averages' days.
    std::array<StrictNumberBox, 3> AdjustDays{};
    StrictNumberBox SMAPeriod; ///< txtSMAPeriod

    bool operator==(const IndicatorBoxes&) const = default;
};

} // namespace kv
