/*
 * Gives the slot and fund arrays of the simulation state their size for a run and zeroes them; the
 * scalar fields and EquityCurve are left as they are.
 */
#include "engine/simulation_state.h"

#include <algorithm>

namespace kv {

namespace {

template <typename T> void SizeZero(std::vector<T>& v, Integer last) {
    // One element more than the highest index, since element 0 stays unused: last = 5 gives 6
    // elements, and a negative last counts as 0 and gives 1.
    const std::size_t n = static_cast<std::size_t>(std::max<Integer>(last, 0)) + 1;
    v.assign(n, T{});
}

} // namespace

void SimulationState::Dimension(Integer numHoldingSlots, Integer numLoadedFunds) {
    for (auto* v :
         {&Holdings, &SlotRefill, &BuyDay, &HoldStartDay, &BuyPriceDay, &TradeDay, &CashAddedDay}) {
        SizeZero(*v, numHoldingSlots);
    }
    for (auto* v : {&SlotValue, &SlotGainRatio, &SlotPeakPrice, &SaleValue, &CashAddedShare}) {
        SizeZero(*v, numHoldingSlots);
    }
    for (auto* v : {&FundHeld, &DravenholdSellOrder}) {
        SizeZero(*v, numLoadedFunds);
    }
    for (auto* v : {&FundSumGainPct, &FundMinGainPct, &FundMaxGainPct}) {
        SizeZero(*v, numLoadedFunds);
    }
    for (auto* v : {&FundTradeCount, &FundWinnerCount}) {
        SizeZero(*v, numLoadedFunds);
    }
    SizeZero(FundDaysHeld, numLoadedFunds);
}

} // namespace kv
