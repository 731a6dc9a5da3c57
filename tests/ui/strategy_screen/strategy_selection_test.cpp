// Choosing a strategy lays the screen out for it; the companion switches enable their
// boxes and keep the start day and the slope minimums valid.
#include "screen_test_support.h"

#include "marketdata/day_index.h"
#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/frm_tab_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Drives the strategy form the way a person would and reads back what its controls show
// afterwards. Most tests fill in boxes, pick a strategy or click a switch, and then check
// visibility, enabled state, captions, the start day or the messages raised. The controls, the
// market data and the fake user interface are joined by the handlers object, which reacts to the
// picks and clicks. Order matters within a test: a value the handler should react to must be in
// its box before the pick or click that triggers it.
class StrategySelection : public ::testing::Test {
protected:
    // The handlers take the form, the market and the user interface, so those three must exist
    // first. The strategy list is filled before any test picks from it.
    StrategySelection() : market(test::DailyMarket(400)), handlers(f, market, ui) {
        test::FillStrategyList(f);
        // A start day of 40 lies below the 51 that strategy 0 requires, so a raise shows up as a
        // changed number.
        f.txtDayone2.SetText("40");
    }
    void Choose(int t) { f.cboStrategy.PersonPick(t); }
    // std::stoi throws on text that doesn't begin with a number, so an emptied start day box fails
    // the test rather than reading as zero.
    int Start() const { return std::stoi(f.txtDayone2.Text()); }

    FrmTab f;
    MarketData market;
    FakeUserInterface ui;
    // Must stay the last member: members are built in declaration order, and this one is built
    // from the three above.
    FrmTabHandlers handlers;
};

// One row of expected form state per strategy. The four flags on the second line and those after
// the caption each stand for a group of controls that the loop below checks together.
struct Layout {
    int strategy;
    bool boom, boss, pop, sma;
    // Must never be nullptr, because the loop builds a std::string from it; an empty string stands
    // for a hidden label.
    const char* smaCaption; // "" when hidden
    // When ts is true, its own boxes replace the Buy and Sell boxes, so the loop expects the
    // opposite state for those.
    bool alpha, ts, buySlopes, sellSlopes;
    // The three captions may be nullptr in a row with ts set, since the loop skips them there.
    const char* buyMin;
    const char* sellMax;
    const char* sellDelta;
};

// Reading one row: strategy 9 hides the boom and pop groups, shows boss and the period box
// labelled "SMA Period", disables both slope groups and renames the minimum to "Min Period".
// Strategy 4 is the one row with ts set. Strategy 11 shows the period label as "Alpha index" while
// the period box itself stays hidden, which is why label and box are checked separately.
TEST_F(StrategySelection, LayoutOfEveryStrategy) {
    const Layout layouts[] = {
        {0, true, true, true, false, "", false, false, false, false, "Buy Min", "Sell Max",
         "Sell Delta"},
        {1, false, true, false, false, "", false, false, false, true, "Buy Min", "Sell Max",
         "Sell Delta"},
        {2, false, true, false, false, "", false, false, true, false, "Buy Min", "Sell Max",
         "Sell Delta"},
        {3, true, true, false, false, "", false, false, true, true, "Buy Min", "Sell Max",
         "Sell Delta"},
        {4, false, false, false, false, "", false, true, false, false, nullptr, nullptr, nullptr},
        {5, false, true, true, false, "", false, false, false, false, "Min Long", "Max Short",
         "Delta"},
        {6, false, false, true, false, "", false, false, false, false, "Min Long", "Max Short",
         "Delta"},
        {7, true, true, false, false, "", false, false, false, false, "Buy Min", "Sell Max",
         "Sell Delta"},
        {8, false, true, false, false, "", false, false, false, false, "Min Long", "Max Short",
         "Delta"},
        {9, false, true, false, true, "SMA Period", false, false, false, false, "Min Period",
         "Max EMA", "Delta"},
        {10, true, true, false, true, "EMA Period", false, false, false, false, "Min Buy Period",
         "Max Sell Period", "Delta"},
        {11, false, true, false, false, "Alpha index", true, false, false, false, "Buy Min",
         "Sell Max", "Sell Delta"},
        {12, true, true, false, false, "", false, false, false, false, "Buy Min", "Sell Max",
         "Sell Delta"},
    };
    for (const Layout& l : layouts) {
        // A new form, market and user interface for each row keep one strategy's leftovers from
        // hiding a fault in the next.
        FrmTab g;
        MarketData m = test::DailyMarket(400);
        FakeUserInterface fake;
        // A choice may raise a message about a slope minimum, so an answer is ready for it.
        fake.SetDefaultMessageAnswer(MessageAnswer::Ok);
        FrmTabHandlers h(g, m, fake);
        test::FillStrategyList(g);
        // Start from another strategy so every choice runs the handler.
        g.cboStrategy.SetListIndex(l.strategy == 0 ? 1 : 0);
        g.cboStrategy.PersonPick(l.strategy);
        // Adds the strategy number to any failure below, since all rows share the same assertions.
        SCOPED_TRACE(l.strategy);

        for (Control* c :
             {static_cast<Control*>(&g.chkBO), static_cast<Control*>(&g.txtBOperiod),
              static_cast<Control*>(&g.txtBOstddev), static_cast<Control*>(&g.txtBOmin)})
            EXPECT_EQ(c->Visible(), l.boom) << c->Key();
        for (Control* c :
             {static_cast<Control*>(&g.chkStopLoss[7]), static_cast<Control*>(&g.chkStopLoss2[7]),
              static_cast<Control*>(&g.txtsl7day[0]), static_cast<Control*>(&g.txtsl7day[3]),
              static_cast<Control*>(&g.lblAMAPeriod), static_cast<Control*>(&g.txtAmaPeriod[1])})
            EXPECT_EQ(c->Visible(), l.boss) << c->Key();
        EXPECT_EQ(g.chkTrend.Visible(), l.pop);
        EXPECT_EQ(g.txtTrend.Visible(), l.pop);
        EXPECT_EQ(g.txtSMAPeriod.Visible(), l.sma);
        EXPECT_EQ(g.spnSMAperiod.Visible(), l.sma);
        EXPECT_EQ(g.lblSMAPeriod.Visible(), std::string(l.smaCaption) != "");
        if (std::string(l.smaCaption) != "") {
            EXPECT_EQ(g.lblSMAPeriod.Caption(), l.smaCaption);
        }
        EXPECT_EQ(g.txtAlphaIndex.Visible(), l.alpha);
        if (l.alpha) {
            EXPECT_EQ(g.txtAlphaIndex.Text(), "SP-CP");
        }

        for (Control* c : {static_cast<Control*>(&g.txtMinTS1), static_cast<Control*>(&g.txtMaxTS2),
                           static_cast<Control*>(&g.lblDeltaTS1)}) {
            EXPECT_EQ(c->Visible(), l.ts) << c->Key();
            EXPECT_EQ(c->Enabled(), l.ts) << c->Key();
        }
        EXPECT_EQ(g.spnMaxTS1.Enabled(), l.ts);
        EXPECT_TRUE(g.spnMaxTS1.Visible()); // the spin buttons keep their visibility
        for (Control* c :
             {static_cast<Control*>(&g.txtBuymin), static_cast<Control*>(&g.spnBuymax),
              static_cast<Control*>(&g.lblBuyDelta), static_cast<Control*>(&g.txtSelmax),
              static_cast<Control*>(&g.spnSelmin), static_cast<Control*>(&g.lblSelDelta)}) {
            EXPECT_EQ(c->Visible(), !l.ts) << c->Key();
            EXPECT_EQ(c->Enabled(), !l.ts) << c->Key();
        }
        EXPECT_EQ(g.chkBuysel.Enabled(), !l.ts);
        // Guards the caption comparisons against the nullptr entries of strategy 4, and leaves its
        // slope buttons unchecked.
        if (!l.ts) {
            for (int i = 0; i <= 2; ++i) {
                EXPECT_EQ(g.optBuySlope[i].Enabled(), l.buySlopes) << i;
                EXPECT_EQ(g.optSellSlope[i].Enabled(), l.sellSlopes) << i;
            }
            EXPECT_EQ(g.lblBuymin.Caption(), l.buyMin);
            EXPECT_EQ(g.lblSelmax.Caption(), l.sellMax);
            EXPECT_EQ(g.lblSelDelta.Caption(), l.sellDelta);
        }
    }
}

// The larger design period decides: max(29, 50) + 1 = 51, which is above the fixture's 40. The
// date box has to move along with the day number.
TEST_F(StrategySelection, RankRankRaisesTheStartDayFromTheDesignPeriods) {
    Choose(0); // design Buy max 29, Sell max 50
    EXPECT_EQ(Start(), 51);
    EXPECT_EQ(f.txtDayone.Text(), DayIndexDateText(market, 51));
}

// The tick has to go when strategy 4 is chosen, because the Sell boxes follow it: if it survived,
// returning to strategy 0 would bring them back disabled.
TEST_F(StrategySelection, PairwiseStrengthUnticksSellEqualsBuy) {
    Choose(0);
    f.chkBuysel.PersonClick();
    EXPECT_FALSE(f.txtSelmax.Enabled());
    EXPECT_TRUE(f.lblSelmax.Enabled()); // the labels stay as they are
    Choose(4);
    EXPECT_EQ(f.chkBuysel.Value(), 0);
    EXPECT_FALSE(f.chkBuysel.Enabled());
    EXPECT_FALSE(f.txtSelmax.Visible());
    Choose(0);
    EXPECT_TRUE(f.txtSelmax.Visible());
    EXPECT_TRUE(f.txtSelmax.Enabled());
    EXPECT_TRUE(f.spnSelDelta.Enabled());
    EXPECT_TRUE(f.chkBuysel.Enabled());
}

// Unlike a click on the switch, which leaves the labels enabled, choosing a strategy while the
// switch is ticked disables the label along with its box.
TEST_F(StrategySelection, SellBoxesFollowSellEqualsBuyWhenAStrategyIsChosen) {
    Choose(0);
    f.chkBuysel.PersonClick();
    Choose(7);
    EXPECT_TRUE(f.txtSelmin.Visible());
    EXPECT_FALSE(f.txtSelmin.Enabled());
    EXPECT_FALSE(f.lblSelmin.Enabled());
}

TEST_F(StrategySelection, GainProductShowsLongShortAndPopKeepsBoss) {
    Choose(5);
    EXPECT_EQ(f.lblBuymin.Caption(), "Min Long");
    EXPECT_EQ(f.lblBuymax.Caption(), "Max Long");
    EXPECT_EQ(f.lblSelmin.Caption(), "Min Short");
    EXPECT_EQ(f.lblSelmax.Caption(), "Max Short");
    EXPECT_TRUE(f.chkTrend.Visible());
    EXPECT_FALSE(f.chkBO.Visible());
    EXPECT_TRUE(f.chkStopLoss[7].Visible());
}

// Strategy 6 hides these boxes, so a tick left behind would stay set with nothing on screen to
// show it.
TEST_F(StrategySelection, RankProductClearsBothBossRanges) {
    Choose(0);
    f.chkStopLoss[7].SetValue(1);
    f.chkStopLoss2[7].SetValue(1);
    Choose(6);
    EXPECT_EQ(f.chkStopLoss2[7].Value(), 0);
    EXPECT_EQ(f.chkStopLoss[7].Value(), 0);
    EXPECT_FALSE(f.chkStopLoss[7].Visible());
}

// Strategy 0 shows both boxes and strategy 8 shows neither, so both ticks must be cleared on the
// way.
TEST_F(StrategySelection, OtherStrategiesClearBoomAndPop) {
    Choose(0);
    f.chkBO.SetValue(1);
    f.chkTrend.SetValue(1);
    Choose(8);
    EXPECT_EQ(f.chkBO.Value(), 0);
    EXPECT_EQ(f.chkTrend.Value(), 0);
}

TEST_F(StrategySelection, SlopeRankHoldsBuyMin) {
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.txtBuymin.SetText("1");
    Choose(2);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "Buy min can not be less than two when using Linear or Non-Linear slope"});
    EXPECT_EQ(f.txtBuymin.Text(), "2");

    f.txtBuymin.SetText("1");
    f.optBuySlope[2].PersonSelect(); // Quadratic: both messages
    // A value of 1 fails both minimums, so two messages join the earlier one, and the box ends on
    // the higher minimum, 3.
    EXPECT_EQ(ui.MessageTexts().size(), 3u);
    EXPECT_EQ(ui.MessageTexts().back(),
              "Buy min can not be less than three when using Quadratic slope");
    EXPECT_EQ(f.txtBuymin.Text(), "3");
}

TEST_F(StrategySelection, SellSlopeChecksSellMinUnlessSellEqualsBuy) {
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    Choose(1);
    f.txtSelmin.SetText("2");
    f.optSellSlope[2].PersonSelect();
    EXPECT_EQ(f.txtSelmin.Text(), "3");
    // Moves off the quadratic option so that selecting it again below is a real change.
    f.optSellSlope[0].PersonSelect();
    f.chkBuysel.PersonClick(); // runs the sell check itself: 3 is enough
    // With Sell equal to Buy ticked, the Sell minimum isn't checked, so 1 stays although the
    // quadratic slope would otherwise raise it to 3.
    f.txtSelmin.SetText("1");
    f.optSellSlope[2].PersonSelect();
    EXPECT_EQ(f.txtSelmin.Text(), "1");
}

TEST_F(StrategySelection, SellEqualsBuyRaisesToExecutesMinimum) {
    Choose(0);
    EXPECT_EQ(Start(), 51);
    f.chkStopLoss[2].SetValue(1); // a Kase Dev stop of 60, ticked before the start day is set
    f.txtDevperiod[0].SetText("60");
    // Set after the stop is ticked, because ticking can itself raise the start day. From 25, the
    // click must reach the larger of 51 and 62.
    f.txtDayone2.SetText("25");
    f.chkBuysel.PersonClick();
    EXPECT_EQ(Start(), 62); // the stop's 60 + 2 counts, as Execute counts it
    f.txtDayone2.SetText("80");
    f.chkBuysel.PersonClick();
    EXPECT_EQ(Start(), 80); // never lowered
}

// The minimum of 3 is lifted to the floor of 5 silently, unlike the slope minimums, which raise a
// message.
TEST_F(StrategySelection, GeneralAnchoredMomentumAppliesTheAnchorFloor) {
    f.txtSMAPeriod.SetText("10"); // h' = round(4.51) = 5
    f.txtBuymin.SetText("3");
    Choose(9);
    EXPECT_EQ(f.txtBuymin.Text(), "5");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(StrategySelection, AlphaAlwaysStartsFromTheBroadIndex) {
    Choose(11);
    f.txtAlphaIndex.SetText("OTHER");
    Choose(0);
    Choose(11);
    EXPECT_EQ(f.txtAlphaIndex.Text(), "SP-CP");
    EXPECT_EQ(Start(), 53); // max(29, 50) + 3
}

TEST_F(StrategySelection, TradingDaysEnablesTheDaysBoxForUserDefinedOnly) {
    f.optTradingDays[2].PersonSelect();
    EXPECT_TRUE(f.txtTradingDays.Enabled());
    f.optTradingDays[1].PersonSelect();
    EXPECT_FALSE(f.txtTradingDays.Enabled());
    // Enables the box again so that the move to option 0 is tested from the enabled state too.
    f.optTradingDays[2].PersonSelect();
    f.optTradingDays[0].PersonSelect();
    EXPECT_FALSE(f.txtTradingDays.Enabled());
}

TEST_F(StrategySelection, CorrelationEnablesItsBoxesWithoutTouchingTheStartDay) {
    // 90 is well above the start day of 40, so the day would visibly move if ticking the switch
    // took this period into account.
    f.txtCorrPeriod.SetText("90");
    f.chkCorr.PersonClick();
    for (Control* c :
         {static_cast<Control*>(&f.txtMaxCorr), static_cast<Control*>(&f.txtCorrPeriod),
          static_cast<Control*>(&f.spnMaxCorr), static_cast<Control*>(&f.spnCorrPeriod)})
        EXPECT_TRUE(c->Enabled()) << c->Key();
    EXPECT_EQ(Start(), 40);
    f.chkCorr.PersonClick();
    EXPECT_FALSE(f.txtMaxCorr.Enabled());
    EXPECT_FALSE(f.spnCorrPeriod.Enabled());
}

// Each adjustment multiplies its stop's period by its factor before the start day is worked out:
// 50 * 2 + 1 = 101, then 60 * 3 + 1 = 181. Both factors are filled in before their switch is
// clicked, since the click does the raising.
TEST_F(StrategySelection, AdjustBoxes) {
    f.chkStopLoss[4].SetValue(1);
    f.txtAvgPeriod[0].SetText("50");
    f.txtAdjFac[1].SetText("2");
    f.txtDayone2.SetText("40"); // ticking the stop raised it to the design periods' 51
    f.chkAdj[0].PersonClick();
    f.chkAdj[3].PersonClick();
    EXPECT_EQ(Start(), 40); // trailing loss and beta adjustments change nothing
    f.chkAdj[1].PersonClick();
    EXPECT_EQ(Start(), 101);
    f.chkStopLoss[9].SetValue(1);
    f.txtEMABuyPeriod.SetText("60");
    f.txtAdjFac[2].SetText("3");
    f.chkAdj[2].PersonClick();
    EXPECT_EQ(Start(), 181);
    EXPECT_TRUE(ui.Calls().empty());
}

} // namespace
} // namespace kv
