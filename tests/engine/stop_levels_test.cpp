#include "engine/run_parameters.h"
#include "engine/stop_levels.h"
#include "engine/stop_range.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

// Each expected level is worked out by hand from the stop's own formula, on operands exact
// in binary, so that no rounding of the test's own hides in the expectation.

TEST(StopLevels, TrailingLossOfTenHalvedByTheAdjustmentGivesTheLevel095) {
    const Single loss = TrailingLossPct(10, true, 0.5);
    EXPECT_EQ(loss, 5.0f);
    EXPECT_EQ(TrailingLevel(loss), 0.95f);
    // Without the adjustment the Integer percent stands: 1 - 10 / 100.
    EXPECT_EQ(TrailingLevel(TrailingLossPct(10, false, 0.5)), 0.9f);
    // The factor is not read on a day the index is at or above its EMA.
    EXPECT_EQ(TrailingLossPct(10, false, 0.0), 10.0f);
}

TEST(StopLevels, TrailingAndDynamicFireOnlyStrictlyAboveThePriceToPeak) {
    EXPECT_FALSE(LevelAbovePriceToPeak(0.95f, 0.95f));
    EXPECT_TRUE(LevelAbovePriceToPeak(0.95f, std::nextafter(0.95f, 0.0f)));
    EXPECT_FALSE(LevelAbovePriceToPeak(0.95f, 1.0f));
}

TEST(StopLevels, DynamicLevelIsFormedLeftToRightAndRoundedOnce) {
    // 1 - 5 x 0.5 / 0.25 / 100 = 1 - 0.1 = 0.9.
    EXPECT_EQ(DynamicLevel(5.0f, 0.5f, 0.25f), 0.9f);
    // 1 - 8 x 0.03 / 0.06 / 100 = 0.96; the double result rounds once to the Single.
    EXPECT_EQ(DynamicLevel(8.0f, 0.03f, 0.06f),
              static_cast<Single>(1.0 - 8.0 * static_cast<double>(0.03f) / 0.06f / 100.0));
    EXPECT_THROW(DynamicLevel(8.0f, 0.03f, 0.0f), RuntimeError);
}

TEST(StopLevels, KaseDevLevelFiresWhenItReachesThePrice) {
    const Single level = KaseDevLevel(10.0f, 0.5f);
    EXPECT_EQ(level, 9.5f);
    EXPECT_TRUE(KaseDevFires(level, 9.5f));
    EXPECT_TRUE(KaseDevFires(level, 9.25f));
    EXPECT_FALSE(KaseDevFires(level, 9.75f));
}

TEST(StopLevels, ParabolicEmaAndLinearTrendlineFireAtAPriceEqualToTheLine) {
    EXPECT_TRUE(PriceAtOrBelowLine(12.0f, 12.0f));
    EXPECT_TRUE(PriceAtOrBelowLine(11.5f, 12.0f));
    EXPECT_FALSE(PriceAtOrBelowLine(12.5f, 12.0f));
    EXPECT_TRUE(TrendlineFires(12.0f, 12.0f, false));
    EXPECT_FALSE(TrendlineFires(12.5f, 12.0f, false));
}

TEST(StopLevels, MinRorNeedIsAProRataShareOfTheAnnualRate) {
    // 252 days at 25 % a year: 252 x 25 / 25200 + 1 = 1.25.
    EXPECT_EQ(MinRorNeed(252, 25.0f), 1.25f);
    // 50 days at 5 %: 1 + 250 / 25200, one rounding.
    EXPECT_EQ(MinRorNeed(50, 5.0f), static_cast<Single>(1.0 + 250.0 / 25200.0));
}

TEST(StopLevels, MinRorFiresOnlyWhenTheRatioFallsShortOfTheNeed) {
    const Single need = 1.25f;
    EXPECT_FALSE(MinRorFires(need, 12.5f, 10.0f)); // ratio 1.25 equals the need
    EXPECT_TRUE(MinRorFires(need, 12.25f, 10.0f)); // 1.225
    EXPECT_FALSE(MinRorFires(need, 13.0f, 10.0f));
}

TEST(StopLevels, MinRorNeverFiresOnAPastDayWithoutAPrice) {
    // A look-back before the fund's first price reads -1; the ratio would be negative.
    EXPECT_FALSE(MinRorFires(1.25f, 12.0f, -1.0f));
    EXPECT_FALSE(MinRorFires(1.25f, 12.0f, 0.0f));
}

TEST(StopLevels, RsiFiresStrictlyBelowTheTrigger) {
    EXPECT_FALSE(RsiFires(50.0f, 50.0f));
    EXPECT_TRUE(RsiFires(50.0f, 49.5f));
    EXPECT_FALSE(RsiFires(50.0f, 50.5f));
}

TEST(StopLevels, CrossoverFiresStrictlyWhenTheShortEmaIsBelowTheLong) {
    EXPECT_FALSE(CrossoverFires(10.0f, 10.0f));
    EXPECT_TRUE(CrossoverFires(9.75f, 10.0f));
    EXPECT_FALSE(CrossoverFires(10.25f, 10.0f));
}

TEST(StopLevels, LogTrendlineIsERaisedToTheCellRoundedToASingle) {
    // ln 10 held as a Single, 2.3025851249..., gives e^x = 10.0000003, which rounds to 10.
    const Single cell = static_cast<Single>(std::log(10.0));
    EXPECT_TRUE(TrendlineFires(10.0f, cell, true));
    EXPECT_TRUE(TrendlineFires(9.5f, cell, true));
    EXPECT_FALSE(TrendlineFires(10.5f, cell, true));
}

TEST(StopLevels, TrendlineWithoutALineNeverFires) {
    // -50 marks a day whose logarithm could not be taken: never fires in either table.
    EXPECT_FALSE(TrendlineFires(0.5f, -50.0f, false));
    EXPECT_FALSE(TrendlineFires(0.5f, -50.0f, true));
    // An empty log cell (0) is no line, not a line at e^0 = 1.
    EXPECT_FALSE(TrendlineFires(0.9f, 0.0f, true));
    EXPECT_FALSE(TrendlineFires(1.0f, 0.0f, true));
}

struct RangeCase {
    const char* name;
    StopDayRange days;
    Integer daysHeld;
    bool first;
    bool second;
    StopRange expected;
};

TEST(StopRange, BoundsAreInclusiveAndTheFirstWindowDecidesWhereItHoldsTheDay) {
    const StopDayRange plain{1, 30, 31, 9999};
    const StopDayRange overlapping{1, 40, 20, 60};
    const RangeCase cases[] = {
        {"first from", plain, 1, true, true, StopRange::First},
        {"first to", plain, 30, true, true, StopRange::First},
        {"second from", plain, 31, true, true, StopRange::Second},
        {"second to", plain, 9999, true, true, StopRange::Second},
        {"beyond both", plain, 10000, true, true, StopRange::None},
        {"before both", StopDayRange{5, 30, 31, 60}, 4, true, true, StopRange::None},
        {"first clear", plain, 10, false, true, StopRange::None},
        {"second clear", plain, 31, true, false, StopRange::None},
        {"overlap, first clear", overlapping, 25, false, true, StopRange::None},
        {"overlap, first ticked", overlapping, 25, true, true, StopRange::First},
        {"overlap, past first", overlapping, 41, false, true, StopRange::Second},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(ChooseStopRange(c.days, c.daysHeld, c.first, c.second), c.expected) << c.name;
    }
}

} // namespace
} // namespace kv
