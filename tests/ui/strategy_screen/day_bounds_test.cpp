// Leaving a day-bound box of a sell stop: the ceiling of 9999, the floor of a first
// range's from and the order of the four bounds, by the three rule sets.
#include "stop_slot_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kv {
namespace {

// A row puts four bounds in place, types into one box, leaves it, and names the four bounds
// expected afterwards. In both arrays indexes 0 and 1 are the first range and 2 and 3 the second,
// and box uses the same numbering.
struct BoundCase {
    const char* what;
    // Serves as index into chkStopLoss, chkStopLoss2 and the table of box names, so the three must
    // agree on what a slot is.
    int slot;
    // The ticks decide which neighbours count. In slot 2 a first to of 40 is cut to 30 while the
    // second range from 31 is on, but stays 40 while that range is off.
    bool firstOn, secondOn;
    std::array<const char*, 4> before; // from, to, from, to as they stand
    int box;                           // the box typed into and left
    const char* typed;
    std::array<const char*, 4> after;
};

// Adds nothing to its base, which supplies the screen f and the helpers. It gives the tests a
// suite name, and each test gets a fresh fixture.
class DayBounds : public test::WiredScreen {};

TEST_F(DayBounds, LeavingABoundKeepsTheRangesInOrder) {
    // The slots differ in whether a range may be a single day. With a second range of 31 to 50,
    // typing 50 as its from stays 50 in slot 0 but becomes 49 in slots 1 and 2. With 50 to 60,
    // typing 50 as its to becomes 51 in slot 0 but stays 50 in slots 7 and 17. With a from of 9999
    // and a typed to of 5, slots 0 and 3 end at 9999, while slots 1 and 17 end one day after the
    // from, at 10000.
    const BoundCase cases[] = {
        {"above 9999 first",
         0,
         true,
         false,
         {"1", "30", "31", "9999"},
         3,
         "12000",
         {"1", "30", "31", "9999"}},
        {"above 9999, then the order",
         2,
         true,
         false,
         {"1", "30", "31", "9999"},
         0,
         "12000",
         {"29", "30", "31", "9999"}},
        {"from past to",
         0,
         true,
         false,
         {"1", "30", "31", "9999"},
         0,
         "45",
         {"29", "30", "31", "9999"}},
        {"from 0", 3, true, false, {"1", "30", "31", "9999"}, 0, "0", {"1", "30", "31", "9999"}},
        {"from negative",
         4,
         true,
         false,
         {"1", "30", "31", "9999"},
         0,
         "-7",
         {"1", "30", "31", "9999"}},
        {"from not a number",
         6,
         true,
         false,
         {"1", "30", "31", "9999"},
         0,
         "x",
         {"1", "30", "31", "9999"}},
        {"one-day first range, from typed",
         1,
         true,
         false,
         {"1", "30", "31", "9999"},
         0,
         "30",
         {"30", "30", "31", "9999"}},
        {"one-day first range, to typed",
         17,
         true,
         false,
         {"5", "30", "31", "9999"},
         1,
         "5",
         {"5", "5", "31", "9999"}},
        {"to before from",
         0,
         true,
         false,
         {"25", "30", "31", "9999"},
         1,
         "20",
         {"25", "26", "31", "9999"}},
        {"to into the second range",
         2,
         true,
         true,
         {"1", "30", "31", "9999"},
         1,
         "40",
         {"1", "30", "31", "9999"}},
        {"to with the second range off",
         2,
         true,
         false,
         {"1", "30", "31", "9999"},
         1,
         "40",
         {"1", "40", "31", "9999"}},
        {"to below from after the cut",
         3,
         true,
         true,
         {"35", "30", "31", "9999"},
         1,
         "40",
         {"35", "30", "31", "9999"}},
        {"second from inside the first",
         4,
         true,
         true,
         {"1", "30", "31", "9999"},
         2,
         "20",
         {"1", "30", "31", "9999"}},
        {"second from, first off (Trendline)",
         17,
         false,
         false,
         {"1", "30", "31", "9999"},
         2,
         "20",
         {"1", "30", "20", "9999"}},
        {"second to before its from",
         6,
         true,
         true,
         {"1", "30", "31", "9999"},
         3,
         "10",
         {"1", "30", "31", "32"}},
        {"second to before its from, Trailing",
         0,
         true,
         true,
         {"1", "30", "31", "9999"},
         3,
         "10",
         {"1", "30", "31", "32"}},
        {"second from = to, Trailing",
         0,
         true,
         true,
         {"1", "30", "31", "50"},
         2,
         "50",
         {"1", "30", "50", "50"}},
        {"second from = to, Kase Dev",
         2,
         true,
         true,
         {"1", "30", "31", "50"},
         2,
         "50",
         {"1", "30", "49", "50"}},
        {"second from = to, Parabolic",
         1,
         true,
         true,
         {"1", "30", "31", "50"},
         2,
         "50",
         {"1", "30", "49", "50"}},
        {"second to = from, Trailing",
         0,
         true,
         true,
         {"1", "30", "50", "60"},
         3,
         "50",
         {"1", "30", "50", "51"}},
        {"second to = from, BOSS",
         7,
         true,
         true,
         {"1", "30", "50", "60"},
         3,
         "50",
         {"1", "30", "50", "50"}},
        {"second to = from, Trendline",
         17,
         true,
         true,
         {"1", "30", "50", "60"},
         3,
         "50",
         {"1", "30", "50", "50"}},
        {"second to under 9999, Trailing",
         0,
         true,
         true,
         {"1", "30", "9999", "9999"},
         3,
         "5",
         {"1", "30", "9999", "9999"}},
        {"second to under 9999, Dynamic",
         3,
         true,
         true,
         {"1", "30", "9999", "9999"},
         3,
         "5",
         {"1", "30", "9999", "9999"}},
        {"second to under 9999, Parabolic",
         1,
         true,
         true,
         {"1", "30", "9999", "9999"},
         3,
         "5",
         {"1", "30", "9999", "10000"}},
        {"second to under 9999, Trendline",
         17,
         true,
         true,
         {"1", "30", "9999", "9999"},
         3,
         "5",
         {"1", "30", "9999", "10000"}},
        {"BOSS follows its own switches",
         7,
         false,
         false,
         {"1", "30", "31", "9999"},
         1,
         "40",
         {"1", "40", "31", "9999"}},
        {"RSI bounds are held too",
         8,
         false,
         false,
         {"1", "30", "31", "9999"},
         3,
         "40000",
         {"1", "30", "31", "9999"}},
        {"EMA crossover bounds are held too",
         14,
         false,
         false,
         {"1", "30", "31", "9999"},
         0,
         "0",
         {"1", "30", "31", "9999"}},
        // A strategy file may put a whole range before day 1: no bound is pulled after it.
        {"first to beside a second range before day 1",
         0,
         true,
         true,
         {"1", "30", "-7", "-7"},
         1,
         "30",
         {"1", "30", "-7", "-7"}},
        {"second from beside a second to before day 1",
         2,
         true,
         true,
         {"1", "30", "-7", "-7"},
         2,
         "-7",
         {"1", "30", "31", "-7"}},
        {"second to after a second from",
         2,
         true,
         true,
         {"1", "30", "31", "-7"},
         3,
         "-7",
         {"1", "30", "31", "32"}},
        {"second to beside a second from before day 1",
         1,
         true,
         true,
         {"1", "30", "-8", "-7"},
         3,
         "-7",
         {"1", "30", "-8", "1"}},
        {"first to after a first from before day 1",
         17,
         true,
         false,
         {"-7", "-7", "31", "9999"},
         1,
         "-7",
         {"-7", "1", "31", "9999"}},
    };
    // Indexed by slot. A blank entry gives no usable key, so a case may use only slots 0 to 4, 6,
    // 7, 8, 14 and 17. The spelling of slot 7 differs from its neighbours and is kept as it
    // stands.
    static const char* const names[18] = {
        "txtSL0day", "txtSL1day", "txtSL2day",  "txtSL3day", "txtSL4day", "",
        "txtSL6day", "txtsl7day", "txtSL8day",  "",          "",          "",
        "",          "",          "txtSL14day", "",          "",          "txtSL17day"};
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One screen serves the whole table, so whatever a case leaves behind must be reset here
        // before the next one runs.
        FrmTab& g = f;
        // Fresh switches: clear the second range first, which the first range requires.
        for (int s : g.chkStopLoss2.Indexes()) g.chkStopLoss2[s].SetValue(0);
        // Clears the other slots too, so that ticks set for an earlier case, such as those of slot
        // 4 in the BOSS case, do not carry over.
        for (int s = 0; s < 18; ++s) g.chkStopLoss[s].SetValue(0);
        if (c.slot == 7) {
            // The EMA stop's switches must not count for BOSS.
            g.chkStopLoss[4].SetValue(1);
            g.chkStopLoss2[4].SetValue(1);
        }
        // The first range is ticked before the second, the reverse of the clearing above, because
        // the second depends on it.
        if (c.firstOn) g.chkStopLoss[c.slot].SetValue(1);
        if (c.secondOn) g.chkStopLoss2[c.slot].SetValue(1);
        const std::string name = names[c.slot];
        // Builds the name of one element of a control array: slot 0 and k 3 give "txtSL0day(3)".
        auto key = [&](int k) { return name + "(" + std::to_string(k) + ")"; };
        // The four texts are in place before the one box is typed into, since the result of
        // leaving it depends on its neighbours as well as on the typed number.
        for (int k = 0; k < 4; ++k) {
            Box(key(k)).SetEnabled(true); // a switched-off stop's boxes, for the BOSS case
            Box(key(k)).SetText(c.before[static_cast<std::size_t>(k)]);
        }
        // The step under test. In the row "from past to", 45 goes into box 0 beside a to of 30 and
        // comes back as 29.
        TypeAndLeave(key(c.box), c.typed);
        // Checks the three boxes that were not typed into as well, so a correction that moves a
        // neighbour instead of the typed bound fails the row.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Box(key(k)).Text(), c.after[static_cast<std::size_t>(k)]) << key(k);
    }
    // The corrections are silent. This stands after the loop, where the trace has ended, so a
    // failure here does not name its case.
    EXPECT_TRUE(NewMessages().empty());
}

TEST_F(DayBounds, BoundsMoveNoSwitchNorStartDay) {
    // Ticks the switch as the person would, so the enabled states checked at the end are those
    // that follow a click.
    f.chkStopLoss[0].PersonClick();
    // Set after the click, so the 5 expected below can be changed only by leaving the bound.
    SetStart(5);
    // A from of 45 is far later than start day 5, yet a stop's day bound is no look-back and must
    // not move that day.
    TypeAndLeave("txtSL0day(0)", "45");
    EXPECT_EQ(Start(), 5);
    EXPECT_EQ(f.chkStopLoss[0].Value(), 1);
    EXPECT_EQ(f.chkStopLoss2[0].Value(), 0);
    // The first range is on and its from box is open. The second was never ticked, so its from box
    // stays closed even after a bound of the first was corrected.
    EXPECT_TRUE(f.txtSL0day[0].Enabled());
    EXPECT_FALSE(f.txtSL0day[2].Enabled());
}

} // namespace
} // namespace kv
