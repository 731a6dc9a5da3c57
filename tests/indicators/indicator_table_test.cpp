/*
 * Pins down how an indicator table stores and shares its cells: one zero-filled block, row after
 * row, with fund 0 and day 0 included. Copies share that block until one side writes, so several
 * tests compare row addresses to see whether a block was kept or split. Sizing clears the cells
 * but reuses a block that is large enough and no longer shared.
 */
#include "indicators/indicator_table.h"
#include "indicators/indicator_tables.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace kv {
namespace {

// Takes a plain function pointer, so only lambdas without captures fit and each must build its own
// table. A result of 0 means no run-time error was raised.
int ErrorOf(void (*body)()) {
    try {
        body();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(IndicatorTable, SizingZeroFillsFundsAndDaysFromZero) {
    IndicatorTable table;
    EXPECT_FALSE(table.IsSized());
    table.Size(3, 10);
    EXPECT_TRUE(table.IsSized());
    EXPECT_EQ(table.LastFund(), 3);
    EXPECT_EQ(table.LastDay(), 10);
    for (int f = 0; f <= 3; ++f) {
        for (int d = 0; d <= 10; ++d) EXPECT_EQ(table(f, d), 0.0f);
    }
}

TEST(IndicatorTable, FundRowsAreContiguous) {
    IndicatorTable table;
    table.Size(2, 4);
    table(1, 4) = 7.0f;
    table(2, 0) = 8.0f;
    // Days 0 to 4 make five cells per row, so cell 5 counted from fund 1's row is fund 2's day 0.
    EXPECT_EQ(table.Row(1) + 5, table.Row(2));
    EXPECT_EQ(table.Row(1)[4], 7.0f);
    EXPECT_EQ(table.Row(1)[5], 8.0f);
}

TEST(IndicatorTable, ResizingClearsEveryCell) {
    IndicatorTable table;
    table.Size(2, 5);
    table(2, 5) = 3.0f;
    // Asking for the same size again must still clear the cells.
    table.Size(2, 5);
    EXPECT_EQ(table(2, 5), 0.0f);
}

TEST(IndicatorTable, ResizingWithinTheBlockDoesNotAllocate) {
    IndicatorTable table;
    table.Size(4, 100);
    const Single* block = table.Row(0);
    table.Size(4, 100);
    EXPECT_EQ(table.Row(0), block);
    // Needs 4 * 91 = 364 cells, which fit in the 5 * 101 = 505 already held.
    table.Size(3, 90);
    EXPECT_EQ(table.Row(0), block);
}

TEST(IndicatorTable, CheckedReadsOutsideTheTableAreSubscriptErrors) {
    EXPECT_EQ(ErrorOf([] {
                  IndicatorTable table;
                  table.Size(2, 5);
                  (void)table.At(3, 1);
              }),
              err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([] {
                  IndicatorTable table;
                  table.Size(2, 5);
                  // One day past the last; the case above is one fund past it.
                  table.RequireCovers(2, 6);
              }),
              err::SubscriptOutOfRange);
}

TEST(IndicatorTable, ACopySharesTheBlockUntilEitherSideWrites) {
    IndicatorTable table;
    table.Size(2, 4);
    table(1, 2) = 5.0f;
    IndicatorTable copy = table;
    // Reading through const keeps the address comparison from counting as a write, which could
    // split the block.
    EXPECT_EQ(std::as_const(copy).Row(0), std::as_const(table).Row(0));
    copy(1, 2) = 6.0f;
    EXPECT_NE(std::as_const(copy).Row(0), std::as_const(table).Row(0));
    EXPECT_EQ(table(1, 2), 5.0f);
    EXPECT_EQ(copy(1, 2), 6.0f);
    // Now the original writes while the copy looks on, the reverse of the case above.
    IndicatorTable second = table;
    table(1, 2) = 7.0f;
    EXPECT_EQ(second(1, 2), 5.0f);
    EXPECT_EQ(table(1, 2), 7.0f);
}

// A table the threads of a run copied, and whose copies are gone, is written where it
// stands: the next run does not copy every table it fills.
TEST(IndicatorTable, WritesInPlaceOnceItsCopiesAreGone) {
    IndicatorTable table;
    table.Size(3, 50);
    const Single* block = table.Row(0);
    {
        const IndicatorTable& shared = table;
        const IndicatorTable copy = shared;
        EXPECT_EQ(copy(3, 50), 0.0f);
    }
    // The copy died with its scope, so the table is sole owner again and this write must not move
    // the block.
    table(3, 50) = 1.0f;
    EXPECT_EQ(table.Row(0), block);
    {
        const IndicatorTable copy = table;
        EXPECT_EQ(copy(3, 50), 1.0f);
    }
    table.Size(3, 50);
    EXPECT_EQ(table.Row(0), block);
}

// Copying only reads the table copied, so threads may copy one table at once (checked by
// the ThreadSanitizer build).
TEST(IndicatorTable, ThreadsCopyOneTableAtOnce) {
    IndicatorTable table;
    table.Size(1, 9);
    table(1, 9) = 4.0f;
    const IndicatorTable& shared = table;
    // Each thread writes only its own element, so the vector needs no lock.
    std::vector<Single> seen(4, 0.0f);
    {
        // A jthread joins when destroyed, so closing this scope waits for every thread before the
        // results are read.
        std::vector<std::jthread> threads;
        for (std::size_t k = 0; k < seen.size(); ++k) {
            threads.emplace_back([&shared, &seen, k] {
                IndicatorTable copy = shared;
                // This write gives the thread its own block. Thread 3 then sees 4 + 3 = 7, while
                // the shared table keeps 0 in this cell.
                copy(0, 0) = static_cast<Single>(k);
                seen[k] = copy(1, 9) + copy(0, 0);
            });
        }
    }
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], 4.0f + k);
    EXPECT_EQ(table(0, 0), 0.0f);
}

TEST(DayArray, SizingZeroFillsDaysFromZero) {
    // Starts with non-zero values, because growing a vector alone would keep the two 4s.
    DayArray days = {4, 4};
    SizeDayArray(days, 6);
    EXPECT_EQ(days, DayArray(7, 0.0f));
}

} // namespace
} // namespace kv
