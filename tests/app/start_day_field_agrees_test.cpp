// The start-date field counts the minimum Execute holds a run to: switching a stop or a
// strategy on raises the field to that day and no other, and a box the run holds no day for
// before the start leaves the field where it is.
#include "app/numeric_box_sweep.h"

#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

using namespace box_sweep;

std::vector<std::string> ExecuteSays(SweepProgram& p) {
    const std::size_t before = p.ui.MessageTexts().size();
    p.runs.Engine().Records.Summary.HasValues = false;
    p.Execute();
    const std::vector<std::string> all = p.ui.MessageTexts();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

bool Mentions(const std::vector<std::string>& said, const std::string& words) {
    for (const std::string& m : said)
        if (m.find(words) != std::string::npos) return true;
    return false;
}

struct SwitchCase {
    const char* what;
    int strategy;
    std::function<void(FrmTab&)> prepare; // boxes set before the switch
    std::function<void(FrmTab&)> flick;   // what the person switches on
};

TEST(StartDayFieldAgrees, SwitchingOnRaisesTheFieldToExecutesMinimum) {
    const std::vector<SwitchCase> cases = {
        // The dynamic stop's buy filter reads a day past its period.
        {"dynamic stop", RankRank, [](FrmTab& t) { t.txtDynPeriod[0].SetText("60"); },
         [](FrmTab& t) { t.chkStopLoss[3].PersonClick(); }},
        // An "Adjust " factor lengthens the ranked periods.
        {"loss stop with Adjust 3", RankRank,
         [](FrmTab& t) {
             t.chkAdjust.SetValue(1);
             t.txtAdjustPct.SetText("3");
             t.txtAdjustPct2.SetText("3");
         },
         [](FrmTab& t) { t.chkStopLoss[0].PersonClick(); }},
        // Most anchored momentum with BOOM reads its band's gain from twice the period back.
        {"most anchored with BOOM", RankRank,
         [](FrmTab& t) {
             t.chkBO.SetValue(1);
             t.txtBOperiod.SetText("30");
             t.txtBOmin.SetText("1");
         },
         [](FrmTab& t) { t.cboStrategy.SetListIndex(MostAnchoredMomentumIndex); }},
        {"sell = buy with BOOM", RankRank,
         [](FrmTab& t) {
             t.chkBuysel.SetValue(0);
             t.chkBO.SetValue(1);
             t.txtBOperiod.SetText("90");
             t.txtBOmin.SetText("1");
         },
         [](FrmTab& t) { t.chkBuysel.PersonClick(); }},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        SweepProgram p;
        p.SetUp({"", {}, c.strategy});
        FrmTab& t = p.frmTab;
        c.prepare(t);
        t.txtDayone2.SetText("1");
        c.flick(t);
        const Integer minimum = RunMinimumStartDay(t);
        ASSERT_GT(minimum, 1);
        EXPECT_EQ(Val(t.txtDayone2.Text()), minimum);
        EXPECT_GT(minimum, ComputeMinimumStartDay(t, MinimumStartScope::Full))
            << "the case no longer tells the two minimums apart";
        const std::vector<std::string> said = ExecuteSays(p);
        EXPECT_FALSE(Mentions(said, "start date"));
        for (const char* words : RunTimeErrorWords) EXPECT_FALSE(Mentions(said, words)) << words;
    }
}

// The run reads the short averages of the EMA crossovers from the first day of data on.
TEST(StartDayFieldAgrees, AShortEmaLeavesTheStartDayWhereItIs) {
    for (const char* typed : {"20", "650", "99999"}) {
        SCOPED_TRACE(typed);
        SweepProgram p;
        p.SetUp({"txtShortPeriod(0)", {"chkStopLoss(14)"}, RankRank});
        FrmTab& t = p.frmTab;
        t.txtLongPeriod[0].SetText("30");
        const std::string start = t.txtDayone2.Text();
        t.txtShortPeriod[0].TypeText(typed);
        t.txtShortPeriod[0].PersonLeaves();
        EXPECT_EQ(t.txtDayone2.Text(), start);
        const std::vector<std::string> said = ExecuteSays(p);
        EXPECT_FALSE(Mentions(said, "start date"));
        for (const char* words : RunTimeErrorWords) EXPECT_FALSE(Mentions(said, words)) << words;
        // It runs, or is refused naming the box rather than the start date.
        EXPECT_TRUE(p.runs.Engine().Records.Summary.HasValues ||
                    Mentions(said, FrmTabControlTitle("txtShortPeriod(0)")));
    }
}

// Most anchored momentum looks back twice the period it has rounded: a buy max the run
// rounds up holds the start day a day further, in the field and in Execute alike.
TEST(StartDayFieldAgrees, AFractionalBuyMaxUnderMostAnchoredMomentumRuns) {
    for (const char* typed : {"241.555571133253", "241.5", "241.4", "242"}) {
        SCOPED_TRACE(typed);
        SweepProgram p;
        p.SetUp({"", {}, MostAnchoredMomentumIndex});
        FrmTab& t = p.frmTab;
        t.txtBuymax.TypeText(typed);
        t.txtBuymax.PersonLeaves();
        EXPECT_EQ(Val(t.txtDayone2.Text()), RunMinimumStartDay(t));
        const std::vector<std::string> said = ExecuteSays(p);
        EXPECT_TRUE(said.empty()) << said.front();
        EXPECT_TRUE(p.runs.Engine().Records.Summary.HasValues);
    }
}

// The run rounds a period of x.5 days to the even neighbour, a day past x.5 + 1 when x is odd:
// the box's own rule moves the start date as far as the run reaches, and Execute runs from there
// without a word, for the ranked periods under every strategy and for the stops' periods.
TEST(StartDayFieldAgrees, AHalfDayPeriodHoldsTheStartDayAsTheRunRoundsIt) {
    struct Case {
        std::string box;
        std::vector<std::string> ticks;
        int strategy;
    };
    std::vector<Case> cases;
    for (int s = 0; s < static_cast<int>(StrategyListCaptions.size()); ++s)
        cases.push_back({"txtBuymax", {}, s});
    cases.push_back({"txtSelmax", {}, RankRank});
    for (const auto& [box, tick] :
         std::vector<std::pair<std::string, std::string>>{{"txtSellDays(0)", "chkStopLoss(6)"},
                                                          {"txtBuyDays(0)", "chkStopLoss(5)"},
                                                          {"txtDynPeriod(0)", "chkStopLoss(3)"},
                                                          {"txtAvgPeriod(0)", "chkStopLoss(4)"},
                                                          {"txtRSIPeriod(0)", "chkStopLoss(8)"},
                                                          {"txtEMABuyPeriod", "chkStopLoss(9)"},
                                                          {"txtCorrBuyPeriod", "chkStopLoss(12)"},
                                                          {"txtLongPeriod(0)", "chkStopLoss(14)"}})
        cases.push_back({box, {tick}, RankRank});
    for (const Case& c : cases) {
        for (const char* typed : {"83.5", "84.5", "85.5"}) {
            SCOPED_TRACE(c.box + " = " + typed + " under strategy " + std::to_string(c.strategy));
            SweepProgram p;
            SweptBox box{c.box, c.ticks, c.strategy};
            box.sellEqualsBuy = c.box != "txtSelmax";
            p.SetUp(box);
            FrmTab& t = p.frmTab;
            t.txtDayone2.SetText("20");
            StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
            auto& edited = static_cast<TextBox&>(ControlOf(t, c.box));
            if (c.box == "txtBuymax") t.txtBuymin.SetText(typed);
            if (c.box == "txtSelmax") t.txtSelmin.SetText(typed);
            edited.TypeText(typed);
            edited.PersonLeaves();
            EXPECT_GE(Val(t.txtDayone2.Text()), RunMinimumStartDay(t));
            const std::vector<std::string> said = ExecuteSays(p);
            EXPECT_TRUE(said.empty()) << said.front();
            EXPECT_TRUE(p.runs.Engine().Records.Summary.HasValues);
        }
    }
}

} // namespace
} // namespace kv
