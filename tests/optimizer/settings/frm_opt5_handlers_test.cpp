// The buy-filter screen's handlers on the control model: the local look-back checks of the
// ROR, crossover and RSI filters and the full guard of the EMA, crossover and trend-line
// filters and the EMA filter's adjust row.
#include "optimizer/settings/frm_opt5_handlers.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt5.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ScreensWorld;

// Ticking runs the local check at once: a maximum of 40 needs begin day 41, so 30 moves up. The
// check writes the in-sample index and its date but leaves the out-of-sample begin at 85, and it
// adds nothing to the activated list, unlike the full guard.
TEST(FrmOpt5Handlers, RorBuyDaysMoveTheInSampleBegin) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt5& f = w.screens.frmOpt5();
    opt.txtbegdate2.SetText("30");
    f.chkBuy.PersonClick(); // "Days" maximum 40
    EXPECT_EQ(opt.txtbegdate2.Text(), "41");
    EXPECT_EQ(opt.txtBegDate.Text(), DayIndexDateText(w.market, 41));
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "85");
    f.chkBuy.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "41");
    // The box is left while the filter is off, so 60 has no effect yet. The next tick reads the
    // value as it stands then and moves the begin to 60 + 1 = 61.
    f.txtbuydaysmax.TypeText("60");
    f.txtbuydaysmax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "41"); // unticked
    f.chkBuy.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "61");
    EXPECT_TRUE(w.activated.empty());
}

// Two conditions must meet before the period counts: the filter is ticked and its maximum box is
// left. Leaving it unticked does nothing, and so does the tick alone; the second leave turns the
// period of 25 into begin day 26.
TEST(FrmOpt5Handlers, RsiBuyPeriodCountsOnlyWhenItsMaximumIsLeft) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt5& f = w.screens.frmOpt5();
    test::SetBeginDay(w, opt.txtBegDate, opt.txtbegdate2, 20);
    f.txtRSIBuyPeriodMax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "20");
    f.chkRSIBuy.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "20");
    // The move will show a message during the leave, so its answer has to be queued beforehand.
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtRSIBuyPeriodMax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "26");
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{test::BeginMoveMessage(
                  w, "The highest RSI Buy Period on the Buy Filters screen", "25", {20, 26})});
}

// One filter uses both checks. The tick runs the full guard, which leaves its mark in the
// activated list, while leaving either maximum runs the local check under the same switch.
TEST(FrmOpt5Handlers, CrossoverFilterMaximaUseItsSwitch) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt5& f = w.screens.frmOpt5();
    f.txtLongEMACrossBuyMax.SetText("30");
    f.chkEMACrossBuy.PersonClick(); // the full guard: long EMA 30
    EXPECT_EQ(opt.txtbegdate2.Text(), "51");
    EXPECT_EQ(w.activated, std::vector<int>{5});
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    f.txtShortEMACrossBuyMax.TypeText("70");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtShortEMACrossBuyMax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "71");
    f.txtLongEMACrossBuyMax.TypeText("90");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtLongEMACrossBuyMax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "91");
    // The in-sample begin has reached 91, yet the out-of-sample begin is still 85. The full guard
    // would have raised it to 91 as well, so this line tells the two checks apart.
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "85");
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{
                  test::BeginMoveMessage(
                      w, "The highest EMA Crossover Buy Short EMA on the Buy Filters screen", "70",
                      {51, 71}),
                  test::BeginMoveMessage(
                      w, "The highest EMA Crossover Buy Long EMA on the Buy Filters screen", "90",
                      {71, 91})}));
}

// The look-back is the period maximum times the factor once a factor is chosen: 150 gives day 151,
// 150 × 2.0 gives 301 and 160 × 2.0 gives 321. Both begin days move together.
TEST(FrmOpt5Handlers, EmaBuyFilterRunsTheGuardWithItsFactor) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt5& f = w.screens.frmOpt5();
    f.chkEMABuy.PersonClick(); // 150
    EXPECT_EQ(opt.txtbegdate2.Text(), "151");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "151");
    f.optAdj3[2].PersonSelect(); // × 2.0
    EXPECT_EQ(opt.txtbegdate2.Text(), "301");
    f.txtEMABuyPeriodMax.TypeText("160");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtEMABuyPeriodMax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "321");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "321");
    // The factor's box runs the guard as it is typed in and says the move once it is left.
    f.txtAdjFacMax[1].TypeText("3");
    // 160 × 3 = 480 days puts the begin on day 481 while the box is still being typed in. The
    // message count stays at one, from the period's move, until the factor box is left.
    EXPECT_EQ(opt.txtbegdate2.Text(), "481");
    EXPECT_EQ(w.ui.MessageTexts().size(), 1u);
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtAdjFacMax[1].PersonLeaves();
    // The beta filter's adjust row enters no rule.
    f.optAdj2[0].PersonSelect();
    // A factor of 9 on the period of 160 would ask for 1440 days, so an unchanged 481 shows that
    // this row does not reach the look-back.
    f.txtAdjFacMax[0].TypeText("9");
    f.txtAdjFacMax[0].PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "481");
    const std::string factor = "The highest Adjust EMA Buy Filter Factor on the Buy Filters screen";
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{
                  test::BeginMoveMessage(w, factor, "2.0", {301, 321}, {301, 321},
                                         ", which makes a look-back of 320 days that moved "),
                  test::BeginMoveMessage(w, factor, "3", {321, 481}, {321, 481},
                                         ", which makes a look-back of 480 days that moved ")}));
}

TEST(FrmOpt5Handlers, TrendlineSizesRunTheGuardOnEveryKeystroke) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt5& f = w.screens.frmOpt5();
    f.chkTLBuy.PersonClick();
    w.activated.clear();
    // Read after the tick, because the tick may itself move the begin days. The closing message
    // has to start from these values, not from those of the last keystroke.
    const int in = std::stoi(opt.txtbegdate2.Text()), out = std::stoi(opt.txtOSbegdate2.Text());
    // Each call stands for one more key: 1, 12, then 120. The last one decides the outcome, 120 +
    // 1 = 121.
    f.TxtTLBuySizeMax.TypeText("1");
    f.TxtTLBuySizeMax.TypeText("12");
    f.TxtTLBuySizeMax.TypeText("120");
    EXPECT_EQ(opt.txtbegdate2.Text(), "121");
    // Nothing is said keystroke by keystroke; leaving the box says the whole move once.
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.TxtTLBuySizeMax.PersonLeaves();
    f.txtTLBuySizeMin.TypeText("5");
    f.txtTLBuySizeMin.PersonLeaves(); // moved nothing: nothing said
    // The list was cleared after the tick, so the four entries match the four typings, three in
    // the maximum and one in the minimum. Leaving a box adds none.
    EXPECT_EQ(w.activated, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{test::BeginMoveMessage(
                  w, "The highest Trendline Buy Filter Size on the Buy Filters screen", "120",
                  {in, 121}, {out, 121})});
}

TEST(FrmOpt5Handlers, UntickingAFilterNeverMovesTheBeginDay) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt5& f = w.screens.frmOpt5();
    f.chkEMABuy.PersonClick();
    // Day 160 lies past the 151 that the tick asked for. The date box must agree with it, because
    // the full guard takes in a complete date before it tests the index.
    opt.txtbegdate2.SetText("160");
    StepDayIndex(w.market, opt.txtBegDate, opt.txtbegdate2, 0);
    f.chkEMABuy.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "160");
}

} // namespace
} // namespace kv
