// The stop and buy-filter switches: which boxes each range switches on and off, the two
// refusals, the bound adjustment and parameter defaults of a range switched on, and the
// start day kept past every look-back after each change.
#include "stop_slot_test_support.h"

#include "marketdata/day_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using Keys = std::vector<std::string>;

// Tests click switches through PersonClick, which flips a box as a person would and lets the wired
// handlers answer, then read the result from three places: the Enabled state of the boxes, the
// hidden start day through Start(), and the messages through NewMessages(). The start-day rule
// only ever raises the day, so a test that expects a smaller look-back must call SetStart(1)
// first, or the larger day left by an earlier click would hide the answer.
class StopSlotSwitches : public test::WiredScreen {
protected:
    // B = Sm = 10, so the strategy alone asks for day 11; the start day at 1.
    void TenTen() {
        // SetStart comes last so that the test begins at day 1 whatever the writes before it did
        // to the start day.
        f.cboStrategy.SetListIndex(0);
        f.txtBuymin.SetText("5");
        f.txtBuymax.SetText("10");
        f.txtSelmin.SetText("5");
        f.txtSelmax.SetText("10");
        SetStart(1);
    }
    void ExpectEnabled(const Keys& keys, bool enabled, const std::string& when) {
        for (const std::string& k : keys) EXPECT_EQ(Box(k).Enabled(), enabled) << k << " " << when;
    }
};

// One slot whose boxes follow its two switches, as text box keys for Box(). The buy filter in slot
// 5 has no second range and gets its own test.
struct RangeSets {
    int slot;
    Keys first;  // what the first-range (or filter) switch turns on and off
    Keys second; // what the second-range switch turns on and off
};

// Day boxes 0 and 1 belong to the first range and 2 and 3 to the second, while parameter boxes use
// index 0 for the first range and 1 for the second. A box filed under the wrong range makes the
// checks after a single click fail.
const RangeSets FollowingSlots[] = {
    {0,
     {"txtSL0day(0)", "txtSL0day(1)", "txtcutlosspcent(0)"},
     {"txtSL0day(2)", "txtSL0day(3)", "txtcutlosspcent(1)"}},
    {1,
     {"txtSL1day(0)", "txtSL1day(1)", "txtPBstart(0)", "txtPBMax(0)", "txtPBacc(0)"},
     {"txtSL1day(2)", "txtSL1day(3)", "txtPBstart(1)", "txtPBMax(1)", "txtPBacc(1)"}},
    {2,
     {"txtSL2day(0)", "txtSL2day(1)", "txtDevperiod(0)", "txtStdDev(0)"},
     {"txtSL2day(2)", "txtSL2day(3)", "txtDevperiod(1)", "txtStdDev(1)"}},
    {3,
     {"txtSL3day(0)", "txtSL3day(1)", "txtDynamic(0)", "txtDynPeriod(0)"},
     {"txtSL3day(2)", "txtSL3day(3)", "txtDynamic(1)", "txtDynPeriod(1)"}},
    {4,
     {"txtSL4day(0)", "txtSL4day(1)", "txtAvgPeriod(0)"},
     {"txtSL4day(2)", "txtSL4day(3)", "txtAvgPeriod(1)"}},
    {6,
     {"txtSL6day(0)", "txtSL6day(1)", "txtSellAnn(0)", "txtSellDays(0)"},
     {"txtSL6day(2)", "txtSL6day(3)", "txtSellAnn(1)", "txtSellDays(1)"}},
    {7,
     {"txtsl7day(0)", "txtsl7day(1)", "txtAmaPeriod(0)"},
     {"txtsl7day(2)", "txtsl7day(3)", "txtAmaPeriod(1)"}},
};

// The clicks run first on, second on, second off, first off. That is the order that trips neither
// refusal, which the empty message list at the end confirms, and each slot is left off before the
// next one starts.
TEST_F(StopSlotSwitches, EachRangeSwitchesItsOwnBoxes) {
    for (const RangeSets& s : FollowingSlots) {
        SCOPED_TRACE(s.slot);
        const bool atDesign = s.slot == 7; // the BOSS boxes start usable
        ExpectEnabled(s.first, atDesign, "at design");
        ExpectEnabled(s.second, atDesign, "at design");
        f.chkStopLoss[s.slot].PersonClick();
        ExpectEnabled(s.first, true, "first on");
        // The first switch must leave the second range's boxes as they were, so the expected state
        // is still the design state: usable for slot 7, not usable for the others.
        ExpectEnabled(s.second, atDesign, "first on");
        f.chkStopLoss2[s.slot].PersonClick();
        ExpectEnabled(s.second, true, "second on");
        f.chkStopLoss2[s.slot].PersonClick();
        ExpectEnabled(s.second, false, "second off");
        ExpectEnabled(s.first, true, "second off");
        f.chkStopLoss[s.slot].PersonClick();
        ExpectEnabled(s.first, false, "first off");
    }
    EXPECT_TRUE(NewMessages().empty());
}

TEST_F(StopSlotSwitches, MinRorBuyFilterSwitchesItsTwoBoxes) {
    const Keys boxes = {"txtBuyAnn(0)", "txtBuyDays(0)"};
    ExpectEnabled(boxes, false, "at design");
    f.chkStopLoss[5].PersonClick();
    ExpectEnabled(boxes, true, "on");
    f.chkStopLoss[5].PersonClick();
    ExpectEnabled(boxes, false, "off");
}

// The counterpart of EachRangeSwitchesItsOwnBoxes: these boxes are usable at design and stay so
// through on and off, so a person can edit the parameters of a stop that is not ticked.
TEST_F(StopSlotSwitches, OtherSlotsNeverChangeTheirBoxes) {
    const std::vector<std::pair<int, Keys>> always = {
        {8, {"txtSL8day(0)", "txtSL8day(3)", "txtRSIPeriod(0)", "txtRSITrigger(1)"}},
        {14, {"txtSL14day(1)", "txtSL14day(2)", "txtShortPeriod(0)", "txtLongPeriod(1)"}},
        {17, {"txtSL17day(0)", "txtSL17day(3)", "txtTLSize(0)", "txtTLSize(1)"}},
        {9, {"txtEMABuyPeriod"}},
        {10, {"txtParaBuyStart", "txtParaBuyMax", "txtParaBuyAcc"}},
        {11, {"txtRSIBuyPeriod", "txtRSIBuyTrigger"}},
        {12, {"txtCorrBuyPeriod", "txtCorrBuy"}},
        {13, {"txtBetaBuyPeriod", "txtBetaBuy"}},
        {15, {"txtShortPeriod(2)", "txtLongPeriod(2)"}},
        {16, {"txtTLBuySize"}},
    };
    for (const auto& [slot, keys] : always) {
        SCOPED_TRACE(slot);
        ExpectEnabled(keys, true, "at design");
        f.chkStopLoss[slot].PersonClick();
        // Not every slot has a second-range switch, so Exists guards the index. The second is
        // ticked after the first and cleared before it, because the reverse order would be
        // refused.
        if (f.chkStopLoss2.Exists(slot)) f.chkStopLoss2[slot].PersonClick();
        ExpectEnabled(keys, true, "on");
        if (f.chkStopLoss2.Exists(slot)) f.chkStopLoss2[slot].PersonClick();
        f.chkStopLoss[slot].PersonClick();
        ExpectEnabled(keys, true, "off");
    }
    EXPECT_TRUE(NewMessages().empty());
}

// A refused click must put the tick back, leave the boxes usable and still run the start-day rule
// exactly once; restoring the tick must not add a second run.
TEST_F(StopSlotSwitches, FirstRangeCannotBeClearedUnderTheSecond) {
    TenTen();
    f.chkStopLoss[0].PersonClick();
    f.chkStopLoss2[0].PersonClick();
    Forget();
    // Each run of the start-day rule shows up as one raise: the raise is undone at once so
    // that the next run raises again.
    int raises = 0;
    // A raise writes a date into the visible box, which is what gets counted. Setting the hidden
    // day back to 1 makes a further run raise again instead of finding nothing to do. Clearing the
    // text can fire Change again, and the test for empty text ends that inner call before it
    // counts.
    f.txtDayone.Change = [&] {
        if (f.txtDayone.Text().empty()) return;
        ++raises;
        f.txtDayone2.SetText("1");
        f.txtDayone.SetText("");
    };
    SetStart(1);
    f.txtDayone.SetText("");
    f.chkStopLoss[0].PersonClick();
    EXPECT_EQ(NewMessages(),
              Keys{"First day range can not be unchecked if second day range is checked"});
    EXPECT_EQ(f.chkStopLoss[0].Value(), 1);
    EXPECT_EQ(f.chkStopLoss2[0].Value(), 1);
    EXPECT_TRUE(f.txtSL0day[0].Enabled());
    EXPECT_TRUE(f.txtcutlosspcent[0].Enabled());
    EXPECT_EQ(raises, 1);
}

// The second switch falls back to 0 and the boxes of its range stay unusable, so a refused tick
// leaves nothing half switched on.
TEST_F(StopSlotSwitches, SecondRangeCannotBeTickedWithoutTheFirst) {
    f.chkStopLoss2[2].PersonClick();
    EXPECT_EQ(NewMessages(),
              Keys{"Second day range can not be checked if first day range is unchecked"});
    EXPECT_EQ(f.chkStopLoss2[2].Value(), 0);
    ExpectEnabled({"txtSL2day(2)", "txtSL2day(3)", "txtDevperiod(1)", "txtStdDev(1)"}, false,
                  "after the refusal");
}

// Four clicks for each slot give two refusals, in this order: the second alone is refused, the
// first and then the second are accepted, and clearing the first is refused. NewMessages returns
// only what is new, so each slot is compared with its own two messages.
TEST_F(StopSlotSwitches, EverySellStopRefusesBothWays) {
    for (int s : f.chkStopLoss2.Indexes()) {
        SCOPED_TRACE(s);
        f.chkStopLoss2[s].PersonClick();
        EXPECT_EQ(f.chkStopLoss2[s].Value(), 0);
        f.chkStopLoss[s].PersonClick();
        f.chkStopLoss2[s].PersonClick();
        f.chkStopLoss[s].PersonClick();
        EXPECT_EQ(f.chkStopLoss[s].Value(), 1);
        EXPECT_EQ(NewMessages(),
                  (Keys{"Second day range can not be checked if first day range is unchecked",
                        "First day range can not be unchecked if second day range is checked"}));
    }
}

TEST_F(StopSlotSwitches, RestoredFirstRangeEndsBeforeTheSecond) {
    // Both of Dynamic's ranges on, the first reaching into the second, as a strategy file
    // can leave them.
    f.chkStopLoss[3].PersonClick();
    f.chkStopLoss2[3].PersonClick();
    f.txtSL3day[1].SetText("40");
    f.txtSL3day[2].SetText("31");
    // This click tries to clear the first range and is refused because the second is on. Restoring
    // the tick also pulls the end of the first range to the day before the second starts: 31 - 1 =
    // 30, in place of 40.
    f.chkStopLoss[3].PersonClick();
    EXPECT_EQ(f.chkStopLoss[3].Value(), 1);
    EXPECT_EQ(f.txtSL3day[1].Text(), "30");
    EXPECT_EQ(f.txtSL3day[2].Text(), "31");

    // A second refused click finds the ranges already apart and must not move the end any further.
    f.chkStopLoss[3].PersonClick();
    EXPECT_EQ(f.txtSL3day[1].Text(), "30");
}

// Ticking the second range moves its start to the day after the first range ends: 40 + 1 = 41.
// With the first ending at 30 and the second already starting at 31 there is no overlap, and the
// start stays at 31.
TEST_F(StopSlotSwitches, SecondRangeStartsAfterTheFirst) {
    f.chkStopLoss[0].PersonClick();
    f.txtSL0day[1].SetText("40");
    f.chkStopLoss2[0].PersonClick();
    EXPECT_EQ(f.txtSL0day[2].Text(), "41");

    f.chkStopLoss2[0].PersonClick();
    f.txtSL0day[1].SetText("30");
    f.txtSL0day[2].SetText("31");
    f.chkStopLoss2[0].PersonClick();
    EXPECT_EQ(f.txtSL0day[2].Text(), "31");
}

// Ticking a range fills a start or maximum of zero or no number, but leaves an acceleration of 0
// alone. This differs from leaving the box, where StopParameters expects a typed start of 0 to
// stay 0. Each switch fills only its own range.
TEST_F(StopSlotSwitches, EmptyParabolicParametersGetTheirUsualValues) {
    for (int range : {0, 1}) {
        f.txtPBstart[range].SetText("0");
        f.txtPBMax[range].SetText("abc");
        f.txtPBacc[range].SetText("0");
    }
    f.chkStopLoss[1].PersonClick();
    EXPECT_EQ(f.txtPBstart[0].Text(), "0.02");
    EXPECT_EQ(f.txtPBMax[0].Text(), "0.2");
    EXPECT_EQ(f.txtPBacc[0].Text(), "0");
    EXPECT_EQ(f.txtPBstart[1].Text(), "0"); // the second range's wait for its own switch
    f.chkStopLoss2[1].PersonClick();
    EXPECT_EQ(f.txtPBstart[1].Text(), "0.02");
    EXPECT_EQ(f.txtPBMax[1].Text(), "0.2");
    EXPECT_EQ(f.txtPBacc[1].Text(), "0");
}

// The order matters here: if the rule ran before the fill, it would see a second period of 0 and
// settle for the 10 + 2 = 12 days of the first range.
TEST_F(StopSlotSwitches, EmptyKaseDevParametersAreFilledBeforeTheStartDayRule) {
    TenTen();
    f.chkStopLoss[2].PersonClick();
    f.txtDevperiod[0].SetText("10"); // the first range asks for 12 days only
    f.txtDevperiod[1].SetText("0");
    f.txtStdDev[1].SetText("");
    // The first tick, made with the design period of 30, has already raised the start to 32, the
    // very value expected below. Without this reset the last check would pass even if the second
    // tick raised nothing.
    SetStart(1);
    f.chkStopLoss2[2].PersonClick();
    EXPECT_EQ(f.txtDevperiod[1].Text(), "30");
    EXPECT_EQ(f.txtStdDev[1].Text(), "5");
    EXPECT_EQ(Start(), 32); // 30 + 2, taken from the filled period
}

struct TickTerm {
    int slot;
    int start; // the start day after ticking the slot from day 1
};

// The start becomes the larger of what the strategy and the ticked slot ask for. Slot 4, with a
// period of 50, gives 50 + 1 = 51, while slot 0 leaves the strategy's 10 + 1 = 11. TenTen puts the
// day back to 1 for each slot, so no term inherits the day of the one before.
TEST_F(StopSlotSwitches, TickingEachSlotRaisesTheStartDayToItsLookBack) {
    // Design parameters; B = Sm = 10 gives 11 for the slots with no look-back of their own.
    // The dynamic stop's buy filter reads a day past its period of 30.
    const TickTerm terms[] = {{0, 11},  {1, 11},  {2, 32},  {3, 32},  {4, 51},  {5, 51},
                              {6, 51},  {7, 11},  {8, 51},  {9, 51},  {10, 11}, {11, 51},
                              {12, 51}, {13, 51}, {14, 51}, {15, 51}, {16, 11}, {17, 11}};
    for (const TickTerm& t : terms) {
        SCOPED_TRACE(t.slot);
        TenTen();
        f.chkStopLoss[t.slot].PersonClick();
        EXPECT_EQ(Start(), t.start);
        // The visible box must show the calendar date of the day number held in the hidden box, so
        // the two never disagree after a raise.
        EXPECT_EQ(f.txtDayone.Text(), DayIndexDateText(market, static_cast<Integer>(t.start)));
        // Switching off runs the rule again and never lowers the start day.
        f.chkStopLoss[t.slot].PersonClick();
        EXPECT_EQ(Start(), t.start);
    }
    EXPECT_TRUE(NewMessages().empty());
}

// The second range's period of 60 is set before any tick, yet the first tick gives 76: a period
// counts only while its range is on. Once both are on, the longer one decides. The day goes back
// to 1 before each click, since 91 would otherwise cover the later 76 and 11.
TEST_F(StopSlotSwitches, EmaStopLookBackOnlyForItsFirstRange) {
    TenTen();
    f.chkAdj[1].SetValue(1);
    f.txtAdjFac[1].SetText("1.5");
    f.txtAvgPeriod[1].SetText("60");
    SetStart(1);
    f.chkStopLoss[4].PersonClick();
    EXPECT_EQ(Start(), 76); // 50 x 1.5 + 1

    SetStart(1);
    f.chkStopLoss2[4].PersonClick();
    EXPECT_EQ(Start(), 91); // Execute's minimum: 60 x 1.5 + 1

    SetStart(1);
    f.chkStopLoss2[4].PersonClick();
    EXPECT_EQ(Start(), 76); // the first range alone: 50 x 1.5 + 1
    SetStart(1);
    f.chkStopLoss[4].PersonClick();
    EXPECT_EQ(Start(), 11);
}

// Factor 2 multiplies the filter's period only while the filter is on; once it is off, the
// strategy's own 10 + 1 = 11 is all that remains.
TEST_F(StopSlotSwitches, EmaBuyFilterLookBackWhenSwitchedOn) {
    TenTen();
    f.chkAdj[2].SetValue(1);
    f.txtAdjFac[2].SetText("2");
    SetStart(1);
    f.chkStopLoss[9].PersonClick();
    EXPECT_EQ(Start(), 101); // 50 x 2 + 1
    SetStart(1);
    f.chkStopLoss[9].PersonClick();
    EXPECT_EQ(Start(), 11);
    EXPECT_TRUE(NewMessages().empty());
}

// The period is written by code and the box is never left, so it is the tick that must replace -2,
// and it must do so before the look-back is taken: 50 + 1 = 51.
TEST_F(StopSlotSwitches, EmaPeriodTheRunCannotUseBecomesFifty) {
    TenTen();
    f.txtAvgPeriod[0].SetText("-2");
    f.chkStopLoss[4].PersonClick();
    EXPECT_EQ(f.txtAvgPeriod[0].Text(), "50");
    EXPECT_EQ(Start(), 51);
}

// Zero is a usable period, unlike the -2 above, so leaving the box keeps it. The start day stays
// where the tick had put it, because a shorter look-back never lowers it.
TEST_F(StopSlotSwitches, EmaPeriodOfZeroDaysRunsAsItStands) {
    TenTen();
    f.chkStopLoss[4].PersonClick();
    const int before = Start();
    f.txtAvgPeriod[0].SetText("0");
    f.txtAvgPeriod[0].LostFocus();
    EXPECT_EQ(f.txtAvgPeriod[0].Text(), "0");
    EXPECT_EQ(Start(), before);
}

// The BOSS boxes are usable before any click although both switches are off. One click on and one
// off are needed before they match the cleared switch.
TEST_F(StopSlotSwitches, BossBoxesFollowItsSwitchesOnceChanged) {
    EXPECT_TRUE(f.txtsl7day[0].Enabled());
    EXPECT_TRUE(f.txtAmaPeriod[1].Enabled());
    f.chkStopLoss[7].PersonClick();
    f.chkStopLoss[7].PersonClick();
    EXPECT_FALSE(f.txtsl7day[0].Enabled());
    EXPECT_FALSE(f.txtAmaPeriod[0].Enabled());
}

// Both ranges must go without a message. Clearing the first while the second is still ticked would
// bring up the refusal, so the empty list also guards how the two are cleared.
TEST_F(StopSlotSwitches, StrategyWithoutBossClearsBothRanges) {
    f.chkStopLoss[7].PersonClick();
    f.chkStopLoss2[7].PersonClick();
    Forget();
    f.cboStrategy.PersonPick(4); // pairwise strength has no BOSS switch
    EXPECT_EQ(f.chkStopLoss2[7].Value(), 0);
    EXPECT_EQ(f.chkStopLoss[7].Value(), 0);
    EXPECT_TRUE(NewMessages().empty());
}

} // namespace
} // namespace kv
