/*
 * Checks the straight line that a Top % is drawn from for each code: how a range seeds its
 * samples, how a recorded value refits slope and intercept, and how a draw rounds to a whole
 * number. A random number r becomes x = 1 + 10r. Recording rounds x to a slot, while drawing puts
 * x into the line, so one r picks the slot or the draw.
 */
#include "optimizer/run/adaptive_top.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(AdaptiveTop, RangeZeroToFiftyLiesOnOneLine) {
    TopPctModel m;
    // The step is a ninth of the range, 50 / 9 = 5.5556, and slot n holds n - 1 steps, so slots 11
    // and 12 lie past the top.
    InitialiseTopPctModel(m, 0, 50);
    for (int k : {0, 17, 28}) {
        EXPECT_FLOAT_EQ(m.TopPctSample[k][1], 0);
        EXPECT_NEAR(m.TopPctSample[k][2], 5.5556, 1e-4);
        EXPECT_FLOAT_EQ(m.TopPctSample[k][10], 50);
        EXPECT_NEAR(m.TopPctSample[k][11], 55.5556, 1e-4);
        EXPECT_NEAR(m.TopPctSample[k][12], 61.1111, 1e-4);
        EXPECT_NEAR(m.TopPctSlope[k], 5.5556, 1e-4);
        EXPECT_NEAR(m.TopPctIntercept[k], -5.5556, 1e-4);
    }
    // Rnd 0.5: x = 6, 6 x 5.5556 - 5.5556 = 27.78.
    EXPECT_EQ(DrawTopPct(m, 4, 0.5f), 28);
}

TEST(AdaptiveTop, EmptyRangeAlwaysDrawsItsValue) {
    TopPctModel m;
    InitialiseTopPctModel(m, 10, 10);
    EXPECT_FLOAT_EQ(m.TopPctSlope[3], 0);
    for (Single r : {0.0f, 0.37f, 0.99999f}) EXPECT_EQ(DrawTopPct(m, 3, r), 10);
}

TEST(AdaptiveTop, RecordingTwentyIntoSlotThreeRefitsTheLine) {
    TopPctModel m;
    InitialiseTopPctModel(m, 0, 50);
    // Rnd 0.2: CInt(3) = slot 3.
    RecordTopPct(m, 5, 20, 0.2f);
    EXPECT_FLOAT_EQ(m.TopPctSample[5][3], 20);
    // The fit spans all twelve slots: slot 3 rises by 8.8889, so the slope changes by 8.8889 x (3
    // - 6.5) / 143 = -0.2176.
    EXPECT_NEAR(m.TopPctSlope[5], 5.3380, 1e-4);
    EXPECT_NEAR(m.TopPctIntercept[5], -3.4007, 1e-4);
    EXPECT_EQ(DrawTopPct(m, 5, 0.0f), 2);        // CInt(1.94)
    EXPECT_EQ(DrawTopPct(m, 5, 0.9999999f), 55); // CInt(55.32)
    // Other codes keep their lines.
    EXPECT_NEAR(m.TopPctSlope[4], 5.5556, 1e-4);
}

TEST(AdaptiveTop, RefittingPointsOnALineKeepsIt) {
    TopPctModel m;
    InitialiseTopPctModel(m, 0, 45); // step 5: slot 4 holds 15
    RecordTopPct(m, 0, 15, 0.3f);    // slot CInt(4) = 4
    EXPECT_NEAR(m.TopPctSlope[0], 5, 1e-4);
    EXPECT_NEAR(m.TopPctIntercept[0], -5, 1e-4);
}

TEST(AdaptiveTop, SlotsOneAndElevenAreTheEnds) {
    TopPctModel m;
    InitialiseTopPctModel(m, 0, 45);
    RecordTopPct(m, 1, 99, 0.0f); // slot 1
    EXPECT_FLOAT_EQ(m.TopPctSample[1][1], 99);
    RecordTopPct(m, 2, 99, 0.9999999f); // CInt(10.999999) = slot 11
    EXPECT_FLOAT_EQ(m.TopPctSample[2][11], 99);
    EXPECT_FLOAT_EQ(m.TopPctSample[2][12], 55); // slot 12 is never written
}

} // namespace
} // namespace kv
