// The strategy's own fields as the person leaves them: floors, ceilings with and without
// a message, period ranges held to their partners, and the start day moved later by the
// look-back fields. Expected values are worked out by hand from the field rules.
#include "screen_test_support.h"

#include "platform/ui/fake_user_interface.h"
#include "strategy/min_start_day.h"
#include "ui/strategy_screen/frm_tab_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

class FieldValidation : public ::testing::Test {
protected:
    FieldValidation() : market(test::DailyMarket(800)), handlers(f, market, ui) {
        test::FillStrategyList(f);
        f.cboStrategy.SetListIndex(0);
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    void Strategy(int index) {
        f.cboStrategy.SetListIndex(index);
        ui = FakeUserInterface{};
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    // The pairwise-strength boxes take no typing while hidden: the text is put in directly.
    void Leave(TextBox& box, const std::string& typed) {
        box.SetText(typed);
        box.PersonLeaves();
    }
    int Start() const { return std::stoi(f.txtDayone2.Text()); }

    FrmTab f;
    MarketData market;
    FakeUserInterface ui;
    FrmTabHandlers handlers;
};

struct Bounded {
    const char* box;
    const char* typed;
    const char* want;
    const char* message; // "" for none
};

TEST_F(FieldValidation, FloorsAndCeilings) {
    const Bounded cases[] = {
        {"txtMany", "", "1", ""},
        // The run holds up to 999 funds, as the optimizer's # of Funds may draw.
        {"txtMany", "1000", "999", "999 is the maximum number of funds"},
        {"txtMany", "999", "999", ""},
        {"txtMany", "11", "11", ""},
        {"txtMany", "10", "10", ""},
        {"txtMany", "0.5", "1", ""},
        {"txtDelay", "2", "1", "Delay can not be greater than one"},
        {"txtDelay", "-1", "0", ""},
        {"txtDelay", "0.5", "0.5", ""},
        {"txtDelay", "abc", "abc", ""},
        {"txtTopholdpcent", "0", "1", ""},
        {"txtTopholdpcent", "101", "100", ""},
        {"txtTopholdpcent", "100", "100", ""},
        {"txtMarketRisk", "-1", "0", ""},
        {"txtMarketRisk", "150", "100", ""},
        {"txtMarketRisk", "x", "x", ""},
        {"txtTrend", "100.5", "100", ""},
        {"txtTrend", "-3", "0", ""},
        {"txtMinhold", "0", "1", ""},
        {"txtMinhold", "12abc", "12abc", ""},
        {"txtMmktminhold", "", "1", ""},
        {"txtUMinHold", "-5", "1", ""},
        {"txtShortsaleloss", "-0.5", "0", ""},
        {"txtShortsaleloss", "500", "500", ""},
        {"txtBuyDelta", "0", "1", ""},
        {"txtSelDelta", "abc", "1", ""},
        {"txtDeltaTS1", "0.9", "1", ""},
        {"txtDeltaTS2", "3", "3", ""},
    };
    for (const Bounded& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
        FakeUserInterface fake;
        fake.SetDefaultMessageAnswer(MessageAnswer::Ok);
        FrmTab g;
        FrmTabHandlers h(g, market, fake);
        TextBox& box = *static_cast<TextBox*>(g.Find(c.box));
        box.SetText(c.typed);
        box.PersonLeaves();
        EXPECT_EQ(box.Text(), c.want);
        const std::vector<std::string> shown = fake.MessageTexts();
        if (*c.message)
            EXPECT_EQ(shown, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(shown.empty());
    }
}

TEST_F(FieldValidation, APeriodRangeHoldsToItsPartner) {
    f.txtBuymin.SetText("30");
    Leave(f.txtBuymax, "20");
    EXPECT_EQ(f.txtBuymax.Text(), "30");

    f.txtBuymax.SetText("20");
    Leave(f.txtBuymin, "30");
    EXPECT_EQ(f.txtBuymin.Text(), "20");

    // Below 1 a maximum becomes 1, and then its minimum when that is larger.
    f.txtSelmin.SetText("12");
    Leave(f.txtSelmax, "0");
    EXPECT_EQ(f.txtSelmax.Text(), "12");
    Leave(f.txtSelmax, "7");
    EXPECT_EQ(f.txtSelmax.Text(), "12");

    f.txtMaxTS2.SetText("10");
    Leave(f.txtMinTS2, "15");
    EXPECT_EQ(f.txtMinTS2.Text(), "10");
    Leave(f.txtMinTS1, "-2");
    EXPECT_EQ(f.txtMinTS1.Text(), "1");
}

// A floor of the anchor or slope rules that lifts a minimum past its maximum takes the
// maximum along, and the start day follows the maximum.
TEST_F(FieldValidation, AMinimumLiftedByAFloorTakesItsMaximumAlong) {
    Strategy(GeneralAnchoredMomentumIndex);
    f.txtDayone2.SetText("20");
    f.txtBuymax.SetText("5");
    f.txtBuymin.SetText("5");
    Leave(f.txtSMAPeriod, "21");
    EXPECT_EQ(f.txtBuymin.Text(), "10");
    EXPECT_EQ(f.txtBuymax.Text(), "10");
    EXPECT_GE(Start(), 21);

    Strategy(3); // SlopeSlope
    f.optSellSlope[2].SetValue(true);
    f.txtSelmax.SetText("1");
    Leave(f.txtSelmin, "1");
    EXPECT_EQ(f.txtSelmin.Text(), "3");
    EXPECT_EQ(f.txtSelmax.Text(), "3");
}

TEST_F(FieldValidation, TheBuyAndPairwiseMaximaStopFiveDaysBeforeTheData) {
    Leave(f.txtBuymax, "799");
    EXPECT_EQ(f.txtBuymax.Text(), "795");
    Leave(f.txtSelmax, "799");
    EXPECT_EQ(f.txtSelmax.Text(), "799");
    Leave(f.txtMaxTS1, "900");
    EXPECT_EQ(f.txtMaxTS1.Text(), "795");
    // A maximum copied from its minimum is not held to the ceiling.
    f.txtBuymin.SetText("799");
    Leave(f.txtBuymax, "798");
    EXPECT_EQ(f.txtBuymax.Text(), "799");
}

struct Raise {
    const char* name;
    int strategy;
    const char* box;
    const char* typed;
    int startBefore;
    int startAfter;
};

TEST_F(FieldValidation, LookBackFieldsMoveTheStartDayLater) {
    const Raise cases[] = {
        {"Buy max 60 under RankRank", 0, "txtBuymax", "60", 40, 61},
        {"Buy max 60, start already later", 0, "txtBuymax", "60", 80, 80},
        {"Buy max 60 under MAM", 10, "txtBuymax", "60", 100, 121},
        {"Buy max 60 under MAM, start later", 10, "txtBuymax", "60", 130, 130},
        {"Sell max 70 under MAM", 10, "txtSelmax", "70", 100, 141},
        {"Sell max 70 under RankRank", 0, "txtSelmax", "70", 50, 71},
        {"Max TS 1 under RankRank", 0, "txtMaxTS1", "90", 50, 91},
        {"Max TS 2", 4, "txtMaxTS2", "120", 50, 121},
        {"BOOM period while BOOM is off", 0, "txtBOperiod", "300", 100, 301},
        {"BAT period", 0, "txtBatPeriod", "150", 100, 151},
        {"a BOOM period that is no number", 0, "txtBOperiod", "abc", 5, 5},
        // A look-back that leaves no start with 20 market days before the last day (800)
        // moves nothing: Execute names it, and the person's date stays.
        {"Sell max past the data", 0, "txtSelmax", "900", 100, 100},
        {"Sell max leaving 20 days", 0, "txtSelmax", "780", 100, 781},
        {"Sell max leaving 19 days", 0, "txtSelmax", "781", 100, 100},
    };
    for (const Raise& c : cases) {
        SCOPED_TRACE(c.name);
        Strategy(c.strategy);
        f.chkBO.SetValue(0);
        f.txtDayone2.SetText(std::to_string(c.startBefore));
        Leave(*static_cast<TextBox*>(f.Find(c.box)), c.typed);
        EXPECT_EQ(Start(), c.startAfter);
    }
}

TEST_F(FieldValidation, ARaisedStartDayShowsItsDate) {
    f.txtDayone2.SetText("40");
    f.txtDayone.SetText("");
    Leave(f.txtBuymax, "60");
    // Day 61 is 1 January 2020 + 61 days.
    EXPECT_EQ(f.txtDayone.Text(), "03/02/2020");
}

TEST_F(FieldValidation, GeneralAnchoredMomentumWithSmoothingSix) {
    Strategy(9);
    f.txtSMAPeriod.SetText("6");
    f.txtBuymin.SetText("1");
    f.txtDayone2.SetText("20");
    // h = 2.5 rounded to even = 2: B + h + 1 = 53.
    Leave(f.txtBuymax, "50");
    EXPECT_EQ(Start(), 53);
    // h' = 2.51 rounded = 3: B + h' + 1 = 54, and Buy min is held to 3.
    Leave(f.txtSMAPeriod, "6");
    EXPECT_EQ(Start(), 54);
    EXPECT_EQ(f.txtBuymin.Text(), "3");
    // Buy min's own floor uses h = 2.
    Leave(f.txtBuymin, "2");
    EXPECT_EQ(f.txtBuymin.Text(), "2");
    Leave(f.txtBuymin, "1");
    EXPECT_EQ(f.txtBuymin.Text(), "2");
    // Each move of the start day is told, once: Buy max's, then the smoothing period's; and
    // so is the Buy min the smoothing period raised.
    const std::vector<std::string> said = ui.MessageTexts();
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find("holds 50, a look-back that moved the start date"), std::string::npos)
        << said[0];
    EXPECT_NE(said[1].find("holds 6, a look-back that moved the start date"), std::string::npos)
        << said[1];
    EXPECT_EQ(said[2], "\"Min Period\" on the Strategy tab held 1 and now holds 3, as it can "
                       "not be less than (\"SMA Period\" on the Strategy tab - 1) / 2.")
        << said[2];
}

TEST_F(FieldValidation, TheSmoothingBoxAppliesUnderEveryStrategy) {
    Strategy(10);
    f.txtBuymax.SetText("40");
    f.txtBuymin.SetText("2");
    f.txtDayone2.SetText("10");
    Leave(f.txtSMAPeriod, "9");
    // h' = 4.01 rounded = 4: 40 + 4 + 1 = 45; Buy min 2 is raised to 4.
    EXPECT_EQ(Start(), 45);
    EXPECT_EQ(f.txtBuymin.Text(), "4");
    Leave(f.txtSMAPeriod, "0");
    EXPECT_EQ(f.txtSMAPeriod.Text(), "1");
}

TEST_F(FieldValidation, TheMinimaRunTheSlopeFloors) {
    Strategy(3); // SlopeSlope
    f.optSellSlope[2].SetValue(true);
    ui = FakeUserInterface{};
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.txtBuymax.SetText("30");
    f.txtSelmax.SetText("30");
    Leave(f.txtBuymin, "1");
    EXPECT_EQ(f.txtBuymin.Text(), "3");
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{
                  "Buy min can not be less than two when using Linear or Non-Linear slope",
                  "Buy min can not be less than three when using Quadratic slope"}));
    ui = FakeUserInterface{};
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    Leave(f.txtSelmin, "0");
    EXPECT_EQ(f.txtSelmin.Text(), "3");
    EXPECT_EQ(
        ui.MessageTexts(),
        std::vector<std::string>{"Sell min can not be less than three when using Quadratic slope"});
}

TEST_F(FieldValidation, UsePopShowsItsValue) {
    f.txtTrend.SetVisible(false);
    f.chkTrend.PersonClick();
    EXPECT_TRUE(f.txtTrend.Visible());
    f.chkTrend.PersonClick();
    EXPECT_FALSE(f.txtTrend.Visible());
}

TEST_F(FieldValidation, ATinyCalendarStillLeavesAPeriodOfOneDay) {
    MarketData tiny = test::DailyMarket(4);
    FrmTab g;
    FakeUserInterface fake;
    FrmTabHandlers h(g, tiny, fake);
    g.txtBuymin.SetText("1");
    g.txtBuymax.TypeText("3");
    g.txtBuymax.PersonLeaves();
    EXPECT_EQ(g.txtBuymax.Text(), "1");
}

TEST_F(FieldValidation, ANumberTooLargeToReadIsReportedNotThrown) {
    f.txtMany.TypeText("1e999");
    EXPECT_NO_THROW(f.txtMany.PersonLeaves());
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

} // namespace
} // namespace kv
