// The end of the run: the meter, the failure messages and the Cancel button.
#include "engine/run_control.h"
#include "engine/run_end.h"
#include "engine/run_parameters.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/runtime_error.h"
#include "results/screen_run_report.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Both sell bounds follow the current buy period, so each buy period is one test case. Done counts
// of 1, 2 and 3 out of 3 give 33, 66.7 rounded to 67, and 100.
TEST(RunMeterTest, ThirtyThreeSixtySevenHundred) {
    // Buy 10..30 step 10 with the sell period set equal to the buy period (step 1).
    RunParameters p;
    p.BuyPeriodMin = 10;
    p.BuyPeriodMax = 30;
    p.BuyPeriodStep = 10;
    p.SellPeriodStep = 1;
    // The sell bounds are not set yet. Passing true makes the count come from the buy range alone:
    // 10, 20 and 30 are 3 test cases.
    p.TestCaseCount = CountTestCases(p, true);
    ASSERT_EQ(p.TestCaseCount, 3);
    std::vector<int> shown;
    for (Integer buy = 10; buy <= 30; buy += 10) {
        p.SellPeriodMin = buy;
        p.SellPeriodMax = buy;
        shown.push_back(RunMeterPercent(TestCasesDone(p, buy, buy), p.TestCaseCount));
    }
    EXPECT_EQ(shown, (std::vector<int>{33, 67, 100}));
}

// Two buy periods times three sell periods make 6. At buy 20, sell 10, the three cases of buy 10
// are done plus sell 5 and sell 10 of buy 20, so 5 of 6, or 83.3, shows as 83.
TEST(RunMeterTest, EightyThreeAfterTestCaseTwentyTen) {
    RunParameters p;
    p.BuyPeriodMin = 10;
    p.BuyPeriodMax = 20;
    p.BuyPeriodStep = 10;
    p.SellPeriodMin = 5;
    p.SellPeriodMax = 15;
    p.SellPeriodStep = 5;
    p.TestCaseCount = CountTestCases(p, false);
    ASSERT_EQ(p.TestCaseCount, 6);
    EXPECT_EQ(TestCasesDone(p, 20, 10), 5);
    EXPECT_EQ(RunMeterPercent(5, 6), 83);
}

// A count of zero or less gives a full meter, whatever the done count is.
TEST(RunMeterTest, NoCountNeverDivides) {
    EXPECT_EQ(RunMeterPercent(1, 0), 100);
    EXPECT_EQ(RunMeterPercent(0, -3), 100);
}

// The handler decides how an error number reads: 53 is a general totals error under CatchAll but
// "not found" under SignalToMake. A number without a wording of its own, such as 5 under
// SignalToMake, falls back to the number and the error text.
TEST(RunFailureMessageTest, HandlersByErrorNumber) {
    EXPECT_EQ(RunFailureMessage(RunHandler::CatchAll, 53, "File not found"),
              "An totals error has occurred.  Error is: 53 File not found");
    EXPECT_EQ(RunFailureMessage(RunHandler::CatchAll, 11, "Division by zero"),
              "An totals error has occurred.  Error is: 11 Division by zero");
    EXPECT_EQ(RunFailureMessage(RunHandler::Summary, 70, ""),
              "Summary file in use, please close other application or choose another file "
              "name, then press execute again");
    EXPECT_EQ(RunFailureMessage(RunHandler::Detail, 61, "Disk full"),
              "An error has occurred.  Error is: 61 Disk full");
    // Compares just the first sentence; 19 is the length of the expected text, so the two must be
    // changed together.
    EXPECT_EQ(RunFailureMessage(RunHandler::Fnu, 76, "").substr(0, 19), "FNU path not found.");
    EXPECT_EQ(RunFailureMessage(RunHandler::SignalToMake, 53, "").substr(0, 30),
              "Signal file to make not found.");
    EXPECT_EQ(RunFailureMessage(RunHandler::SignalToMake, 5, "Invalid procedure call"),
              "Signal file to make error has occurred.  Error is: 5 Invalid procedure call");
}

// The button sets a flag for the run to read and changes the caption. The second press checks that
// it is no toggle: the request stays set.
TEST(RunCancelTest, ButtonAsksTheRunToStop) {
    FrmTab t;
    FrmMainForm m;
    RunControl c;
    WireRunCancel(t, m, c);
    t.cmdCancel.Press();
    EXPECT_TRUE(c.CancelRequested);
    EXPECT_EQ(m.pnlAction.Caption(), "Cancelling execution...");
    t.cmdCancel.Press();
    EXPECT_TRUE(c.CancelRequested);
}

} // namespace
} // namespace kv
