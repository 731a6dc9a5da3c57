// The strategy screen's values the indicator preparation reads, taken by the run's check
// when the run started, each converted as the preparation reads it.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <string>

namespace kv {

/// The periods, widths and index symbols of the stops, filters and adjustments.
struct IndicatorValues {
    bool BetaBuyWithCorrelation = false; ///< optBetaBuyCorr(0)
    bool Bat = false;                    ///< chkBat
    bool CorrelationLimit = false;       ///< chkCorr
    std::array<Single, 2> PBstart{};     ///< txtPBstart(0/1)
    std::array<Single, 2> PBMax{};       ///< txtPBMax(0/1)
    std::array<Single, 2> PBacc{};       ///< txtPBacc(0/1)
    std::array<Single, 2> StdDev{};      ///< txtStdDev(0/1)
    std::array<Integer, 2> DevPeriod{};  ///< txtDevperiod(0/1)
    std::array<Integer, 2> DynPeriod{};  ///< txtDynPeriod(0/1)
    /// txtAvgPeriod(0/1) as read: an adjustment factor scales it before it is rounded.
    std::array<double, 2> AvgPeriod{};
    /// txtAdjFac(0..3) as read: the EMA adjustments scale a period by them.
    std::array<double, 4> AdjFac{};
    std::array<Integer, 4> AdjDays{};      ///< txtAdjDays(0..3)
    std::array<std::string, 4> AdjIndex{}; ///< txtAdjIndex(0..3)
    std::array<Integer, 2> RSIPeriod{};    ///< txtRSIPeriod(0/1)
    double EMABuyPeriod = 0;               ///< txtEMABuyPeriod as read, as AvgPeriod
    Single ParaBuyStart = 0;               ///< txtParaBuyStart
    Single ParaBuyMax = 0;                 ///< txtParaBuyMax
    Single ParaBuyAcc = 0;                 ///< txtParaBuyAcc
    Integer RSIBuyPeriod = 0;              ///< txtRSIBuyPeriod
    Integer CorrBuyPeriod = 0;             ///< txtCorrBuyPeriod
    Integer BetaBuyPeriod = 0;             ///< txtBetaBuyPeriod
    std::array<Integer, 3> ShortPeriod{};  ///< txtShortPeriod(0..2)
    std::array<Integer, 3> LongPeriod{};   ///< txtLongPeriod(0..2)
    Integer CorrPeriod = 0;                ///< txtCorrPeriod
    Integer RorBuyDays = 0;                ///< txtBuyDays(0)
    std::array<Integer, 2> RorSellDays{};  ///< txtSellDays(0/1)
    Integer BOperiod = 0;                  ///< txtBOperiod
    Single BOstddev = 0;                   ///< txtBOstddev
    Integer BatPeriod = 0;                 ///< txtBatPeriod
    Single Batstddev = 0;                  ///< txtBatstddev
    /// txtAdjustIndex, txtAdjustIndex2, txtAdjustIndex3: the "Adjust " index sets' symbols.
    std::array<std::string, 3> AdjustIndex{};
    /// txtAdjustDays, txtAdjustdays2, txtAdjustdays3: their averages' days.
    std::array<Integer, 3> AdjustDays{};
    Integer SMAPeriod = 0; ///< txtSMAPeriod

    bool operator==(const IndicatorValues&) const = default;
};

} // namespace kv
