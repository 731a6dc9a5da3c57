// The never-seeded uniform generator and the scripted source for tests.
#include "platform/runtime/random.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(UniformRandom, FirstDrawsWorkedByHand) {
    // x1 = (327680 * 1140671485 + 12820163) mod 2^24. 327680 = 5 * 2^16, so only the low
    // byte of the multiplier matters: 1140671485 = 0x43FD43FD, low byte 253;
    // 5 * 253 = 1265 = 4 * 256 + 241, so 327680 * 1140671485 = 241 * 2^16 (mod 2^24)
    // = 15794176; + 12820163 = 28614339; - 2^24 = 11837123. 11837123 / 2^24 = 0.7055475...
    // The next states follow the same step: 8949370 and 9722709.
    const std::uint32_t states[] = {11837123, 8949370, 9722709};
    const float rounded[] = {0.7055475f, 0.5334240f, 0.5795186f};
    UniformRandom random;
    EXPECT_EQ(random.State(), 327680u);
    for (int i = 0; i < 3; ++i) {
        const Single draw = random.Next();
        EXPECT_EQ(random.State(), states[i]);
        EXPECT_EQ(draw, static_cast<float>(states[i]) / 16777216.0f);
        EXPECT_NEAR(draw, rounded[i], 5e-8);
    }
}

TEST(UniformRandom, EveryStartDrawsTheSameSequence) {
    UniformRandom a, b;
    for (int i = 0; i < 1000; ++i) {
        const Single x = a.Next();
        ASSERT_EQ(x, b.Next());
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}

TEST(UniformRandom, WorksThroughTheInterface) {
    UniformRandom uniform;
    RandomSource& source = uniform;
    EXPECT_NEAR(source.Next(), 0.7055475f, 5e-8);
}

TEST(ScriptedRandom, GivesTheScriptedDrawsThenFails) {
    ScriptedRandom random({0.5f, 0.25f});
    EXPECT_EQ(random.Next(), 0.5f);
    EXPECT_EQ(random.Used(), 1u);
    EXPECT_EQ(random.Remaining(), 1u);
    EXPECT_EQ(random.Next(), 0.25f);
    EXPECT_THROW(random.Next(), ScriptedDrawsExhausted);
}

} // namespace
} // namespace kv
