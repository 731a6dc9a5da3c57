// Execute's refusals against what the run reads: a refusal names the box whose value must
// change, offers values that work there as a person would type them, and a box the run never
// reads refuses nothing.
#include "app/numeric_box_sweep.h"

#include "strategy/loaded_value_bounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv {
namespace {

using namespace box_sweep;

// The last message Execute gave, "" when it ran.
std::string ExecuteSays(SweepProgram& p) {
    SummaryRecord& summary = p.runs.Engine().Records.Summary;
    summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    if (summary.HasValues) return {};
    const std::vector<std::string> all = p.ui.MessageTexts();
    return all.size() > before ? all.back() : "said nothing and did not run";
}

TextBox& Box(SweepProgram& p, const std::string& key) {
    return static_cast<TextBox&>(ControlOf(p.frmTab, key));
}

std::string SummaryBytes(SweepProgram& p) {
    std::ifstream in(p.File("RUN.SUM"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "Buy and Sell using Alpha" never scales its periods: the "Adjust " factors are not read.
TEST(RefusalsNameTheirBox, AlphaRankingRunsWhateverTheAdjustFactors) {
    std::string first;
    for (const char* factor : {".5", ".75", "1", "0", "1000"}) {
        SCOPED_TRACE(factor);
        SweepProgram p;
        p.SetUp({"txtBuymin", {"chkAdjust"}, 11});
        Box(p, "txtBuymin").SetText("2");
        Box(p, "txtBuymax").SetText("20");
        Box(p, "txtBuyDelta").SetText("18");
        Box(p, "txtAdjustPct").SetText(factor);
        Box(p, "txtAdjustPct2").SetText(factor);
        ASSERT_EQ(ExecuteSays(p), "");
        const std::string bytes = SummaryBytes(p);
        if (first.empty()) first = bytes;
        EXPECT_EQ(bytes, first);
    }
}

// The Sharpe ratio ranking scales its periods: its factor is held to them, the bound offered
// as a person types it, and typing it runs.
TEST(RefusalsNameTheirBox, BoundsAreOfferedReadablyAndTypingThemWorks) {
    SweepProgram p;
    p.SetUp({"txtBuymin", {"chkAdjust"}, 12});
    Box(p, "txtBuymin").SetText("2");
    Box(p, "txtBuymax").SetText("49");
    Box(p, "txtBuyDelta").SetText("47");
    Box(p, "txtAdjustPct").SetText("1000");
    const std::string said = ExecuteSays(p);
    // The market's 700 days leave a look-back of 680 days before its last 20: the factor times
    // 49, rounded, may reach 680, so up to 680.5 / 49 = 13.8877...: offered as 13.88 (below
    // the 32766.5 / 49 = 668.7 a run counts), the lowest 1.5 / 2 as it stands.
    ASSERT_EQ(p.market.NumDays, 700);
    EXPECT_NE(said.find(StrategyBoxTitle("txtAdjustPct") + " holds 1000"), std::string::npos)
        << said;
    EXPECT_NE(said.find("from .75 to 13.88 there"), std::string::npos) << said;
    EXPECT_EQ(said.find("13.880"), std::string::npos) << said;
    // Typed in both factors, the offer runs: leaving the box moves the start date for it.
    for (const char* key : {"txtAdjustPct", "txtAdjustPct2"}) {
        Box(p, key).TypeText("13.88");
        Box(p, key).PersonLeaves();
    }
    EXPECT_EQ(ExecuteSays(p), "");
    // One step past it, the look-back reaches past the market's days.
    Box(p, "txtAdjustPct").TypeText("13.9");
    Box(p, "txtAdjustPct").PersonLeaves();
    EXPECT_NE(ExecuteSays(p), "");
}

// Tallisent's two loops, 49 periods by 695, make 34,055 test cases, more than a run numbers:
// Execute names the box that makes them and offers the values that keep them within 32,767 and
// the look-back within the market: 49 x 668 = 32,732 and 49 x 669 = 32,781, below the 680 the
// market's 700 days leave a look-back. Each end of the offer runs once typed.
TEST(RefusalsNameTheirBox, TooManyTestCasesAreRefusedInTheBoxThatMakesThem) {
    SweepProgram p;
    p.SetUp({"txtMaxTS2", {}, Tallisent, false});
    Box(p, "txtMinTS1").SetText("1");
    Box(p, "txtMaxTS1").SetText("49");
    Box(p, "txtMinTS2").SetText("1");
    ASSERT_TRUE(TypeAndLeave(p, "txtMaxTS2", "2147483648"));
    ASSERT_EQ(p.market.NumDays, 700);
    ASSERT_EQ(Box(p, "txtMaxTS2").Text(), "695");
    const std::string said = ExecuteSays(p);
    const std::string title = StrategyBoxTitle(p.frmTab, "txtMaxTS2");
    EXPECT_EQ(said.rfind(title + " holds 695, but ", 0), 0u) << said;
    EXPECT_NE(said.find("34,055 test cases"), std::string::npos) << said;
    EXPECT_NE(said.find("\"Min TS 1\" to \"Max TS 1\""), std::string::npos) << said;
    EXPECT_NE(said.find("Please type a whole number from 1 to 668 there"), std::string::npos)
        << said;
    // A save refuses it with the same words, as the file would be refused at Execute.
    {
        const std::size_t before = p.ui.MessageTexts().size();
        StrategyFileSession save = p.Session();
        p.ui.QueueSaveFile(FileDialogResult::Chosen(p.File("COUNT.DFT")));
        SaveStrategyFileAs(save);
        ASSERT_GT(p.ui.MessageTexts().size(), before);
        const std::string saved = p.ui.MessageTexts()[before];
        EXPECT_NE(saved.find(said.substr(0, said.find(" there") + 6)), std::string::npos) << saved;
    }
    // The highest end runs: judged by Execute's check, as its 32,732 test cases would take long.
    ASSERT_TRUE(TypeAndLeave(p, "txtMaxTS2", "668"));
    EXPECT_EQ(p.runs.ExecuteRefusal(), "");
    ASSERT_TRUE(TypeAndLeave(p, "txtMaxTS2", "669"));
    EXPECT_NE(p.runs.ExecuteRefusal(), "");
    ASSERT_TRUE(TypeAndLeave(p, "txtMaxTS2", "1"));
    EXPECT_EQ(ExecuteSays(p), "");
}

TEST(ReadableBound, RoundsInwardToAFewDigits) {
    EXPECT_EQ(ReadableBound(668.704081632653, 0.75), 668.7);
    EXPECT_EQ(ReadableBound(0.75, 668.7), 0.75);
    EXPECT_EQ(ReadableBound(1.0 / 3, 10), 0.3334);
    EXPECT_EQ(ReadableBound(2.0 / 3, 0), 0.6666);
    EXPECT_EQ(ReadableBound(32766.5 / 7, 0), 4680);
    // Ends too close for four digits keep as many as they need.
    EXPECT_EQ(ReadableBound(1.000041, 1.00006), 1.00005);
    // A single's largest, offered with 15 digits, would read past it.
    EXPECT_EQ(ReadableBound(3.4028234663852886e38, -3.4028234663852886e38), 3.402e38);
    EXPECT_EQ(ReadableBound(12, 100), 12);
    EXPECT_EQ(ReadableBound(1e30, 0), 1e30);
}

// Each step counts its own range's longest period: a sell range refused is named as such.
TEST(RefusalsNameTheirBox, AStepCountsItsOwnRange) {
    struct Case {
        const char* sellMax;
        const char* sellDelta;
        const char* named; // the box the refusal names
        const char* offered;
    };
    // The market's 700 days leave a look-back of 680 days before its last 20: Sell max + 1;
    // a Sell max below the Sell min of 20 would run no sell period.
    for (const Case& c : {Case{"65535", "1", "txtSelmax", "from 20 to 680 there"},
                          Case{"32766", "10", "txtSelDelta", "from 1 to 1"}}) {
        SCOPED_TRACE(c.sellMax);
        SweepProgram p;
        p.SetUp({"txtSelmax", {}, RankRank, false});
        Box(p, "txtBuymin").SetText("20");
        Box(p, "txtBuymax").SetText("30");
        Box(p, "txtBuyDelta").SetText("10");
        Box(p, "txtSelmax").SetText(c.sellMax);
        Box(p, "txtSelDelta").SetText(c.sellDelta);
        const std::string said = ExecuteSays(p);
        EXPECT_EQ(said.rfind(StrategyBoxTitle(p.frmTab, c.named) + " holds", 0), 0u) << said;
        EXPECT_NE(said.find(c.offered), std::string::npos) << said;
    }
}

// POP weighs the funds of every ranking by gain the same way: one rule for all of them.
TEST(RefusalsNameTheirBox, PopOfZeroIsRefusedUnderEveryGainRanking) {
    for (int strategy : {0, 1, 2, 5, 6}) {
        for (const char* pop : {"0", "-1"}) {
            SCOPED_TRACE(std::to_string(strategy) + " " + pop);
            SweepProgram p;
            p.SetUp({"txtTrend", {"chkTrend"}, strategy});
            Box(p, "txtTrend").SetText(pop);
            const std::string said = ExecuteSays(p);
            EXPECT_EQ(said.rfind(StrategyBoxTitle("txtTrend") + " holds " + pop, 0), 0u) << said;
        }
    }
    // The slope rankings never read it.
    SweepProgram p;
    p.SetUp({"txtTrend", {"chkTrend"}, SlopeSlope});
    Box(p, "txtTrend").SetText("0");
    EXPECT_EQ(ExecuteSays(p), "");
}

// A BOOM minimum below 0 lets the gain ranking measure BOOM gains on a period the "Adjust "
// factor scales down to 0 days, where the gain per day since the anchor is 0 / 0: such a
// factor is refused by name, never met as an overflow in the middle of the run.
TEST(RefusalsNameTheirBox, BoomBelowZeroDaysHoldsTheGainFactorToADay) {
    const struct {
        int strategy;
        const char* boMin;
        const char* buyFactor;
        const char* sellFactor;
        const char* refused; // the box named, "" when the run goes ahead
    } cases[] = {
        {0, "-1", "1", ".2", "txtAdjustPct2"},
        {0, "-1", ".5", "1", "txtAdjustPct"},
        {1, "-1", ".4", "1", "txtAdjustPct"},
        {2, "-1", "1", ".5", "txtAdjustPct2"},
        // Scaled to a day or more, or a minimum of 0 or more: the BOOM gain has days to divide.
        {0, "-1", ".75", ".75", ""},
        {0, "0", ".2", ".2", ""},
        // The slope ranking on the other side reads no BOOM gain.
        {1, "-1", "1", ".2", ""},
        {2, "-1", ".2", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.strategy) + " " + c.boMin + " " + c.buyFactor + " " +
                     c.sellFactor);
        SweepProgram p;
        p.SetUp({"txtBOmin", {"chkAdjust", "chkBO"}, c.strategy});
        Box(p, "txtBuymin").SetText("1");
        Box(p, "txtBuymax").SetText("1");
        Box(p, "txtSelmin").SetText("1");
        Box(p, "txtSelmax").SetText("1");
        Box(p, "txtBOmin").SetText(c.boMin);
        Box(p, "txtAdjustPct").SetText(c.buyFactor);
        Box(p, "txtAdjustPct2").SetText(c.sellFactor);
        const std::string said = ExecuteSays(p);
        if (*c.refused == 0) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said.rfind(StrategyBoxTitle(c.refused) + " holds", 0), 0u) << said;
        }
    }
}

// Under general anchored momentum the look-back is Buy max and half the smoothing period: a
// long Buy max is named, not the smoothing period, and a smoothing period past what a run
// counts is named before the Buy min its own rule raised.
TEST(RefusalsNameTheirBox, AnchoredMomentumNamesTheBoxToChange) {
    struct Case {
        const char* key;
        const char* text;
        const char* named;
    };
    for (const Case& c :
         {Case{"txtBuymax", "1e3", "txtBuymax"}, Case{"txtSMAPeriod", "65535", "txtSMAPeriod"}}) {
        SCOPED_TRACE(c.key);
        SweepProgram p;
        p.SetUp({"txtSMAPeriod", {}, GeneralAnchoredMomentum});
        Box(p, c.key).TypeText(c.text);
        const std::string said = ExecuteSays(p);
        // Each box by the caption this strategy's screen shows.
        const FrmTab& t = p.frmTab;
        EXPECT_NE(said.find(StrategyBoxTitle(t, c.named) + " holds"), std::string::npos) << said;
        if (std::string(c.named) != "txtSMAPeriod") {
            EXPECT_EQ(said.find(StrategyBoxTitle(t, "txtSMAPeriod")), std::string::npos) << said;
        }
        EXPECT_EQ(said.find(StrategyBoxTitle(t, "txtBuymin")), std::string::npos) << said;
    }
}

// A box's rule that moves the start date says so at once, and a date refusal names the box
// only while the date is still where its rule put it, the person can change the box, and the
// run itself needs no start that late.
TEST(RefusalsNameTheirBox, AStartDateABoxMovedNamesTheBox) {
    struct Case {
        const char* key;
        bool personTypesDate; // the person sets the start date after leaving the box
        bool greyed;          // sell = buy greys Sell max after its rule moved the date
        bool blamed;
    };
    for (const Case& c :
         {Case{"txtBatPeriod", false, false, true}, Case{"txtBatPeriod", true, false, false},
          // Sell max ranks the sell side: the run needs the start it put there.
          Case{"txtSelmax", false, false, false}, Case{"txtSelmax", false, true, false}}) {
        SCOPED_TRACE(std::string(c.key) + (c.personTypesDate ? " date typed" : "") +
                     (c.greyed ? " greyed" : ""));
        SweepProgram p;
        p.SetUp({"txtBatPeriod", {"chkBat"}, RankRank, false});
        // Day 600 ends the test: a start after day 581 leaves fewer than 20 market days.
        p.frmTab.TxtDayend2.SetText("600");
        StepDayIndex(p.market, p.frmTab.txtDayend, p.frmTab.TxtDayend2, 0);
        const std::string before = p.frmTab.txtDayone.Text();
        const std::size_t shown = p.ui.MessageTexts().size();
        Box(p, c.key).TypeText("590");
        Box(p, c.key).PersonLeaves();
        // A period of 590 looks back to day 591.
        EXPECT_EQ(p.frmTab.txtDayone2.Text(), "591");
        const std::string moved = DayIndexDateText(p.market, 591);
        ASSERT_EQ(p.ui.MessageTexts().size(), shown + 1);
        EXPECT_EQ(p.ui.MessageTexts().back(),
                  StrategyBoxTitle(p.frmTab, c.key) +
                      " holds 590, a look-back that moved the start date " + "from " + before +
                      " to " + moved + ".");
        if (c.personTypesDate) {
            p.frmTab.txtDayone.TypeText(moved);
            p.frmTab.txtDayone.PersonLeaves();
        }
        if (c.greyed) p.frmTab.chkBuysel.SetValue(1);
        const std::string said = ExecuteSays(p);
        EXPECT_NE(said.find("The start date " + moved), std::string::npos) << said;
        EXPECT_EQ(said.find("was put there on leaving " + StrategyBoxTitle(p.frmTab, c.key)) !=
                      std::string::npos,
                  c.blamed)
            << said;
    }
}

// A look-back that leaves no start with a run's market days, or a value the run cannot use,
// moves no date: Execute names the box, and typing what it offers runs from the person's date.
TEST(RefusalsNameTheirBox, ARefusedLookBackKeepsThePersonsDate) {
    struct Case {
        const char* key;
        std::vector<std::string> ticks;
        int strategy;
        const char* text;
    };
    for (const Case& c : {Case{"txtAdjFac(1)", {"chkStopLoss(4)", "chkAdj(1)"}, RankRank, "1E3"},
                          Case{"txtDevperiod(0)", {"chkStopLoss(2)"}, RankRank, "32767"},
                          Case{"txtBuymax", {}, RankRank, "1E3"},
                          Case{"txtBatPeriod", {"chkBat"}, RankRank, "1e3"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        SweepProgram p;
        p.SetUp({c.key, c.ticks, c.strategy});
        const std::string start = p.frmTab.txtDayone.Text();
        Box(p, c.key).TypeText(c.text);
        Box(p, c.key).PersonLeaves();
        EXPECT_EQ(p.frmTab.txtDayone.Text(), start);
        const std::string said = ExecuteSays(p);
        EXPECT_EQ(p.frmTab.txtDayone.Text(), start);
        // BAT is read only by the slope rankings: this run needs no look-back of it.
        if (std::string(c.key) == "txtBatPeriod") {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find(StrategyBoxTitle(p.frmTab, c.key) + " holds"), std::string::npos)
            << said;
    }
}

// A strategy file's period of a range the strategy does not rank by is only counted: it opens
// as written, moves no date, and Execute neither refuses nor names it.
TEST(RefusalsNameTheirBox, AFilesPeriodTheStrategyDoesNotRankByMovesNoDate) {
    for (const char* text : {"1000", "32767"}) {
        SCOPED_TRACE(text);
        SweepProgram p;
        p.SetUp({"txtMaxTS1", {}, RankRank});
        const std::string start = p.frmTab.txtDayone.Text();
        p.OpenWith("txtMaxTS1", Val(text));
        EXPECT_EQ(p.frmTab.txtMaxTS1.Text(), text);
        EXPECT_EQ(p.frmTab.txtDayone.Text(), start);
        const std::string said = ExecuteSays(p);
        EXPECT_EQ(said.find(StrategyBoxTitle(p.frmTab, "txtMaxTS1")), std::string::npos) << said;
    }
}

} // namespace
} // namespace kv
