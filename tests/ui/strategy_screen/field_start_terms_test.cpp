// The start-day terms of single look-back fields and the spin-up refusals, worked out by
// hand from the fields.
#include "screen_test_support.h"

#include "ui/strategy_screen/field_start_terms.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kv {
namespace {

struct Screen {
    // The strategy list of a new screen is empty and has to be filled before Set can choose a
    // strategy by index.
    Screen() { test::FillStrategyList(f); }
    // The smoothing period defaults to 3, whose half, (3 - 1) / 2, is exactly 1, so cases that are
    // not about smoothing meet no rounding.
    void Set(int strategy, const char* buyMax, const char* sellMax, const char* sma = "3") {
        f.cboStrategy.SetListIndex(strategy);
        f.txtBuymax.SetText(buyMax);
        f.txtSelmax.SetText(sellMax);
        f.txtSMAPeriod.SetText(sma);
    }
    FrmTab f;
};

// Inheriting Screen lets the tests call Set and reach f directly. LeavingABox makes its own
// screens instead.
class FieldTerms : public ::testing::Test, protected Screen {};

TEST_F(FieldTerms, LeavingABox) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> setUp;
        // A std::function, so that plain term functions and lambdas that pick a box or an adjust
        // set fit the same column.
        std::function<Integer(const FrmTab&)> term;
        // The earliest start day the field asks for, or 0 where it asks for none.
        int expected;
    };
    // The usual term is the look-back plus one day, so 29 gives 30. The extras show in the
    // numbers: the alpha ranking turns 50 into 53 and Kase Dev turns 30 into 32. Smoothing period
    // 6 adds 3 to Buy max: 29 + 3 + 1 = 33.
    const Case cases[] = {
        {"buy max, rank-rank", [](Screen& t) { t.Set(0, "29", "50"); }, BuyMaxFieldTerm, 30},
        {"buy max, most anchored: 2 x 29 + 1", [](Screen& t) { t.Set(10, "29", "50"); },
         BuyMaxFieldTerm, 59},
        {"buy max, general anchored P 4: 30 + 2 + 1", [](Screen& t) { t.Set(9, "30", "20", "4"); },
         BuyMaxFieldTerm, 33},
        {"sell max, most anchored", [](Screen& t) { t.Set(10, "29", "50"); }, SellMaxFieldTerm,
         101},
        // The alpha ranking reaches two days past its period, as Execute counts it.
        {"sell max, alpha", [](Screen& t) { t.Set(11, "29", "50"); }, SellMaxFieldTerm, 53},
        {"smoothing period 6: h' 3", [](Screen& t) { t.Set(0, "29", "50", "6"); },
         SmaPeriodFieldTerm, 33},
        {"Kase Dev 30", [](Screen& t) { t.f.txtDevperiod[1].SetText("30"); },
         [](const FrmTab& f) { return DevPeriodFieldTerm(f.txtDevperiod[1]); }, 32},
        {"RSI trigger 50", [](Screen& t) { t.f.txtRSITrigger[0].SetText("50"); },
         [](const FrmTab& f) { return PeriodFieldTerm(f.txtRSITrigger[0]); }, 51},
        // 44.5 would round to 44, but the run scales 29 days to 43.5 rounded to 44: a day more.
        {"adjust set 1: 1.5 x 29 = 43.5 to even, + 1",
         [](Screen& t) {
             t.Set(0, "29", "50");
             t.f.chkAdjust.SetValue(1);
             t.f.txtAdjustPct.SetText("1.5");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 1); }, 45},
        {"adjust set 2: 2 x 50 + 1",
         [](Screen& t) {
             // Here the second factor scales the sell period. Had it been applied to the buy
             // period of 29, the term would be 59.
             t.Set(0, "29", "50");
             t.f.chkAdjust.SetValue(1);
             t.f.txtAdjustPct2.SetText("2");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 2); }, 101},
        // The rank product scales twice, rounding each time: 20 x 1.5 = 30, x 1.5 = 45.
        {"adjust set 1 under the rank product: 20 x 1.5 x 1.5 + 1",
         [](Screen& t) {
             t.Set(6, "20", "10");
             t.f.chkAdjust.SetValue(1);
             t.f.txtAdjustPct.SetText("1.5");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 1); }, 46},
        // The gain product scales the sell period by the first factor, the buy period by the
        // second.
        {"adjust set 1 under the gain product: sell 100 x 4 + 1",
         [](Screen& t) {
             // Both factors are filled in and differ, so a mix-up shows: the first factor on the
             // buy period would give 10 x 4 + 1 = 41, not 401.
             t.Set(5, "10", "100");
             t.f.chkAdjust.SetValue(1);
             t.f.txtAdjustPct.SetText("4");
             t.f.txtAdjustPct2.SetText("2");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 1); }, 401},
        {"adjust set 2 under the gain product: buy 10 x 2 + 1",
         [](Screen& t) {
             t.Set(5, "10", "100");
             t.f.chkAdjust.SetValue(1);
             t.f.txtAdjustPct.SetText("4");
             t.f.txtAdjustPct2.SetText("2");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 2); }, 21},
        {"adjust under the alpha ranking, which never reads it",
         [](Screen& t) {
             // The box is ticked and the factor is 3, so the 0 can come only from the strategy.
             t.Set(11, "29", "50");
             t.f.chkAdjust.SetValue(1);
             t.f.txtAdjustPct.SetText("3");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 1); }, 0},
        {"adjust unticked",
         [](Screen& t) {
             // The factor is filled in but chkAdjust is left as a new screen has it, so the tick
             // alone decides the 0.
             t.Set(0, "29", "50");
             t.f.txtAdjustPct.SetText("3");
         },
         [](const FrmTab& f) { return AdjustPctFieldTerm(f, 1); }, 0},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so that no text or tick of one case reaches the next.
        Screen t;
        c.setUp(t);
        EXPECT_EQ(c.term(t.f), c.expected) << c.name;
    }
}

TEST_F(FieldTerms, LeavingBuyMaxUnderMostAnchoredNeverLowersTheStartDay) {
    const MarketData market = test::DailyMarket(200);
    // The term is 2 x 29 + 1 = 59, earlier than the start day of 80, so the raise has nothing to
    // do.
    Set(10, "29", "50");
    f.txtDayone2.SetText("80");
    RaiseStartDay(f, market, BuyMaxFieldTerm(f));
    EXPECT_EQ(f.txtDayone2.Text(), "80");
}

TEST_F(FieldTerms, SpinUpRefusals) {
    Set(0, "29", "50");
    f.txtDayone2.SetText("30"); // 29 days before the start day: Buy max may not become 30
    EXPECT_EQ(SpinUpRefusal(f, SpinUpField::BuyMax),
              "Buy max can not be greater than the number of days from the beginning of the "
              "FastTrack data to the Start day");
    // One day later there are 30 days before the start day, just enough for a Buy max of 30.
    f.txtDayone2.SetText("31");
    EXPECT_EQ(SpinUpRefusal(f, SpinUpField::BuyMax), "");
    // The same start day still refuses Sell max, which would step from 50 to 51.
    EXPECT_EQ(SpinUpRefusal(f, SpinUpField::SellMax),
              "Sell max can not be greater than the number of days from the beginning of the "
              "FastTrack data to the Start day");
    // Stepping gives 41, more than the 30 days. Only the nine characters that name the field are
    // compared.
    f.txtMaxTS2.SetText("40");
    EXPECT_EQ(SpinUpRefusal(f, SpinUpField::MaxTS2).substr(0, 9), "Max TS 2 ");
    // The limit from both sides: 29 steps to 30, which fits the 30 days, while 30 steps to 31,
    // which does not.
    f.txtCorrPeriod.SetText("29");
    EXPECT_EQ(SpinUpRefusal(f, SpinUpField::CorrPeriod), "");
    f.txtCorrPeriod.SetText("30");
    EXPECT_EQ(SpinUpRefusal(f, SpinUpField::CorrPeriod).substr(0, 19), "Correlation Period ");
}

TEST_F(FieldTerms, SpinUpStartTerms) {
    // The term counts the value after the step: 30 + 1 + 1 = 32.
    Set(9, "29", "50", "3"); // h' 1
    EXPECT_EQ(SpinUpStartTerm(f, SpinUpField::BuyMax), 32);
    // Doubling applies to the stepped value: 2 x 30 + 1 = 61 for Buy max and 2 x 51 + 1 = 103 for
    // Sell max.
    Set(10, "29", "50");
    EXPECT_EQ(SpinUpStartTerm(f, SpinUpField::BuyMax), 61);
    EXPECT_EQ(SpinUpStartTerm(f, SpinUpField::SellMax), 103);
    // Under rank-rank a step asks for no later start day. A step that does not fit is refused
    // instead, as SpinUpRefusals checks.
    Set(0, "29", "50");
    EXPECT_EQ(SpinUpStartTerm(f, SpinUpField::BuyMax), 0);
    EXPECT_EQ(SpinUpStartTerm(f, SpinUpField::SellMax), 0);
}

TEST_F(FieldTerms, SmoothingPeriodSpinUp) {
    Set(9, "29", "50", "3");
    // A high minimum keeps the second refusal, half the smoothing period against Min Period, out
    // of the first two checks.
    f.txtBuymin.SetText("29");
    f.txtDayone2.SetText("31"); // 30 days before it, 29 + 1 + 1 = 31 needed
    EXPECT_EQ(SmaPeriodSpinUpRefusal(f),
              "Max Period + (GAM SMA Period - 1) / 2 can not be greater than the number of days "
              "from the beginning of the FastTrack data to the Start day");
    f.txtDayone2.SetText("51");
    EXPECT_EQ(SmaPeriodSpinUpRefusal(f), "");
    // The start day stays at 51, where the maximum was just accepted, so only the minimum can
    // cause this refusal.
    f.txtBuymin.SetText("1"); // stepped period 4: half 2.01 rounds to 2 > 1
    EXPECT_EQ(SmaPeriodSpinUpRefusal(f),
              "(GAM SMA Period - 1) / 2 can not be greater than the Min Period");
}

} // namespace
} // namespace kv
