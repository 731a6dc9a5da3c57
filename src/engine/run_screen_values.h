// The strategy screen's values that the test cases and their days read, taken with the
// rest of the screen by Execute's check, so the day loop reads no control.
#pragma once

#include "engine/buy_picker.h"

#include <array>
#include <string>

namespace kv {

struct RunParameters;

/// What the test cases read from the screen, as it stood when they started.
struct RunScreenValues {
    BuyFilterSettings Filters;          ///< the buy filters and the stops acting from day 1
    double TopAdjustFactor = 0;         ///< txtAdjustpct3
    bool AdjustTopPct = false;          ///< chkAdjust: the third index set moves the Top % group
    bool Dravenhold = false;            ///< chkUseDravenhold
    bool UseSignalFile = false;         ///< chkUseSigFile
    bool MergeSystems = false;          ///< chkSys1 or chkSys2
    bool System1 = false;               ///< chkSys1
    bool System2 = false;               ///< chkSys2
    bool BetaWithCorrelation = false;   ///< optMinBetaCorr(0)
    bool SellEqualsBuy = false;         ///< chkBuysel
    bool Boom = false;                  ///< chkBO
    bool MakeSignalFile = false;        ///< chkMakeSig
    std::array<bool, 18> StopFirst{};   ///< chkStopLoss(i): a stop's first range, or a filter
    std::array<bool, 18> StopSecond{};  ///< chkStopLoss2(i): a stop's second range
    std::array<bool, 4> Adjust{};       ///< chkAdj(k): the stop and filter adjustments
    double BetaCorrPeriod = 0;          ///< txtStratPeriod
    double TrailingAdjustFactor = 0;    ///< txtAdjFac(0)
    double System1Weight = 0;           ///< txtSys1Weight
    double System2Weight = 0;           ///< txtSys2Weight
    std::array<Single, 2> RsiTrigger{}; ///< txtRSITrigger(0/1)
    std::array<Integer, 2> TrendlineStopSize{}; ///< txtTLSize(0/1)
    std::array<Single, 2> BossValue{};          ///< txtAmaPeriod(0/1), the BOSS values

    bool operator==(const RunScreenValues&) const = default;
};

/// The test cases' values of a run with parameters `p`: `screen` with its buy filters and
/// stops set from their ticks, a stop acting from day 1 when its first window starts there.
RunScreenValues TestCaseValues(const RunScreenValues& screen, const RunParameters& p);

} // namespace kv
