// The parameters of the stops, buy filters, correlation limit and adjustments: floors with
// their reset values, the maximum correlation's range, and the start day a look-back
// parameter needs, whether or not its stop is on.
#include "stop_slot_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

class StopParameters : public test::WiredScreen {};

struct LeaveCase {
    const char* box;
    const char* typed;
    int startBefore;
    const char* expected; // the box's text after leaving it
    int startAfter;
};

TEST_F(StopParameters, LeavingABoxHoldsItsFloorAndItsLookBack) {
    const LeaveCase cases[] = {
        // Floors only, for values the run cannot use: the start day stays.
        {"txtcutlosspcent(0)", "-5", 3, "-5", 3},
        {"txtcutlosspcent(0)", "-40000", 3, "0", 3},
        {"txtcutlosspcent(1)", "0", 3, "0", 3},
        {"txtcutlosspcent(0)", "abc", 3, "abc", 3},
        {"txtPBstart(0)", "0", 3, "0", 3},
        {"txtPBstart(0)", "abc", 3, "0.0001", 3},
        {"txtPBMax(1)", "0.00005", 3, "0.00005", 3},
        {"txtPBacc(0)", "", 3, "0.0001", 3},
        {"txtPBacc(1)", "0.0001", 3, "0.0001", 3},
        {"txtStdDev(0)", "-0.68", 3, "-0.68", 3},
        {"txtStdDev(0)", "abc", 3, "0.1", 3},
        {"txtStdDev(1)", "0.1", 3, "0.1", 3},
        {"txtDynamic(0)", "0", 3, "0", 3},
        {"txtDynamic(0)", "-1E39", 3, "5", 3},
        // A minimum annual return is any number the run holds, a loss too; no number at all
        // takes the design value.
        {"txtSellAnn(1)", "0.05", 3, "0.05", 3},
        {"txtSellAnn(0)", "-5", 3, "-5", 3},
        {"txtSellAnn(0)", "", 3, "5", 3},
        {"txtSellAnn(1)", "5abc", 3, "5", 3},
        {"txtBuyAnn(0)", "0", 3, "0", 3},
        {"txtBuyAnn(0)", "-12.5", 3, "-12.5", 3},
        {"txtBuyAnn(0)", "1e40", 3, "3.402E+38", 3},
        {"txtAmaPeriod(0)", "0", 5, "0", 5},
        {"txtAmaPeriod(0)", "", 5, "50", 5},
        {"txtParaBuyStart", "-1", 3, "0.0001", 3},
        {"txtParaBuyMax", "0", 3, "0", 3},
        {"txtParaBuyMax", "-1x", 3, "0.0001", 3},
        {"txtParaBuyAcc", "", 3, "0.0001", 3},
        // Look-backs: the floor, then the start day.
        {"txtDevperiod(0)", "1", 3, "2", 4},
        {"txtDevperiod(1)", "40", 3, "40", 42},
        // The dynamic stop's buy filter reads a day before its period.
        {"txtDynPeriod(1)", "0", 3, "30", 32},
        {"txtSellDays(0)", "-40000", 3, "30", 31},
        // Its stop off, a run only counts the days.
        {"txtSellDays(0)", "0", 3, "0", 3},
        {"txtSellDays(1)", "60", 3, "60", 61},
        {"txtBuyDays(0)", "-40000", 3, "50", 51},
        {"txtRSIPeriod(1)", "0", 3, "14", 15},
        {"txtRSITrigger(0)", "70", 30, "70", 71},
        {"txtRSITrigger(1)", "0", 3, "0", 3},
        {"txtRSITrigger(1)", "-1E39", 3, "50", 51},
        // The run holds no day before the start for a short average.
        {"txtShortPeriod(0)", "0", 3, "0", 3},
        {"txtShortPeriod(0)", "-1", 3, "10", 3},
        {"txtShortPeriod(2)", "20", 3, "20", 3},
        {"txtShortPeriod(1)", "99999", 3, "99999", 3},
        {"txtLongPeriod(1)", "0", 3, "0", 3},
        {"txtLongPeriod(2)", "-4", 3, "10", 11},
        {"txtRSIBuyTrigger", "0", 3, "0", 3},
        {"txtRSIBuyTrigger", "-1E39", 3, "50", 51},
        {"txtCorrBuyPeriod", "1", 3, "50", 51},
        {"txtCorrBuyPeriod", "2", 1, "2", 3},
        {"txtCorrPeriod", "1", 3, "50", 51},
        // A raise never lowers the start day.
        {"txtDynPeriod(0)", "10", 100, "10", 100},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed \"" + c.typed + "\"");
        // Every stop is off: the boxes of the switched stops are opened by hand.
        Box(c.box).SetEnabled(true);
        SetStart(c.startBefore);
        TypeAndLeave(c.box, c.typed);
        EXPECT_EQ(Box(c.box).Text(), c.expected);
        EXPECT_EQ(Start(), c.startAfter);
        EXPECT_EQ(f.chkStopLoss[8].Value(), 0);
        // A move of the start day is told once, naming the box; no move says nothing.
        const std::vector<std::string> said = NewMessages();
        if (c.startAfter == c.startBefore) {
            EXPECT_TRUE(said.empty());
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find("holds " + std::string(c.expected) +
                                   ", a look-back that moved the start date"),
                      std::string::npos)
                << said[0];
        }
    }
}

TEST_F(StopParameters, EmaPeriodsHandOverToTheirLookBackChecks) {
    f.txtAvgPeriod[0].SetEnabled(true);
    SetStart(3);
    // An EMA of 0 days runs as it stands.
    TypeAndLeave("txtAvgPeriod(0)", "0");
    EXPECT_EQ(f.txtAvgPeriod[0].Text(), "0");
    TypeAndLeave("txtAvgPeriod(0)", "-1");
    EXPECT_EQ(f.txtAvgPeriod[0].Text(), "50");
    EXPECT_EQ(Start(), 3); // the EMA stop is off: nothing to raise

    TypeAndLeave("txtEMABuyPeriod", "-2");
    EXPECT_EQ(f.txtEMABuyPeriod.Text(), "50");
    EXPECT_EQ(Start(), 3);

    f.chkStopLoss[4].PersonClick();
    f.chkAdj[1].SetValue(1);
    SetStart(3);
    f.txtAdjFac[1].SetText("1.5");
    EXPECT_EQ(Start(), 76); // 50 x 1.5 + 1
    TypeAndLeave("txtAvgPeriod(0)", "60");
    EXPECT_EQ(Start(), 91); // 60 x 1.5 + 1
}

TEST_F(StopParameters, RsiBuyPeriodIsCheckedAtEveryKeystroke) {
    SetStart(1);
    f.txtRSIBuyPeriod.TypeText("");
    EXPECT_EQ(f.txtRSIBuyPeriod.Text(), "14");
    EXPECT_EQ(Start(), 15);
    SetStart(1);
    f.txtRSIBuyPeriod.TypeText("2");
    EXPECT_EQ(Start(), 3);
    f.txtRSIBuyPeriod.TypeText("25");
    EXPECT_EQ(Start(), 26);
    // Code writing the box is checked the same way.
    f.txtRSIBuyPeriod.SetText("0");
    EXPECT_EQ(f.txtRSIBuyPeriod.Text(), "14");
}

// A limit past 1 holds no fund back, one below -1 every fund: the run reads either as it
// stands, as the option screens give it; only a number it cannot hold takes 0.8.
TEST_F(StopParameters, MaxCorrKeepsWhatTheRunReads) {
    f.chkCorr.SetValue(1);
    const std::vector<std::pair<const char*, const char*>> keystrokes = {
        {"1", "1"},   {"1.", "1."},     {"1.5", "1.5"},  {"-", "-"},
        {"-1", "-1"}, {"-1.2", "-1.2"}, {"1E39", "0.8"}, {"x", "x"}};
    for (const auto& [typed, shown] : keystrokes) {
        f.txtMaxCorr.TypeText(typed);
        EXPECT_EQ(f.txtMaxCorr.Text(), shown) << typed;
    }
    f.txtMaxCorr.SetText("7");
    EXPECT_EQ(f.txtMaxCorr.Text(), "7");
}

TEST_F(StopParameters, OnlyTheEmaFactorsCheckTheirLookBacks) {
    f.chkStopLoss[4].PersonClick();
    f.chkStopLoss[9].PersonClick();
    for (int i = 0; i < 4; ++i) f.chkAdj[i].SetValue(1);
    // Factor 2: the EMA stop asks for 100 x 2 + 1, the EMA buy filter for 150 x 2 + 1.
    const int expected[4] = {1, 201, 301, 1};
    f.txtAvgPeriod[0].SetText("100");
    f.txtEMABuyPeriod.SetText("150");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        SetStart(1);
        f.txtAdjFac[i].TypeText("2");
        EXPECT_EQ(Start(), expected[i]);
    }
}

TEST_F(StopParameters, NumberTooLargeToReadIsReportedNotFatal) {
    f.txtDevperiod[0].SetEnabled(true);
    SetStart(3);
    TypeAndLeave("txtDevperiod(0)", "1E400");
    // The box is named as Execute names it, with the values that work; it keeps the text for
    // Execute to name.
    EXPECT_EQ(NewMessages(),
              std::vector<std::string>{
                  "\"Period\" of \"Kase Dev\" on the Stop Loss tab, first day range holds "
                  "1E400, but a run reads the whole box as one number.  Please type a whole "
                  "number from 2 to 32767 there"});
    EXPECT_EQ(f.txtDevperiod[0].Text(), "1E400");
    EXPECT_EQ(Start(), 3);
}

} // namespace
} // namespace kv
