// The strategy screen's values behind the run's parameters, taken by the run's check when
// the run started, each converted as the run reads it.
#pragma once

#include "platform/runtime/types.h"

#include <array>

namespace kv {

/// Number of stop and buy-filter slots of the strategy screen.
constexpr int StopSlotCount = 18;

/// The values and choices that become RunParameters.
struct ParameterValues {
    /// txtSL<slot>day(0..3) of each sell-stop slot: first window from/to, second from/to.
    std::array<std::array<Integer, 4>, StopSlotCount> StopDays{};
    Single RorBuyAnnPct = 0;        ///< txtBuyAnn(0)
    Integer RorBuyDays = 0;         ///< txtBuyDays(0)
    Integer BuySlopeType = 0;       ///< optBuySlope: 0 linear, 1 non-linear, 2 quadratic
    Integer SellSlopeType = 0;      ///< optSellSlope: 0 linear, 1 non-linear, 2 quadratic
    Integer StrategyIndex = 0;      ///< cboStrategy's list index
    Integer MakeDetailFile = 0;     ///< chkPrintDetail
    Integer MakeFnu = 0;            ///< chkMakeFNU
    Integer BalanceFunds = 0;       ///< chkBalanceFunds
    Integer SellEqualsBuy = 0;      ///< chkBuysel
    double BuyPeriodMax = 0;        ///< txtBuyMax as read (the run rounds it to an Integer)
    Integer BuyPeriodMin = 0;       ///< txtBuymin
    Integer BuyPeriodStep = 0;      ///< txtBuyDelta
    Integer TrailingLossPct = 0;    ///< txtcutlosspcent(0)
    Integer TrailingLossPct2 = 0;   ///< txtcutlosspcent(1)
    Single DynamicNominalPct = 0;   ///< txtDynamic(0)
    Single DynamicNominalPct2 = 0;  ///< txtDynamic(1)
    double EndDay = 0;              ///< TxtDayend2 as read (the run rounds it to an Integer)
    double StartDay = 0;            ///< txtDayone2 as read (the run rounds it to an Integer)
    Integer DelayDays = 0;          ///< txtDelay
    Integer NumHoldingSlots = 0;    ///< txtMany
    Integer StrfMinHoldDays = 0;    ///< txtMinhold
    Integer UserMinHold = 0;        ///< txtUMinHold
    Integer MoneyMarketMinHold = 0; ///< txtMmktminhold
    double SellPeriodMax = 0;       ///< txtSelmax as read (the run rounds it to an Integer)
    Integer SellPeriodMin = 0;      ///< txtSelmin
    Integer SellPeriodStep = 0;     ///< txtSelDelta
    Single StrfLossPct = 0;         ///< txtShortsaleloss
    double TopHoldPct = 0;          ///< txtTopholdpcent
    Integer MinTS1 = 0;             ///< txtMinTS1
    Integer MaxTS1 = 0;             ///< txtMaxTS1
    Integer DeltaTS1 = 0;           ///< txtDeltaTS1
    Integer MinTS2 = 0;             ///< txtMinTS2
    Integer MaxTS2 = 0;             ///< txtMaxTS2
    Integer DeltaTS2 = 0;           ///< txtDeltaTS2
    Integer ExcludeMoneyMarket = 0; ///< chkExclude
    Integer MarketRisk = 0;         ///< txtMarketRisk
    Integer AdjustOn = 0;           ///< chkAdjust
    Single RorSellAnnPct = 0;       ///< txtSellAnn(0)
    Integer RorSellDays = 0;        ///< txtSellDays(0)
    Single RorSellAnnPct2 = 0;      ///< txtSellAnn(1)
    Integer RorSellDays2 = 0;       ///< txtSellDays(1)

    bool operator==(const ParameterValues&) const = default;
};

} // namespace kv
