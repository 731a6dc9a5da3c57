/*
 * Checks the sell stops one call at a time on a bench that holds a single fund on a single day. A
 * shared table gives nine stops a set-up whose values fire in one holding window and not in the
 * other. The tests combine those set-ups with ticked boxes and days held, then read the switch
 * flag, the sell reason and the stop switch from the simulation state. Values must be in place
 * before CheckStops, which takes the screen afresh on every call. Further tests cover equal
 * values, adjusted levels, look-backs and trendline cells.
 */
#include "engine/sell_stops.h"
#include "platform/runtime/runtime_error.h"
#include "sell_stops_bench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kv {
namespace {

using test::SellStopsBench;

constexpr int F = 1;                   // the held fund
constexpr int D = SellStopsBench::Day; // the day under test

// Makes the stop fire on the window chosen (second or first) while the other window's
// values would not fire; the price is 10 and the peak 10.
using FireSetup = std::function<void(SellStopsBench&, bool second)>;

// The set-up leaves the check boxes alone, so the same row serves for ticked and clear boxes. The
// name only labels failures.
struct StopCase {
    const char* name;
    StopSlot slot;
    char letter;
    FireSetup fire;
};

// Returns a reference, so an assignment to the result writes into the bench's own table. The first
// window's table comes first, although the flag asks for the second.
IndicatorTable& Pick(bool second, IndicatorTable& first, IndicatorTable& secondTable) {
    return second ? secondTable : first;
}

// The order of the rows matters: one test takes the trailing stop by its index. The rows are built
// once and shared, which works because a set-up changes only the bench it is given.
const std::vector<StopCase>& Cases() {
    static const std::vector<StopCase> cases = {
        {"parabolic at the SAR", StopSlot::ParabolicStop, 'P',
         [](SellStopsBench& b, bool s) {
             Pick(s, b.f.tables.StopSarTable, b.f.tables.StopSarTable2)(F, D) = 10.0f;
         }},
        {"EMA at the price", StopSlot::EmaStop, 'E',
         [](SellStopsBench& b, bool s) {
             Pick(s, b.f.tables.StopEmaTable, b.f.tables.StopEmaTable2)(F, D) = 10.0f;
         }},
        {"Kase level at the price", StopSlot::KaseDevStop, 'K',
         [](SellStopsBench& b, bool s) {
             // A band of 0 puts the level at the peak of 10, which is today's price. The other
             // window keeps the bench's band of 1, so its level of 9 stays below the price.
             Pick(s, b.f.tables.KaseBandTable, b.f.tables.KaseBandTable2)(F, D) = 0.0f;
         }},
        {"trailing level above", StopSlot::TrailingStop, 'L',
         [](SellStopsBench& b, bool s) {
             // A loss of 10 gives the level 0.9, above the price-to-peak of 0.875, and fires; a
             // loss of 20 gives 0.8 and does not.
             b.f.params.TrailingLossPct = s ? 20 : 10;
             b.f.params.TrailingLossPct2 = s ? 10 : 20;
             b.f.sim.PriceToPeak = 0.875f;
         }},
        {"dynamic level above", StopSlot::DynamicStop, 'D',
         [](SellStopsBench& b, bool s) {
             // 1 - 5 x 0.5 / 0.25 / 100 = 0.9 fires; 1 - 10 x 0.5 / 0.25 / 100 = 0.8 not.
             b.f.params.DynamicNominalPct = s ? 10.0f : 5.0f;
             b.f.params.DynamicNominalPct2 = s ? 5.0f : 10.0f;
             // Both windows get the same volatility and mean, so only the nominal percentage tells
             // them apart.
             for (IndicatorTable* t : {&b.f.tables.DynamicVolTable, &b.f.tables.DynamicVolTable2})
                 (*t)(F, D) = 0.5f;
             b.f.tables.DynamicMeanVol[D] = 0.25f;
             b.f.tables.DynamicMeanVol2[D] = 0.25f;
             b.f.sim.PriceToPeak = 0.875f;
         }},
        {"min ROR short of its need", StopSlot::MinRorSellStop, 'S',
         [](SellStopsBench& b, bool s) {
             // 5 days at 1260 % a year need 1.25; the price is flat.
             b.f.params.RorSellDays = 5;
             b.f.params.RorSellDays2 = 5;
             // A yearly rate of 0 needs a ratio of 1, which the flat price just meets, so the
             // other window does not sell.
             b.f.params.RorSellAnnPct = s ? 0.0f : 1260.0f;
             b.f.params.RorSellAnnPct2 = s ? 1260.0f : 0.0f;
         }},
        {"RSI below the trigger", StopSlot::RsiStop, 'R',
         [](SellStopsBench& b, bool s) {
             b.f.frmTab.txtRSITrigger[s ? 1 : 0].SetText("50");
             // Rounded to a whole number, 49.5 would become 50, equal to the trigger, and would
             // not fire. The other window keeps the bench's RSI of 60.
             Pick(s, b.f.tables.StopRsiTable, b.f.tables.StopRsiTable2)(F, D) = 49.5f;
         }},
        {"short EMA below the long", StopSlot::EmaCrossoverStop, 'X',
         [](SellStopsBench& b, bool s) {
             Pick(s, b.f.tables.CrossShortEmaTable, b.f.tables.CrossShortEmaTable2)(F, D) = 9.0f;
             Pick(s, b.f.tables.CrossLongEmaTable, b.f.tables.CrossLongEmaTable2)(F, D) = 10.0f;
         }},
        {"trendline at the price", StopSlot::TrendlineStop, 'T',
         [](SellStopsBench& b, bool s) {
             // Both windows read the same trendline table, so the size separates them: size 3
             // finds the line at 10, size 2 an empty cell.
             b.f.frmTab.txtTLSize[s ? 1 : 0].SetText("3");
             b.f.frmTab.txtTLSize[s ? 0 : 1].SetText("2");
             b.f.trendlines.TrendlineTable.Cell(F, 3, D) = 10.0f;
         }},
    };
    return cases;
}

// StopSwitch must be -1 as well: SwitchFlag alone would not tell a stop's sale from a ranking
// switch.
void ExpectSale(const SellStopsBench& b, char letter, const char* name) {
    EXPECT_EQ(b.f.sim.SwitchFlag, 1) << name;
    EXPECT_EQ(b.f.sim.CurrentSellReason, letter) << name;
    EXPECT_EQ(b.f.sim.StopSwitch, -1) << name;
}

// These are the values the bench starts with, so this holds only if the check left the state
// untouched and the test set no switch beforehand.
void ExpectNoSale(const SellStopsBench& b, const char* name) {
    EXPECT_EQ(b.f.sim.SwitchFlag, 0) << name;
    EXPECT_EQ(b.f.sim.CurrentSellReason, RankSwitch) << name;
    EXPECT_EQ(b.f.sim.StopSwitch, 0) << name;
}

// The bench's 10 days held lie in the first window, days 1 to 30.
TEST(SellStops, EachStopFiresInItsFirstWindowWithItsLetter) {
    for (const StopCase& c : Cases()) {
        SellStopsBench b;
        c.fire(b, false);
        b.Tick(c.slot);
        b.CheckStops();
        ExpectSale(b, c.letter, c.name);
    }
}

// The values are those that sell in the test above, so the clear box alone must prevent the sale.
TEST(SellStops, AStopWhoseBoxIsClearIsPassedOver) {
    for (const StopCase& c : Cases()) {
        SellStopsBench b;
        c.fire(b, false);
        b.CheckStops();
        ExpectNoSale(b, c.name);
    }
}

// Days 30 and 31 are the two sides of the border between the windows, so an error of one day in
// either limit shows up here.
TEST(SellStops, EachStopReadsTheSecondWindowsOwnValues) {
    for (const StopCase& c : Cases()) {
        // Held 31 days: the second window applies and its values fire.
        SellStopsBench b;
        c.fire(b, true);
        b.Tick(c.slot, true);
        b.f.sim.DaysHeld = 31;
        b.CheckStops();
        ExpectSale(b, c.letter, c.name);

        // The same day inside the first window: the first window's values do not fire.
        SellStopsBench first;
        c.fire(first, true);
        first.Tick(c.slot, true);
        first.f.sim.DaysHeld = 30;
        first.CheckStops();
        ExpectNoSale(first, c.name);

        // The second window without its box: passed over.
        SellStopsBench unticked;
        c.fire(unticked, true);
        unticked.Tick(c.slot, false);
        unticked.f.sim.DaysHeld = 31;
        unticked.CheckStops();
        ExpectNoSale(unticked, c.name);
    }
}

// Day 25 lies in both windows, 1 to 40 and 20 to 60. The second window's values would fire and its
// box is ticked, but the first window claims the day and its box is clear. Falling through to the
// second window would sell.
TEST(SellStops, OverlappingWindowsWithTheFirstBoxClearTestNothing) {
    for (const StopCase& c : Cases()) {
        SellStopsBench b;
        c.fire(b, true);
        b.f.params.StopDays[static_cast<std::size_t>(SlotIndexOf(c.slot))] = {1, 40, 20, 60};
        b.f.frmTab.chkStopLoss2[SlotIndexOf(c.slot)].SetValue(1);
        b.f.sim.DaysHeld = 25;
        b.CheckStops();
        ExpectNoSale(b, c.name);
    }
}

TEST(SellStops, TheEarlierStopInTheOrderGivesTheLetter) {
    // Parabolic, Kase Dev and trailing all fire: the parabolic stop comes first.
    SellStopsBench b;
    // Several set-ups share one bench here, which works because none undoes what another needs:
    // where two set the price-to-peak, both set 0.875.
    for (const StopCase& c : Cases()) {
        if (c.slot == StopSlot::ParabolicStop || c.slot == StopSlot::TrailingStop ||
            c.slot == StopSlot::KaseDevStop) {
            c.fire(b, false);
            b.Tick(c.slot);
        }
    }
    b.CheckStops();
    ExpectSale(b, 'P', "parabolic first");

    // Trailing before dynamic, dynamic before the trendline.
    SellStopsBench later;
    for (const StopCase& c : Cases()) {
        if (c.slot == StopSlot::TrendlineStop || c.slot == StopSlot::DynamicStop ||
            c.slot == StopSlot::TrailingStop) {
            c.fire(later, false);
            later.Tick(c.slot);
        }
    }
    later.CheckStops();
    ExpectSale(later, 'L', "trailing before dynamic");
}

// A switch flag already at 1 must not make the check skip the slot: the letter has to change from
// the ranking's to the stop's, and StopSwitch has to become -1.
TEST(SellStops, AStopReplacesTheRankingsLetterOnASlotAlreadySwitching) {
    SellStopsBench b;
    b.f.sim.SwitchFlag = 1; // the ranking switch of the same day
    // Row 3, counted from 0, must be the trailing stop, the slot ticked on the next line.
    Cases()[3].fire(b, false);
    b.Tick(StopSlot::TrailingStop);
    b.CheckStops();
    ExpectSale(b, 'L', "trailing over M");
}

// A price that touches the SAR, the Kase level or the trendline sells. Trailing, dynamic, min ROR,
// RSI and crossover need a value strictly below their limit.
TEST(SellStops, EqualValuesFireOnlyWhereTheRuleSaysSo) {
    struct EqualCase {
        const char* name;
        StopSlot slot;
        std::function<void(SellStopsBench&)> set;
        bool fires;
    };
    const EqualCase cases[] = {
        {"price equal to the SAR", StopSlot::ParabolicStop,
         [](SellStopsBench& b) { b.f.tables.StopSarTable(F, D) = 10.0f; }, true},
        {"SAR just below the price", StopSlot::ParabolicStop,
         [](SellStopsBench& b) { b.f.tables.StopSarTable(F, D) = std::nextafter(10.0f, 0.0f); },
         false},
        {"Kase level 9.5 at a price of 9.5", StopSlot::KaseDevStop,
         [](SellStopsBench& b) {
             // The level is 10 - 0.5 = 9.5. The price-to-peak stays at 1, so a sale shows that
             // this stop works from the price table and not from that ratio.
             b.f.tables.KaseBandTable(F, D) = 0.5f;
             b.Price(F, D, 9.5f);
         },
         true},
        {"trailing level 0.9 at a price-to-peak of 0.9", StopSlot::TrailingStop,
         [](SellStopsBench& b) {
             b.f.params.TrailingLossPct = 10;
             // As a Single, 0.9 is slightly less than 0.9 in double precision. A level left in
             // double would therefore lie above it and sell; the comparison has to be made in
             // Single.
             b.f.sim.PriceToPeak = 0.9f;
         },
         false},
        {"dynamic level 0.9 at a price-to-peak of 0.9", StopSlot::DynamicStop,
         [](SellStopsBench& b) {
             b.f.params.DynamicNominalPct = 5.0f;
             b.f.tables.DynamicVolTable(F, D) = 0.5f;
             b.f.tables.DynamicMeanVol[D] = 0.25f;
             b.f.sim.PriceToPeak = 0.9f;
         },
         false},
        {"min ROR ratio equal to its need", StopSlot::MinRorSellStop,
         [](SellStopsBench& b) {
             b.f.params.RorSellDays = 5;
             b.f.params.RorSellAnnPct = 1260.0f; // need 1.25
             b.Price(F, D - 5, 8.0f);            // ratio 10 / 8 = 1.25
         },
         false},
        {"RSI equal to the trigger", StopSlot::RsiStop,
         [](SellStopsBench& b) {
             b.f.frmTab.txtRSITrigger[0].SetText("50");
             b.f.tables.StopRsiTable(F, D) = 50.0f;
         },
         false},
        {"RSI trigger that is not a number counts as 0", StopSlot::RsiStop,
         [](SellStopsBench& b) {
             b.f.frmTab.txtRSITrigger[0].SetText("abc");
             b.f.tables.StopRsiTable(F, D) = 10.0f;
         },
         false},
        {"equal crossover EMAs", StopSlot::EmaCrossoverStop,
         [](SellStopsBench& b) {
             b.f.tables.CrossShortEmaTable(F, D) = 10.0f;
             b.f.tables.CrossLongEmaTable(F, D) = 10.0f;
         },
         false},
        {"trendline of -50", StopSlot::TrendlineStop,
         [](SellStopsBench& b) { b.f.trendlines.TrendlineTable.Cell(F, 3, D) = -50.0f; }, false},
        {"trendline size 2.5 rounds to 2", StopSlot::TrendlineStop,
         [](SellStopsBench& b) {
             // A half goes to the even number, so 2.5 gives 2. Rounding up would read the empty
             // cell of size 3 and find no line.
             b.f.frmTab.txtTLSize[0].SetText("2.5");
             b.f.trendlines.TrendlineTable.Cell(F, 2, D) = 10.0f;
         },
         true},
    };
    for (const EqualCase& c : cases) {
        SellStopsBench b;
        c.set(b);
        b.Tick(c.slot);
        b.CheckStops();
        EXPECT_EQ(b.f.sim.SwitchFlag, c.fires ? 1 : 0) << c.name;
    }
}

TEST(SellStops, AdjustedTrailingLossOfTenAtHalfGivesTheLevel095) {
    // The factor halves the loss from 10 to 5, which gives the level 0.95. The first ratio equals
    // it and must hold; the second is the next smaller Single and must sell.
    for (const Single ratio : {0.95f, std::nextafter(0.95f, 0.0f)}) {
        SellStopsBench b;
        b.f.params.TrailingLossPct = 10;
        b.f.frmTab.chkAdj[0].SetValue(1);
        b.f.frmTab.txtAdjFac[0].SetText(".5");
        b.f.tables.AdjIndexPrices[0][D] = 99.0f; // the adjust index below its EMA
        b.f.tables.AdjIndexEMA[0][D] = 100.0f;
        b.f.sim.PriceToPeak = ratio;
        b.Tick(StopSlot::TrailingStop);
        b.CheckStops();
        EXPECT_EQ(b.f.sim.SwitchFlag, ratio < 0.95f ? 1 : 0) << ratio;
    }
    // The index at its EMA: the loss stays 10, level 0.9.
    SellStopsBench b;
    b.f.params.TrailingLossPct = 10;
    b.f.frmTab.chkAdj[0].SetValue(1);
    b.f.frmTab.txtAdjFac[0].SetText(".5");
    b.f.tables.AdjIndexPrices[0][D] = 100.0f;
    b.f.tables.AdjIndexEMA[0][D] = 100.0f;
    // 0.94 lies between the plain level 0.9 and the adjusted 0.95, so a sale here would mean the
    // loss was halved although the index is not below its EMA.
    b.f.sim.PriceToPeak = 0.94f;
    b.Tick(StopSlot::TrailingStop);
    b.CheckStops();
    EXPECT_EQ(b.f.sim.SwitchFlag, 0);
}

// The two tables give opposite answers, so the flag tells which one was read. An index equal to
// its EMA counts as not below and leaves the plain table in use.
TEST(SellStops, EmaStopReadsTheAdjustedTableWhileItsIndexIsBelowItsEma) {
    for (const bool below : {true, false}) {
        SellStopsBench b;
        b.f.frmTab.chkAdj[1].SetValue(1);
        b.f.tables.AdjIndexPrices[1][D] = below ? 99.0f : 100.0f;
        b.f.tables.AdjIndexEMA[1][D] = 100.0f;
        b.f.tables.StopEmaAdjTable(F, D) = 11.0f; // above the price: fires
        b.f.tables.StopEmaTable(F, D) = 9.0f;     // below the price: does not
        b.Tick(StopSlot::EmaStop);
        b.CheckStops();
        EXPECT_EQ(b.f.sim.SwitchFlag, below ? 1 : 0) << below;
    }
}

TEST(SellStops, MinRorLookBackBeforeTheFundsFirstPriceDoesNotSell) {
    SellStopsBench b;
    b.f.params.RorSellDays = 5;
    b.f.params.RorSellAnnPct = 5.0f;
    // Taken as a real price, -1 would give a ratio of 10 / -1 = -10, far short of the need, and
    // would sell.
    b.Price(F, D - 5, -1.0f); // no price yet on the look-back day
    b.Tick(StopSlot::MinRorSellStop);
    b.CheckStops();
    ExpectNoSale(b, "no price yet");
}

TEST(SellStops, MinRorLookBackBeforeDayOneEndsTheRun) {
    SellStopsBench b;
    // Looking back 30 days from day 30 lands on day 0, the nearest day outside the range, which
    // must raise an error.
    b.f.params.RorSellDays = D;
    b.f.params.RorSellAnnPct = 5.0f;
    b.Tick(StopSlot::MinRorSellStop);
    try {
        b.CheckStops();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
    }
}

TEST(SellStops, LogTrendlineReadsEToTheCellAndTakesAnEmptyCellForNoLine) {
    SellStopsBench b;
    b.f.useLogTrendline = -1;
    b.Tick(StopSlot::TrendlineStop);
    // Prices below 1: an empty cell read as a line at e^0 = 1 would sell.
    b.Price(F, D, 0.5f);
    b.CheckStops();
    ExpectNoSale(b, "empty log cell");

    // The logarithm of 0.6 is about -0.51, so a negative cell is a valid line here and only an
    // empty one means no line. The same bench can be checked again because the first check changed
    // nothing.
    b.f.trendlines.LogTrendlineTable.Cell(F, 3, D) = static_cast<Single>(std::log(0.6));
    b.CheckStops();
    ExpectSale(b, 'T', "line at 0.6 above the price 0.5");
}

TEST(SellStops, TrendlineSizeOutsideTheTableEndsTheRun) {
    SellStopsBench b;
    // The bench sizes the table for 5 trendline sizes, so 9 is past its end and must raise an
    // error.
    b.f.frmTab.txtTLSize[0].SetText("9");
    b.Tick(StopSlot::TrendlineStop);
    EXPECT_THROW(b.CheckStops(), RuntimeError);
}

} // namespace
} // namespace kv
