// The strategy screen's values that the test cases and their days read, taken with the
// rest of the screen when Execute starts, so the day loop reads no control. A box's text is
// copied as a ScreenNumber and converted where the run first reads it, so a bad box still
// fails only where and when a run needs it.
#pragma once

#include "engine/buy_picker.h"
#include "indicators/ranking_options.h"

#include <array>
#include <string>

namespace kv {

struct RunParameters;

/// What the test cases read from the screen, as it stood when they started.
struct RunScreenValues {
    using Reading = ScreenNumber::Reading;

    BuyFilterSettings Filters;         ///< the buy filters and the stops acting from day 1
    LeadingNumberBox TopAdjustBox;     ///< txtAdjustpct3, read when the test cases start
    double TopAdjustFactor = 0;        ///< txtAdjustpct3's leading number
    bool AdjustTopPct = false;         ///< chkAdjust: the third index set moves the Top % group
    bool Dravenhold = false;           ///< chkUseDravenhold
    bool UseSignalFile = false;        ///< chkUseSigFile
    bool MergeSystems = false;         ///< chkSys1 or chkSys2
    bool System1 = false;              ///< chkSys1
    bool System2 = false;              ///< chkSys2
    bool BetaWithCorrelation = false;  ///< optMinBetaCorr(0)
    bool SellEqualsBuy = false;        ///< chkBuysel
    bool Boom = false;                 ///< chkBO
    bool MakeSignalFile = false;       ///< chkMakeSig
    std::array<bool, 18> StopFirst{};  ///< chkStopLoss(i): a stop's first range, or a filter
    std::array<bool, 18> StopSecond{}; ///< chkStopLoss2(i): a stop's second range
    std::array<bool, 4> Adjust{};      ///< chkAdj(k): the stop and filter adjustments
    ScreenNumber BetaCorrPeriod{Reading::LeadingNumber};       ///< txtStratPeriod
    ScreenNumber TrailingAdjustFactor{Reading::LeadingNumber}; ///< txtAdjFac(0)
    ScreenNumber System1Weight{Reading::LeadingNumber};        ///< txtSys1Weight
    ScreenNumber System2Weight{Reading::LeadingNumber};        ///< txtSys2Weight
    /// txtRSITrigger(0/1)
    std::array<ScreenNumber, 2> RsiTrigger{ScreenNumber{Reading::LeadingNumber},
                                           ScreenNumber{Reading::LeadingNumber}};
    /// txtTLSize(0/1)
    std::array<ScreenNumber, 2> TrendlineStopSize{ScreenNumber{Reading::LeadingNumber},
                                                  ScreenNumber{Reading::LeadingNumber}};
    /// txtAmaPeriod(0/1), the BOSS values
    std::array<ScreenNumber, 2> BossValue{ScreenNumber{Reading::Strict},
                                          ScreenNumber{Reading::Strict}};

    bool operator==(const RunScreenValues&) const = default;
};

/// The test cases' values of a run with parameters `p`: `screen` with its buy filters and
/// stops set from their ticks, a stop acting from day 1 when its first window starts there.
RunScreenValues TestCaseValues(const RunScreenValues& screen, const RunParameters& p);

} // namespace kv
