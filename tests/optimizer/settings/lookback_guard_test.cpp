// The look-back guard: one table of begin days worked out by hand from the rule (every
// range at its maximum, adjust factors stretching periods), run on bare screens, plus the
// strategy form, the typed date and the clamp to the last day.
#include "optimizer/settings/lookback_guard.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

// The four screens the guard reads, with no handlers wired, in-sample begin 51 and
// out-of-sample begin 85 as the first screen's load leaves them.
struct Screens {
    // The members below are constructed before this body runs, so the boxes exist when their texts
    // are set. No date is written here, and a case that needs no move must end with 51 and 85
    // again.
    Screens() {
        opt.txtbegdate2.SetText("51");
        opt.txtOSbegdate2.SetText("85");
    }
    FrmOpt opt;
    FrmOpt2 opt2;
    FrmOpt4 opt4;
    FrmOpt5 opt5;
};

// One row of the table. The setup changes fresh screens, and the two numbers are the begin days
// expected once the guard has run on them.
struct GuardCase {
    const char* name;
    std::function<void(Screens&)> setup;
    // The longest look-back that counts, plus one day, unless the begin was already later; it is
    // held to the market's last day.
    int inSampleBegin;    ///< after the full form
    // Judged on its own starting value: a look-back of 60 days would move the in-sample 51 to 61
    // and leave the out-of-sample 85 alone.
    int outOfSampleBegin; ///< after the full form
};

void Tick(CheckBox& c) {
    // Sets the state directly. With no handlers wired nothing reacts, so the begin days move when
    // a test calls the guard and not before.
    c.SetValue(1);
}

class LookbackGuardTable : public ::testing::TestWithParam<GuardCase> {};

// Each case builds its own market and screens, so no setting leaks from one row to the next. The
// setup must come before the guard, which reads the boxes as they stand at the call.
TEST_P(LookbackGuardTable, FullFormMovesBothBeginDays) {
    // Day numbers run from 1 to 600. The longest look-back that is not meant to be cut off, 400
    // days, still fits with room to spare.
    const MarketData market = test::MarketOf(test::BusinessDays(600));
    Screens s;
    GetParam().setup(s);
    GuardLookbackStart(s.opt, s.opt2, s.opt4, s.opt5, market);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), std::to_string(GetParam().inSampleBegin));
    EXPECT_EQ(s.opt.txtOSbegdate2.Text(), std::to_string(GetParam().outOfSampleBegin));
    // A case whose begin day does not move may leave the date box empty, and that is accepted. A
    // filled box must show the date of the expected day, so index and date cannot drift apart.
    EXPECT_EQ(s.opt.txtBegDate.Text(),
              s.opt.txtBegDate.Text().empty()
                  ? ""
                  : DayIndexDateText(market, Integer(GetParam().inSampleBegin)));
}

// Shorthands for the setups.
void Row(Screens& s, int i) {
    // With the default maxima a ticked row 0 looks back 95 days, which is why so many cases below
    // start from 96.
    Tick(s.opt.chkStrategy[i]);
}
void AdjustYes(Screens& s) {
    // Switches the adjustment on, which brings two things into the look-back: the factors, 2 by
    // default, that stretch the rows' periods, and the adjust EMA days maximum, 200 by default.
    // Cases about factors therefore lower the EMA days, or 200 would hide their result.
    s.opt4.optAdjust[0].SetValue(true);
}

// Every case is the same sum: take the longest look-back among the options that count, add one
// day, and raise each begin day that is earlier. Row 0 by default gives 95 + 1 = 96, which is past
// both 51 and 85, so both move.
INSTANTIATE_TEST_SUITE_P(
    BeginDays, LookbackGuardTable,
    ::testing::Values(GuardCase{"NothingOn", [](Screens&) {}, 51, 85},
                      GuardCase{"Row0Defaults", [](Screens& s) { Row(s, 0); }, 96, 96},
                      GuardCase{"Row0AdjustYesEmaDays100",
                                [](Screens& s) {
                                    Row(s, 0);
                                    AdjustYes(s);
                                    // Lowered from 200 so that the stretched row wins: 95 × 2 =
                                    // 190 days against 100, hence day 191.
                                    s.opt4.txtadjemamax.SetText("100");
                                },
                                191, 191},
                      GuardCase{"Row0AdjustYesEmaDays200",
                                [](Screens& s) {
                                    // The same setup with the EMA days left at 200. Now they
                                    // outlast the row's 190 days and decide the begin day, 201.
                                    Row(s, 0);
                                    AdjustYes(s);
                                },
                                201, 201},
                      GuardCase{"AdjustYesAlone", [](Screens& s) { AdjustYes(s); }, 201, 201},
                      GuardCase{"AdjustOptimizeFactorsBelowOneCountAsOne",
                                [](Screens& s) {
                                    Row(s, 0);
                                    s.opt4.optAdjust[2].SetValue(true);
                                    // Taken literally, 0.75 would shorten 95 days to about 71 and
                                    // leave the begin days too early. A factor below one is raised
                                    // to one, so the row keeps its 95 days.
                                    s.opt4.txtadjpctmax.SetText("0.75");
                                    s.opt4.txtAdjPctmax2.SetText(".75");
                                    s.opt4.txtadjemamax.SetText("20");
                                },
                                96, 96},
                      GuardCase{"FactorsOnlyWithAdjustOn",
                                [](Screens& s) {
                                    Row(s, 0);
                                    // No adjust choice is made, so the factor is not applied. If
                                    // it were, 95 × 3 = 285 days would give day 286.
                                    s.opt4.txtadjpctmax.SetText("3");
                                },
                                96, 96},
                      GuardCase{"Parm2FactorOnSellMaximum",
                                [](Screens& s) {
                                    Row(s, 0);
                                    AdjustYes(s);
                                    // A first factor of 1 and 10 EMA days take the other
                                    // candidates out of the way, leaving the second factor on the
                                    // sell maximum as the longest.
                                    s.opt4.txtadjpctmax.SetText("1");
                                    s.opt4.txtAdjPctmax2.SetText("2.5");
                                    s.opt4.txtadjemamax.SetText("10");
                                },
                                // 95 × 2.5 = 237.5, halves to even: 238
                                239, 239},
                      // (10 - 1) / 2 = 4.5 halves to 4: the run starts on day 95 + 4 + 1.
                      GuardCase{"GamHalfSmaRoundsToEven", [](Screens& s) { Row(s, 9); }, 100, 100},
                      GuardCase{"GamSmaMax12",
                                [](Screens& s) {
                                    Row(s, 9);
                                    // With the default of 10 the half falls on 4.5 and goes down,
                                    // here it falls on 5.5 and goes up. The pair shows rounding to
                                    // the even neighbour, which plain rounding up or cutting off
                                    // would not reproduce in both.
                                    s.opt.txtSMAMax.SetText("12");
                                },
                                // (12 - 1) / 2 = 5.5 halves to 6: 95 + 6 + 1
                                102, 102},
                      GuardCase{"Mam", [](Screens& s) { Row(s, 10); }, 192, 192},
                      GuardCase{"AlphaLargerMaximumPlus3",
                                [](Screens& s) {
                                    Row(s, 11);
                                    // Lowers one side only, so the sell maximum of 95 must be the
                                    // one picked. Using the buy side would give 90 + 3 = 93.
                                    s.opt.txtBuyMax[11].SetText("90");
                                },
                                // the longer maximum, 95, and two days more: 95 + 3
                                98, 98},
                      GuardCase{"MamAndAlpha",
                                [](Screens& s) {
                                    Row(s, 10);
                                    // Both rows are on and the longer one wins: row 10 needs 191
                                    // days, row 11 needs 97. The look-backs are compared, not
                                    // added.
                                    Row(s, 11);
                                },
                                192, 192},
                      GuardCase{"MamSpecialRuleWithoutFactor",
                                [](Screens& s) {
                                    Row(s, 10);
                                    AdjustYes(s);
                                    // Keeps the EMA days out of the result; at their default of
                                    // 200 they would give day 201 and the row's own rule would not
                                    // show.
                                    s.opt4.txtadjemamax.SetText("10");
                                },
                                // factor rows 95 × 2 = 190 stay below 2 × 95 + 1 = 191
                                192, 192},
                      // The rank product scales each period twice, rounding after each:
                      // 40 x 1.5 = 60, x 1.5 = 90 days, so day 91.
                      GuardCase{"RankProductScalesTwice",
                                [](Screens& s) {
                                    Row(s, 6);
                                    // Both maxima are set alike so that neither side outlasts the
                                    // other. Scaling once would give 60 days, which means day 61
                                    // in-sample and an untouched 85 out-of-sample, so 91 in both
                                    // proves the second scaling.
                                    s.opt.txtBuyMax[6].SetText("40");
                                    s.opt.txtSellMax[6].SetText("40");
                                    AdjustYes(s);
                                    s.opt4.txtadjpctmax.SetText("1.5");
                                    s.opt4.txtAdjPctmax2.SetText("1");
                                    s.opt4.txtadjemamax.SetText("10");
                                },
                                91, 91},
                      // The gain product scales the sell period by the first factor:
                      // 100 x 4 = 400 days; the buy period's 10 x 1 stays short.
                      GuardCase{"GainProductCrossesItsFactors",
                                [](Screens& s) {
                                    Row(s, 5);
                                    s.opt.chkBuySell.SetValue(0);
                                    // The uneven periods show which factor goes with which side.
                                    // Uncrossed, the sell period would stay at 100 × 1 and the buy
                                    // period would reach 10 × 4 = 40, giving day 101 instead of
                                    // 401.
                                    s.opt.txtBuyMax[5].SetText("10");
                                    s.opt.txtSellMax[5].SetText("100");
                                    AdjustYes(s);
                                    s.opt4.txtadjpctmax.SetText("4");
                                    s.opt4.txtAdjPctmax2.SetText("1");
                                    s.opt4.txtadjemamax.SetText("10");
                                },
                                401, 401},
                      // Alpha never reads the factors: 95 + 3 whatever they are.
                      GuardCase{"FactorsLeaveAlphaAlone",
                                [](Screens& s) {
                                    Row(s, 11);
                                    AdjustYes(s);
                                    // If the factor did apply, 95 days would grow to 285 and the
                                    // begin day would land far past 98.
                                    s.opt4.txtadjpctmax.SetText("3");
                                    s.opt4.txtadjemamax.SetText("10");
                                },
                                98, 98},
                      // BOOM's band of rank/rank reaches its longest period and a day back
                      // while its lowest minimum is below the periods ranked.
                      GuardCase{"BoomBandOfRankRank",
                                [](Screens& s) {
                                    Row(s, 0);
                                    // The band's 120 days outlast the row's 95, so the band sets
                                    // the begin day: 120 + 1.
                                    s.opt4.txtboperiodmax.SetText("120");
                                },
                                121, 121},
                      GuardCase{"BoomMinimumAtTheLongestPeriodLeavesNoBand",
                                [](Screens& s) {
                                    Row(s, 0);
                                    s.opt4.txtboperiodmax.SetText("120");
                                    // The minimum now equals the row's longest period of 95, so it
                                    // is no longer below it and the 120 drops out. What remains is
                                    // the row itself, 95 + 1 = 96. Together with the case before,
                                    // this fixes the comparison as strict.
                                    s.opt4.txtBOminmin.SetText("95");
                                },
                                96, 96},
                      // BAT under linear slopes: 2 x 1 + 1 is below 95, its period 150.
                      GuardCase{"BatBandOfLinearSlopes",
                                [](Screens& s) {
                                    Row(s, 3);
                                    Tick(s.opt.chkSlope3L);
                                    s.opt4.txtBatPeriodMax.SetText("150");
                                },
                                151, 151},
                      GuardCase{"EmaStopNoAdjust", [](Screens& s) { Tick(s.opt2.chkEMA); }, 201,
                                201},
                      GuardCase{"EmaStopOptimizeFactor2",
                                [](Screens& s) {
                                    Tick(s.opt2.chkEMA);
                                    // The EMA stop's 200 days are doubled to 400. Without a
                                    // factor, as in the case before, the same stop asks for day
                                    // 201.
                                    s.opt2.optAdj1[2].SetValue(true);
                                },
                                401, 401},
                      GuardCase{"SecondEmaSetWithFactor",
                                [](Screens& s) {
                                    // The first EMA stop stays unticked, so its 200 days do not
                                    // count. The second set uses its own maximum and factor: 100 ×
                                    // 1.5 = 150 days, day 151.
                                    Tick(s.opt2.chkEMA2);
                                    s.opt2.txtEMAMax2.SetText("100");
                                    s.opt2.optAdj1[0].SetValue(true);
                                    s.opt2.txtAdjFacMax[1].SetText("1.5");
                                },
                                151, 151},
                      GuardCase{"RorBuyDays",
                                [](Screens& s) {
                                    Tick(s.opt5.chkBuy);
                                    // A plain period with no factor: 140 + 1 = 141.
                                    s.opt5.txtbuydaysmax.SetText("140");
                                },
                                141, 141},
                      GuardCase{"DynamicPeriods",
                                [](Screens& s) {
                                    // Both sets are on and the second is the longer, so 130
                                    // decides and not 120.
                                    Tick(s.opt2.chkDynamic);
                                    s.opt2.txtdynperiodmax.SetText("120");
                                    Tick(s.opt2.chkDynamic2);
                                    s.opt2.txtDynPeriodMax2.SetText("130");
                                },
                                131, 131},
                      GuardCase{"KaseDevPeriods",
                                [](Screens& s) {
                                    Tick(s.opt2.chkKasedev);
                                    s.opt2.txtkaseperiodmax.SetText("110");
                                    Tick(s.opt2.chkKaseDev2);
                                    // Here the first set is the longer one, 110 against 90. With
                                    // the case above, the larger value wins whichever set holds
                                    // it.
                                    s.opt2.txtKasePeriodMax2.SetText("90");
                                },
                                111, 111},
                      GuardCase{"RorSellDays",
                                [](Screens& s) {
                                    Tick(s.opt2.chkSell2);
                                    // 99 + 1 = 100 is past both starting days, so both begin days
                                    // move.
                                    s.opt2.txtSellDaysMax2.SetText("99");
                                },
                                100, 100},
                      GuardCase{"CorrelationPeriod",
                                [](Screens& s) {
                                    Tick(s.opt4.chkCorr);
                                    s.opt4.txtpercorrmax.SetText("170");
                                },
                                171, 171},
                      GuardCase{"EmaBuyFilterWithFactor",
                                [](Screens& s) {
                                    // Ticking alone would give 151; the choice in the adjust row
                                    // brings in the factor.
                                    Tick(s.opt5.chkEMABuy);
                                    s.opt5.optAdj3[0].SetValue(true);
                                },
                                // 150 × 2.0
                                301, 301},
                      GuardCase{"EmaCrossoverBuyLongEma",
                                [](Screens& s) { Tick(s.opt5.chkEMACrossBuy); }, 201, 201},
                      GuardCase{"TrendlineBuySize",
                                [](Screens& s) {
                                    Tick(s.opt5.chkTLBuy);
                                    // The size counts as a number of days: 90 + 1 = 91.
                                    s.opt5.TxtTLBuySizeMax.SetText("90");
                                },
                                91, 91},
                      GuardCase{"NotWeighed",
                                [](Screens& s) {
                                    // Options the full guard passes over even when they are
                                    // switched on. Each of the large maxima below would push the
                                    // begin days to 401 or beyond if it were read, so unchanged
                                    // days show that none is. The RSI buy period is left to the
                                    // local check that its own screen runs.
                                    for (CheckBox* c :
                                         {&s.opt2.chKLoss, &s.opt2.chkParabolic, &s.opt2.chkAMA,
                                          &s.opt2.chkRSI, &s.opt2.chkEMACross, &s.opt2.chkTL,
                                          &s.opt5.chkParaBuy, &s.opt5.chkRSIBuy, &s.opt5.chkCorrBuy,
                                          &s.opt5.chkBetaBuy})
                                        Tick(*c);
                                    s.opt2.txtAMAMax.SetText("4000");
                                    s.opt2.txtRSIPeriodMax.SetText("400");
                                    s.opt2.txtLongEMACrossMax.SetText("400");
                                    s.opt5.txtRSIBuyPeriodMax.SetText("400");
                                    s.opt5.txtBetaBuyPeriodMax.SetText("400");
                                    s.opt5.txtCorrBuyPeriodMax.SetText("400");
                                    s.opt4.txtAdjemamax2.SetText("400");
                                    s.opt4.txtAdjemamax3.SetText("400");
                                    s.opt.txtBuymin[0].SetText("400");
                                },
                                51, 85},
                      GuardCase{"SwitchedOffOptionsNotWeighed",
                                [](Screens& s) {
                                    // The reverse of the case above: these two maxima do count,
                                    // but only with their switch on. Unticked, 500 days are
                                    // ignored.
                                    s.opt2.txtemamax.SetText("500");
                                    s.opt4.txtpercorrmax.SetText("500");
                                },
                                51, 85},
                      GuardCase{"BeginAtLookbackPlusOneStays",
                                [](Screens& s) {
                                    Row(s, 0);
                                    // Day 96 is the first day with 95 days before it, so it is
                                    // allowed to stay. The out-of-sample 120 is later still and is
                                    // not pulled back.
                                    s.opt.txtbegdate2.SetText("96");
                                    s.opt.txtOSbegdate2.SetText("120");
                                },
                                96, 120},
                      GuardCase{"BeginAtLookbackMoves",
                                [](Screens& s) {
                                    Row(s, 0);
                                    // One day too early: day 95 has only 94 days before it. With
                                    // the case above this pins the limit, where a begin equal to
                                    // the look-back moves and one day more stays.
                                    s.opt.txtbegdate2.SetText("95");
                                },
                                96, 96},
                      GuardCase{"EmptyIndexCountsAsDayZero",
                                [](Screens& s) {
                                    Tick(s.opt2.chkDynamic);
                                    // A look-back of 0 still needs begin day 1. The empty box
                                    // reads as day 0, which is not past the look-back, so it moves
                                    // to 1; the out-of-sample 85 is already later.
                                    s.opt2.txtdynperiodmax.SetText("0");
                                    s.opt.txtbegdate2.SetText("");
                                },
                                1, 85},
                      GuardCase{"TextNotANumberCountsAsZero",
                                [](Screens& s) {
                                    Row(s, 0);
                                    // The text reads as 0 and the sell maximum as its leading
                                    // number, 40. The row then needs day 41, which 51 already
                                    // satisfies, so neither begin day moves.
                                    s.opt.txtBuyMax[0].SetText("abc");
                                    s.opt.txtSellMax[0].SetText("40days");
                                },
                                51, 85},
                      GuardCase{"BeyondLastDayClampedToLastDay",
                                [](Screens& s) {
                                    Tick(s.opt2.chkEMA);
                                    // 700 days would ask for day 701, but the market ends at 600.
                                    // The begin day stops there, so its date can still be looked
                                    // up.
                                    s.opt2.txtemamax.SetText("700");
                                },
                                600, 600},
                      GuardCase{"HugeValueStaysOnLastDay",
                                [](Screens& s) {
                                    Tick(s.opt2.chkEMA);
                                    // Far beyond what an integer can hold. The result must be the
                                    // same last day, with no overflow or wrapped day number along
                                    // the way.
                                    s.opt2.txtemamax.SetText("1E+300");
                                },
                                600, 600}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// The strategy form is given the first screen alone, so it sees the rows' plain maxima and neither
// the factors nor the EMA stop. It also moves one begin day, where the full form moves both.
TEST(LookbackGuard, StrategyFormIgnoresFactorsAndOtherScreens) {
    const MarketData market = test::MarketOf(test::BusinessDays(600));
    Screens s;
    Row(s, 0);
    AdjustYes(s);
    Tick(s.opt2.chkEMA);
    // The row's 95 days count unstretched here, giving day 96, although the adjust choice is on
    // and would double them in the full form.
    GuardStrategyLookbackStart(s.opt, market);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "96");
    EXPECT_EQ(s.opt.txtBegDate.Text(), DayIndexDateText(market, 96));
    EXPECT_EQ(s.opt.txtOSbegdate2.Text(), "85");
    EXPECT_EQ(s.opt.txtOSbegdate.Text(), "");
    // The full form afterwards: the adjust EMA days maximum (200) and the EMA stop with
    // factor 1 give 200.
    GuardLookbackStart(s.opt, s.opt2, s.opt4, s.opt5, market);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "201");
    EXPECT_EQ(s.opt.txtOSbegdate2.Text(), "201");
}

// A begin day once raised stays raised when the options that raised it are switched off. The first
// guard call sets 192, and two later calls with a shorter look-back must leave it there.
TEST(LookbackGuard, NeverMovesABeginDayEarlier) {
    const MarketData market = test::MarketOf(test::BusinessDays(600));
    Screens s;
    Row(s, 10);
    GuardLookbackStart(s.opt, s.opt2, s.opt4, s.opt5, market);
    ASSERT_EQ(s.opt.txtbegdate2.Text(), "192");
    // Without this the row would go on asking for 191 days, and the later calls would prove
    // nothing. With row 0 in its place 95 days are enough.
    s.opt.chkStrategy[10].SetValue(0);
    Row(s, 0);
    GuardLookbackStart(s.opt, s.opt2, s.opt4, s.opt5, market);
    // Run after the full form so that both are tested against the same late begin day.
    GuardStrategyLookbackStart(s.opt, market);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "192");
    EXPECT_EQ(s.opt.txtOSbegdate2.Text(), "192");
}

// The date box takes precedence over the index, but only when it holds a complete date. The order
// matters: the date first replaces the index, and the look-back is tested on the new day.
TEST(LookbackGuard, FullFormTakesInATypedDateOfTenCharactersFirst) {
    const MarketData market = test::MarketOf(test::BusinessDays(600));
    Screens s;
    Row(s, 0);
    // Set to disagree with the date box, so the result tells which of the two the guard started
    // from.
    s.opt.txtbegdate2.SetText("300");
    // Eight characters: not taken in, the old day 300 is tested and stays.
    s.opt.txtBegDate.SetText("01/05/98");
    GuardLookbackStart(s.opt, s.opt2, s.opt4, s.opt5, market);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "300");
    // A full date of day 1 is taken in, then moved past the look-back.
    s.opt.txtBegDate.SetText("01/05/1998");
    GuardLookbackStart(s.opt, s.opt2, s.opt4, s.opt5, market);
    // The index has dropped from 300 to 96. The guard's own move went forward, from day 1 to 96;
    // it was the typed date that brought the day down first.
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "96");
    EXPECT_EQ(s.opt.txtBegDate.Text(), DayIndexDateText(market, 96));
}

// The same complete date that the full form accepts. The strategy form tests the index alone,
// finds 300 past the 95 days and leaves it; taking the date in would have ended on 96.
TEST(LookbackGuard, StrategyFormDoesNotTakeInTheTypedDate) {
    const MarketData market = test::MarketOf(test::BusinessDays(600));
    Screens s;
    Row(s, 0);
    s.opt.txtbegdate2.SetText("300");
    s.opt.txtBegDate.SetText("01/05/1998");
    GuardStrategyLookbackStart(s.opt, market);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "300");
}

// Checks the look-backs themselves, in days, before a day is added and before any begin day is
// compared. With no row ticked the result is 0, not a default period.
TEST(LookbackGuard, RowLookbacksWithFactors) {
    Screens s;
    EXPECT_EQ(StrategyRowsLookback(s.opt), 0);
    Row(s, 0);
    // Above the sell maximum of 95, so the buy side decides. 100.5 goes down to 100 and 101.5
    // below goes up to 102, the even neighbour each time.
    s.opt.txtBuyMax[0].SetText("100.5");
    EXPECT_EQ(StrategyRowsLookback(s.opt), 100); // halves to even
    s.opt.txtBuyMax[0].SetText("101.5");
    EXPECT_EQ(StrategyRowsLookback(s.opt), 102);
    // The second factor doubles the sell maximum, 95 days.
    AdjustYes(s);
    // The buy maximum is still 101.5 and a factor of 1 keeps it at 102 days. The doubled sell side
    // is longer, 95 × 2 = 190, and the EMA days are too short to matter.
    s.opt4.txtadjpctmax.SetText("1");
    s.opt4.txtAdjPctmax2.SetText("2");
    s.opt4.txtadjemamax.SetText("10");
    EXPECT_EQ(FullLookback(s.opt, s.opt2, s.opt4, s.opt5), 190);
}

// The check weighs a single field against the in-sample begin, and its flag says whether that
// field's option is on. No other option or screen is consulted, and the out-of-sample begin stays
// at 85 even when the look-back would reach past it.
TEST(LookbackGuard, LocalCheckMovesOnlyTheInSampleBegin) {
    const MarketData market = test::MarketOf(test::BusinessDays(600));
    Screens s;
    TextBox field(nullptr, "field");
    field.SetText("40");
    s.opt.txtbegdate2.SetText("30");
    // With the flag off the field's 40 days are ignored, though day 30 is too early for them.
    CheckLocalLookback(s.opt, market, false, field);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "30");
    CheckLocalLookback(s.opt, market, true, field);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "41");
    EXPECT_EQ(s.opt.txtBegDate.Text(), DayIndexDateText(market, 41));
    EXPECT_EQ(s.opt.txtOSbegdate2.Text(), "85");
    // 20 days would be content with day 21, but the begin is not moved back from 41.
    field.SetText("20");
    CheckLocalLookback(s.opt, market, true, field);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "41");
    // A field of the last day or more puts the begin day on the last day.
    field.SetText("599");
    CheckLocalLookback(s.opt, market, true, field);
    EXPECT_EQ(s.opt.txtbegdate2.Text(), "600");
}

} // namespace
} // namespace kv
