// The test program links and runs: the build's own sanity check.
#include <gtest/gtest.h>

TEST(BuildSmoke, Runs) { EXPECT_EQ(2 + 2, 4); }
