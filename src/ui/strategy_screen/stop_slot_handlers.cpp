/*
 * Keeps each stop slot's two day-range switches, the boxes they govern and the start day in step
 * on the strategy screen. A click on either switch first refuses a combination where the second
 * range is on without the first, by setting the switch back, which runs the same handler again. An
 * accepted click moves an overlapping day bound, fills zero parameters, enables or disables the
 * range's boxes and ends by adjusting the start day. Leaving a day bound box takes a separate
 * path, which hands the slot's boxes, switch states and rules to one shared check.
 */
#include "ui/strategy_screen/stop_slot_handlers.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/screen_values.h"
#include "ui/strategy_screen/day_bound_rules.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <vector>

namespace kv {

namespace {

// The stops whose boxes follow their switches and get the bound adjustment; the RSI, EMA
// crossover and Trendline stops keep their boxes usable whatever their switches show.
bool FollowsSwitches(int slot) {
    return (slot >= 0 && slot <= 4) || slot == 6 || slot == 7;
}

// The boxes that range `range` (0 first, 1 second) of `slot` switches on and off.
std::vector<TextBox*> RangeBoxes(FrmTab& t, int slot, int range) {
    std::vector<TextBox*> boxes;
    // A slot without day bound boxes yields null here and contributes only its parameter boxes.
    // Each range owns two neighbouring bounds: range 0 takes elements 0 and 1, range 1 takes
    // elements 2 and 3.
    if (ControlArray<TextBox>* days = DayBoundBoxes(t, slot)) {
        boxes.push_back(&(*days)[2 * range]);
        boxes.push_back(&(*days)[2 * range + 1]);
    }
    auto add = [&](std::initializer_list<ControlArray<TextBox>*> arrays) {
        for (ControlArray<TextBox>* a : arrays) boxes.push_back(&(*a)[range]);
    };
    switch (slot) {
    case 0:
        add({&t.txtcutlosspcent});
        break;
    case 1:
        add({&t.txtPBstart, &t.txtPBMax, &t.txtPBacc});
        break;
    case 2:
        add({&t.txtDevperiod, &t.txtStdDev});
        break;
    case 3:
        add({&t.txtDynamic, &t.txtDynPeriod});
        break;
    case 4:
        add({&t.txtAvgPeriod});
        break;
    case 5:
        add({&t.txtBuyAnn, &t.txtBuyDays});
        break;
    case 6:
        add({&t.txtSellAnn, &t.txtSellDays});
        break;
    case 7:
        add({&t.txtAmaPeriod});
        break;
    default:
        break;
    }
    return boxes;
}

void EnableRange(FrmTab& t, int slot, int range, bool enabled) {
    for (TextBox* b : RangeBoxes(t, slot, range)) b->SetEnabled(enabled);
}

// A parameter that reads 0 gets its usual value when its range is switched on, so the
// stop never runs with an empty parameter.
void DefaultWhenZero(TextBox& box, const char* value) {
    if (Val(box.Text()) == 0) box.SetText(value);
}

// Only slots 1 and 2 have defaults here; for other slots the call changes nothing.
void FillParameterDefaults(FrmTab& t, int slot, int range) {
    if (slot == 1) {
        DefaultWhenZero(t.txtPBstart[range], "0.02");
        DefaultWhenZero(t.txtPBMax[range], "0.2");
    }
    if (slot == 2) {
        DefaultWhenZero(t.txtDevperiod[range], "30");
        DefaultWhenZero(t.txtStdDev[range], "5");
    }
}

} // namespace

StopSlotHandlers::StopSlotHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {}

void StopSlotHandlers::chkstoploss_Click(Integer index) {
    const int s = index;
    const bool on = Ticked(t_.chkStopLoss[s]);
    if (!on && SecondRangeTicked(t_, s)) {
        ui_.MsgBox("First day range can not be unchecked if second day range is checked");
        // Ticking it again runs this handler for the ticked state, which does the rest.
        t_.chkStopLoss[s].SetValue(1);
        return;
    }
    if (FollowsSwitches(s)) {
        if (on) {
            // The pointer is used without a check, so each slot that FollowsSwitches accepts must
            // have day bound boxes.
            ControlArray<TextBox>& days = *DayBoundBoxes(t_, s);
            // Both ranges can be on here when a refused untick has just been reversed. The first
            // range then gives way: if it ends on day 25 and the second starts on day 20, its end
            // becomes 19.
            if (SecondRangeTicked(t_, s) && Val(days[2].Text()) <= Val(days[1].Text()))
                days[1].SetText(GeneralText(Val(days[2].Text()) - 1));
            FillParameterDefaults(t_, s, 0);
            EnableRange(t_, s, 0, true);
            if (s == 4) CheckEmaStopLookback(t_, market_);
        } else {
            EnableRange(t_, s, 0, false);
        }
    } else if (s == 5) {
        // Slot 5 takes no bound adjustment or defaults, and its boxes follow the first switch
        // alone; the second switch's handler leaves them as they are.
        EnableRange(t_, s, 0, on);
    } else if (s == 9 && on) {
        CheckEmaBuyFilterLookback(t_, market_);
    }
    // Reached for every slot, ticked or cleared, once the boxes have their new state. A refused
    // click returns earlier because the nested run has already come through here.
    AdjustStartDay(t_, market_);
}

void StopSlotHandlers::chkStopLoss2_Click(Integer index) {
    const int s = index;
    const bool on = Ticked(t_.chkStopLoss2[s]);
    const bool firstOn = Ticked(t_.chkStopLoss[s]);
    if (on && !firstOn) {
        ui_.MsgBox("Second day range can not be checked if first day range is unchecked");
        // Clearing it again runs this handler for the cleared state, which does the rest.
        t_.chkStopLoss2[s].SetValue(0);
        return;
    }
    if (FollowsSwitches(s)) {
        if (on) {
            ControlArray<TextBox>& days = *DayBoundBoxes(t_, s);
            // Here the second range gives way, the reverse of the first switch's handler: with the
            // first range ending on day 30 and the second starting on day 25, the second start
            // becomes 31. The guard above has already ensured that firstOn holds.
            if (firstOn && Val(days[1].Text()) >= Val(days[2].Text()))
                days[2].SetText(GeneralText(Val(days[1].Text()) + 1));
            FillParameterDefaults(t_, s, 1);
            EnableRange(t_, s, 1, true);
        } else {
            EnableRange(t_, s, 1, false);
        }
    }
    AdjustStartDay(t_, market_);
}

// Both lookups are dereferenced unchecked, so a slot passed in must have day bound boxes and
// rules. The index names the box that was left within the slot's array.
void StopSlotHandlers::DayBoundLeft(int slot, Integer index) {
    ValidateDayBound(*DayBoundBoxes(t_, slot), Ticked(t_.chkStopLoss[slot]),
                     SecondRangeTicked(t_, slot), *DayBoundRulesOf(slot), index);
}

void StopSlotHandlers::txtSL0day_LostFocus(Integer index) {
    DayBoundLeft(0, index);
}
void StopSlotHandlers::txtSL1day_LostFocus(Integer index) {
    DayBoundLeft(1, index);
}
void StopSlotHandlers::txtSL2day_LostFocus(Integer index) {
    DayBoundLeft(2, index);
}
void StopSlotHandlers::txtSL3day_LostFocus(Integer index) {
    DayBoundLeft(3, index);
}
void StopSlotHandlers::txtSL4day_LostFocus(Integer index) {
    DayBoundLeft(4, index);
}
void StopSlotHandlers::txtSL6day_LostFocus(Integer index) {
    DayBoundLeft(6, index);
}
void StopSlotHandlers::txtsl7day_LostFocus(Integer index) {
    DayBoundLeft(7, index);
}
// Slots 8, 14 and 17 have their bounds checked on leaving like the others, although their switches
// do not enable or disable the boxes.
void StopSlotHandlers::txtSL8day_LostFocus(Integer index) {
    DayBoundLeft(8, index);
}
void StopSlotHandlers::txtSL14day_LostFocus(Integer index) {
    DayBoundLeft(14, index);
}
void StopSlotHandlers::txtSL17day_LostFocus(Integer index) {
    DayBoundLeft(17, index);
}

} // namespace kv
