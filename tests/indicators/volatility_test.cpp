/*
 * Checks rolling volatility, the deviation of the last n day-to-day price ratios, on small markets
 * whose results can be worked out by hand, then on random walks. CalcVolatility fills a fund table
 * and an index array, and CalcDynamicVolatility fills a fund table and the daily mean over the
 * funds that have a value. The first tests pin what stands on days without a full window and which
 * error a bad index or period raises. The last two recompute every window directly, so an error
 * that builds up in the running sums would show. The tables are sized and prefilled by the caller,
 * which is how a test sees which days were left alone.
 */
#include "indicators/volatility.h"

#include "indicator_test_market.h"
#include "indicators/indicator_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::DaysOf;
using test::ErrorNumberOf;
using test::MarketOf;

// Ratios 2, 1, 2, 0.5 on days 2..5. With n = 2: day 3 from (2, 1) and day 4 from (1, 2)
// give sqrt(|2 * 5 - 9| / 2) = sqrt(0.5); day 5 from (2, 0.5) gives sqrt(|2 * 4.25 - 6.25| / 2).
const std::vector<Single> kSwinging = {1, 2, 2, 4, 2};
const Single kHalfRoot = static_cast<Single>(std::sqrt(0.5));
// Day 5 of kSwinging: 2 * 4.25 - 6.25 = 2.25, and 2.25 / 2 = 1.125 under the root.
const Single kDay5 = static_cast<Single>(std::sqrt(1.125));

// A first value needs n ratios, so it falls on the first price's day plus n: day 3 for fund 1, day
// 5 for fund 2, and day 6 for fund 3, which is past lastDay.
TEST(CalcVolatility, IndexAndFundsFromTheirFirstPrice) {
    const MarketData md = MarketOf({kSwinging, {-1, -1, 3, 6, 6}, {-1, -1, -1, 5, 5}});
    const DayArray index = DaysOf(kSwinging);
    IndicatorTable funds;
    funds.Size(3, 5);
    // 7 is a marker no calculation here gives, so a 7 found afterwards proves that the day was not
    // written.
    DayArray indexVol(6, 7.0f);
    for (int d = 0; d <= 5; ++d) funds(2, d) = 7.0f;
    CalcVolatility(md, index, 2, 3, 5, funds, indexVol);

    EXPECT_EQ(indexVol[1], 7.0f); // the start window is left as it was
    EXPECT_EQ(indexVol[2], 7.0f);
    EXPECT_FLOAT_EQ(indexVol[3], kHalfRoot);
    EXPECT_FLOAT_EQ(indexVol[4], kHalfRoot);
    EXPECT_FLOAT_EQ(indexVol[5], kDay5);
    EXPECT_FLOAT_EQ(funds(1, 5), kDay5);
    // First price on day 3: -99 before, days 3..4 untouched, first value on day 5
    // from the ratios 2 and 1.
    EXPECT_EQ(funds(2, 1), NoFundVolValue);
    EXPECT_EQ(funds(2, 2), NoFundVolValue);
    EXPECT_EQ(funds(2, 3), 7.0f);
    EXPECT_EQ(funds(2, 4), 7.0f);
    EXPECT_FLOAT_EQ(funds(2, 5), kHalfRoot);
    // Fewer than n ratios before lastDay: -99 all the way.
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(funds(3, d), NoFundVolValue);
}

TEST(CalcVolatility, AShortIndexIsOneAndAConstantPriceHasNoVolatility) {
    const MarketData md = MarketOf({{4, 4, 4, 4, 4}});
    const DayArray index = DaysOf({-1, -1, -1, 2, 3});
    IndicatorTable funds;
    funds.Size(1, 5);
    DayArray indexVol(6, 0.0f);
    CalcVolatility(md, index, 2, 1, 5, funds, indexVol);
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(indexVol[d], NoIndexVolValue);
    EXPECT_EQ(funds(1, 3), 0.0f);
    EXPECT_EQ(funds(1, 5), 0.0f);
}

// Period 3 has its first value on day 4, so the second call must leave day 3 with what period 2
// put there. Clearing the table at the start of a call would break this.
TEST(CalcVolatility, ASecondPeriodKeepsTheFirstPeriodsStartWindow) {
    const MarketData md = MarketOf({{1, 2, 2, 4, 2, 2}});
    const DayArray index = DaysOf({1, 2, 2, 4, 2, 2});
    IndicatorTable funds;
    funds.Size(1, 6);
    DayArray indexVol(7, 0.0f);
    CalcVolatility(md, index, 2, 1, 6, funds, indexVol);
    const Single day3 = funds(1, 3);
    CalcVolatility(md, index, 3, 1, 6, funds, indexVol);
    EXPECT_EQ(funds(1, 3), day3);
}

// With no price on days 1..3 the search for the index's first price does not stop inside the
// array, and the expected outcome is the subscript error.
TEST(CalcVolatility, AnIndexWithoutAnyPriceReadsPastItsLastDay) {
    const MarketData md = MarketOf({{1, 2, 3}});
    const DayArray index = DaysOf({-1, -1, -1});
    IndicatorTable funds;
    funds.Size(1, 3);
    DayArray indexVol(4, 0.0f);
    EXPECT_EQ(ErrorNumberOf([&] { CalcVolatility(md, index, 2, 1, 3, funds, indexVol); }),
              err::SubscriptOutOfRange);
}

// The divisor is n * (n - 1), which is 0 for n = 1. Constant prices make the part above it 1 * 1 -
// 1 = 0 as well, and the 0 / 0 is reported as an overflow.
TEST(CalcVolatility, PeriodOneHasNoDivisor) {
    const MarketData md = MarketOf({{1, 1, 1}});
    const DayArray index = DaysOf({1, 1, 1});
    IndicatorTable funds;
    funds.Size(1, 3);
    DayArray indexVol(4, 0.0f);
    EXPECT_EQ(ErrorNumberOf([&] { CalcVolatility(md, index, 1, 1, 3, funds, indexVol); }),
              err::Overflow);
}

// Fund 2 never moves, yet its 0 counts in the mean, while fund 3 has no full window and does not
// count. The divisor is therefore 2 of the 3 funds: day 3 gives (kHalfRoot + 0) / 2.
TEST(CalcDynamicVolatility, FundsAndTheirDailyMean) {
    const MarketData md = MarketOf({kSwinging, {5, 5, 5, 5, 5}, {-1, -1, 3, 6, 6}});
    IndicatorTable vol;
    vol.Size(3, 5);
    DayArray mean(6, 0.0f);
    CalcDynamicVolatility(md, 2, 5, mean, vol);
    EXPECT_FLOAT_EQ(vol(1, 3), kHalfRoot);
    EXPECT_FLOAT_EQ(vol(1, 4), kHalfRoot);
    EXPECT_FLOAT_EQ(vol(1, 5), kDay5);
    EXPECT_EQ(vol(2, 3), 0.0f);
    EXPECT_EQ(vol(2, 5), 0.0f);
    // First price on day 3: its first value would come on day 3 + 2 + 1 = 6.
    for (int d = 0; d <= 5; ++d) EXPECT_EQ(vol(3, d), 0.0f);
    EXPECT_EQ(mean[2], 0.0f);
    EXPECT_FLOAT_EQ(mean[3], kHalfRoot / 2);
    EXPECT_FLOAT_EQ(mean[4], kHalfRoot / 2);
    EXPECT_FLOAT_EQ(mean[5], kDay5 / 2);
}

TEST(CalcDynamicVolatility, ADayWithoutAnyFullWindowHasMeanOne) {
    const MarketData md = MarketOf({{-1, -1, 3, 6, 6, 12}});
    IndicatorTable vol;
    vol.Size(1, 6);
    DayArray mean(7, 0.0f);
    CalcDynamicVolatility(md, 2, 6, mean, vol);
    for (int d = 3; d <= 5; ++d) EXPECT_EQ(mean[d], NoMeanVolValue) << "day " << d;
    // First price on day 3: the first value comes on day 6, from the ratios 1 and 2 of
    // days 5 and 6.
    EXPECT_FLOAT_EQ(vol(1, 6), kHalfRoot);
    EXPECT_FLOAT_EQ(mean[6], vol(1, 6));
}

// The divisor n * (n - 1) has to fit a 16-bit Integer: 181 * 180 = 32580 does, 182 * 181 = 32942
// is beyond 32767.
TEST(CalcDynamicVolatility, Period181RunsAnd182OverflowsTheDivisor) {
    std::vector<Single> prices(200);
    for (int d = 0; d < 200; ++d) prices[d] = static_cast<Single>(100 + d % 7);
    const MarketData md = MarketOf({prices});
    IndicatorTable vol;
    DayArray mean;
    vol.Size(1, 200);
    SizeDayArray(mean, 200);
    EXPECT_EQ(ErrorNumberOf([&] { CalcDynamicVolatility(md, 181, 200, mean, vol); }), 0);
    // Day 182 is the first with 181 ratios behind it. The prices vary, so a 0 here would mean that
    // the day was never computed.
    EXPECT_GT(vol(1, 182), 0.0f);
    vol.Size(1, 200);
    SizeDayArray(mean, 200);
    EXPECT_EQ(ErrorNumberOf([&] { CalcDynamicVolatility(md, 182, 200, mean, vol); }),
              err::Overflow);
}

// Every computed day against the deviation of its own window, worked out directly: the
// running sums must add and drop exactly the right days.
TEST(CalcVolatility, EachDayMatchesItsWindowWorkedOutDirectly) {
    const int days = 150;
    const int n = 15;
    const std::vector<Single> early = test::RandomWalk(days, 1);
    const std::vector<Single> late = test::RandomWalk(days, 2, 30);
    const std::vector<Single> indexPrices = test::RandomWalk(days, 3, 10);
    const MarketData md = MarketOf({early, late});
    const DayArray index = DaysOf(indexPrices);
    IndicatorTable funds;
    funds.Size(2, days);
    DayArray indexVol(days + 1, 0.0f);
    CalcVolatility(md, index, n, 2, days, funds, indexVol);
    // The getter is a parameter because the funds sit in a table and the index in a plain day
    // array; one check serves both.
    auto expectWindows = [&](const std::vector<Single>& prices, int first, auto got) {
        // The ratio of day first + 1 is the earliest one, so day first + n is the first with n of
        // them: for the fund starting on day 30 that is day 45, with the ratios of days 31..45.
        for (int d = first + n; d <= days; ++d) {
            const double expected = test::DirectDeviation(test::RatiosOf(prices, d - n + 1, d));
            EXPECT_NEAR(got(d), expected, expected * 0.01) << "day " << d;
        }
    };
    expectWindows(early, 1, [&](int d) { return funds(1, d); });
    expectWindows(late, 30, [&](int d) { return funds(2, d); });
    expectWindows(indexPrices, 10, [&](int d) { return indexVol[d]; });
}

TEST(CalcDynamicVolatility, EachDayMatchesItsWindowAndTheMeanOfTheFundsWithOne) {
    const int days = 150;
    const int n = 12;
    const std::vector<Single> early = test::RandomWalk(days, 4);
    const std::vector<Single> late = test::RandomWalk(days, 5, 40);
    const MarketData md = MarketOf({early, late});
    IndicatorTable vol;
    vol.Size(2, days);
    DayArray mean(days + 1, 0.0f);
    CalcDynamicVolatility(md, n, days, mean, vol);
    for (int d = n + 1; d <= days; ++d) {
        const double a = test::DirectDeviation(test::RatiosOf(early, d - n + 1, d));
        EXPECT_NEAR(vol(1, d), a, a * 0.01) << "day " << d;
        // A fund that starts after day 1 waits one day longer here than in CalcVolatility: first
        // price on day 40, first value on day 40 + 12 + 1 = 53. Day 52 already has twelve ratios
        // but must still read 0.
        if (d >= 40 + n + 1) {
            const double b = test::DirectDeviation(test::RatiosOf(late, d - n + 1, d));
            EXPECT_NEAR(vol(2, d), b, b * 0.01) << "day " << d;
            EXPECT_NEAR(mean[d], (vol(1, d) + vol(2, d)) / 2, 1e-6) << "day " << d;
        } else {
            EXPECT_EQ(vol(2, d), 0.0f) << "day " << d;
            // With one fund counted the mean is that fund's own value, so the comparison can be
            // exact.
            EXPECT_EQ(mean[d], vol(1, d)) << "day " << d;
        }
    }
}

} // namespace
} // namespace kv
