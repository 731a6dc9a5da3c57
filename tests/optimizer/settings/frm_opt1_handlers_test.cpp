// The first option screen's handlers on the control model: its load, the strategy rows
// with their slope boxes and guards, typed dates, symbol checks, floors and the family
// file dialog, each answered by the scripted person.
#include "optimizer/settings/frm_opt1_handlers.h"

#include "optimizer/settings/frm_opt1.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ScreensWorld;

// Returns the twelve slope ticks grouped by digit, L, N and Q within each group, so group n fills
// entries 3(n-1) to 3n-1. The expected vectors below depend on this order: a tick in group 2 shows
// up at entries 3 to 5.
std::vector<int> SlopeTicks(const FrmOpt& f) {
    std::vector<int> v;
    for (const CheckBox* c :
         {&f.chkSlope1L, &f.chkSlope1N, &f.chkSlope1Q, &f.chkSlope2L, &f.chkSlope2N, &f.chkSlope2Q,
          &f.chkSlope3L, &f.chkSlope3N, &f.chkSlope3Q, &f.chkSlope4L, &f.chkSlope4N, &f.chkSlope4Q})
        v.push_back(c->Value());
    return v;
}

// The first call of frmOpt() runs the load, so the market has to be emptied before it. Everything
// checked afterwards was therefore read from the service and not left over from the world's own
// calendar.
TEST(FrmOptLoad, SetsTheDefaultDaysAndShowsTheirDates) {
    ScreensWorld w(600);
    w.market = MarketData{}; // the load builds the calendar from the service itself
    FrmOpt& f = w.screens.frmOpt();
    EXPECT_EQ(w.market.NumDays, 600);
    EXPECT_EQ(w.market.MaxDays, 600);
    // DateTable counts days from 1 while the service's calendar counts from 0. That gives 601
    // entries for 600 days, and day 600 is found at calendar[599].
    ASSERT_EQ(w.market.DateTable.size(), 601u);
    EXPECT_EQ(w.market.DateTable[600], w.service.calendar[599]);
    EXPECT_EQ(f.txtbegdate2.Text(), "51");
    EXPECT_EQ(f.txtenddate2.Text(), "600");
    EXPECT_EQ(f.txtOSbegdate2.Text(), "85");
    EXPECT_EQ(f.txtOSenddate2.Text(), "600");
    // Day 1 is Monday 5 January 1998; day 51 ten weeks and a day later.
    EXPECT_EQ(f.txtBegDate.Text(), "03/16/1998");
    EXPECT_EQ(f.txtOSbegdate.Text(), DayIndexDateText(w.market, 85));
    EXPECT_EQ(f.txtEndDate.Text(), DayIndexDateText(w.market, 600));
    EXPECT_EQ(f.txtOSenddate.Text(), DayIndexDateText(w.market, 600));
    EXPECT_EQ(w.screens.OptimizerDataDirectory, "/data/ft");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
}

// The default begin days 51 and 85 are each cut to the number of days on hand. With 60 days, 51
// still fits and 85 becomes 60; with 40 days both become 40, and the date box follows the capped
// day.
TEST(FrmOptLoad, FewDaysClampTheBeginDays) {
    ScreensWorld w60(60);
    EXPECT_EQ(w60.screens.frmOpt().txtbegdate2.Text(), "51");
    EXPECT_EQ(w60.screens.frmOpt().txtOSbegdate2.Text(), "60");
    ScreensWorld w40(40);
    EXPECT_EQ(w40.screens.frmOpt().txtbegdate2.Text(), "40");
    EXPECT_EQ(w40.screens.frmOpt().txtOSbegdate2.Text(), "40");
    EXPECT_EQ(w40.screens.frmOpt().txtBegDate.Text(), DayIndexDateText(w40.market, 40));
}

TEST(FrmOptLoad, ReportsFailedCallsAndKeepsTheStartUpCalendar) {
    ScreensWorld w(300);
    // The answer has to be set before frmOpt() is first called, because the load asks for the day
    // count then. A negative count is taken as a failed call: it is reported once, and the 300
    // days the world started with stay in use.
    w.service.maxDaysAnswer = -3;
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    FrmOpt& f = w.screens.frmOpt();
    ASSERT_EQ(w.ui.MessageTexts().size(), 1u);
    // Position 0 means that the message begins with this text. What comes after it is left open
    // and printed if the check fails.
    EXPECT_EQ(w.ui.MessageTexts()[0].find("Unable to get max days"), 0u) << w.ui.MessageTexts()[0];
    EXPECT_EQ(w.market.NumDays, 300);
    EXPECT_EQ(f.txtenddate2.Text(), "300");
    EXPECT_FALSE(w.ui.ProgramEnding());
}

// Only day 7 fails, and exactly one message appears. The failure does not stop the load, which
// still ends with 300 as the last day.
TEST(FrmOptLoad, ReportsAFailedDaySerialAndGoesOn) {
    ScreensWorld w(300);
    w.service.failingDays = {7};
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    w.screens.frmOpt();
    ASSERT_EQ(w.ui.MessageTexts().size(), 1u);
    EXPECT_EQ(w.ui.MessageTexts()[0].find("Unable to get Julian day 7"), 0u);
    EXPECT_EQ(w.screens.frmOpt().txtOSenddate2.Text(), "300");
}

TEST(FrmOptRows, CheckingRowZeroMovesTheInSampleBeginOnly) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    // Row zero has a highest Parm1 of 95, so the in-sample begin goes from 51 to 95 + 1 = 96. The
    // click leaves the out-of-sample begin at 85, although that is now earlier than the strategy
    // needs.
    f.chkStrategy[0].PersonClick();
    EXPECT_EQ(f.txtbegdate2.Text(), "96");
    EXPECT_EQ(f.txtBegDate.Text(), DayIndexDateText(w.market, 96));
    EXPECT_EQ(f.txtOSbegdate2.Text(), "85");
    // Leaving the in-sample date runs the full guard: the out-of-sample begin follows, and
    // leaving the box says so.
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtBegDate.PersonLeaves();
    EXPECT_EQ(f.txtOSbegdate2.Text(), "96");
    // The full guard leaves its mark in this list. A single entry also shows that the click on the
    // row did not run it.
    EXPECT_EQ(w.activated, std::vector<int>{1});
    // The in-sample pair is {0, 0} because the click had already moved that date; leaving the box
    // moved only the out-of-sample begin, from 85 to 96.
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{test::BeginMoveMessage(
                  w,
                  "The highest Parm1 of \"Buy and Sell Using Rank\" on the Optimize Parameters "
                  "screen",
                  "95", {0, 0}, {85, 96})});
}

// One click ticks all rows, and the longest look-back among them decides the begin day. The second
// click clears rows and slope boxes but leaves the day at 191, since unticking does not move a
// date back.
TEST(FrmOptRows, AllStrategiesTicksEveryRowAndSlopeBoxes) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    f.chkAllStrat.PersonClick();
    for (int i = 0; i < OptStrategyRows; ++i) EXPECT_EQ(f.chkStrategy[i].Value(), 1) << i;
    EXPECT_EQ(SlopeTicks(f), std::vector<int>(12, 1));
    EXPECT_EQ(f.txtbegdate2.Text(), "191"); // MAM: 2 × 95 + 1
    f.chkAllStrat.PersonClick();
    for (int i = 0; i < OptStrategyRows; ++i) EXPECT_EQ(f.chkStrategy[i].Value(), 0) << i;
    EXPECT_EQ(SlopeTicks(f), std::vector<int>(12, 0));
    EXPECT_EQ(f.txtbegdate2.Text(), "191");
}

TEST(FrmOptRows, SlopeBoxesFollowTheirRow) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    f.chkStrategy[1].PersonClick();
    EXPECT_EQ(SlopeTicks(f), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Two of the three boxes are unticked by hand first. Clearing the row must then empty the
    // third as well; merely flipping the boxes would give 1, 1, 0.
    f.chkSlope1L.PersonClick();
    f.chkSlope1N.PersonClick();
    f.chkStrategy[1].PersonClick();
    EXPECT_EQ(SlopeTicks(f), std::vector<int>(12, 0));
    // Row 3 drives two groups of slope boxes, the third and the fourth, while rows 1 and 2 drive
    // one each.
    f.chkStrategy[3].PersonClick();
    EXPECT_EQ(SlopeTicks(f), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    f.chkStrategy[2].PersonClick();
    EXPECT_EQ(SlopeTicks(f), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Rows 0 and 4 have no slope boxes, so the ticks stay as they were.
    f.chkStrategy[0].PersonClick();
    f.chkStrategy[4].PersonClick();
    EXPECT_EQ(SlopeTicks(f), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// Leaving a range box runs only the rows' own guard, which moves the in-sample begin to the
// highest maximum plus one. Sell maximum 150 gives day 151, then buy maximum 300 gives day 301.
TEST(FrmOptRows, LeavingARangeBoxRunsTheStrategyGuardWithoutCheckingTheValue) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    f.chkStrategy[5].PersonClick();
    f.txtSellMax[5].TypeText("150");
    EXPECT_EQ(f.txtbegdate2.Text(), "96"); // typing alone runs nothing
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtSellMax[5].PersonLeaves();
    EXPECT_EQ(f.txtbegdate2.Text(), "151");
    // A negative minimum is kept as typed and moves nothing, so no answer is queued for this box.
    f.txtBuymin[5].TypeText("-7");
    f.txtBuymin[5].PersonLeaves();
    EXPECT_EQ(f.txtBuymin[5].Text(), "-7");
    f.txtBuyMax[5].TypeText("300");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtBuyMax[5].PersonLeaves();
    EXPECT_EQ(f.txtbegdate2.Text(), "301");
    // Minimums do not enter the look-back: 500 here would otherwise ask for day 501, but the begin
    // stays at 301.
    f.txtSellMin[5].TypeText("500");
    f.txtSellMin[5].PersonLeaves();
    EXPECT_EQ(f.txtbegdate2.Text(), "301");
    EXPECT_EQ(f.txtOSbegdate2.Text(), "85");
    EXPECT_TRUE(w.activated.empty());
    // Each box left that moved the date says so, naming the box whose look-back moved it.
    const std::string row = " of \"Long Gain * Short Gain\" on the Optimize Parameters screen";
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{
                  test::BeginMoveMessage(w, "The highest Parm2" + row, "150", {96, 151}),
                  test::BeginMoveMessage(w, "The highest Parm1" + row, "300", {151, 301})}));
}

TEST(FrmOptDates, ATypedDateIsTakenInAtTenCharacters) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    const int friday = test::DayOf(w.market, DateSerial(1999, 1, 15));
    const int monday = test::DayOf(w.market, DateSerial(1999, 1, 18));
    // Stops the test if the Friday is not in the calendar, since the comparisons below would then
    // mean nothing.
    ASSERT_GT(friday, 0);
    // Nine characters are one short of a full mm/dd/yyyy date, so the day number keeps its 600
    // until the tenth is there.
    f.txtEndDate.TypeText("01/15/199");
    f.txtEndDate.PersonKeyUp('9', 0);
    EXPECT_EQ(f.txtenddate2.Text(), "600");
    f.txtEndDate.TypeText("01/15/1999");
    f.txtEndDate.PersonKeyUp('9', 0);
    EXPECT_EQ(f.txtenddate2.Text(), std::to_string(friday));
    EXPECT_EQ(f.txtEndDate.Text(), "01/15/1999");
    // A Saturday takes the next trading day, and the box shows its date.
    f.txtOSbegdate.TypeText("01/16/1999");
    f.txtOSbegdate.PersonKeyUp('9', 0);
    EXPECT_EQ(f.txtOSbegdate2.Text(), std::to_string(monday));
    EXPECT_EQ(f.txtOSbegdate.Text(), "01/18/1999");
    f.txtOSenddate.TypeText("01/18/1999");
    f.txtOSenddate.PersonKeyUp('9', 0);
    EXPECT_EQ(f.txtOSenddate2.Text(), std::to_string(monday));
    f.txtBegDate.TypeText("01/15/1999");
    f.txtBegDate.PersonKeyUp('9', 0);
    EXPECT_EQ(f.txtbegdate2.Text(), std::to_string(friday));
}

TEST(FrmOptSymbols, AKnownSymbolIsAcceptedAsTyped) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    // The lookup works on a trimmed, upper-cased copy, as the recorded service call shows, while
    // the box keeps its blanks and lower case.
    f.txtMMKT.TypeText(" fmmkt ");
    f.txtMMKT.PersonLeaves();
    EXPECT_EQ(f.txtMMKT.Text(), " fmmkt ");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    EXPECT_EQ(w.service.calls.back(), "FTisFTIssue FMMKT");
}

TEST(FrmOptSymbols, AnUnknownAlphaIndexIsEmptiedWithAMessage) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    // The spy has to be in place before the box is left, because it counts the focus requests made
    // by the handler.
    test::FocusSpy spy(f.txtAlphaIndex);
    f.txtAlphaIndex.TypeText("xyz");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtAlphaIndex.PersonLeaves();
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{"XYZ is not a FastTrack fund"});
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::MessageBox)[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(f.txtAlphaIndex.Text(), "");
    EXPECT_EQ(spy.requests, 1);
}

TEST(FrmOptFloors, GamAndMamBoxesAreFlooredAtOne) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    struct Case {
        TextBox* box;
        const char* typed;
        const char* kept;
    };
    // The cases run in order and share boxes. Anything below 1 and text that is no number become
    // 1. The SMA maximum goes from 500 to 1 through "abc", and the GAM part below relies on that
    // last value.
    for (const Case& c : {Case{&f.txtSMAMin, "0", "1"}, Case{&f.txtSMAMax, "500", "500"},
                          Case{&f.txtemamin, "0.5", "1"}, Case{&f.txtemamax, "-3", "1"},
                          Case{&f.txtSMAMax, "abc", "1"}, Case{&f.txtemamax, "1", "1"}}) {
        c.box->TypeText(c.typed);
        c.box->PersonLeaves();
        EXPECT_EQ(c.box->Text(), c.kept) << c.box->Key() << " " << c.typed;
    }
    // No guard runs from the SMA maximum although it enters the guard: with the maximum
    // at 1 the GAM row starts on day 95 + 0 + 1; raising it to 99 moves nothing.
    f.chkStrategy[9].PersonClick();
    EXPECT_EQ(f.txtbegdate2.Text(), "96");
    f.txtSMAMax.TypeText("99");
    f.txtSMAMax.PersonLeaves();
    EXPECT_EQ(f.txtbegdate2.Text(), "96");
}

TEST(FrmOptFamily, ADialogChoiceFillsTheFamilyBox) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    w.ui.QueueOpenFile(FileDialogResult::Chosen("/data/ft/userdef/GROWTH.FAM"));
    f.cmdFamily.Press();
    EXPECT_EQ(f.txtFamily.Text(), "/data/ft/userdef/GROWTH.FAM");
    const auto calls = w.ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "Select FastTrack Family File");
    EXPECT_EQ(calls[0].value, "FAM (*.FAM)|*.FAM|");
    // The dialog starts in the userdef folder below the data directory that the load set,
    // /data/ft.
    EXPECT_EQ(f.CmDialog1.InitDir, "/data/ft/userdef");
    EXPECT_EQ(f.CmDialog1.Flags, CommonDialog::AllowMultiSelect);
}

// The answers are used up in the order they are queued. Cancel at the question brings the dialog
// back, OK ends the loop, and the family name that was there before stays.
TEST(FrmOptFamily, CancelAsksAndCancelAgainShowsTheDialogAgain) {
    ScreensWorld w;
    FrmOpt& f = w.screens.frmOpt();
    f.txtFamily.SetText("/old.FAM");
    w.ui.QueueOpenFile(FileDialogResult::Cancelled());
    w.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    w.ui.QueueOpenFile(FileDialogResult::Cancelled());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.cmdFamily.Press();
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::OpenFile).size(), 2u);
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>(
                  2, "No file selected, press OK to continue. Press cancel to select a file"));
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::MessageBox)[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(f.txtFamily.Text(), "/old.FAM");
    // Nothing left over proves that the handler went through both dialogs and both questions.
    EXPECT_EQ(w.ui.UnusedAnswers(), 0u);
}

} // namespace
} // namespace kv
