/*
 * Books an executed trade into the test case's running totals and its fund's totals, then turns
 * the same state into one detail record. RecordTradeStatistics has to run first, because
 * TradeRecordValues copies the gain it leaves in st.SaleGainPct. Both look up the fund and the buy
 * day through st.SlotIndex, so they need the slot as it was for this trade: a new holding written
 * there earlier would be booked instead.
 */
#include "engine/trade_statistics.h"

#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "platform/runtime/number_text.h"

namespace kv {

// Gains grow with the prices: a sum past the largest Single is held there.

void RecordTradeStatistics(SimulationState& st, const RunParameters& p, const MarketData& md) {
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    const Integer f = st.Holdings[s];
    const auto fi = static_cast<std::size_t>(f);
    st.SaleCount = LngAdd(st.SaleCount, 1);
    st.FundTradeCount[fi] = LngAdd(st.FundTradeCount[fi], 1);

    const Single pb = FundPrice(md, f, st.BuyPriceDay[s]);
    // With a factor of 0.99, a buy at 10 and a sale at 12 this gives (0.99 * 12 / 10 - 1) * 100 =
    // 18.8. A buy price of 0 or less skips the division and counts as a gain of 0.
    const Single gain = pb > 0 ? StoreHeldSingle((static_cast<double>(st.StrfFactor) *
                                                      FundPrice(md, f, st.TradePriceDay) / pb -
                                                  1.0) *
                                                 100.0)
                               : 0.0f;
    st.SaleGainPct = gain;
    st.SumGainPct = StoreHeldSingle(static_cast<double>(st.SumGainPct) + gain);
    st.FundSumGainPct[fi] = StoreHeldSingle(static_cast<double>(st.FundSumGainPct[fi]) + gain);
    if (gain < st.FundMinGainPct[fi]) st.FundMinGainPct[fi] = gain;
    if (gain > st.FundMaxGainPct[fi]) st.FundMaxGainPct[fi] = gain;
    // A gain of exactly 0 is a winner, so each trade raises just one of the two counts.
    if (gain >= 0) {
        st.FundWinnerCount[fi] = LngAdd(st.FundWinnerCount[fi], 1);
        st.WinnerCount = LngAdd(st.WinnerCount, 1);
        st.SumWinnerGainPct = StoreHeldSingle(static_cast<double>(st.SumWinnerGainPct) + gain);
    } else {
        st.LoserCount = LngAdd(st.LoserCount, 1);
        // The gain is negative here, so this sum runs downwards from trade to trade.
        st.SumLoserLossPct = StoreHeldSingle(static_cast<double>(st.SumLoserLossPct) + gain);
    }
    st.FundDaysHeld[fi] += st.DaysHeld;
    // The last day's forced closes are no short-term sales; a switch decided that day is.
    if (st.SaleTerm == 'S' && (st.NoticeMark != ' ' || st.CurrentDay != p.EndDay)) {
        st.StrfSaleCount = LngAdd(st.StrfSaleCount, 1);
    }
}

double CombinedReturnPct(Single equity, Integer numHoldingSlots) {
    // An equity of 3.75 over 3 slots gives 1.25 - 1 = 0.25, returned as 25. The slot count must
    // not be 0.
    const Single ratio = StoreHeldSingle(static_cast<double>(equity) / numHoldingSlots - 1.0);
    return Val(StrSingle(ratio)) * 100.0;
}

DetailTradeValues TradeRecordValues(const SimulationState& st, const RunParameters& p,
                                    const MarketData& md) {
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    const Integer f = st.Holdings[s];
    DetailTradeValues v;
    v.TestCaseNo = p.TestCaseNumber;
    v.BuyPeriod = st.CurrentBuyPeriod;
    v.SellPeriod = st.CurrentSellPeriod;
    v.SlotNo = st.SlotIndex;
    v.BuySignalDate = DayDate(md, st.BuyDay[s]);
    v.SellSignalDate = DayDate(md, st.CurrentDay);
    v.DaysHeld = st.DaysHeld;
    v.TradeMark = st.NoticeMark;
    v.FundSymbol = md.PriceTable[static_cast<std::size_t>(f)].Symbol;
    v.SellReason = st.CurrentSellReason;
    v.TradeGainPct = st.SaleGainPct;
    if (st.Equity <= 0.0f) {
        // No equity to share out (a haircut's rounding may leave it a hair below 0): both
        // shares read 0.
        v.SlotPctOfEquity = Single{0};
        v.CashPctOfEquity.reset();
    } else {
        v.SlotPctOfEquity = StoreHeldSingle(static_cast<double>(st.TradeValue) / st.Equity * 100.0);
        // The cash share multiplies before it divides, the slot share the other way round;
        // swapping either order can change the last digit.
        v.CashPctOfEquity = RecordNumber(
            StoreHeldSingle(static_cast<double>(st.CashAtPriceDay) * 100.0 / st.Equity));
    }
    v.CombinedReturnPct = CombinedReturnPct(st.Equity, p.NumHoldingSlots);
    return v;
}

} // namespace kv
