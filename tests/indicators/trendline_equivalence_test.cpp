// The production trendline tables equal the direct reference bit for bit on random markets:
// random walks of many seeds and lengths, late starts, flat stretches, cent-rounded prices,
// slow drifts and prices of 0, in both price and log mode, sizes 0..7.
#include "indicators/trendline_calc.h"
#include "trendline_reference.h"
#include "trendline_test_market.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace kv {
namespace {

using trendline_test::MakeMarket;

std::vector<Single> RandomFund(std::mt19937& rng, int lastDay) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double> n(0.0, 1.0);
    const double vol = 0.002 + 0.03 * u(rng);
    const double drift = (u(rng) - 0.5) * 0.004;
    const double flatChance = u(rng) < 0.4 ? 0.5 * u(rng) : 0.0;
    const bool cents = u(rng) < 0.6;
    const bool zeros = u(rng) < 0.1;
    const int start = u(rng) < 0.3 ? 1 + static_cast<int>(u(rng) * lastDay * 0.5) : 1;
    // Some funds trade in the thousands with cent steps: a slow line there moves less per
    // day than the spacing of Singles, so its rounded values repeat.
    const bool dear = u(rng) < 0.25;
    double p = dear ? 2000 + 7000 * u(rng) : 5 + 80 * u(rng);
    const double scale = dear ? 0.05 : 1.0;
    std::vector<Single> prices(lastDay, -1.0f);
    for (int d = start; d <= lastDay; ++d) {
        if (u(rng) >= flatChance) p *= std::exp(scale * (drift + vol * n(rng)));
        double q = cents ? std::round(p * 100) / 100 : p;
        if (zeros && u(rng) < 0.02) q = 0;
        prices[d - 1] = static_cast<Single>(q);
    }
    return prices;
}

void ExpectSameTables(const TrendlineArray& a, const TrendlineArray& b, int seed, int logMode) {
    for (int f = 1; f <= a.LastFund(); ++f)
        for (int s = 0; s <= a.LastSize(); ++s)
            ASSERT_EQ(std::memcmp(a.Row(f, s), b.Row(f, s), sizeof(Single) * (a.LastDay() + 1)), 0)
                << "seed " << seed << " log " << logMode << " fund " << f << " size " << s;
}

TEST(TrendlineEquivalence, RandomMarketsGiveIdenticalTables) {
    const int lengths[] = {20, 23, 24, 40, 60, 90, 130, 180, 260, 340};
    int lines = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        const int lastDay = lengths[seed % 10];
        std::vector<std::vector<Single>> funds;
        for (int f = 0; f < 4; ++f) funds.push_back(RandomFund(rng, lastDay));
        const MarketData market = MakeMarket(funds, lastDay);
        for (Integer logMode : {Integer{0}, Integer{-1}}) {
            TrendlineArray ours, theirs;
            ours.Size(4, 7, lastDay);
            theirs.Size(4, 7, lastDay);
            std::vector<Integer> sizes;
            for (Integer s = 0; s <= 7; ++s) {
                sizes.push_back(s);
                trendline_reference::CalcTrendlines(market, logMode, s, 4, lastDay, theirs);
            }
            CalcTrendlineSizes(market, logMode, sizes, 4, lastDay, ours);
            ExpectSameTables(ours, theirs, seed, logMode);
            for (int f = 1; f <= 4; ++f)
                for (int d = 1; d <= lastDay; ++d) lines += ours.At(f, 3, d) != 0.0f;
        }
    }
    EXPECT_GT(lines, 1000); // the markets do produce lines, not only empty rows
}

TEST(TrendlineEquivalence, SizeBySizeEqualsAllSizesAtOnce) {
    std::mt19937 rng(99);
    const int lastDay = 400;
    std::vector<std::vector<Single>> funds;
    for (int f = 0; f < 3; ++f) funds.push_back(RandomFund(rng, lastDay));
    const MarketData market = MakeMarket(funds, lastDay);
    TrendlineArray one, all;
    one.Size(3, 7, lastDay);
    all.Size(3, 7, lastDay);
    for (Integer s = 0; s <= 7; ++s) CalcTrendlines(market, 0, s, 3, lastDay, one);
    CalcTrendlineSizes(market, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 3, lastDay, all);
    ExpectSameTables(one, all, 99, 0);
}

} // namespace
} // namespace kv
