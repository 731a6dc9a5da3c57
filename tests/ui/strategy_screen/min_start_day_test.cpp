// The minimum start day: every term of the rule, worked out by hand from the screen's
// fields, and the routines that raise the start day without ever lowering it.
#include "screen_test_support.h"

#include "platform/ui/fake_user_interface.h"
#include "strategy/min_start_day.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kv {
namespace {

using Scope = MinimumStartScope;

// One row of a table. setUp runs on a freshly built screen whose strategy list is already filled,
// so a row sets just the fields its term depends on and leaves the others at their defaults.
struct StartDayCase {
    const char* name;
    std::function<void(FrmTab&)> setUp;
    // StrategyOnly leaves the stops out. ShortList counts stops such as Kase Dev, Dynamic, EMA and
    // Min ROR as well as the correlation limit, but not RSI, which Full does count.
    Scope scope;
    int expected;
};

// Takes text rather than numbers, so rows can also pass fractions such as "29.5" or input such as
// "40abc" and exercise the reading of the fields too.
void Periods(FrmTab& f, const char* buyMax, const char* sellMax) {
    f.txtBuymax.SetText(buyMax);
    f.txtSelmax.SetText(sellMax);
}

// The index is a position in the strategy list, so test::FillStrategyList has to run first; both
// table loops and the fixture do so.
void Strategy(FrmTab& f, int index) {
    f.cboStrategy.SetListIndex(index);
}

// B = Sm = 10 (base 11) and the stop of `slot` ticked on its first range.
void TenTen(FrmTab& f, int slot) {
    Periods(f, "10", "10");
    Strategy(f, 0);
    // A slot of -1 ticks nothing and leaves the bare base. Second ranges stay unticked here, and
    // rows that need one tick chkStopLoss2 themselves.
    if (slot >= 0) f.chkStopLoss[slot].SetValue(1);
}

// Each expected day is the largest term that counts. A plain period adds one day, Kase Dev two and
// alpha three; general anchored adds h + 1, and most anchored doubles the longer period before
// adding one.
TEST(MinimumStartDay, TableOfTerms) {
    const StartDayCase cases[] = {
        {"RankRank 29/50", [](FrmTab& f) { Periods(f, "29", "50"), Strategy(f, 0); },
         Scope::ShortList, 51},
        {"sell = buy: strategy only",
         [](FrmTab& f) {
             // With sell = buy ticked the sell maximum of 50 drops out, so 29 + 1 = 30 instead of
             // 51.
             Periods(f, "29", "50");
             Strategy(f, 0);
             f.chkBuysel.SetValue(1);
         },
         Scope::StrategyOnly, 30},
        {"sell = buy: the full rule too",
         [](FrmTab& f) {
             Periods(f, "29", "50");
             Strategy(f, 0);
             f.chkBuysel.SetValue(1);
         },
         Scope::Full, 30},
        {"pairwise strength 60/20",
         [](FrmTab& f) {
             // The sell maximum of 90 would give 91 if it counted. The short list takes max(60,
             // 20) + 1 = 61 from the two pairwise fields instead.
             Periods(f, "29", "90");
             Strategy(f, 4);
             f.txtMaxTS1.SetText("60");
             f.txtMaxTS2.SetText("20");
         },
         Scope::ShortList, 61},
        {"pairwise strength, strategy only uses the buy and sell maxima",
         [](FrmTab& f) {
             // The counterpart of the row above: here the 60 is passed over and max(29, 90) + 1 =
             // 91 decides.
             Periods(f, "29", "90");
             Strategy(f, 4);
             f.txtMaxTS1.SetText("60");
         },
         Scope::StrategyOnly, 91},
        {"general anchored 30/20, P 4: h 2",
         [](FrmTab& f) {
             // h is (4 - 1) / 2 = 1.5, rounded to 2, so the term is max(30, 20) + 2 + 1 = 33.
             Periods(f, "30", "20");
             Strategy(f, 9);
             f.txtSMAPeriod.SetText("4");
         },
         Scope::Full, 33},
        {"general anchored 30/20, P 6: h 2 (2.5 to even)",
         [](FrmTab& f) {
             // A tie separates the rounding modes: (6 - 1) / 2 = 2.5 goes to the even 2 and gives
             // 33, where rounding up would give 34.
             Periods(f, "30", "20");
             Strategy(f, 9);
             f.txtSMAPeriod.SetText("6");
         },
         Scope::Full, 33},
        {"general anchored 30/20, P 8: h 4 (3.5 to even)",
         [](FrmTab& f) {
             // The tie at 3.5 goes up to the even 4, so 30 + 4 + 1 = 35. Together with P 6 this
             // rules out plain truncation.
             Periods(f, "30", "20");
             Strategy(f, 9);
             f.txtSMAPeriod.SetText("8");
         },
         Scope::Full, 35},
        {"most anchored 29/50", [](FrmTab& f) { Periods(f, "29", "50"), Strategy(f, 10); },
         Scope::ShortList, 101},
        {"most anchored uses Sm even with sell = buy",
         [](FrmTab& f) {
             // Ticking sell = buy changes nothing here: 2 x 50 + 1 = 101, not 2 x 29 + 1 = 59.
             Periods(f, "29", "50");
             Strategy(f, 10);
             f.chkBuysel.SetValue(1);
         },
         Scope::Full, 101},
        {"alpha 29/50", [](FrmTab& f) { Periods(f, "29", "50"), Strategy(f, 11); }, Scope::Full,
         53},
        {"alpha with sell = buy",
         [](FrmTab& f) {
             // Unlike most anchored, alpha does honour sell = buy: 29 + 3 = 32 instead of 50 + 3 =
             // 53.
             Periods(f, "29", "50");
             Strategy(f, 11);
             f.chkBuysel.SetValue(1);
         },
         Scope::Full, 32},
        // 30.5 rounds to 30, but the run ranks over 29.5 rounded to 30 days: a day more.
        {"buy max 29.5: the run's 30 days + 1",
         [](FrmTab& f) { Periods(f, "29.5", "1"), Strategy(f, 0); }, Scope::Full, 31},
        {"buy max 30.5: 31.5 rounds to even",
         [](FrmTab& f) { Periods(f, "30.5", "1"), Strategy(f, 0); }, Scope::Full, 32},
        {"non-numeric sell max reads its leading number",
         [](FrmTab& f) {
             // The leading 40 is used and the letters are ignored: 40 + 1 = 41. Had the text
             // counted as zero, the buy maximum would give 11.
             Periods(f, "10", "40abc");
             Strategy(f, 0);
         },
         Scope::Full, 41},
        {"no stop: base", [](FrmTab& f) { TenTen(f, -1); }, Scope::Full, 11},
        {"Kase Dev 30",
         [](FrmTab& f) {
             // Kase Dev needs two days beyond its period, 30 + 2 = 32, where the other stops in
             // this table need one.
             TenTen(f, 2);
             f.txtDevperiod[0].SetText("30");
         },
         Scope::ShortList, 32},
        {"Kase Dev second range 40",
         [](FrmTab& f) {
             // The first range is kept short at 5 so that the second must supply the result: 40 +
             // 2 = 42.
             TenTen(f, 2);
             f.txtDevperiod[0].SetText("5");
             f.chkStopLoss2[2].SetValue(1);
             f.txtDevperiod[1].SetText("40");
         },
         Scope::Full, 42},
        {"Kase Dev second range counts only while ticked",
         [](FrmTab& f) {
             // The same periods with the second range unticked: the first gives 5 + 2 = 7, below
             // the base of 11, so the base stands.
             TenTen(f, 2);
             f.txtDevperiod[0].SetText("5");
             f.txtDevperiod[1].SetText("40");
         },
         Scope::Full, 11},
        {"Dynamic 30",
         [](FrmTab& f) {
             TenTen(f, 3);
             f.txtDynPeriod[0].SetText("30");
         },
         Scope::ShortList, 31},
        {"EMA stop 50",
         [](FrmTab& f) {
             TenTen(f, 4);
             f.txtAvgPeriod[0].SetText("50");
         },
         Scope::ShortList, 51},
        {"EMA stop 50, factor 1.5: the full rule leaves the factor out",
         [](FrmTab& f) {
             // The factor would stretch 50 to 75 and give 76. ComputeMinimumStartDay stays at 51;
             // RunMinimumStartDay, tested below with the same fields, returns 76.
             TenTen(f, 4);
             f.txtAvgPeriod[0].SetText("50");
             f.chkAdj[1].SetValue(1);
             f.txtAdjFac[1].SetText("1.5");
         },
         Scope::Full, 51},
        {"Min ROR buy filter 60",
         [](FrmTab& f) {
             TenTen(f, 5);
             f.txtBuyDays[0].SetText("60");
         },
         Scope::ShortList, 61},
        {"Min ROR sell stop 70",
         [](FrmTab& f) {
             TenTen(f, 6);
             f.txtSellDays[0].SetText("70");
         },
         Scope::ShortList, 71},
        {"RSI 14, trigger 50",
         [](FrmTab& f) {
             // The RSI stop takes the larger of period and trigger, max(14, 50) + 1 = 51. The next
             // row swaps which of the two is larger.
             TenTen(f, 8);
             f.txtRSIPeriod[0].SetText("14");
             f.txtRSITrigger[0].SetText("50");
         },
         Scope::Full, 51},
        {"RSI 60, trigger 50",
         [](FrmTab& f) {
             TenTen(f, 8);
             f.txtRSIPeriod[0].SetText("60");
             f.txtRSITrigger[0].SetText("50");
         },
         Scope::Full, 61},
        {"RSI is not on the short list",
         [](FrmTab& f) {
             // The full rule would give 61 for this period; the short list skips the stop and
             // falls back to the base of 11.
             TenTen(f, 8);
             f.txtRSIPeriod[0].SetText("60");
         },
         Scope::ShortList, 11},
        {"EMA buy filter 80",
         [](FrmTab& f) {
             TenTen(f, 9);
             f.txtEMABuyPeriod.SetText("80");
         },
         Scope::Full, 81},
        {"RSI buy filter trigger 70",
         [](FrmTab& f) {
             // The buy filter follows the RSI stop's rule: max(14, 70) + 1 = 71.
             TenTen(f, 11);
             f.txtRSIBuyPeriod.SetText("14");
             f.txtRSIBuyTrigger.SetText("70");
         },
         Scope::Full, 71},
        {"correlation buy filter 90",
         [](FrmTab& f) {
             TenTen(f, 12);
             f.txtCorrBuyPeriod.SetText("90");
         },
         Scope::Full, 91},
        {"beta buy filter 100",
         [](FrmTab& f) {
             TenTen(f, 13);
             f.txtBetaBuyPeriod.SetText("100");
         },
         Scope::Full, 101},
        {"EMA crossover stop, long 120",
         [](FrmTab& f) {
             TenTen(f, 14);
             f.txtLongPeriod[0].SetText("120");
         },
         Scope::Full, 121},
        {"EMA crossover buy filter, long 130",
         [](FrmTab& f) {
             // The long periods share one array: the crossover stop of slot 14 reads element 0,
             // and the buy filter of slot 15 reads element 2.
             TenTen(f, 15);
             f.txtLongPeriod[2].SetText("130");
         },
         Scope::Full, 131},
        {"trailing, parabolic, BOSS and trendline add nothing",
         [](FrmTab& f) {
             // Ticks slots 0, 1, 7, 10, 16 and 17 together; if one of them contributed a look-back
             // above the base, the result would leave 11.
             TenTen(f, 0);
             for (int slot : {1, 7, 10, 16, 17}) f.chkStopLoss[slot].SetValue(1);
         },
         Scope::Full, 11},
        {"correlation limit 50",
         [](FrmTab& f) {
             // Slot -1 keeps the stops out, which shows that the correlation limit counts by
             // itself: 50 + 1 = 51.
             TenTen(f, -1);
             f.chkCorr.SetValue(1);
             f.txtCorrPeriod.SetText("50");
         },
         Scope::ShortList, 51},
        {"stops do not count for the strategy alone",
         [](FrmTab& f) {
             // This Kase Dev setting gives 32 on the short list; for the strategy alone the base
             // of 11 is left.
             TenTen(f, 2);
             f.txtDevperiod[0].SetText("30");
         },
         Scope::StrategyOnly, 11},
    };
    for (const StartDayCase& c : cases) {
        // A new screen for each row keeps ticks and periods from leaking into the next. EXPECT_EQ
        // carries on after a mismatch, and the row's name tells which one failed.
        FrmTab f;
        test::FillStrategyList(f);
        c.setUp(f);
        EXPECT_EQ(ComputeMinimumStartDay(f, c.scope), c.expected) << c.name;
    }
}

// The earliest start day of a run adds what the run reads before its first day beyond the
// full rule: B = 6, Sm = 5 (base 7) unless a case says otherwise.
TEST(MinimumStartDay, RunTermsCountEveryLookBackTheRunReads) {
    auto boom = [](int strategy, const char* period, const char* minimum) {
        // Captures by value because the returned function runs after boom has returned. The
        // captured pointers stay valid since callers pass string literals.
        return [=](FrmTab& f) {
            Periods(f, "6", "5");
            Strategy(f, strategy);
            f.chkBO.SetValue(1);
            f.txtBOperiod.SetText(period);
            f.txtBOmin.SetText(minimum);
        };
    };
    // With a base of 7, a BOOM period of 30 shows up as 30 + 1 = 31. It counts when the strategy
    // reads the band and the band's minimum lies below a period in use, hence the rows with
    // minimum 6 against a buy period of 6.
    const StartDayCase cases[] = {
        {"no extra term", [](FrmTab& f) { Periods(f, "6", "5"), Strategy(f, 0); }, Scope::Full, 7},
        {"BOOM 30 under RankRank", boom(0, "30", "1"), Scope::Full, 31},
        {"BOOM 30 under Sharpe", boom(12, "30", "1"), Scope::Full, 31},
        {"BOOM 30 under most anchored momentum", boom(10, "30", "1"), Scope::Full, 31},
        // The band's gain reaches 2 x 6 + 1 days back from the ranking day, a day further
        // than the strategy's own 2 x 6 + 1 term.
        {"BOOM 10 under most anchored momentum", boom(10, "10", "1"), Scope::Full, 14},
        {"BOOM is not read by pairwise strength",
         [&](FrmTab& f) {
             // Both pairwise periods are set to 6, so the strategy's own term is 7 and a BOOM term
             // of 31 would stand out.
             boom(4, "30", "1")(f);
             f.txtMaxTS1.SetText("6");
             f.txtMaxTS2.SetText("6");
         },
         Scope::Full, 7},
        {"BOOM minimum not below any period", boom(0, "30", "6"), Scope::Full, 7},
        // The "Adjust " factor 2 scales the buy period 6 to 12, past the minimum 6: the band
        // opens on such a day and reaches its 30 days back.
        {"BOOM minimum below a period the factor scales",
         [&](FrmTab& f) {
             // The scaled buy period alone gives 2 x 6 + 1 = 13, so the expected 31 can come from
             // nothing but the band.
             boom(0, "30", "6")(f);
             f.chkAdjust.SetValue(1);
             f.txtAdjustPct.SetText("2");
             f.txtAdjustPct2.SetText("1");
         },
         Scope::Full, 31},
        {"BOOM under slope/slope with quadratic slopes",
         [&](FrmTab& f) {
             // Same setup as the BOOM rows above, but with both slopes quadratic the band adds
             // nothing and the base of 7 remains.
             boom(3, "30", "1")(f);
             f.optBuySlope[2].SetValue(true);
             f.optSellSlope[2].SetValue(true);
         },
         Scope::Full, 7},
        {"BAT 40 under slope/slope",
         [](FrmTab& f) {
             // 40 + 1 = 41. The minimum of 2 lies below the buy period of 6.
             Periods(f, "6", "5");
             Strategy(f, 3);
             f.optBuySlope[0].SetValue(true);
             f.chkBat.SetValue(1);
             f.txtBatPeriod.SetText("40");
             f.txtBatmin.SetText("2");
         },
         Scope::Full, 41},
        {"BAT lengthens a short period to 7 days",
         [](FrmTab& f) {
             // The 3 entered is raised to 7, giving 7 + 1 = 8. That is one above the base, so a
             // missing raise would be noticed.
             Periods(f, "6", "5");
             Strategy(f, 3);
             f.optBuySlope[0].SetValue(true);
             f.chkBat.SetValue(1);
             f.txtBatPeriod.SetText("3");
             f.txtBatmin.SetText("2");
         },
         Scope::Full, 8},
        {"BAT only under slope/slope",
         [](FrmTab& f) {
             Periods(f, "6", "5");
             Strategy(f, 0);
             f.chkBat.SetValue(1);
             f.txtBatPeriod.SetText("40");
             f.txtBatmin.SetText("2");
         },
         Scope::Full, 7},
        // 1.78125 x 20 + 1 = 36.625, rounded to 37.
        {"adjust factor lengthens the buy periods",
         [](FrmTab& f) {
             // The sum is rounded after the one is added. The factor is exact in binary, so the
             // result does not hang on floating-point error.
             Periods(f, "20", "5");
             Strategy(f, 0);
             f.chkAdjust.SetValue(1);
             f.txtAdjustPct.SetText("1.78125");
         },
         Scope::Full, 37},
        // 2.5 x 2.5 x 20 = 50 with each step rounded: 2.5 x 20 = 50, 2.5 x 50 = 125.
        {"adjust factor applies twice to the rank product",
         [](FrmTab& f) {
             // The second scaling gives 125 + 1 = 126; applying the factor once would stop at 51.
             Periods(f, "20", "5");
             Strategy(f, 6);
             f.chkAdjust.SetValue(1);
             f.txtAdjustPct.SetText("2.5");
         },
         Scope::Full, 126},
        // The gain product scales its sell periods by the first factor: 3 x 5 + 1.
        {"adjust factors cross over in the gain product",
         [](FrmTab& f) {
             // Without the crossing the buy side would give 3 x 6 + 1 = 19. Crossed, its factor is
             // .5 and the sell side's 15 days decide.
             Periods(f, "6", "5");
             Strategy(f, 5);
             f.chkAdjust.SetValue(1);
             f.txtAdjustPct.SetText("3");
             f.txtAdjustPct2.SetText(".5");
         },
         Scope::Full, 16},
        {"adjust factor unticked",
         [](FrmTab& f) {
             // The factor text is filled in but the box is not ticked, so 20 + 1 = 21 instead of
             // 37.
             Periods(f, "20", "5");
             Strategy(f, 0);
             f.txtAdjustPct.SetText("1.78125");
         },
         Scope::Full, 21},
        // 50 x 1.5 + 1 = 76.
        {"EMA stop lengthened by its adjustment",
         [](FrmTab& f) {
             TenTen(f, 4);
             f.txtAvgPeriod[0].SetText("50");
             f.chkAdj[1].SetValue(1);
             f.txtAdjFac[1].SetText("1.5");
         },
         Scope::Full, 76},
        // An EMA buy filter period of 0 stands for 50: 50 x 2 + 1 = 101.
        {"EMA buy filter of period 0 lengthened",
         [](FrmTab& f) {
             // chkAdj and txtAdjFac are paired by index: element 1 belongs to the EMA stop and
             // element 2 to the EMA buy filter.
             TenTen(f, 9);
             f.txtEMABuyPeriod.SetText("0");
             f.chkAdj[2].SetValue(1);
             f.txtAdjFac[2].SetText("2");
         },
         Scope::Full, 101},
    };
    for (const StartDayCase& c : cases) {
        FrmTab f;
        test::FillStrategyList(f);
        c.setUp(f);
        // RunMinimumStartDay takes no scope, so the one given in these rows plays no part in the
        // result.
        EXPECT_EQ(RunMinimumStartDay(f), c.expected) << c.name;
    }
}

// Both helpers halve P - 1 and differ just on ties: for P = 6, 2.5 becomes 2 with AnchorHalf and 3
// with AnchorHalfUp. For P = 3 the half is exactly 1.
TEST(MinimumStartDay, AnchorHalves) {
    EXPECT_EQ(AnchorHalf(4), 2); // 1.5
    EXPECT_EQ(AnchorHalf(6), 2); // 2.5 to even
    EXPECT_EQ(AnchorHalfUp(6), 3);
    EXPECT_EQ(AnchorHalf(8), 4); // 3.5 to even
    EXPECT_EQ(AnchorHalfUp(3), 1);
}

// 99999 + 1 does not fit a 16-bit day number, so the result is capped at 32767. The market below
// has 200 days, which puts that start out of reach.
TEST(MinimumStartDay, HugeLookBackAsksForTheLastDayInsteadOfOverflowing) {
    FrmTab f;
    test::FillStrategyList(f);
    Periods(f, "99999", "5");
    f.cboStrategy.SetListIndex(0);
    EXPECT_EQ(ComputeMinimumStartDay(f, Scope::Full), 32767);
    const MarketData market = test::DailyMarket(200);
    f.txtDayone2.SetText("40");
    f.txtDayone.SetText("02/09/2020");
    // No start leaves a run its market days: Execute names the look-back, the date stays.
    AdjustStartDay(f, market);
    EXPECT_EQ(f.txtDayone2.Text(), "40");
    EXPECT_EQ(f.txtDayone.Text(), "02/09/2020");
}

// Starts from periods of 10 and start day 11, which is exactly the base minimum, so a change of
// the day comes from the term under test. The 300 market days leave room for the raises tested
// here.
class StartDayRules : public ::testing::Test {
protected:
    StartDayRules() : market(test::DailyMarket(300)) {
        test::FillStrategyList(f);
        Periods(f, "10", "10");
        f.cboStrategy.SetListIndex(0);
        f.txtDayone2.SetText("11");
    }
    // std::stoi throws if the field holds no number, which fails the test rather than comparing a
    // wrong day.
    int Start() const { return std::stoi(f.txtDayone2.Text()); }

    FrmTab f;
    MarketData market;
    FakeUserInterface ui;
};

// The test market advances one calendar day per row: day 31 is 30 days after 01/02/2020, hence
// 02/01/2020.
TEST_F(StartDayRules, RaiseShowsTheDateOfTheNewDay) {
    RaiseStartDay(f, market, 31);
    EXPECT_EQ(f.txtDayone2.Text(), "31");
    EXPECT_EQ(f.txtDayone.Text(), "02/01/2020"); // day 1 is 01/02/2020
}

TEST_F(StartDayRules, NeverLowers) {
    f.txtDayone2.SetText("60");
    // Not a date on purpose: rewriting the field, even with the right date for day 60, would be
    // noticed.
    f.txtDayone.SetText("keep");
    RaiseStartDay(f, market, 31);
    EXPECT_EQ(f.txtDayone2.Text(), "60");
    EXPECT_EQ(f.txtDayone.Text(), "keep");
}

TEST_F(StartDayRules, UntickingAStopKeepsTheRaisedDay) {
    f.chkStopLoss[2].SetValue(1);
    f.txtDevperiod[0].SetText("30");
    AdjustStartDay(f, market);
    EXPECT_EQ(Start(), 32);
    // Without the stop the minimum falls back to 11, yet the day stays at 32, because the routine
    // raises and does not undo an earlier raise.
    f.chkStopLoss[2].SetValue(0);
    AdjustStartDay(f, market);
    EXPECT_EQ(Start(), 32);
}

TEST_F(StartDayRules, EmaStopWithFactor) {
    struct Case {
        const char* factor;
        int expected;
    };
    // A factor above 1 lengthens the look-back, 50 x 1.5 + 1 = 76. The factor .5 does not shorten
    // it to 26: the period still counts in full, giving 51.
    for (const Case c : {Case{"1.5", 76}, Case{".5", 51}, Case{"1", 51}}) {
        // The day must be reset for each case; the 76 of the first would otherwise survive the
        // lower minimums that follow.
        f.txtDayone2.SetText("11");
        f.chkStopLoss[4].SetValue(1);
        f.txtAvgPeriod[0].SetText("50");
        f.chkAdj[1].SetValue(1);
        f.txtAdjFac[1].SetText(c.factor);
        CheckEmaStopLookback(f, market);
        EXPECT_EQ(Start(), c.expected) << c.factor;
    }
    // A switch raises to Execute's minimum, which counts the factor too.
    f.txtAdjFac[1].SetText("1.5");
    f.txtDayone2.SetText("11");
    AdjustStartDay(f, market);
    EXPECT_EQ(Start(), 76);
}

// Of two ticked ranges the longer period decides: 40 + 1 = 41. Counting the unticked factor of 2
// would give 81.
TEST_F(StartDayRules, EmaStopSecondRangeAndUntickedAdjustment) {
    f.chkStopLoss[4].SetValue(1);
    f.chkStopLoss2[4].SetValue(1);
    f.txtAvgPeriod[0].SetText("20");
    f.txtAvgPeriod[1].SetText("40");
    f.txtAdjFac[1].SetText("2"); // not ticked: counts as 1
    CheckEmaStopLookback(f, market);
    EXPECT_EQ(Start(), 41);
}

// Replacing an unusable period and raising the day are separate effects. The stop's periods are
// corrected though no range is ticked, while the day moves just for the ticked buy filter: 50 x 2
// + 1 = 101.
TEST_F(StartDayRules, EmaPeriodTheRunCannotUseBecomesFifty) {
    f.txtAvgPeriod[0].SetText("-1");
    f.txtAvgPeriod[1].SetText("-3");
    CheckEmaStopLookback(f, market); // neither range ticked: only the periods change
    EXPECT_EQ(f.txtAvgPeriod[0].Text(), "50");
    EXPECT_EQ(f.txtAvgPeriod[1].Text(), "50");
    EXPECT_EQ(Start(), 11);
    f.txtEMABuyPeriod.SetText("");
    f.chkStopLoss[9].SetValue(1);
    f.chkAdj[2].SetValue(1);
    f.txtAdjFac[2].SetText("2");
    CheckEmaBuyFilterLookback(f, market);
    EXPECT_EQ(f.txtEMABuyPeriod.Text(), "50");
    EXPECT_EQ(Start(), 101);
}

// The floor is the half rounded up, (6 - 1) / 2 = 2.5 to 3, not the 2 used by the general anchored
// look-back. A minimum of 2 is lifted to 3, and 5 is left alone.
TEST_F(StartDayRules, AnchorFloorRaisesBuyMinSilently) {
    f.txtSMAPeriod.SetText("6"); // h' = 3
    f.txtBuymin.SetText("2");
    ApplyAnchorFloor(f);
    EXPECT_EQ(f.txtBuymin.Text(), "3");
    f.txtBuymin.SetText("5");
    ApplyAnchorFloor(f);
    EXPECT_EQ(f.txtBuymin.Text(), "5");
    EXPECT_TRUE(ui.Calls().empty());
}

// The buy slope matters for strategies 2 and 3, the sell slope for 1 and 3. The buy side applies
// the floor of two before that of three, so a 1 under a quadratic slope yields two messages; the
// sell side checks three first and yields one.
TEST_F(StartDayRules, SlopeMinimums) {
    struct Case {
        const char* name;
        int strategy;
        bool buyQuadratic;
        bool sellQuadratic;
        // 1 checks the buy minimum and 2 the sell minimum.
        int side;
        const char* before;
        // The exact texts in the order shown; an empty list means the value was accepted silently.
        std::vector<std::string> messages;
        const char* after;
    };
    const std::string buyTwo =
        "Buy min can not be less than two when using Linear or Non-Linear slope";
    const std::string buyThree = "Buy min can not be less than three when using Quadratic slope";
    const std::string sellTwo =
        "Sell min can not be less than two when using Linear or Non-Linear slope";
    const std::string sellThree = "Sell min can not be less than three when using Quadratic slope";
    const Case cases[] = {
        {"slope-slope, quadratic sell: both buy messages",
         3,
         false,
         true,
         1,
         "1",
         {buyTwo, buyThree},
         "3"},
        {"rank-rank: no floor", 0, true, true, 1, "1", {}, "1"},
        {"slope-rank, linear: two", 2, false, true, 1, "1", {buyTwo}, "2"},
        {"slope-rank, quadratic buy", 2, true, false, 1, "2", {buyThree}, "3"},
        {"rank-slope ignores the buy slope type", 1, true, false, 1, "2", {}, "2"},
        {"sell side: the three floor first, one message", 3, false, true, 2, "1", {sellThree}, "3"},
        {"sell side, linear", 1, false, false, 2, "0", {sellTwo}, "2"},
        {"sell side, enough", 1, false, true, 2, "3", {}, "3"},
    };
    for (const Case& c : cases) {
        // A new fake for each case, so MessageTexts holds that case's messages alone.
        FakeUserInterface fake;
        fake.SetDefaultMessageAnswer(MessageAnswer::Ok);
        f.cboStrategy.SetListIndex(c.strategy);
        // The screen is shared by the cases, so choosing index 1 has to replace a quadratic
        // choice, index 2, left by an earlier one. The linear sell case relies on this, as it
        // follows a quadratic sell.
        f.optBuySlope[c.buyQuadratic ? 2 : 1].SetValue(true);
        f.optSellSlope[c.sellQuadratic ? 2 : 1].SetValue(true);
        TextBox& box = c.side == 1 ? f.txtBuymin : f.txtSelmin;
        box.SetText(c.before);
        CheckSlopeMinimums(f, fake, static_cast<Integer>(c.side));
        EXPECT_EQ(fake.MessageTexts(), c.messages) << c.name;
        EXPECT_EQ(box.Text(), c.after) << c.name;
    }
}

} // namespace
} // namespace kv
