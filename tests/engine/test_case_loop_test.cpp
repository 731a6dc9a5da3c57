#include "engine/output_files.h"
#include "engine/test_case_loop.h"
#include "indicators/ema_rsi.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace kv {
namespace {

using test::Growing;
using test::SimulationFixture;

constexpr int Days = 200;

std::array<std::string, 17> SummaryFields(const SimulationFixture& f) {
    return f.records.Summary.Fields();
}

// A leads while it rises to day 100, then stays flat; B is flat until day 100 and rises
// after it; C is flat; the money market grows slowly.
void LoadLeaderChange(SimulationFixture& f) {
    f.Load({"AAA", "BBB", "CCC", "MMF"},
           {Growing(Days, 10, 1.01, 1, 100), Growing(Days, 10, 1.01, 100), Growing(Days, 10, 1.0),
            Growing(Days, 1, 1.0001)},
           Days);
}

TEST(TestCaseLoop, AFundThatAlwaysRanksFirstIsHeldToTheEndAndEarnsItsOwnReturn) {
    SimulationFixture f;
    f.Load({"AAA", "BBB", "CCC", "DDD", "MMF"},
           {Growing(Days, 10, 1.005), Growing(Days, 20, 1.002), Growing(Days, 20, 1.0),
            Growing(Days, 30, 0.999), Growing(Days, 1, 1.0001)},
           Days);
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    const auto& a = f.md.PriceTable[1].Price;
    const double ownReturn = static_cast<double>(a[Days]) / a[10];
    EXPECT_NEAR(f.sim.Equity, ownReturn, 2e-6 * ownReturn);
    // One trade: the close on the last day. One switch: the purchase and the close, less
    // the first purchase.
    EXPECT_EQ(f.sim.SaleCount, 1);
    EXPECT_EQ(f.sim.FundTradeCount[1], 1);
    EXPECT_EQ(f.sim.SwitchCount, 1);
    EXPECT_EQ(f.sim.Holdings[1], 1);
    EXPECT_NEAR(f.sim.SumGainPct, (ownReturn - 1) * 100, 1e-3);
    const double years = f.params.Years;
    EXPECT_NEAR(f.sim.CaseAnnualPct, (std::pow(ownReturn, 1 / years) - 1) * 100, 1e-3);
    EXPECT_EQ(f.sim.MinEquityRatio, 1.0f); // never below its peak
    EXPECT_EQ(f.sim.CaseUlcerIndex, 0.0f);
    const Grid& grid = f.frmTab.grdSummary;
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), f.records.Summary.TestCaseNo);
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 4), f.records.Summary.AnnualPct);
    EXPECT_EQ(f.records.Summary.SwitchesPerYear,
              FieldText(FormatMask(Long{CInt(1 / years)}, "#0.0"), 4));
}

TEST(TestCaseLoop, LeaderChangeSwitchesOnceOnTheDayTheNewLeaderOvertakes) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.MakeDetailFile = 1;
    const auto path = std::filesystem::temp_directory_path() / "kv_leader_change.det";
    OpenOutputFile(f.files.Detail, path);
    FillDetailSeparators(f.records.Trade, f.records.Fund);
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    f.files.Detail.close();

    // Day 103 is the first day on which B's 5-day gain (1.01^3) beats A's (1.01^2).
    const auto& a = f.md.PriceTable[1].Price;
    const auto& b = f.md.PriceTable[2].Price;
    const Single firstLeg = StoreSingle(static_cast<double>(a[103]) / a[10]);
    const double equity = static_cast<double>(firstLeg) * b[Days] / b[103];
    EXPECT_NEAR(f.sim.Equity, equity, 2e-6 * equity);
    EXPECT_EQ(f.sim.SaleCount, 2);
    EXPECT_EQ(f.sim.WinnerCount, 2);
    EXPECT_EQ(f.sim.Holdings[1], 2);
    EXPECT_EQ(f.sim.BuyDay[1], Days);      // the last day's close
    EXPECT_EQ(f.sim.HoldStartDay[1], 103); // keeps the buy day of the held fund
    EXPECT_EQ(f.sim.SwitchCount, 2);
    EXPECT_EQ(f.sim.CaseSwitchesPerYear, CInt(2 / static_cast<double>(f.params.Years)));
    const double gainA = (static_cast<double>(a[103]) / a[10] - 1) * 100;
    const double gainB = (static_cast<double>(b[Days]) / b[103] - 1) * 100;
    EXPECT_NEAR(f.sim.FundSumGainPct[1], gainA, 1e-3);
    EXPECT_NEAR(f.sim.FundSumGainPct[2], gainB, 1e-3);

    // The detail file: the switch, the close, then the fund records of A and B.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 4u * 94u);
    const std::string sale = bytes.substr(0, 94);
    EXPECT_EQ(sale.substr(0, 2), "1\t");
    EXPECT_NE(sale.find("AAA  \tM\t"), std::string::npos);
    EXPECT_NE(sale.find(FormatDate(f.md.DateTable[103], "mm/dd/yy")), std::string::npos);
    const std::string close = bytes.substr(94, 94);
    EXPECT_NE(close.find("BBB  \tM\t"), std::string::npos);
    EXPECT_EQ(bytes.substr(188, 9), "2\tAAA  \t ");
    EXPECT_EQ(bytes.substr(282, 9), "2\tBBB  \t ");
    std::filesystem::remove(path);
}

TEST(TestCaseLoop, TopGroupAsLargeAsTheUniverseNeverSwitches) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.TopHoldFraction = 1.0f;
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.sim.SaleCount, 1);
    EXPECT_EQ(f.sim.Holdings[1], 1);
}

TEST(TestCaseLoop, MinimumHoldDelaysTheSwitch) {
    SimulationFixture f;
    LoadLeaderChange(f);
    // Held from day 10 (a Friday): on day 103 the hold is far longer than 30 days, so the
    // switch happens as before; with a minimum hold beyond the whole range it never does.
    f.params.UserMinHold = 400;
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.sim.SaleCount, 1);
    EXPECT_EQ(f.sim.Holdings[1], 1);
}

// B spikes for three days: the 3-day sell ranking drops A out of the Top % group, but
// the 40-day buy ranking still puts A first, so the trial pick keeps it.
TEST(TestCaseLoop, SwitchIsDroppedWhenTheTrialPickChoosesTheHeldFund) {
    SimulationFixture f;
    std::vector<Single> spike = Growing(Days, 10, 1.0);
    for (int d = 50; d <= Days; ++d) {
        spike[static_cast<std::size_t>(d)] =
            static_cast<Single>(10 * std::pow(1.03, std::min(d, 52) - 49));
    }
    f.Load({"AAA", "BBB", "MMF"}, {Growing(Days, 10, 1.005), spike, Growing(Days, 1, 1.0001)},
           Days);
    f.params.StartDay = 45;
    f.params.TopHoldFraction = 0.34f;
    f.params.BuyPeriodMin = f.params.BuyPeriodMax = 40;
    f.params.SellPeriodMin = f.params.SellPeriodMax = 3;
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.sim.SaleCount, 1);
    EXPECT_EQ(f.sim.Holdings[1], 1);
    // With the buy period as short as the sell period B is bought on day 50.
    SimulationFixture g;
    g.Load({"AAA", "BBB", "MMF"}, {Growing(Days, 10, 1.005), spike, Growing(Days, 1, 1.0001)},
           Days);
    g.params.StartDay = 45;
    g.params.TopHoldFraction = 0.34f;
    g.params.BuyPeriodMin = g.params.BuyPeriodMax = 3;
    g.params.SellPeriodMin = g.params.SellPeriodMax = 3;
    g.Prepare();
    ASSERT_EQ(g.Run(), TestCaseLoopEnd::Completed);
    EXPECT_GE(g.sim.FundTradeCount[1], 2);
    EXPECT_GE(g.sim.FundTradeCount[2], 1);
}

// Two slots hold A and the money market; once B's gain passes the money market's, the
// Dravenhold option rotates the worst-ranked holding, the money market, into B; once A
// goes flat, A into the money market.
TEST(TestCaseLoop, DravenholdRotatesTheWeakestHoldingWithReasonH) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.NumHoldingSlots = 2;
    f.params.TopHoldFraction = 1.0f; // the ranking alone never switches
    f.params.MakeDetailFile = 1;
    f.frmTab.chkUseDravenhold.SetValue(1);
    const auto path = std::filesystem::temp_directory_path() / "kv_dravenhold.det";
    OpenOutputFile(f.files.Detail, path);
    FillDetailSeparators(f.records.Trade, f.records.Fund);
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    f.files.Detail.close();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    ASSERT_GE(bytes.size(), 94u);
    const std::string first = bytes.substr(0, 94);
    EXPECT_NE(first.find("MMF  \tH\t"), std::string::npos) << first;
    EXPECT_NE(first.find(FormatDate(f.md.DateTable[101], "mm/dd/yy")), std::string::npos) << first;
    EXPECT_EQ(f.sim.Holdings[2], 2);
    // Once A stops rising the money market outranks it: A rotates out the same way.
    const std::string second = bytes.substr(94, 94);
    EXPECT_NE(second.find("AAA  \tH\t"), std::string::npos) << second;
    EXPECT_EQ(f.sim.Holdings[1], 4);
}

// Market signal "S" from day 50 to day 59: with no market risk every slot goes to the
// money market on day 50 and back into funds on day 60.
TEST(TestCaseLoop, MarketExitParksTheSlotInTheMoneyMarket) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.Prepare();
    for (int d = 50; d < 60; ++d) f.signals.SignalTable[static_cast<std::size_t>(d)] = 'S';
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    // Trades: A sold on day 50, the money market sold on day 60, A sold on day 103, B closed.
    EXPECT_EQ(f.sim.SaleCount, 4);
    EXPECT_EQ(f.sim.FundTradeCount[4], 1);
    EXPECT_EQ(f.sim.FundTradeCount[1], 2);
    const auto& a = f.md.PriceTable[1].Price;
    const auto& b = f.md.PriceTable[2].Price;
    const auto& m = f.md.PriceTable[4].Price;
    double value = static_cast<double>(StoreSingle(static_cast<double>(a[50]) / a[10]));
    value = StoreSingle(value * m[60] / m[50]);
    value = StoreSingle(value * a[103] / a[60]);
    value = value * b[Days] / b[103];
    EXPECT_NEAR(f.sim.Equity, value, 2e-6 * value);
}

// Market risk 40: on the turn to "S" (day 50) 60 % of the slot goes to the money market,
// on the turn back to "B" (day 60) the cash returns into the held fund; no money is lost.
TEST(TestCaseLoop, MarketRiskMovesPartOfTheSlotToCashAndBack) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.MarketRisk = 40;
    f.Prepare();
    for (int d = 50; d < 60; ++d) f.signals.SignalTable[static_cast<std::size_t>(d)] = 'S';
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    const auto& a = f.md.PriceTable[1].Price;
    const auto& b = f.md.PriceTable[2].Price;
    const auto& m = f.md.PriceTable[4].Price;
    const double v50 = static_cast<double>(a[50]) / a[10];
    const double at103 = 0.4 * v50 * a[103] / a[50] + 0.6 * v50 * m[60] / m[50] * a[103] / a[60];
    const double equity = at103 * b[Days] / b[103];
    EXPECT_NEAR(f.sim.Equity, equity, 1e-5 * equity);
    EXPECT_EQ(f.sim.SaleCount, 4); // the move out, the move back, the switch, the close
    EXPECT_EQ(f.sim.SwitchCount, 4);
    EXPECT_EQ(f.sim.FundTradeCount[1], 3);
}

// The summary of a test case must not depend on the test cases run before it.
TEST(TestCaseLoop, ATestCaseDoesNotDependOnTheOnesBeforeIt) {
    const auto setUp = [](SimulationFixture& f, Integer firstBuy) {
        f.Load({"AAA", "BBB", "CCC", "DDD", "MMF"},
               {Growing(Days, 10, 1.01, 1, 60), Growing(Days, 10, 1.012, 50, 130),
                Growing(Days, 10, 1.008, 120), Growing(Days, 10, 0.999), Growing(Days, 1, 1.0002)},
               Days);
        f.params.NumHoldingSlots = 2;
        f.params.TopHoldFraction = 0.4f;
        f.params.MarketRisk = 30;
        f.params.DelayDays = 1;
        f.params.StrfMinHoldDays = 30;
        f.params.StrfLossPct = 0.5f;
        f.params.BuyPeriodMin = firstBuy;
        f.params.BuyPeriodMax = 7;
        f.params.BuyPeriodStep = 2;
        f.frmTab.chkBuysel.SetValue(1);
        f.frmTab.chkUseSigFile.SetValue(1);
        f.Prepare();
        for (int d = 1; d <= Days; ++d) {
            // Out of the market on the first days, from day 140 to 169 and on the day
            // before the last: the last day's buy signal adds cash to the slots.
            const bool out = d < 12 || (d >= 140 && d < 170) || d == Days - 1;
            f.signals.SignalTable[static_cast<std::size_t>(d)] = out ? 'S' : 'B';
        }
    };
    SimulationFixture all;
    setUp(all, 3);
    ASSERT_EQ(all.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(all.params.TestCaseNumber, 3);
    SimulationFixture alone;
    setUp(alone, 7);
    ASSERT_EQ(alone.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(alone.params.TestCaseNumber, 1);
    auto withAll = SummaryFields(all);
    auto withAlone = SummaryFields(alone);
    withAll[0] = withAlone[0] = ""; // the test case number counts across the run
    EXPECT_EQ(withAll, withAlone);
    EXPECT_GT(all.sim.SaleCount, 3);
}

// A short period buys B's spike and rides its fall; a long one holds A, which never
// falls. The long one has no draw-down and must not report the short one's date.
TEST(TestCaseLoop, ATestCaseWithoutDrawDownReportsNoEarlierDate) {
    const auto setUp = [](SimulationFixture& f, Integer firstBuy) {
        std::vector<Single> spike = Growing(Days, 10, 1.0);
        for (int d = 50; d <= Days; ++d) {
            const int up = std::min(d, 55) - 49;
            const int down = std::clamp(d - 55, 0, 10);
            spike[static_cast<std::size_t>(d)] =
                static_cast<Single>(10 * std::pow(1.03, up) * std::pow(0.98, down));
        }
        f.Load({"AAA", "BBB", "MMF"}, {Growing(Days, 10, 1.005), spike, Growing(Days, 1, 1.0001)},
               Days);
        f.params.StartDay = 45;
        f.params.TopHoldFraction = 0.34f;
        f.params.BuyPeriodMin = firstBuy;
        f.params.BuyPeriodMax = 40;
        f.params.BuyPeriodStep = 37;
        f.frmTab.chkBuysel.SetValue(1);
        f.Prepare();
    };
    SimulationFixture both;
    setUp(both, 3);
    ASSERT_EQ(both.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(both.params.TestCaseNumber, 2);
    SimulationFixture alone;
    setUp(alone, 40);
    ASSERT_EQ(alone.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(alone.sim.MinEquityRatio, 1.0f);
    EXPECT_EQ(both.records.Summary.MaxDrawDownDate, alone.records.Summary.MaxDrawDownDate);
    EXPECT_EQ(alone.records.Summary.MaxDrawDownDate, std::string(8, ' ')); // no date at all
}

TEST(TestCaseLoop, ATestCaseOfOneDayHasNoTradesAndNoYearlyFigures) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.StartDay = f.params.EndDay = 50;
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.sim.SaleCount, 0);
    EXPECT_EQ(f.sim.SwitchCount, 0);
    EXPECT_EQ(f.sim.Equity, 1.0f);
    EXPECT_EQ(f.records.Summary.AnnualPct, "0.000   ");
    EXPECT_EQ(f.records.Summary.WinnersPct, "0.0  ");
    EXPECT_EQ(f.records.Summary.AvgGainPerBuyPct, "0.000   ");
    EXPECT_EQ(f.records.Summary.Correlation, "1.00  ");
    EXPECT_EQ(f.records.Summary.Beta, "0.00  ");
}

TEST(TestCaseLoop, LoopsLeaveTheLastStartedPeriodsAndTheDayAfterTheLast) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.BuyPeriodMin = 3;
    f.params.BuyPeriodMax = 7;
    f.params.BuyPeriodStep = 4;
    f.params.SellPeriodMin = 5;
    f.params.SellPeriodMax = 9;
    f.params.SellPeriodStep = 2;
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.params.TestCaseNumber, 6);
    EXPECT_EQ(f.sim.LastBuyPeriod, 7);
    EXPECT_EQ(f.sim.CurrentSellPeriod, 9);
    EXPECT_EQ(f.sim.CurrentDay, Days + 1);
    EXPECT_EQ(f.records.Summary.BuyPeriod, "7   ");
    EXPECT_EQ(f.records.Summary.SellPeriod, "9   ");
}

TEST(TestCaseLoop, NegativeStepsCountDown) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.BuyPeriodMin = 9;
    f.params.BuyPeriodMax = 3;
    f.params.BuyPeriodStep = -3;
    f.frmTab.chkBuysel.SetValue(1);
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.params.TestCaseNumber, 3);
    EXPECT_EQ(f.sim.LastBuyPeriod, 3);
    EXPECT_EQ(f.params.SellPeriodMin, 3); // the sell range follows the buy period and stays
}

// Trade days every fifth day from day 19: the days before the first are not simulated,
// the slot is filled on day 19, and the switch waits for the first trade day after B
// takes the lead on day 103.
TEST(TestCaseLoop, TradeSignalStartsOnTheFirstMarkedDayAndSwitchesOnlyOnMarkedDays) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.Prepare();
    f.signals.UseTradeSignal = 1;
    for (int d = 19; d <= Days; d += 5) f.signals.TradeDayTable[static_cast<std::size_t>(d)] = 'T';
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    for (int d = 10; d < 19; ++d) EXPECT_EQ(f.sim.EquityCurve[d], 0.0f) << "day " << d;
    EXPECT_EQ(f.sim.EquityCurve[19], 1.0f);
    const auto& a = f.md.PriceTable[1].Price;
    const auto& b = f.md.PriceTable[2].Price;
    EXPECT_NEAR(f.sim.EquityCurve[20], static_cast<double>(a[20]) / a[19], 1e-6);
    EXPECT_EQ(f.sim.SaleCount, 2);
    EXPECT_EQ(f.sim.HoldStartDay[1], 104);
    const Single firstLeg = StoreSingle(static_cast<double>(a[104]) / a[19]);
    const double equity = static_cast<double>(firstLeg) * b[Days] / b[104];
    EXPECT_NEAR(f.sim.Equity, equity, 2e-6 * equity);
}

// With a delay of one day every trade takes the next day's price, and the day before a
// pending trade counts the slot at its value at the signal day's price.
TEST(TestCaseLoop, DelayOfOneDayTradesAtTheNextDaysPrices) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.params.DelayDays = 1;
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    const auto& a = f.md.PriceTable[1].Price;
    const auto& b = f.md.PriceTable[2].Price;
    EXPECT_EQ(f.sim.EquityCurve[10], 1.0f); // the start day, before the first price day
    EXPECT_NEAR(f.sim.EquityCurve[103], static_cast<double>(a[103]) / a[11], 1e-6);
    const Single firstLeg = StoreSingle(static_cast<double>(a[104]) / a[11]);
    const double equity = static_cast<double>(firstLeg) * b[Days] / b[104];
    EXPECT_NEAR(f.sim.Equity, equity, 2e-6 * equity);
    EXPECT_EQ(f.sim.BuyPriceDay[1], Days); // the last day's close takes the last day's price
}

// Three test cases (buy periods 3, 6, 9) on `threads` threads; Cancel is pressed at the
// first turn of the event loop.
void PrepareCancelledRun(SimulationFixture& f, Integer threads) {
    LoadLeaderChange(f);
    f.params.BuyPeriodMin = 3;
    f.params.BuyPeriodMax = 9;
    f.params.BuyPeriodStep = 3;
    f.control.Threads = threads;
    f.Prepare();
    f.ui.SetEventPumpHook([&f] { f.control.CancelRequested = true; });
}

TEST(TestCaseLoop, CancelIsSeenAtTheNextTestCase) {
    SimulationFixture f;
    // Day 75 lets the person act: Cancel pressed during the first test case.
    PrepareCancelledRun(f, 1);
    EXPECT_EQ(f.Run(), TestCaseLoopEnd::Cancelled);
    EXPECT_EQ(f.params.TestCaseNumber, 1);
    EXPECT_EQ(f.ui.EventPumps(), 3); // days 75 and 150, then once before the next test case
}

TEST(TestCaseLoop, CancelOnSeveralThreadsIsSeenAtTheNextTestCase) {
    SimulationFixture f;
    // The first turn of the event loop comes while the first test case runs, or after it.
    PrepareCancelledRun(f, 3);
    EXPECT_EQ(f.Run(), TestCaseLoopEnd::Cancelled);
    EXPECT_EQ(f.params.TestCaseNumber, 1);
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 4); // the heading rows and the first test case
}

// The run works with the screen as it stood when its test cases started: boxes the person
// changes while the day loop lets them act (day 75) do not reach the run.
TEST(TestCaseLoop, TheScreenChangedDuringTheRunDoesNotReachIt) {
    auto run = [](bool changeDuringRun) {
        SimulationFixture f;
        LoadLeaderChange(f);
        f.params.NumHoldingSlots = 2;
        f.params.TopHoldFraction = 0.5f;
        f.params.BuyPeriodMin = 3;
        f.params.BuyPeriodMax = 9;
        f.params.BuyPeriodStep = 3;
        f.Prepare();
        if (changeDuringRun) {
            f.ui.SetEventPumpHook([&f] {
                f.frmTab.txtStratPeriod.SetText("5");
                f.frmTab.optMinBetaCorr[1].SetValue(true);
                f.frmTab.chkUseDravenhold.SetValue(1);
                f.frmTab.chkBuysel.SetValue(1);
                f.frmTab.chkStopLoss[10].SetValue(1);
                f.frmTab.chkStopLoss[0].SetValue(1);
                f.frmTab.chkStopLoss2[0].SetValue(1);
                f.frmTab.chkAdj[0].SetValue(1);
                f.frmTab.chkMakeSig.SetValue(1);
            });
        }
        EXPECT_EQ(f.Run(), TestCaseLoopEnd::Completed);
        return std::make_pair(SummaryFields(f), f.sim.SaleCount);
    };
    EXPECT_EQ(run(true), run(false));
}

// A Beta/Corr period too large to read fails where the run first reads it: at the end of
// the first test case, after its days.
TEST(TestCaseLoop, ABadBetaCorrPeriodFailsAtTheEndOfTheFirstTestCase) {
    SimulationFixture f;
    LoadLeaderChange(f);
    f.frmTab.txtStratPeriod.SetText("1E999");
    f.Prepare();
    try {
        f.Run();
        ADD_FAILURE() << "the run read the period without failing";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
    EXPECT_EQ(f.params.TestCaseNumber, 1);
    EXPECT_EQ(f.sim.CurrentDay, Days + 1);
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3);
}

TEST(TestCaseLoop, HeldFundWithoutPriceOnItsBuyPriceDayStopsTheRunWithItsMessage) {
    SimulationFixture f;
    std::vector<Single> gap = Growing(Days, 10, 1.02);
    gap[11] = -1; // no price on the day the delayed purchase takes
    f.Load({"AAA", "NEW", "MMF"}, {Growing(Days, 10, 1.0), gap, Growing(Days, 1, 1.0001)}, Days);
    f.params.DelayDays = 1;
    f.params.TopHoldFraction = 1.0f; // never switch
    f.Prepare();
    EXPECT_EQ(f.Run(), TestCaseLoopEnd::Abandoned);
    ASSERT_EQ(f.ui.MessageTexts().size(), 1u);
    EXPECT_EQ(f.ui.MessageTexts()[0],
              "Fund NEW   did not exist until 01/01/01. Please adjust the start date to allow "
              "enough days for the ranking period.");
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3); // no summary row for the abandoned test case
}

// A test case that stops the run (a message, a failure) runs on the run's own thread, so
// several threads end the run where one thread ends it, with the same message and rows.
TEST(TestCaseLoop, ARunStoppedInATestCaseEndsAlikeOnSeveralThreads) {
    struct Ending {
        TestCaseLoopEnd end = TestCaseLoopEnd::Completed;
        int error = 0;
        std::vector<std::string> messages;
        Integer testCase = 0;
        Integer day = 0;
        int rows = 0;
    };
    const auto run = [](bool missingPrice, Integer threads) {
        SimulationFixture f;
        if (missingPrice) {
            std::vector<Single> gap = Growing(Days, 10, 1.02);
            gap[11] = -1;
            f.Load({"AAA", "NEW", "MMF"}, {Growing(Days, 10, 1.0), gap, Growing(Days, 1, 1.0001)},
                   Days);
            f.params.DelayDays = 1;
            f.params.TopHoldFraction = 1.0f;
        } else {
            LoadLeaderChange(f);
            f.frmTab.txtStratPeriod.SetText("1E999");
        }
        f.params.BuyPeriodMin = 3;
        f.params.BuyPeriodMax = 9;
        f.params.BuyPeriodStep = 3;
        f.control.Threads = threads;
        f.Prepare();
        Ending e;
        try {
            e.end = f.Run();
        } catch (const RuntimeError& error) {
            e.error = error.Number();
        }
        e.messages = f.ui.MessageTexts();
        e.testCase = f.params.TestCaseNumber;
        e.day = f.sim.CurrentDay;
        e.rows = f.frmTab.grdSummary.Rows();
        return e;
    };
    for (bool missingPrice : {true, false}) {
        const Ending one = run(missingPrice, 1);
        const Ending many = run(missingPrice, 3);
        EXPECT_EQ(one.error, missingPrice ? 0 : 6);
        EXPECT_EQ(many.end, one.end) << missingPrice;
        EXPECT_EQ(many.error, one.error) << missingPrice;
        EXPECT_EQ(many.messages, one.messages) << missingPrice;
        EXPECT_EQ(many.testCase, one.testCase) << missingPrice;
        EXPECT_EQ(many.day, one.day) << missingPrice;
        EXPECT_EQ(many.rows, one.rows) << missingPrice;
    }
}

TEST(TestCaseLoop, EveryStrategyRunsOnTheFixture) {
    for (Integer strategy = 0; strategy < StrategyTypeCount; ++strategy) {
        SimulationFixture f;
        LoadLeaderChange(f);
        f.params.StrategyIndex = strategy;
        f.params.NumHoldingSlots = 2;
        f.params.TopHoldFraction = 0.5f;
        f.params.StartDay = 30;
        f.frmTab.chkUseDravenhold.SetValue(strategy % 2);
        const Integer n = f.md.NumLoadedFunds;
        for (IndicatorTable* t :
             {&f.tables.ShortEMATable, &f.tables.LongEMATable, &f.tables.MomentumEMATable,
              &f.tables.BuyFundVolTable, &f.tables.SellFundVolTable, &f.tables.BoomTable,
              &f.tables.BatTable}) {
            t->Size(n, f.md.NumDays);
        }
        for (DayArray* a :
             {&f.tables.BuyIndexVol, &f.tables.SellIndexVol, &f.tables.AlphaIndexPrices}) {
            SizeDayArray(*a, f.md.NumDays);
        }
        for (int d = 1; d <= Days; ++d) f.tables.AlphaIndexPrices[d] = static_cast<Single>(100 + d);
        f.pairwise.Size(n);
        f.options.txtSMAPeriod = 3;
        f.Prepare();
        if (strategy == StrategyIndexOf(StrategyType::MostAnchoredMomentum)) {
            CalcFundEMA(f.md, 3, f.params.EndDay, f.tables.MomentumEMATable);
        }
        EXPECT_EQ(f.Run(), TestCaseLoopEnd::Completed) << "strategy " << strategy;
        EXPECT_GE(f.sim.SaleCount, 2) << "strategy " << strategy;
        EXPECT_GT(f.sim.Equity, 0.0f) << "strategy " << strategy;
    }
}

} // namespace
} // namespace kv
