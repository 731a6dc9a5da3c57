// The options screen's handlers on the control model: the correlation and adjust EMA-days
// look-back checks, the adjust choice's guard, the index symbol checks, the minimum-hold
// floors and the signal file dialog.
#include "optimizer/settings/frm_opt4_handlers.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt4.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ScreensWorld;

TEST(FrmOpt4Handlers, CorrelationPeriodMovesTheInSampleBegin) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt4& f = w.screens.frmOpt4();
    // The period is lowered to 40 before the tick, so that the switch asks for no more than day 41
    // and the begin day can then be put at 50.
    f.txtpercorrmax.TypeText("40");
    f.chkCorr.PersonClick();
    test::SetBeginDay(w, opt.txtBegDate, opt.txtbegdate2, 50);
    EXPECT_EQ(opt.txtbegdate2.Text(), "50");
    f.txtpercorrmax.TypeText("70");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    // The new maximum of 70 needs day 71. This check looks at the in-sample begin only, so the
    // out-of-sample begin keeps its 85.
    f.txtpercorrmax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "71");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "85");
    // Leaving the box says the move; the switch moves it without a word.
    const std::vector<std::string> said = {test::BeginMoveMessage(
        w, "The highest Correlation Period on the Options screen", "70", {50, 71})};
    EXPECT_EQ(w.ui.MessageTexts(), said);
    f.chkCorr.PersonClick(); // unticking moves nothing
    // With the switch off, leaving the field does not lift day 20, although the field still holds
    // 70. Ticking again does lift it to 71, and the unchanged message list shows that it did so
    // silently.
    opt.txtbegdate2.SetText("20");
    f.txtpercorrmax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "20");
    f.chkCorr.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "71");
    EXPECT_EQ(w.ui.MessageTexts(), said);
}

TEST(FrmOpt4Handlers, AdjustEmaDaysCountOnlyWhileAdjustIsOn) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt4& f = w.screens.frmOpt4();
    opt.txtbegdate2.SetText("150");
    // The EMA days start at 200 and would ask for day 201, but with the choice at "No" they are
    // not counted and day 150 stands.
    f.txtadjemamax.PersonLeaves(); // "No"
    EXPECT_EQ(opt.txtbegdate2.Text(), "150");
    f.optAdjust[0].PersonSelect(); // "Yes": the guard moves both begin days past 200
    EXPECT_EQ(opt.txtbegdate2.Text(), "201");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "201");
    EXPECT_EQ(w.activated, std::vector<int>{4});
    // Puts back the in-sample begin alone, so that leaving the box has something to move and a
    // message to show.
    test::SetBeginDay(w, opt.txtBegDate, opt.txtbegdate2, 150);
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtadjemamax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "201");
    // The second set's EMA days: only this screen keeps the begin day past them.
    f.optAdjust[2].PersonSelect();
    f.txtAdjemamax2.TypeText("300");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtAdjemamax2.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "301");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "201");
    // The third set's are looked at by no rule.
    f.txtAdjemamax3.TypeText("400");
    f.txtAdjemamax3.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "301");
    // Each box left that moved the date said so; the choices moved it without a word.
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{
                  test::BeginMoveMessage(
                      w, "The highest Adjust Strategy Parm1 EMA Days on the Options screen", "200",
                      {150, 201}),
                  test::BeginMoveMessage(
                      w, "The highest Adjust Strategy Parm2 EMA Days on the Options screen", "300",
                      {201, 301})}));
}

TEST(FrmOpt4Handlers, FactorMaximaRunTheGuardWhenLeft) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt4& f = w.screens.frmOpt4();
    opt.chkStrategy[0].PersonClick();
    // The EMA days are lowered from 200 so that the strategy's look-back decides the day: 95 × 2.0
    // + 1 = 191, while 200 EMA days would ask for 201.
    f.txtadjemamax.SetText("50");
    f.optAdjust[2].PersonSelect(); // 95 × 2.0
    EXPECT_EQ(opt.txtbegdate2.Text(), "191");
    f.txtadjpctmax.TypeText("3");
    EXPECT_EQ(opt.txtbegdate2.Text(), "191"); // typing runs nothing
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    // Leaving the box runs the full guard with the new factor: 95 × 3 = 285 days, hence day 286.
    // The second factor then gives 95 × 4 = 380 days and day 381.
    f.txtadjpctmax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "286");
    f.txtAdjPctmax2.TypeText("4");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtAdjPctmax2.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "381");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "381");
    // One entry comes from the choice and one from each factor box left; typing adds none.
    EXPECT_EQ(w.activated, (std::vector<int>{4, 4, 4}));
    // A factor names the look-back it makes; both begin dates moved.
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{
                  test::BeginMoveMessage(
                      w, "The highest Adjust Strategy Parm1 on the Options screen", "3", {191, 286},
                      {191, 286}, ", which makes a look-back of 285 days that moved "),
                  test::BeginMoveMessage(
                      w, "The highest Adjust Strategy Parm2 on the Options screen", "4", {286, 381},
                      {286, 381}, ", which makes a look-back of 380 days that moved ")}));
}

// The adjust choice is not touched here, so the checks run with it in its starting state. A known
// symbol stays as typed; an unknown one is emptied, named in upper case in the message, and its
// box asks for the focus again.
TEST(FrmOpt4Handlers, AdjustIndexSymbolsAreCheckedWhateverTheChoice) {
    ScreensWorld w;
    FrmOpt4& f = w.screens.frmOpt4();
    f.txtAdjIndex.TypeText("vfinx");
    f.txtAdjIndex.PersonLeaves();
    EXPECT_EQ(f.txtAdjIndex.Text(), "vfinx");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    for (TextBox* box : {&f.txtAdjIndex2, &f.txtAdjIndex3}) {
        // A new spy for each box keeps the counts apart, so one request is expected each time.
        test::FocusSpy spy(*box);
        box->TypeText("nope");
        w.ui.QueueMessageAnswer(MessageAnswer::Ok);
        box->PersonLeaves();
        EXPECT_EQ(box->Text(), "");
        EXPECT_EQ(spy.requests, 1);
    }
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>(2, "NOPE is not a FastTrack fund"));
}

TEST(FrmOpt4Handlers, MinimumHoldsAreFlooredAtOne) {
    ScreensWorld w;
    FrmOpt4& f = w.screens.frmOpt4();
    for (TextBox* box :
         {&f.txtMMKTHoldmin, &f.txtMMKTholdMax, &f.txtUminholdmin, &f.txtUminholdmax}) {
        // Only the first entry is written as std::pair. It gives the list its element type, two C
        // strings, and the bare braces after it are turned into the same type.
        for (auto [typed, kept] : {std::pair{"0", "1"}, {"0.5", "1"}, {"1", "1"}, {"7", "7"}}) {
            box->TypeText(typed);
            box->PersonLeaves();
            EXPECT_EQ(box->Text(), kept) << box->Key() << " " << typed;
        }
    }
    // A maximum of 2 below a minimum of 50 is kept, since each box is held to its own floor only.
    f.txtMMKTHoldmin.TypeText("50");
    f.txtMMKTholdMax.TypeText("2");
    f.txtMMKTholdMax.PersonLeaves();
    EXPECT_EQ(f.txtMMKTholdMax.Text(), "2"); // not compared with the minimum
}

// The chosen path goes into the box whole. As with the strategy file, the dialog settings sit on
// the first screen's control, and the start folder is sig below the data directory.
TEST(FrmOpt4Signal, AChosenFileIsKept) {
    ScreensWorld w;
    FrmOpt4& f = w.screens.frmOpt4();
    w.ui.QueueOpenFile(FileDialogResult::Chosen("/data/ft/sig/market.SIG"));
    f.cmdSignal.Press();
    EXPECT_EQ(f.txtSignal.Text(), "/data/ft/sig/market.SIG");
    const auto calls = w.ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "Select Signal File");
    EXPECT_EQ(calls[0].value, "SIG (*.SIG)|*.SIG|");
    const CommonDialog& d = w.screens.frmOpt().CmDialog1;
    EXPECT_EQ(d.InitDir, "/data/ft/sig");
    EXPECT_EQ(d.DefaultExt, "*.SIG");
}

// The loop is the same as for the family file, but OK at the question has another result here: the
// signal file is optional, so the old name is removed, while the family box keeps its own.
TEST(FrmOpt4Signal, CancelThenOkRemovesTheSignalFile) {
    ScreensWorld w;
    FrmOpt4& f = w.screens.frmOpt4();
    f.txtSignal.SetText("/old.SIG");
    w.ui.QueueOpenFile(FileDialogResult::Cancelled());
    w.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    w.ui.QueueOpenFile(FileDialogResult::Cancelled());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.cmdSignal.Press();
    EXPECT_EQ(f.txtSignal.Text(), "");
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::OpenFile).size(), 2u);
    EXPECT_EQ(w.ui.UnusedAnswers(), 0u);
}

} // namespace
} // namespace kv
