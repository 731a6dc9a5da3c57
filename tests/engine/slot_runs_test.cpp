// Like slots added to a valuation at once give the sum of adding them one at a time, bit
// for bit: sums and amounts of every size, amounts that fall on half a last place, sums
// that cross binades and reach the largest Single.
#include "engine/sim_prices.h"
#include "engine/slot_runs.h"
#include "platform/runtime/runtime_error.h"

#include "random_seeds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace kv {
namespace {

// The sum as the valuations make it, one slot after the other; an error gives NaN.
Single OneAtATime(Single sum, double term, long count) {
    try {
        for (long k = 0; k < count; ++k) sum = AddStored(sum, term);
        return sum;
    } catch (const RuntimeError&) {
        return std::numeric_limits<Single>::quiet_NaN();
    }
}

Single AtOnce(Single sum, double term, long count) {
    try {
        return AddStoredRepeatedly(sum, term, count);
    } catch (const RuntimeError&) {
        return std::numeric_limits<Single>::quiet_NaN();
    }
}

std::uint32_t Bits(Single v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(SlotRuns, LikeAmountsAddedAtOnceGiveTheSumOfOneAtATime) {
    struct Case {
        Single sum;
        double term;
        long count;
    };
    const Single most = std::numeric_limits<Single>::max();
    for (const Case& c : {
             Case{1.0f, 1.0, 999},                         // whole slots of 1.0
             Case{0.0f, 1.0, 999},                         // from no cash
             Case{-0.0f, 0.0, 3},                          // a signed zero
             Case{11.25f, 1.0001, 988},                    // a money market just above 1
             Case{1.0f, std::ldexp(1.0, -24), 50},         // half the last place of 1: ties
             Case{3.0f, 1.5 * std::ldexp(1.0, -22), 4000}, // ties that alternate without care
             Case{1.0f, std::ldexp(1.0, -30), 100},        // too small to move the sum
             Case{most / 2, most / 8, 10},                 // past the largest Single: held there
             Case{-5.0f, 1.0, 20},                         // from below 0
         }) {
        EXPECT_EQ(Bits(AtOnce(c.sum, c.term, c.count)), Bits(OneAtATime(c.sum, c.term, c.count)))
            << c.sum << " + " << c.term << " x " << c.count;
    }
    for (unsigned seed : test::RandomSeedsFrom({1, 2, 3, 4, 5})) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int k = 0; k < test::RandomRuns(400); ++k) {
            const Single sum =
                static_cast<Single>(std::ldexp(u(rng), static_cast<int>(u(rng) * 40) - 10));
            double term = std::ldexp(u(rng), static_cast<int>(u(rng) * 30) - 20);
            // Terms of a few bits fall on halves of the last place now and then.
            if (u(rng) < 0.3)
                term = std::ldexp(std::round(term * 64), -6 - static_cast<int>(u(rng) * 30));
            const long count = 1 + static_cast<long>(u(rng) * 3000);
            ASSERT_EQ(Bits(AtOnce(sum, term, count)), Bits(OneAtATime(sum, term, count)))
                << "seed " << seed << " case " << k << ": " << sum << " + " << term << " x "
                << count;
        }
    }
}

} // namespace
} // namespace kv
