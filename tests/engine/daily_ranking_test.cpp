#include "engine/daily_ranking.h"
#include "engine/run_parameters.h"
#include "engine/signal_tables.h"
#include "engine/simulation_state.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct TopCase {
    double topPct;
    double factor;
    Integer funds;
    Integer expected;
};

TEST(DailyRanking, TopCountRoundsThePercentOfTheAvailableFunds) {
    const TopCase cases[] = {
        {10, 1, 4, 1},   // 0.4 + 0.1 rounds up
        {20, 1, 12, 3},  // 2.4 + 0.1 is 2.5 and a little more in single precision
        {25, 1, 10, 3},  // 2.5 + 0.1
        {50, 1, 9, 5},   // 4.5 + 0.1 (money market excluded from 10)
        {50, .5, 10, 3}, // adjusted: round(2.6)
        {0, 1, 10, 0},   // nothing is ever inside the group
        {100, 1, 7, 7},
    };
    for (const TopCase& c : cases) {
        const Single fraction = StoreSingle(c.topPct / 100.0);
        EXPECT_EQ(TopCountFor(fraction, c.factor, c.funds), c.expected)
            << c.topPct << "% of " << c.funds << " x " << c.factor;
    }
}

TEST(DailyRanking, DaysHeldCountToTheWeekdayAfterToday) {
    MarketData md;
    md.DateTable = test::WeekdayCalendar(10); // day 1 is Monday 1 January 2001
    // Bought on the Monday signal day: Thursday counts 3 (Thu - Tue + 1), Friday 6.
    EXPECT_EQ(CalendarDaysHeld(md, 4, 1), 3);
    EXPECT_EQ(CalendarDaysHeld(md, 5, 1), 6);
    EXPECT_EQ(CalendarDaysHeld(md, 6, 1), 7); // next Monday
}

TEST(DailyRanking, KeepTestLooksAtTheTopGroupOnly) {
    const std::vector<Integer> order{0, 7, 3, 5, 2, 1, 4, 6};
    std::vector<Integer> holdings{0, 5};
    Integer flag = 0;
    CheckSwitchAllowed(3, holdings, order, flag, 1, true);
    EXPECT_EQ(flag, 0); // rank 3 is kept
    holdings[1] = 2;
    CheckSwitchAllowed(3, holdings, order, flag, 1, true);
    EXPECT_EQ(flag, 1); // rank 4 switches
    flag = 0;
    CheckSwitchAllowed(3, holdings, order, flag, 1, false);
    EXPECT_EQ(flag, 0); // not a trade day: left as it was
    // A group as large as the funds keeps every holding.
    CheckSwitchAllowed(7, holdings, order, flag, 1, true);
    EXPECT_EQ(flag, 0);
    CheckSwitchAllowed(0, holdings, order, flag, 1, true);
    EXPECT_EQ(flag, 1);
}

// Three satisfied holdings whose funds rank 2, 5 and 7 in the Dravenhold order: only the
// slot of the rank-7 fund rotates.
TEST(DailyRanking, DravenholdRotatesTheWorstRankedSatisfiedHolding) {
    MarketData md;
    md.DateTable = test::WeekdayCalendar(60);
    md.NumLoadedFunds = 8;
    RunParameters p;
    p.NumHoldingSlots = 3;
    p.EndDay = 60;
    p.UserMinHold = 5;
    SignalTables sig;
    sig.Size(60);
    SimulationState st;
    st.Dimension(3, 8);
    st.DravenholdSellOrder = {0, 4, 6, 1, 8, 2, 5, 3, 7};
    st.Holdings = {0, 6, 2, 3}; // ranks 2, 5 and 7
    st.HoldStartDay = {0, 10, 12, 11};
    st.CurrentDay = 40;
    for (Integer slot = 1; slot <= 3; ++slot) {
        st.SlotIndex = slot;
        st.SwitchFlag = 0;
        CheckMinHold(st, p, md, sig);
        EXPECT_EQ(st.SwitchFlag, slot == 3 ? 1 : 0) << "slot " << slot;
    }
    // A slot whose minimum hold is not over is never reached.
    st.HoldStartDay[3] = 39;
    st.SlotIndex = 3;
    st.SwitchFlag = 0;
    CheckMinHold(st, p, md, sig);
    EXPECT_EQ(st.SwitchFlag, 0);
    // Now the rank-5 holding is the worst satisfied one.
    st.SlotIndex = 2;
    CheckMinHold(st, p, md, sig);
    EXPECT_EQ(st.SwitchFlag, 1);
    // Under "Use Trade Signal" a day that is not marked leaves the flag alone.
    sig.UseTradeSignal = 1;
    st.SwitchFlag = 0;
    CheckMinHold(st, p, md, sig);
    EXPECT_EQ(st.SwitchFlag, 0);
}

TEST(DailyRanking, DaysHeldBeyondAnIntegerIsAnOverflow) {
    MarketData md;
    md.DateTable = {0, 1, 2, 40000};
    try {
        CalendarDaysHeld(md, 3, 0);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::Overflow);
    }
}

} // namespace
} // namespace kv
