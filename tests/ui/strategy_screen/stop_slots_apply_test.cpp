// Applying a strategy file's record sets the stop switches through their handlers: second
// ranges only after their first ranges, so a consistent record trips no refusal, and a
// second range without its first is refused while loading.
#include "stop_slot_test_support.h"

#include "strategy/apply_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kv {
namespace {

// Refusals() compares whole messages with these two texts, so they must match the screen's wording
// exactly. If they drifted apart, the tests that expect no refusal would pass without checking
// anything.
const char* const FirstRefusal =
    "First day range can not be unchecked if second day range is checked";
const char* const SecondRefusal =
    "Second day range can not be checked if first day range is unchecked";

class StopSlotsApplied : public test::WiredScreen {
protected:
    // The target holds the fixture's own form and calendar, so every switch the record sets is
    // answered by the wired handlers, just as a click would be.
    void Apply(const StrategyRecord& r) {
        ApplyDefaultsTarget target{f, nullptr, market, "/tmp", "/tmp"};
        ApplyDefaultsForLength(r, 873, target);
    }
    // The refusals among the messages shown since the last look.
    std::vector<std::string> Refusals() {
        // Other messages shown while loading are dropped, so a test judges the refusals alone.
        // NewMessages moves its mark forward, so a second call sees only what came later.
        std::vector<std::string> r;
        for (const std::string& m : NewMessages())
            if (m == FirstRefusal || m == SecondRefusal) r.push_back(m);
        return r;
    }
};

// A consistent record: each second range that is on has its first range on too. Tests start from
// it and switch single flags off.
StrategyRecord EveryRangeOn() {
    StrategyRecord r;
    r.BuyRangeMin = 5;
    r.BuyRangeMax = 10;
    r.BuyDelta = 1;
    r.SellRangeMin = 5;
    r.SellRangeMax = 10;
    r.SellDelta = 1;
    for (Integer* on : {&r.TrailingStopOn,
                        &r.ParabolicStopOn,
                        &r.KaseDevStopOn,
                        &r.DynamicStopOn,
                        &r.EmaAvgStopOn,
                        &r.MinRorBuyFilterOn,
                        &r.MinRorSellStopOn,
                        &r.TrailingStopRange2On,
                        &r.ParabolicStopRange2On,
                        &r.KaseDevStopRange2On,
                        &r.DynamicStopRange2On,
                        &r.EmaStopRange2On,
                        &r.MinRorSellStopRange2On,
                        &r.BossStopOn,
                        &r.BossStopRange2On,
                        &r.RsiStopOn,
                        &r.RsiStopRange2On,
                        &r.EmaBuyFilterOn,
                        &r.ParabolicBuyFilterOn,
                        &r.RsiBuyFilterOn,
                        &r.CorrelationBuyFilterOn,
                        &r.BetaBuyFilterOn,
                        &r.EmaCrossoverBuyFilterOn,
                        &r.TrendlineBuyFilterOn})
        *on = 1;
    // These two stops keep both ranges in one pair instead of two separate fields, so the loop
    // above cannot reach them.
    r.EmaCrossoverStopOn = {1, 1};
    r.TrendlineStopOn = {1, 1};
    return r;
}

TEST_F(StopSlotsApplied, ConsistentRecordTripsNoRefusal) {
    Apply(EveryRangeOn());
    EXPECT_TRUE(Refusals().empty());
    for (int s = 0; s < 18; ++s) EXPECT_EQ(f.chkStopLoss[s].Value(), 1) << s;
    for (int s : f.chkStopLoss2.Indexes()) EXPECT_EQ(f.chkStopLoss2[s].Value(), 1) << s;
    // These are the slots whose day boxes follow their switches, so usable boxes show that the
    // handlers ran and not just that the values were stored. Slot 7 spells its key in lower case.
    for (int s : {0, 1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(s);
        const std::string days = s == 7 ? "txtsl7day" : "txtSL" + std::to_string(s) + "day";
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Box(days + "(" + std::to_string(k) + ")").Enabled());
    }
}

// Only the first Kase Dev flag is off, so its second range arrives alone. Exactly one refusal must
// appear, and slot 2 must end with both switches and its second-range boxes off.
TEST_F(StopSlotsApplied, SecondRangeWithoutItsFirstIsRefusedWhileLoading) {
    StrategyRecord r = EveryRangeOn();
    r.KaseDevStopOn = 0;
    Apply(r);
    EXPECT_EQ(Refusals(), std::vector<std::string>{SecondRefusal});
    EXPECT_EQ(f.chkStopLoss[2].Value(), 0);
    EXPECT_EQ(f.chkStopLoss2[2].Value(), 0);
    EXPECT_FALSE(f.txtSL2day[2].Enabled());
}

// The first Apply leaves both trailing ranges ticked. If the reload cleared the first range before
// the second, the handler would refuse and tick it again, leaving slot 0 on against the record.
TEST_F(StopSlotsApplied, ReloadingClearsSecondRangesBeforeFirstRanges) {
    Apply(EveryRangeOn());
    NewMessages();
    StrategyRecord none = EveryRangeOn();
    none.TrailingStopOn = 0;
    none.TrailingStopRange2On = 0;
    Apply(none);
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(f.chkStopLoss[0].Value(), 0);
    EXPECT_FALSE(f.txtSL0day[0].Enabled());
}

} // namespace
} // namespace kv
