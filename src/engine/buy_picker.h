// The buy picker: the first fund of a best-first rank order that no other slot holds, that
// is not too correlated with the holdings and that passes every buy filter switched on;
// the money-market fund as the last resort.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <vector>

namespace kv {

class DeferredRanking;
struct IndicatorTables;
struct MarketData;
struct RankingState;
struct RunParameters;
struct SimulationState;
struct TrendlineTables;

/// The buy filters as the strategy screen set them when Execute started, their values as
/// the run's check took them.
struct BuyFilterSettings {
    bool ParabolicStop = false;    ///< slot 1 with its first range from day 1
    bool DynamicStop = false;      ///< slot 3 with its first range from day 1
    bool EmaStop = false;          ///< slot 4 with its first range from day 1
    bool MinRorBuy = false;        ///< slot 5 ticked
    bool MinRorSell = false;       ///< slot 6 with its first range from day 1
    bool RsiStop = false;          ///< slot 8 with its first range from day 1
    bool EmaBuy = false;           ///< slot 9 ticked
    bool ParabolicBuy = false;     ///< slot 10 ticked
    bool RsiBuy = false;           ///< slot 11 ticked
    bool CorrelationBuy = false;   ///< slot 12 ticked
    bool BetaBuy = false;          ///< slot 13 ticked
    bool EmaCrossoverStop = false; ///< slot 14 with its first range from day 1
    bool EmaCrossoverBuy = false;  ///< slot 15 ticked
    bool TrendlineBuy = false;     ///< slot 16 ticked
    bool TrendlineStop = false;    ///< slot 17 with its first range from day 1
    bool AnyActive = false;        ///< some row above applies

    bool DynFirstTicked = false;   ///< chkStopLoss(3): the dynamic look-back counts
    bool DynSecondTicked = false;  ///< chkStopLoss2(3): the second period may raise it
    bool AdjEmaStop = false;       ///< chkAdj(1)
    bool AdjEmaBuy = false;        ///< chkAdj(2)
    bool AdjBeta = false;          ///< chkAdj(3)
    bool CorrelationLimit = false; ///< chkCorr: the correlation check against the holdings

    std::array<Integer, 2> DynPeriod{}; ///< txtDynPeriod(0..1)
    Single RsiTrigger = 0;              ///< txtRSITrigger(0)
    Single RsiBuyTrigger = 0;           ///< txtRSIBuyTrigger
    Single CorrBuy = 0;                 ///< txtCorrBuy
    double BetaBuyLimit = 0;            ///< txtBetaBuy as read: an adjustment scales it
    double BetaAdjFactor = 0;           ///< txtAdjFac(3) as read
    Integer TLBuySize = 0;              ///< txtTLBuySize
    Integer TLStopSize = 0;             ///< txtTLSize(0)
    Single CorrPeriod = 0;              ///< txtCorrPeriod
    Single MaxCorr = 0;                 ///< txtMaxCorr

    bool operator==(const BuyFilterSettings&) const = default;
};

/// What the picker reads besides the simulation state.
struct BuyPickerInputs {
    const MarketData& Market;          ///< prices
    const RunParameters& Params;       ///< StartDay, NumHoldingSlots, min-ROR values
    const IndicatorTables& Tables;     ///< the filters' tables
    const TrendlineTables& Trendlines; ///< trendline tables
    Integer UseLogTrendline;           ///< not 0: the log trendline table is in use
    Integer UseTradeSignal;            ///< 1: only marked days trade
    const RankingState& Ranking;       ///< sorted scores of the last ranking
    BuyFilterSettings& Filters;        ///< the filters switched on
};

/// The dynamic look-back t of the picker's "price t + 1 days back" filter.
Integer DynamicLookback(BuyFilterSettings& filters);

/// True when fund f passes every buy filter that applies on day d (t: the dynamic look-back).
bool PassesBuyFilters(const BuyPickerInputs& in, Integer f, Integer d, Integer t);

/// Chooses the fund for `slot` from rankOrder (best first, funds 1..fundCount, the last
/// being the money-market fund), writes it to slots[slot] and sets held[fund] := 1. Reads
/// st.CurrentDay and st.TradeSignalStarted; sets st.CorrelationOK.
void PickFundToBuy(const BuyPickerInputs& in, SimulationState& st, Integer slot, Integer fundCount,
                   const std::vector<Integer>& rankOrder, std::vector<Integer>& held,
                   std::vector<Integer>& slots);

/// The same choice from the buy order of the day loop's rankings, which make only as much
/// of the order exact as the walk reaches.
void PickFundToBuy(const BuyPickerInputs& in, SimulationState& st, Integer slot, Integer fundCount,
                   DeferredRanking& rankings, std::vector<Integer>& held,
                   std::vector<Integer>& slots);

} // namespace kv
