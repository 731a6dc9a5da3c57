// Which trendline sizes and which table the build step makes, for runs the user starts and
// for optimizer evaluations.
#include "indicators/trendline_tables.h"
#include "platform/runtime/runtime_error.h"
#include "trendline_test_market.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using trendline_test::MakeMarket;

// Two funds whose prices never fall: every built row holds price - 1 (ln price - 1).
MarketData RisingMarket() {
    // Fund 1 runs from 11 to 40 and fund 2 from 102 to 160. The smallest cells, 11 - 1 and ln 11 -
    // 1, are above 0, which lets RowBuilt take a 0 as a cell not filled.
    std::vector<Single> a(30), b(30);
    for (int d = 1; d <= 30; ++d) {
        a[d - 1] = static_cast<Single>(10 + d);
        b[d - 1] = static_cast<Single>(100 + 2 * d);
    }
    return MakeMarket({a, b}, 30);
}

bool RowBuilt(const TrendlineArray& t, int size) {
    // Starts at fund 1 and day 1, since the calculation does not write index 0.
    for (int f = 1; f <= t.LastFund(); ++f)
        for (int d = 1; d <= t.LastDay(); ++d)
            if (t.At(f, size, d) == 0.0f) return false;
    return true;
}

bool RowZero(const TrendlineArray& t, int size) {
    // Index 0 is included here: an unbuilt row must be 0 throughout.
    for (int f = 0; f <= t.LastFund(); ++f)
        for (int d = 0; d <= t.LastDay(); ++d)
            if (t.At(f, size, d) != 0.0f) return false;
    return true;
}

// Holds the inputs and outputs of one build step. useLog goes in and may come back changed, endDay
// is only an output, and the tables survive from one Go to the next.
struct BuildStep {
    MarketData market = RisingMarket();
    TrendlineScreenSizes screen;
    TrendlineOptimizerSizes optimizer;
    Integer useLog = 0;
    Integer endDay = 0;
    TrendlineTables tables;
    // -1 is a run the user starts, which takes its sizes from screen; 0 is an optimizer
    // evaluation, which takes them from optimizer.
    void Go(Integer normalRun) {
        PrecomputeTrendlines(market, normalRun, screen, optimizer, useLog, endDay, tables);
    }
};

TEST(TrendlineTables, OnlyTheStopsFirstRangeBuildsOnlyItsSize) {
    BuildStep run;
    run.screen.Stop = {true, 3, 3};
    run.Go(-1);
    const TrendlineArray& t = run.tables.TrendlineTable;
    EXPECT_EQ(run.endDay, 30);
    EXPECT_EQ(t.LastFund(), 2);
    // The table reaches from size 0 to the largest size asked for, so rows 0 to 2 exist but stay
    // zero.
    EXPECT_EQ(t.LastSize(), 3);
    EXPECT_EQ(t.LastDay(), 30);
    for (int s = 0; s <= 2; ++s) EXPECT_TRUE(RowZero(t, s)) << s;
    EXPECT_TRUE(RowBuilt(t, 3));
    EXPECT_EQ(t.At(1, 3, 1), 10.0f);   // 11 - 1
    EXPECT_EQ(t.At(2, 3, 30), 159.0f); // 160 - 1
    EXPECT_FALSE(run.tables.LogTrendlineTable.IsSized());
}

TEST(TrendlineTables, ScreenRulesShareTheLargestSizeAndTheLogChoice) {
    BuildStep run;
    run.useLog = -1;
    run.screen.BuyFilter = {true, 2, 2};
    run.screen.Stop = {false, 9, 9};   // not checked: its size is not built
    run.screen.Stop2 = {true, 4.5, 4}; // 4.5 rounds half to even: 4
    run.Go(-1);
    const TrendlineArray& t = run.tables.LogTrendlineTable;
    // One table serves the checked rules together: the largest size is 4, not the unchecked 9, and
    // sizes 2 and 4 are both filled.
    EXPECT_EQ(t.LastSize(), 4);
    EXPECT_TRUE(RowBuilt(t, 2));
    EXPECT_TRUE(RowBuilt(t, 4));
    EXPECT_TRUE(RowZero(t, 0) && RowZero(t, 1) && RowZero(t, 3));
    // Equality can be exact because 11 is exact as a Single and the expected value takes the same
    // steps: log in double, subtract 1, round once.
    EXPECT_EQ(t.At(1, 2, 1), static_cast<Single>(std::log(11.0) - 1));
    EXPECT_FALSE(run.tables.TrendlineTable.IsSized());
    EXPECT_EQ(run.useLog, -1);
}

TEST(TrendlineTables, NoRuleCheckedLeavesTheTablesAsTheyWere) {
    BuildStep run;
    // A small table with a marker value shows whether the build step resizes or clears anything.
    run.tables.TrendlineTable.Size(1, 0, 3);
    run.tables.TrendlineTable.Cell(1, 0, 2) = 7.0f;
    run.screen.Stop = {false, 3, 3};
    run.Go(-1);
    EXPECT_EQ(run.endDay, 30);
    EXPECT_EQ(run.tables.TrendlineTable.At(1, 0, 2), 7.0f);
    // The same check on the optimizer path, where no range has been set.
    run.Go(0);
    EXPECT_EQ(run.tables.TrendlineTable.At(1, 0, 2), 7.0f);
    EXPECT_FALSE(run.tables.LogTrendlineTable.IsSized());
}

TEST(TrendlineTables, OptimizerRangesBuildEverySizeFromZero) {
    BuildStep run;
    // The checked ranges start at 2 and 3, yet rows 0 and 1 are expected as well. The upper end
    // comes from the largest checked maximum, 7, and the unchecked 10 does not count.
    run.optimizer.BuyFilter = {true, 2, 5};
    run.optimizer.Stop = {true, 3, 7};
    run.optimizer.Stop2 = {false, 0, 10};
    run.optimizer.LogChoice = 1; // No
    // Starts on log so that the later check of 0 proves the optimizer's choice replaces it.
    run.useLog = -1;
    run.Go(0);
    const TrendlineArray& t = run.tables.TrendlineTable;
    EXPECT_EQ(t.LastSize(), 7);
    for (int s = 0; s <= 7; ++s) EXPECT_TRUE(RowBuilt(t, s)) << s;
    EXPECT_EQ(t.At(2, 0, 1), 101.0f);
    EXPECT_EQ(run.useLog, 0);
    EXPECT_FALSE(run.tables.LogTrendlineTable.IsSized());
}

TEST(TrendlineTables, OptimizerLogYesBuildsOnlyTheLogTable) {
    BuildStep run;
    run.optimizer.Stop2 = {true, 1, 2};
    run.optimizer.LogChoice = 0; // Yes
    run.Go(0);
    EXPECT_EQ(run.useLog, -1);
    EXPECT_FALSE(run.tables.TrendlineTable.IsSized());
    const TrendlineArray& t = run.tables.LogTrendlineTable;
    EXPECT_EQ(t.LastSize(), 2);
    for (int s = 0; s <= 2; ++s) EXPECT_TRUE(RowBuilt(t, s)) << s;
    // Day 30 of fund 1 has a price of 40.
    EXPECT_EQ(t.At(1, 1, 30), static_cast<Single>(std::log(40.0) - 1));
}

TEST(TrendlineTables, OptimizerOptimizeBuildsBothAndEndsOnLog) {
    BuildStep run;
    run.optimizer.BuyFilter = {true, 0, 1};
    // Choice 2 fills the price table and the log table in one step and leaves useLog at -1.
    run.optimizer.LogChoice = 2;
    run.Go(0);
    EXPECT_EQ(run.useLog, -1);
    EXPECT_EQ(run.tables.TrendlineTable.At(1, 1, 1), 10.0f);
    EXPECT_EQ(run.tables.LogTrendlineTable.At(1, 1, 1), static_cast<Single>(std::log(11.0) - 1));
    // Comparing addresses checks that the table itself is returned, not a copy.
    EXPECT_EQ(&ActiveTrendlineTable(run.tables, run.useLog), &run.tables.LogTrendlineTable);
    EXPECT_EQ(&ActiveTrendlineTable(run.tables, 0), &run.tables.TrendlineTable);
}

TEST(TrendlineTables, NegativeOptimizerMinimumHasNoRow) {
    BuildStep run;
    // The sizes start at the minimum when it is below 0, so row -1 is asked for and the table
    // refuses it.
    run.optimizer.Stop = {true, -1, 2};
    run.optimizer.LogChoice = 1;
    // Caught by hand rather than with EXPECT_THROW, because the error number matters too.
    try {
        run.Go(0);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
    }
}

TEST(TrendlineTables, HugeTableIsRefusedWithOutOfMemory) {
    TrendlineArray t;
    try {
        // Counting index 0 in each dimension this is 3001 * 32768 * 7561, about 7.4e11 cells.
        t.Size(3000, 32767, 7560);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 7);
        EXPECT_EQ(e.Description(), "Out of memory");
    }
    // A refused Size must leave the table unsized, not half set up.
    EXPECT_FALSE(t.IsSized());
}

TEST(TrendlineTables, CellsOutsideTheTableAreError9) {
    TrendlineArray t;
    t.Size(2, 1, 10);
    // Each call breaks one bound and keeps the other two indexes valid: fund, size above, size
    // below 0, day.
    EXPECT_THROW(t.At(3, 0, 0), RuntimeError);
    EXPECT_THROW(t.At(1, 2, 0), RuntimeError);
    EXPECT_THROW(t.At(1, -1, 0), RuntimeError);
    EXPECT_THROW(t.At(1, 0, 11), RuntimeError);
    // The far corner is still inside, as the bounds are inclusive, and a newly sized table reads
    // 0.
    EXPECT_EQ(t.At(2, 1, 10), 0.0f);
}

} // namespace
} // namespace kv
