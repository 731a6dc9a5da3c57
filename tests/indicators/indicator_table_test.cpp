#include "indicators/indicator_table.h"
#include "indicators/indicator_tables.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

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
    EXPECT_EQ(table.Row(1) + 5, table.Row(2));
    EXPECT_EQ(table.Row(1)[4], 7.0f);
    EXPECT_EQ(table.Row(1)[5], 8.0f);
}

TEST(IndicatorTable, ResizingClearsEveryCell) {
    IndicatorTable table;
    table.Size(2, 5);
    table(2, 5) = 3.0f;
    table.Size(2, 5);
    EXPECT_EQ(table(2, 5), 0.0f);
}

TEST(IndicatorTable, ResizingWithinTheBlockDoesNotAllocate) {
    IndicatorTable table;
    table.Size(4, 100);
    const Single* block = table.Row(0);
    table.Size(4, 100);
    EXPECT_EQ(table.Row(0), block);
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
                  table.RequireCovers(2, 6);
              }),
              err::SubscriptOutOfRange);
}

TEST(DayArray, SizingZeroFillsDaysFromZero) {
    DayArray days = {4, 4};
    SizeDayArray(days, 6);
    EXPECT_EQ(days, DayArray(7, 0.0f));
}

} // namespace
} // namespace kv
