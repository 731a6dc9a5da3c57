#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "engine/trade_execution.h"
#include "engine/trade_statistics.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "results/detail_records.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Funds 1..n-1 with the given prices per day, fund n the money market; one slot per fund
// 1..slots, each holding 1.0 bought on day 1.
struct TradeBench {
    MarketData md;
    RunParameters p;
    SimulationState st;

    TradeBench(const std::vector<std::vector<Single>>& prices, Integer slots) {
        md.DateTable = test::WeekdayCalendar(20);
        md.PriceTable.assign(prices.size() + 1, {});
        for (std::size_t i = 0; i < prices.size(); ++i) {
            md.PriceTable[i + 1].Symbol = "F" + std::to_string(i + 1);
            md.PriceTable[i + 1].Price = prices[i];
            md.PriceTable[i + 1].Price.resize(21, prices[i].back());
        }
        md.NumLoadedFunds = static_cast<Integer>(prices.size());
        p.NumHoldingSlots = slots;
        p.EndDay = 20;
        p.StartDay = 1;
        st.Dimension(slots, md.NumLoadedFunds);
        for (Integer j = 1; j <= slots; ++j) {
            st.Holdings[j] = j;
            st.FundHeld[j] = 1;
            st.SlotValue[j] = 1.0f;
            st.BuyDay[j] = 1;
            st.BuyPriceDay[j] = 1;
        }
        st.CurrentDay = 2;
        st.SlotIndex = 1;
        st.StrfFactor = 1.0f;
        st.DaysSinceCashAdded = 9999;
    }
    // Money held: every slot at day d plus the cash at day d.
    double Money(Integer d) const {
        const Integer mm = md.NumLoadedFunds;
        double total = st.CashValue > 0
                           ? static_cast<double>(st.CashValue) * md.PriceTable[mm].Price[d] /
                                 md.PriceTable[mm].Price[st.CashDay]
                           : 0.0;
        for (Integer j = 1; j <= p.NumHoldingSlots; ++j) {
            const Integer f = st.Holdings[j];
            total += static_cast<double>(st.SlotValue[j]) * md.PriceTable[f].Price[d] /
                     md.PriceTable[f].Price[st.BuyPriceDay[j]];
        }
        return total;
    }
};

std::vector<Single> Prices(std::initializer_list<Single> first) {
    return std::vector<Single>(first);
}

TEST(TradeExecution, ShortTermSaleCaseCYieldsTheHaircutProceedsAndGain) {
    // Bought at 10.00, sold at 11.00 inside the short-term hold with a short loss of 0.75.
    TradeBench b({Prices({0, 10, 11}), Prices({0, 1, 1})}, 1);
    b.p.StrfLossPct = 0.75f;
    b.st.SwitchFlag = 1;
    b.st.SaleTerm = 'S';
    b.st.StrfFactor = StoreSingle(1.0 - b.p.StrfLossPct / 100.0);
    EXPECT_EQ(b.st.StrfFactor, 0.9925f);
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_NEAR(b.st.SlotValue[1], 1.09175, 1e-6);
    EXPECT_NEAR(b.st.TradeValue, 1.09175, 1e-6);
    // The equity at the price day, 1.1, falls by the haircut 0.0075 x 1.1 = 0.00825.
    EXPECT_NEAR(b.st.Equity, 1.1 - 0.00825, 1e-6);
    EXPECT_EQ(b.st.SlotRefill[1], 1);
    EXPECT_EQ(b.st.FundHeld[1], 0);
    RecordTradeStatistics(b.st, b.p, b.md);
    EXPECT_NEAR(b.st.SaleGainPct, 9.175, 1e-4);
    EXPECT_EQ(b.st.StrfSaleCount, 1);
    EXPECT_EQ(b.st.WinnerCount, 1);
}

TEST(TradeExecution, PartialExitCaseDMovesThePartAboveMarketRiskToCash) {
    // Market risk 40, factor 1.0, a slot worth 2.0 at the price day.
    TradeBench b({Prices({0, 10, 20}), Prices({0, 1, 1})}, 1);
    b.p.MarketRisk = 40;
    b.st.MarketSellSignal = -1;
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_NEAR(b.st.CashValue, 1.2, 1e-6);
    EXPECT_NEAR(b.st.SlotValue[1], 0.4, 1e-7);
    EXPECT_NEAR(b.st.TradeValue, 0.8, 1e-6);
    EXPECT_EQ(b.st.CashDay, 2);
    EXPECT_EQ(b.st.TradeDay[1], 2);
    EXPECT_EQ(b.st.SlotRefill[1], 0);
    EXPECT_NEAR(b.Money(2), 2.0, 1e-6);
}

TEST(TradeExecution, MarketBuySignalSharesTheCashEquallyInSlotOrder) {
    TradeBench b({Prices({0, 10, 10}), Prices({0, 10, 10}), Prices({0, 10, 10}), Prices({0, 1, 1})},
                 3);
    b.p.MarketRisk = 50;
    b.st.CashValue = 0.9f;
    b.st.CashDay = 1;
    for (Integer slot = 1; slot <= 3; ++slot) {
        b.st.SlotIndex = slot;
        b.st.MarketBuySignal = -1;
        ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
        EXPECT_NEAR(b.st.SlotValue[slot], 1.3, 1e-6) << "slot " << slot;
        EXPECT_NEAR(b.st.CashAddedShare[slot], 0.3 / 1.3, 1e-6);
        EXPECT_EQ(b.st.CashAddedDay[slot], 2);
    }
    EXPECT_NEAR(b.st.CashValue, 0.0, 1e-6);
    EXPECT_EQ(b.st.CashDay, 2);
}

TEST(TradeExecution, RecentlyAddedCashPaysTheFullHaircut) {
    TradeBench b({Prices({0, 10, 10}), Prices({0, 1, 1})}, 1);
    b.p.StrfMinHoldDays = 30;
    b.p.StrfLossPct = 1.0f;
    b.st.SwitchFlag = 1;
    b.st.CashAddedShare[1] = 0.25f;
    b.st.DaysSinceCashAdded = 10;
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_NEAR(b.st.StrfFactor, 1.0 - 0.25 * 0.01, 1e-7);
    EXPECT_EQ(b.st.CashAddedShare[1], 0.0f);
}

TEST(TradeExecution, LastDayClosesEverySlotAndMarksADecidedSwitch) {
    TradeBench b({Prices({0, 10, 12}), Prices({0, 1, 1})}, 1);
    b.p.EndDay = 2;
    b.st.StrfFactor = 0.9f; // a forced close pays no haircut
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_EQ(b.st.NoticeMark, ' ');
    EXPECT_EQ(b.st.StrfFactor, 1.0f);
    EXPECT_EQ(b.st.SoldFund, 1);
    EXPECT_NEAR(b.st.SlotValue[1], 1.2, 1e-6);

    TradeBench c({Prices({0, 10, 12}), Prices({0, 1, 1})}, 1);
    c.p.EndDay = 2;
    c.st.SwitchFlag = 1;
    ASSERT_TRUE(ExecuteTrade(c.st, c.p, c.md));
    EXPECT_EQ(c.st.NoticeMark, '*');
}

TEST(TradeExecution, DroppedSwitchWithoutMarketEventTradesNothing) {
    TradeBench b({Prices({0, 10, 12}), Prices({0, 1, 1})}, 1);
    EXPECT_FALSE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_EQ(b.st.SlotValue[1], 1.0f);
}

TEST(TradeExecution, DelayOneTradesAtTheNextDayButNeverPastTheLastDay) {
    TradeBench b({Prices({0, 10, 11, 12, 13}), Prices({0, 1, 1, 1, 1})}, 1);
    b.p.DelayDays = 1;
    b.p.EndDay = 4;
    b.st.SwitchFlag = 1;
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_EQ(b.st.TradePriceDay, 3);
    EXPECT_NEAR(b.st.SlotValue[1], 1.2, 1e-6);
    EXPECT_NEAR(b.st.SaleValue[1], 1.1, 1e-6); // the value at the signal day's price
    b.st.SwitchFlag = 0;
    b.st.CurrentDay = 4;
    b.st.BuyPriceDay[1] = 3;
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_EQ(b.st.TradePriceDay, 4);
}

TEST(TradeExecution, ShortLossOfHundredPercentLosesTheSlotWithoutADivisionFault) {
    TradeBench b({Prices({0, 10, 11}), Prices({0, 1, 1})}, 1);
    b.p.StrfLossPct = 100.0f;
    b.st.SwitchFlag = 1;
    b.st.StrfFactor = 0.0f;
    ASSERT_NO_THROW(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_EQ(b.st.SlotValue[1], 0.0f);
    EXPECT_NEAR(b.st.Equity, 0.0, 1e-7); // 1.1 less the whole value 1.1
    RecordTradeStatistics(b.st, b.p, b.md);
    EXPECT_NEAR(b.st.SaleGainPct, -100.0, 1e-4);
    const DetailTradeValues v = TradeRecordValues(b.st, b.p, b.md);
    EXPECT_FALSE(v.CashPctOfEquity.has_value());
    EXPECT_EQ(v.SlotPctOfEquity.Value, 0.0);
}

// Balancing mixes the cash with amounts of the price day. Carried as it stood (at the
// money market's price of an older day) it would lose the money market's growth since
// then: here 0.5 of cash at price 1.0, worth 0.55 at 1.1, would come out worth 0.5.
TEST(TradeExecution, BalancingKeepsTheMoneyWhenTheCashIsFromAnEarlierDay) {
    TradeBench b({Prices({0, 10, 10}), Prices({0, 10, 10}), Prices({0, 1.0f, 1.1f})}, 2);
    b.p.BalanceFunds = 1;
    b.st.CashValue = 0.5f;
    b.st.CashDay = 1;
    b.st.SwitchFlag = 1; // slot 1 sells at 10 what it bought at 10
    const double before = b.Money(2);
    EXPECT_NEAR(before, 2.55, 1e-6);
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    // The sale's proceeds are invested at the price day by the purchase.
    b.st.BuyPriceDay[1] = 2;
    EXPECT_NEAR(b.st.MeanValue, 1.275, 1e-6);
    EXPECT_NEAR(b.st.SlotValue[1], 1.275, 1e-6);
    EXPECT_NEAR(b.Money(2), before, 1e-6);
    EXPECT_EQ(b.st.CashDay, 2);
}

TEST(TradeExecution, BalancingGivesAnExcessToCash) {
    TradeBench b({Prices({0, 10, 20}), Prices({0, 10, 10}), Prices({0, 1, 1})}, 2);
    b.p.BalanceFunds = 1;
    b.st.SwitchFlag = 1; // slot 1 sells at 2.0; equity 3.0, mean 1.5
    ASSERT_TRUE(ExecuteTrade(b.st, b.p, b.md));
    EXPECT_NEAR(b.st.SlotValue[1], 1.5, 1e-6);
    EXPECT_NEAR(b.st.CashValue, 0.5, 1e-6);
    EXPECT_NEAR(b.st.TradeValue, 2.0, 1e-6); // the value before balancing
    EXPECT_NEAR(b.st.CashAtPriceDay, 0.5, 1e-6);
}

} // namespace
} // namespace kv
