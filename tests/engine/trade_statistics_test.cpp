#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "engine/trade_statistics.h"
#include "marketdata/market_data.h"
#include "results/detail_records.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace kv {
namespace {

struct StatsBench {
    MarketData md;
    RunParameters p;
    SimulationState st;
    explicit StatsBench(Single sellPrice) {
        md.DateTable = test::WeekdayCalendar(10);
        md.PriceTable.assign(3, {});
        md.PriceTable[1].Symbol = "ABCDE";
        md.PriceTable[1].Price = {0, 10, 10, sellPrice};
        md.PriceTable[2].Price = {0, 1, 1, 1};
        md.NumLoadedFunds = 2;
        p.NumHoldingSlots = 1;
        p.EndDay = 10;
        p.TestCaseNumber = 1234;
        st.Dimension(1, 2);
        st.Holdings[1] = 1;
        st.BuyDay[1] = 1;
        st.BuyPriceDay[1] = 1;
        st.SlotIndex = 1;
        st.CurrentDay = 3;
        st.TradePriceDay = 3;
        st.StrfFactor = 1.0f;
        st.CurrentSellReason = 'M';
        st.FundMinGainPct[1] = 9999.0f;
        st.FundMaxGainPct[1] = -999.0f;
        st.Equity = 1.0f;
        st.TradeValue = 1.0f;
        st.DaysHeld = 3;
    }
};

TEST(TradeStatistics, LossIsWrittenWithThreeDecimalsAndCountsAsLoser) {
    StatsBench b(9.675f);
    RecordTradeStatistics(b.st, b.p, b.md);
    EXPECT_NEAR(b.st.SaleGainPct, -3.25, 1e-4);
    EXPECT_EQ(b.st.LoserCount, 1);
    EXPECT_EQ(b.st.WinnerCount, 0);
    EXPECT_EQ(b.st.FundDaysHeld[1], 3);
    DetailTradeRecord r;
    FillDetailTradeRecord(r, TradeRecordValues(b.st, b.p, b.md));
    EXPECT_EQ(r.TradeGainPct, "-3.250  ");
    // Test case 1234 in three characters: the most they hold, never the smaller "123".
    EXPECT_EQ(r.TestCaseNo, "999");
    EXPECT_EQ(r.FundSymbol, "ABCDE");
    EXPECT_EQ(r.SellReason, "M");
    EXPECT_EQ(r.TradeMark, " ");
}

TEST(TradeStatistics, GainOfExactlyZeroIsAWinner) {
    StatsBench b(10.0f);
    RecordTradeStatistics(b.st, b.p, b.md);
    EXPECT_EQ(b.st.SaleGainPct, 0.0f);
    EXPECT_EQ(b.st.WinnerCount, 1);
    EXPECT_EQ(b.st.FundWinnerCount[1], 1);
    EXPECT_EQ(b.st.FundMinGainPct[1], 0.0f);
    EXPECT_EQ(b.st.FundMaxGainPct[1], 0.0f);
}

TEST(TradeStatistics, NoPriceOnTheBuyPriceDayRecordsNoGain) {
    StatsBench b(12.0f);
    b.md.PriceTable[1].Price[1] = -1;
    RecordTradeStatistics(b.st, b.p, b.md);
    EXPECT_EQ(b.st.SaleGainPct, 0.0f);
}

TEST(TradeStatistics, ShortTermCountLeavesOutTheLastDaysForcedCloses) {
    struct Case {
        char term;
        char mark;
        bool lastDay;
        Integer counted;
    };
    const Case cases[] = {{'S', ' ', false, 1},
                          {'S', ' ', true, 0},
                          {'S', '*', true, 1},
                          {'L', '*', true, 0},
                          {'L', ' ', false, 0}};
    for (const Case& c : cases) {
        StatsBench b(11.0f);
        b.st.SaleTerm = c.term;
        b.st.NoticeMark = c.mark;
        if (c.lastDay) b.p.EndDay = 3;
        RecordTradeStatistics(b.st, b.p, b.md);
        EXPECT_EQ(b.st.StrfSaleCount, c.counted) << c.term << c.mark << c.lastDay;
    }
}

TEST(TradeStatistics, ATradeOfAnEquityWornBelowZeroIsRecordedAsOneOfAnEquityOfZero) {
    // A haircut's rounding among the smallest Singles can leave the equity a step or two
    // below 0 while the slot and the cash still hold a few steps.
    const Single step = std::numeric_limits<Single>::denorm_min();
    const auto recordAt = [&](Single equity) {
        StatsBench b(11.0f);
        b.st.Equity = equity;
        b.st.TradeValue = 3 * step;
        b.st.CashAtPriceDay = step;
        DetailTradeRecord r;
        FillDetailTradeRecord(r, TradeRecordValues(b.st, b.p, b.md));
        return r;
    };
    const DetailTradeRecord wipedOut = recordAt(0.0f);
    EXPECT_EQ(wipedOut.SlotPctOfEquity, "0.000   ");
    for (const Single equity : {-step, -20 * step, -1e-40f}) {
        const DetailTradeRecord r = recordAt(equity);
        SCOPED_TRACE(equity);
        EXPECT_EQ(r.SlotPctOfEquity, wipedOut.SlotPctOfEquity);
        EXPECT_EQ(r.CashPctOfEquity, wipedOut.CashPctOfEquity);
        EXPECT_EQ(r.CombinedReturnPct, wipedOut.CombinedReturnPct);
    }
}

TEST(TradeStatistics, CombinedReturnIsReadBackFromItsSevenDigitText) {
    // 1.1f / 1 - 1 is 0.100000024 in single precision; its 7-digit text reads .1000000.
    EXPECT_DOUBLE_EQ(CombinedReturnPct(1.1f, 1), 10.0);
    EXPECT_NEAR(CombinedReturnPct(2.2f, 2), 10.0, 1e-4);
    EXPECT_NEAR(CombinedReturnPct(1.0f, 1), 0.0, 1e-12);
}

} // namespace
} // namespace kv
