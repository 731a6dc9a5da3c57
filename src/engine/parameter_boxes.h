// The strategy screen's boxes behind the run's parameters, as the screen showed them when
// the run started; the set-up converts them in its own order, so a bad box fails there.
#pragma once

#include "indicators/ranking_options.h"
#include "platform/runtime/types.h"

#include <array>

namespace kv {

/// Number of stop and buy-filter slots of the strategy screen.
constexpr int StopSlotCount = 18;

/// The boxes and choices that become RunParameters.
struct ParameterBoxes {
    /// txtSL<slot>day(0..3) of each sell-stop slot: first window from/to, second from/to.
    std::array<std::array<LeadingNumberBox, 4>, StopSlotCount> StopDays{};
    StrictNumberBox RorBuyAnnPct;        ///< txtBuyAnn(0)
    StrictNumberBox RorBuyDays;          ///< txtBuyDays(0)
    Integer BuySlopeType = 0;            ///< optBuySlope: 0 linear, 1 non-linear, 2 quadratic
    Integer SellSlopeType = 0;           ///< optSellSlope: 0 linear, 1 non-linear, 2 quadratic
    Integer StrategyIndex = 0;           ///< cboStrategy's list index
    Integer MakeDetailFile = 0;          ///< chkPrintDetail
    Integer MakeFnu = 0;                 ///< chkMakeFNU
    Integer BalanceFunds = 0;            ///< chkBalanceFunds
    Integer SellEqualsBuy = 0;           ///< chkBuysel
    LeadingNumberBox BuyPeriodMax;       ///< txtBuyMax
    LeadingNumberBox BuyPeriodMin;       ///< txtBuymin
    LeadingNumberBox BuyPeriodStep;      ///< txtBuyDelta
    LeadingNumberBox TrailingLossPct;    ///< txtcutlosspcent(0)
    LeadingNumberBox TrailingLossPct2;   ///< txtcutlosspcent(1)
    LeadingNumberBox DynamicNominalPct;  ///< txtDynamic(0)
    LeadingNumberBox DynamicNominalPct2; ///< txtDynamic(1)
    LeadingNumberBox EndDay;             ///< TxtDayend2
    LeadingNumberBox StartDay;           ///< txtDayone2
    LeadingNumberBox DelayDays;          ///< txtDelay
    LeadingNumberBox NumHoldingSlots;    ///< txtMany
    LeadingNumberBox StrfMinHoldDays;    ///< txtMinhold
    LeadingNumberBox UserMinHold;        ///< txtUMinHold
    LeadingNumberBox MoneyMarketMinHold; ///< txtMmktminhold
    LeadingNumberBox SellPeriodMax;      ///< txtSelmax
    LeadingNumberBox SellPeriodMin;      ///< txtSelmin
    LeadingNumberBox SellPeriodStep;     ///< txtSelDelta
    LeadingNumberBox StrfLossPct;        ///< txtShortsaleloss
    LeadingNumberBox TopHoldPct;         ///< txtTopholdpcent
    LeadingNumberBox MinTS1;             ///< txtMinTS1
    LeadingNumberBox MaxTS1;             ///< txtMaxTS1
    LeadingNumberBox DeltaTS1;           ///< txtDeltaTS1
    LeadingNumberBox MinTS2;             ///< txtMinTS2
    LeadingNumberBox MaxTS2;             ///< txtMaxTS2
    LeadingNumberBox DeltaTS2;           ///< txtDeltaTS2
    Integer ExcludeMoneyMarket = 0;      ///< chkExclude
    LeadingNumberBox MarketRisk;         ///< txtMarketRisk
    Integer AdjustOn = 0;                ///< chkAdjust
    StrictNumberBox RorSellAnnPct;       ///< txtSellAnn(0)
    StrictNumberBox RorSellDays;         ///< txtSellDays(0)
    StrictNumberBox RorSellAnnPct2;      ///< txtSellAnn(1)
    StrictNumberBox RorSellDays2;        ///< txtSellDays(1)

    bool operator==(const ParameterBoxes&) const = default;
};

} // namespace kv
