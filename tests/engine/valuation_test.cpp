#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "engine/valuation.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "results/summary_record.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv {
namespace {

struct ValuationBench {
    MarketData md;
    RunParameters p;
    SimulationState st;
    explicit ValuationBench(std::vector<Single> prices, Integer slots = 1) {
        const int days = static_cast<int>(prices.size()) - 1;
        md.DateTable = test::WeekdayCalendar(days);
        md.PriceTable.assign(3, {});
        md.PriceTable[1].Symbol = "AAA";
        md.PriceTable[1].Price = prices;
        md.PriceTable[2].Symbol = "MM";
        md.PriceTable[2].Price.assign(prices.size(), 1.0f);
        md.NumLoadedFunds = 2;
        p.NumHoldingSlots = slots;
        p.StartDay = 1;
        p.EndDay = static_cast<Integer>(days);
        st.Dimension(slots, 2);
        SizeDayArray(st.EquityCurve, p.EndDay);
        for (Integer j = 1; j <= slots; ++j) {
            st.Holdings[j] = 1;
            st.SlotValue[j] = 1.0f;
            st.BuyPriceDay[j] = 1;
        }
    }
    void ValueAll() {
        for (st.CurrentDay = p.StartDay; st.CurrentDay <= p.EndDay; ++st.CurrentDay) {
            ASSERT_EQ(ValueDay(st, p, md, 0), 0);
        }
    }
};

TEST(Valuation, BuyAndHoldUpTenPercentGivesTheAnnualReturnOfIt) {
    ValuationBench b({0, 10, 10.5f, 10.2f, 11});
    b.p.Years = 2.0f;
    b.ValueAll();
    EXPECT_NEAR(b.st.Equity, 1.1, 1e-6);
    b.st.SwitchCount = 2;
    ComputeCaseStatistics(b.st, b.p);
    EXPECT_NEAR(b.st.CaseAnnualPct, (std::pow(1.1, 1 / 2.0) - 1) * 100, 1e-4);
    // The dip from 1.05 to 1.02 is the deepest draw-down, on day 3.
    EXPECT_NEAR(b.st.MinEquityRatio, 1.02 / 1.05, 1e-6);
    EXPECT_EQ(b.st.MaxDrawDownDateSerial, b.md.DateTable[3]);
    const double dd = (1.02 - 1.05) * 100 / 1.05;
    EXPECT_NEAR(b.st.CaseUlcerIndex, std::sqrt(dd * dd / 4), 1e-4);
    EXPECT_NEAR(b.st.EquityCurve[2], 1.05, 1e-6);
}

TEST(Valuation, AnEquityWornBelowZeroIsValuedAsWipedOut) {
    // Short losses taken again and again leave slots of a few of the smallest Singles, one
    // of them below 0 after balancing: the day's equity is 0, and so is the test case's.
    const Single step = std::numeric_limits<Single>::denorm_min();
    struct Case {
        Single slot1, slot2, cash, equity;
    };
    for (const Case& c : {
             Case{-2 * step, 0, 0, 0},
             Case{-5 * step, 3 * step, step, 0},
             Case{-1e-40f, 0, 0, 0},
             Case{-3 * step, 5 * step, 0, 2 * step}, // still above 0: kept as it is
             Case{0.5f, -step, 0, 0.5f},
         }) {
        SCOPED_TRACE(c.slot1);
        ValuationBench b({0, 10, 10, 10}, 2);
        b.p.Years = 1.0f;
        b.st.SlotValue[1] = c.slot1;
        b.st.SlotValue[2] = c.slot2;
        b.st.CashValue = c.cash;
        b.st.CashDay = 1;
        b.st.PeakEquity = 2.0f; // where the test case started
        b.ValueAll();
        EXPECT_EQ(b.st.Equity, c.equity);
        for (int d = 1; d <= 3; ++d) EXPECT_EQ(b.st.EquityCurve[d], c.equity) << d;
        ASSERT_NO_THROW(ComputeCaseStatistics(b.st, b.p));
        if (c.equity == 0) {
            EXPECT_EQ(b.st.CaseAnnualPct, -100.0f);
            EXPECT_EQ(CaseSummaryValues(b.st, b.p).MaxDrawDownPct.Value, 100.0);
        }
    }
}

TEST(Valuation, SwitchesPerYearCountPurchasesAndCloses) {
    // Two slots, one switch in the middle, one year: 2 + 2 + 1 - 2 = 3.
    RunParameters p;
    p.NumHoldingSlots = 2;
    p.Years = 1.0f;
    p.StartDay = 1;
    p.EndDay = 10;
    SimulationState st;
    st.Equity = 2.0f;
    st.SwitchCount = 5;
    ComputeCaseStatistics(st, p);
    EXPECT_EQ(st.SwitchCount, 3);
    EXPECT_EQ(st.CaseSwitchesPerYear, 3);
    EXPECT_EQ(st.CaseAnnualPct, 0.0f);
    // No draw-down: the Ulcer index is 0 and the performance index divides by 0.001.
    EXPECT_EQ(st.CaseUlcerIndex, 0.0f);
    EXPECT_NEAR(st.CaseUlcerPerfIndex, -5400.0, 1e-2);
}

TEST(Valuation, ARunOfZeroYearsReportsNoYearlyFigures) {
    RunParameters p;
    p.NumHoldingSlots = 1;
    p.StartDay = 5;
    p.EndDay = 5;
    SimulationState st;
    st.Equity = 1.2f;
    st.SwitchCount = 2;
    st.StrfSaleCount = 1;
    ASSERT_NO_THROW(ComputeCaseStatistics(st, p));
    EXPECT_EQ(st.CaseAnnualPct, 0.0f);
    EXPECT_EQ(st.CaseSwitchesPerYear, 0);
    EXPECT_EQ(st.CaseStrfPerYear, 0.0f);
}

TEST(Valuation, SummaryValuesOfATestCaseWithoutTradesReadZero) {
    RunParameters p;
    SimulationState st;
    const SummaryStatistics v = CaseSummaryValues(st, p);
    EXPECT_EQ(v.WinnersPct.Value, 0.0);
    EXPECT_EQ(v.AvgGainPerBuyPct.Value, 0.0);
    EXPECT_EQ(v.AvgGainWinnersPct.Value, 0.0);
    st.SaleCount = 4;
    st.WinnerCount = 3;
    st.LoserCount = 1;
    st.SumGainPct = 10.0f;
    st.SumWinnerGainPct = 12.0f;
    st.SumLoserLossPct = -2.0f;
    st.MinEquityRatio = 0.9f;
    const SummaryStatistics w = CaseSummaryValues(st, p);
    EXPECT_NEAR(w.WinnersPct.Value, 75.0, 1e-5);
    EXPECT_NEAR(w.AvgGainPerBuyPct.Value, 2.5, 1e-6);
    EXPECT_NEAR(w.AvgGainWinnersPct.Value, 4.0, 1e-6);
    EXPECT_NEAR(w.AvgLossLosersPct.Value, -2.0, 1e-6);
    EXPECT_NEAR(w.MaxDrawDownPct.Value, 10.0, 1e-4);
}

TEST(Valuation, DelayedStartValuesTheStartingSlotsWithoutPrices) {
    ValuationBench b({0, 10, 20, 20});
    b.p.DelayDays = 1;
    b.st.BuyPriceDay[1] = 2; // bought on day 1 at day 2's price
    b.st.CurrentDay = 1;
    ASSERT_EQ(ValueDay(b.st, b.p, b.md, 0), 0);
    EXPECT_EQ(b.st.Equity, 1.0f);
    b.st.CurrentDay = 2;
    ASSERT_EQ(ValueDay(b.st, b.p, b.md, 0), 0);
    EXPECT_EQ(b.st.Equity, 1.0f);
}

TEST(Valuation, AHeldFundWithoutAPriceOnItsBuyPriceDayStopsTheTestCase) {
    ValuationBench b({0, -1, 10, 11});
    b.st.CurrentDay = 2;
    EXPECT_EQ(ValueDay(b.st, b.p, b.md, 0), 1);
}

TEST(Valuation, FundRecordOfTradesHeldNoDaysHasNoAnnualFigure) {
    MarketData md;
    md.PriceTable.assign(2, {});
    md.PriceTable[1].Symbol = "AAA";
    SimulationState st;
    st.Dimension(1, 1);
    st.FundTradeCount[1] = 2;
    st.FundWinnerCount[1] = 1;
    st.FundSumGainPct[1] = 3.0f;
    st.FundDaysHeld[1] = 0;
    const DetailFundValues v = FundRecordValues(st, md, 1);
    EXPECT_EQ(v.AnnualGainPct.Value, 0.0);
    EXPECT_NEAR(v.WinnersPct.Value, 50.0, 1e-6);
    st.FundDaysHeld[1] = 73;
    EXPECT_NEAR(FundRecordValues(st, md, 1).AnnualGainPct.Value, 15.0, 1e-9);
}

TEST(DrawDownRecord, PeakLowsAndSquaredDrawDownsOfACurve) {
    // 1.0, 1.2, 0.9, 1.3: the first day is a low of 1 at its own peak; 0.9 under the peak
    // of 1.2 is a low of 0.75 and a draw-down of -25 %, squared 625.
    const Single curve[] = {1.0f, 1.2f, 0.9f, 1.3f};
    const bool lows[] = {true, false, true, false};
    Single peak = -999, minRatio = 999;
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RecordDrawDown(curve[i], peak, minRatio, sum), lows[i]);
    }
    EXPECT_EQ(peak, 1.3f);
    EXPECT_FLOAT_EQ(minRatio, 0.75f); // 0.9 and 1.2 as Singles
    EXPECT_NEAR(sum, 625.0, 1e-3);
    EXPECT_NEAR(UlcerIndexOf(625.0, 4), 12.5f, 1e-6);
    EXPECT_NEAR(UlcerPerfIndexOf(17.9f, 12.5f), 1.0f, 1e-6);
}

TEST(DrawDownRecord, NoPeakYetRecordsNothingAndNoUlcerDividesByAThousandth) {
    Single peak = 0, minRatio = 999;
    double sum = 0;
    EXPECT_FALSE(RecordDrawDown(0.0f, peak, minRatio, sum));
    EXPECT_EQ(minRatio, 999.0f);
    EXPECT_EQ(sum, 0.0);
    EXPECT_NEAR(UlcerPerfIndexOf(5.5f, 0.0f), 100.0f, 1e-3);
}

} // namespace
} // namespace kv
