// The sell-stop screen's handlers on the control model: the local look-back check of each
// stop, the full guard of the EMA stop and its adjust row, and the Stop Begin Day check.
#include "optimizer/settings/frm_opt2_handlers.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/option_box_limits.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ScreensWorld;

// Finds a check box by its key. A key that is not on the form and a key of another kind of control
// both end in a null pointer after the cast, so either one throws with the key in the text and no
// null reference reaches a test.
CheckBox& Check(Form& f, const std::string& key) {
    auto* c = dynamic_cast<CheckBox*>(f.Find(key));
    if (!c) throw std::logic_error("no check box " + key);
    return *c;
}

// Does the same for text boxes. The reference points to the form's own control, so it is good only
// as long as the form lives.
TextBox& Box(Form& f, const std::string& key) {
    auto* t = dynamic_cast<TextBox*>(f.Find(key));
    if (!t) throw std::logic_error("no text box " + key);
    return *t;
}

// One stop for the parameterised test: the switch, the maximum it turns on, and which of the two
// events runs the local check.
struct LocalCase {
    const char* switchKey;
    // This key also names the test instance, so it has to be unique in the list and hold only
    // characters that GoogleTest allows in a name.
    const char* fieldKey;
    bool byClick; ///< the switch's click runs the check (else only leaving the field)
};

class FrmOpt2LocalCheck : public ::testing::TestWithParam<LocalCase> {};

// Runs each stop through the same steps from begin day 30: switch off, switch on with 150 in the
// field, a smaller value, unticking, and a value too near the last day. With 150 the begin day has
// to become 150 + 1 = 151.
TEST_P(FrmOpt2LocalCheck, MovesTheInSampleBeginPastTheField) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt2& f = w.screens.frmOpt2();
    const LocalCase& c = GetParam();
    CheckBox& sw = Check(f, c.switchKey);
    TextBox& field = Box(f, c.fieldKey);
    test::SetBeginDay(w, opt.txtBegDate, opt.txtbegdate2, 30);
    // Leaving the field says each move of the begin date, naming the field.
    std::string name = OptionBoxName(w.screens, field);
    // The message opens with the box's name, so its first letter has to be a capital here.
    name[0] = 'T';
    // Gathers the messages expected along the way and is compared once at the end, so an extra
    // message at any step fails the test.
    std::vector<std::string> said;
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);

    // Leaving the field with its switch off changes nothing.
    field.TypeText("150");
    field.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "30");

    // Where the click runs the check, the 150 is already in the field when the switch is ticked,
    // and the tick alone has to move the day.
    if (c.byClick) {
        sw.PersonClick(); // a switch moves it without a word
        EXPECT_EQ(opt.txtbegdate2.Text(), "151");
    } else {
        // Ticking these switches can move the dates through the full guard. A small value in the
        // field and a begin day put back to 30 make sure that the move to 151 comes from leaving
        // the field.
        field.SetText("10");
        sw.PersonClick();
        test::SetBeginDay(w, opt.txtBegDate, opt.txtbegdate2, 30);
        field.SetText("150");
        field.PersonLeaves();
        EXPECT_EQ(opt.txtbegdate2.Text(), "151");
        said.push_back(test::BeginMoveMessage(w, name, "150", {30, 151}));
    }
    EXPECT_EQ(opt.txtBegDate.Text(), DayIndexDateText(w.market, 151));
    // Only the click cases hold the out-of-sample begin to 85, because the tick of the other
    // switches may already have moved it.
    EXPECT_EQ(opt.txtOSbegdate2.Text(), c.byClick ? "85" : opt.txtOSbegdate2.Text());

    // Never earlier; unticking moves nothing.
    field.SetText("40");
    field.PersonLeaves();
    sw.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "151");

    // A field at the last day or beyond would leave the in-sample dates no run: it moves no
    // date and says nothing of one.
    sw.PersonClick();
    field.SetText("599");
    field.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "151");
    EXPECT_EQ(w.ui.MessageTexts(), said);
}

// Six stops are checked on the click and six only when the field is left. The EMA cross switches
// appear twice each, once for the long and once for the short maximum.
INSTANTIATE_TEST_SUITE_P(Stops, FrmOpt2LocalCheck,
                         ::testing::Values(LocalCase{"chkDynamic", "txtdynperiodmax", true},
                                           LocalCase{"chkDynamic2", "txtDynPeriodMax2", true},
                                           LocalCase{"chkKasedev", "txtkaseperiodmax", true},
                                           LocalCase{"chkKaseDev2", "txtKasePeriodMax2", true},
                                           LocalCase{"chkSell", "txtselldaysmax", true},
                                           LocalCase{"chkSell2", "txtSellDaysMax2", true},
                                           LocalCase{"chkEMA", "txtemamax", false},
                                           LocalCase{"chkEMA2", "txtEMAMax2", false},
                                           LocalCase{"chkEMACross", "txtLongEMACrossMax", false},
                                           LocalCase{"chkEMACross2", "txtLongEMACrossMax2", false},
                                           LocalCase{"chkEMACross", "txtShortEMACrossMax", false},
                                           LocalCase{"chkEMACross2", "txtShortEMACrossMax2",
                                                     false}),
                         [](const ::testing::TestParamInfo<LocalCase>& info) {
                             // The instance is named after the field and not the switch, since
                             // chkEMACross and chkEMACross2 would each give the same name twice
                             // and GoogleTest needs unique ones.
                             return std::string(info.param.fieldKey);
                         });

TEST(FrmOpt2Handlers, DynamicStopFromTheWorkedExample) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt2& f = w.screens.frmOpt2();
    opt.txtbegdate2.SetText("30");
    f.chkDynamic.PersonClick(); // "Period" maximum 40
    EXPECT_EQ(opt.txtbegdate2.Text(), "41");
    EXPECT_EQ(opt.txtBegDate.Text(), DayIndexDateText(w.market, 41));
    f.chkDynamic.PersonClick();
    // Day 45 is already past the 41 that the maximum of 40 needs, so ticking again leaves it
    // alone.
    opt.txtbegdate2.SetText("45");
    f.chkDynamic.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "45");
}

TEST(FrmOpt2Handlers, EmaStopTickRunsTheGuardWithItsFactorAndLeavingTheMaximumDoesNot) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt2& f = w.screens.frmOpt2();
    // The EMA maximum starts at 200, so the tick asks for day 201. Unlike the local checks, it
    // runs the full guard and moves both begin days.
    f.chkEMA.PersonClick();
    EXPECT_EQ(opt.txtbegdate2.Text(), "201");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "201");
    EXPECT_EQ(w.activated, std::vector<int>{2});
    // The maximum left: no factor, in-sample begin only.
    f.optAdj1[2].PersonSelect(); // "Optimize" with factor 2.0: the guard gives 401
    EXPECT_EQ(opt.txtbegdate2.Text(), "401");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "401");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    // Leaving the maximum counts 450 by itself, giving day 451. With the factor 2.0 it would be
    // 900 days, more than the calendar has. The out-of-sample begin stays at 401.
    f.txtemamax.TypeText("450");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtemamax.PersonLeaves();
    EXPECT_EQ(opt.txtbegdate2.Text(), "451");
    EXPECT_EQ(opt.txtOSbegdate2.Text(), "401");
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{test::BeginMoveMessage(
                  w, "The highest EMA Period stop on the Stop Loss Parameters screen", "450",
                  {401, 451})});
}

TEST(FrmOpt2Handlers, FactorMaximumRunsTheGuardOnEveryChange) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt2& f = w.screens.frmOpt2();
    f.chkEMA.PersonClick();
    f.optAdj1[0].PersonSelect();
    ASSERT_EQ(opt.txtbegdate2.Text(), "401");
    // Cleared so that the entries counted below come from the factor box alone and not from the
    // tick and the choice above.
    w.activated.clear();
    f.txtAdjFacMax[1].TypeText("2");
    f.txtAdjFacMax[1].TypeText("2.");
    // The EMA maximum of 200 times 2.5 is a look-back of 500 days, hence day 501. The guard ran at
    // each of the three changes, whether or not the date moved.
    f.txtAdjFacMax[1].TypeText("2.5");
    EXPECT_EQ(opt.txtbegdate2.Text(), "501");
    EXPECT_EQ(w.activated, (std::vector<int>{2, 2, 2}));
    // Nothing is said keystroke by keystroke; leaving the box says the whole move once.
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtAdjFacMax[1].PersonLeaves();
    // The trailing-loss factor box runs the same guard.
    f.txtAdjFacMax[0].TypeText("3");
    EXPECT_EQ(w.activated.size(), 4u);
    f.txtAdjFacMax[0].PersonLeaves(); // moved nothing: nothing said
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{test::BeginMoveMessage(
                  w, "The highest Adjust EMA Stop Factor on the Stop Loss Parameters screen", "2.5",
                  {401, 501}, {401, 501}, ", which makes a look-back of 500 days that moved ")});
}

// Neither a huge number nor text that is no number moves a date, changes the box or brings a
// message, even with both switches ticked.
TEST(FrmOpt2Handlers, BossRowIsNeverValidated) {
    ScreensWorld w;
    FrmOpt& opt = w.screens.frmOpt();
    FrmOpt2& f = w.screens.frmOpt2();
    f.chkAMA.PersonClick();
    f.txtAMAMax.TypeText("9000");
    f.txtAMAMax.PersonLeaves();
    f.chkAMA2.PersonClick();
    f.txtAMAMax2.TypeText("junk");
    EXPECT_EQ(opt.txtbegdate2.Text(), "51");
    EXPECT_EQ(f.txtAMAMax2.Text(), "junk");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
}

// With no second set ticked the limit is 9999. The limit itself is accepted; 10000 is set back to
// it with one message, which is why only the last entry has an answer queued.
TEST(FrmOpt2StopBeginDay, WithoutSecondSetsOnlyAbove9999IsReset) {
    ScreensWorld w;
    FrmOpt2& f = w.screens.frmOpt2();
    f.txtStopBegDay.TypeText("12");
    f.txtStopBegDay.PersonLeaves();
    EXPECT_EQ(f.txtStopBegDay.Text(), "12");
    f.txtStopBegDay.TypeText("9999");
    f.txtStopBegDay.PersonLeaves();
    EXPECT_EQ(f.txtStopBegDay.Text(), "9999");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtStopBegDay.TypeText("10000");
    f.txtStopBegDay.PersonLeaves();
    EXPECT_EQ(f.txtStopBegDay.Text(), "9999");
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{StopBeginDayMessage(9999)});
}

TEST(FrmOpt2StopBeginDay, ATickedSecondSetLimitsItToItsDayRangeMinimum) {
    ScreensWorld w;
    FrmOpt2& f = w.screens.frmOpt2();
    // The second loss set starts with a day-range minimum of 10, and ticking it makes that the
    // limit: 10 is kept, 12 is set back to 10.
    f.chkLoss2.PersonClick();
    f.txtStopBegDay.TypeText("10");
    f.txtStopBegDay.PersonLeaves();
    EXPECT_EQ(f.txtStopBegDay.Text(), "10");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtStopBegDay.TypeText("12");
    f.txtStopBegDay.PersonLeaves();
    EXPECT_EQ(f.txtStopBegDay.Text(), "10");
    EXPECT_EQ(w.ui.MessageTexts().size(), 1u);
}

TEST(FrmOpt2StopBeginDay, TheSmallestTickedMinimumRoundedHalfToEvenWins) {
    ScreensWorld w;
    FrmOpt2& f = w.screens.frmOpt2();
    f.txtLossdaysmin.SetText("3"); // its second set is not ticked: not counted
    f.chkTL2.PersonClick();
    // Half to even turns 8.5 into 8, which is below the 9 of the RSI set. The 8.6 typed later is
    // therefore too high; rounding the half up would make the limit 9 and let it pass.
    f.txtTLDaysMin.SetText("8.5");
    f.chkRSI2.PersonClick();
    f.txtRSIDaysMin.SetText("9");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtStopBegDay.TypeText("8.6");
    f.txtStopBegDay.PersonLeaves();
    EXPECT_EQ(f.txtStopBegDay.Text(), "8");
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{StopBeginDayMessage(8)});
}

} // namespace
} // namespace kv
