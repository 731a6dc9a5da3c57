#include "indicators/rank_gain.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::RankMarket;

std::vector<Single> GainScores(RankMarket& m, Integer day, Integer period,
                               RankSide side = RankSide::Buy) {
    RankingContext& ctx = m.Context();
    RankByGain(ctx, side, m.market.NumLoadedFunds, day, period, m.state.RankScores,
               m.state.RankFunds);
    for (Integer i = 1; i <= m.market.NumLoadedFunds; ++i) EXPECT_EQ(m.state.RankFunds[i], i);
    return m.Scores();
}

TEST(GainRanking, PlainGainIsThePriceRatioAndMissingStartScoresMinus99) {
    RankMarket m({{10, 11, 12, 13, 15}, {-1, -1, -1, 4, 5}, {1, 1, 1, 1, 1}});
    EXPECT_EQ(GainScores(m, 5, 2), (std::vector<Single>{1.25f, -99.0f, 1.0f}));
}

TEST(GainRanking, ExcludedMoneyMarketScoresMinus999WhateverItsData) {
    RankMarket m({{10, 11, 12, 13, 15}, {1, 1, 1, 1, 2}});
    m.run.ExcludeMoneyMarket = 1;
    EXPECT_EQ(GainScores(m, 5, 2), (std::vector<Single>{1.25f, -999.0f}));
}

TEST(GainRanking, PopWithEqualDrawDownsAndGainsGivesTheMiddleWeight) {
    // Every fund: draw-down 0.5 inside days 2..4, gain 2 from day 1: sd = 0, z = 1, the
    // weight is (pop - 1) * 4 / 6 + 1 = 2 for pop 2.5 and the mapped gain 4 / 6 * 9 + 1 = 7.
    RankMarket m({{4, 8, 4, 8}, {2, 4, 2, 4}, {1, 2, 1, 2}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 2.5;
    EXPECT_EQ(GainScores(m, 4, 3), (std::vector<Single>{3.5f, 3.5f, 3.5f}));
}

TEST(GainRanking, PopMixesGainAndDrawDownZScores) {
    // W = 0.25 and 0: z = +-0.7071, weights 2.8536 and 2.1464 (pop 4); gains 2 and 1 map
    // to 6.5607 and 4.4393; the third fund starts on day 2 and counts for the weights only.
    RankMarket m({{4, 8, 4, 8}, {4, 4, 4, 4}, {-1, 4, 4, 4}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 4;
    const auto s = GainScores(m, 4, 3);
    // The third fund's zero draw-down joins the weight statistics: c = 3 there.
    const double mean = 0.25 / 3, sd = std::sqrt((3 * 0.0625 - 0.0625) / 6);
    const double w1 = 3 * ((0.25 - static_cast<float>(mean)) / static_cast<float>(sd) + 3) / 6 + 1;
    const double w2 = 3 * ((0 - static_cast<float>(mean)) / static_cast<float>(sd) + 3) / 6 + 1;
    EXPECT_NEAR(s[0], 6.5606602 / w1, 1e-5);
    EXPECT_NEAR(s[1], 4.4393398 / w2, 1e-5);
    EXPECT_EQ(s[2], -99.0f);
}

TEST(GainRanking, PopTwoFundsWorkedByHand) {
    RankMarket m({{4, 8, 4, 8}, {4, 4, 4, 4}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 4;
    const auto s = GainScores(m, 4, 3);
    EXPECT_NEAR(s[0], 2.2991195, 1e-5);
    EXPECT_NEAR(s[1], 2.0682275, 1e-5);
}

TEST(GainRanking, PopWithAPeriodOfZeroOnTheLastDayReadsNoDayAfterIt) {
    // A period adjusted down to 0: no draw-downs, every gain 1, so z = 1 on both sides and
    // the score is 7 / 2 for pop 2.5, on the data's last day as on any other.
    RankMarket m({{4, 8, 4, 8}, {2, 4, 2, 4}, {1, 2, 1, 2}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 2.5;
    for (Integer day : {4, 3}) {
        SCOPED_TRACE(day);
        std::vector<Single> s;
        ASSERT_NO_THROW(s = GainScores(m, day, 0));
        EXPECT_EQ(s, (std::vector<Single>{3.5f, 3.5f, 3.5f}));
    }
}

TEST(GainRanking, PopWithOneCountedFundWeighsItAlone) {
    // One fund counted has no spread (the 0 / 0 that ended the run): z = 1, the weight
    // (1 - 1) * 4 / 6 + 1 = 1 for pop 1 and the mapped gain 7.
    RankMarket m({{4, 8, 4, 8}, {-1, -1, -1, 4}});
    m.options.chkTrend = 1;
    std::vector<Single> s;
    ASSERT_NO_THROW(s = GainScores(m, 4, 3));
    EXPECT_EQ(s, (std::vector<Single>{7.0f, -99.0f}));
}

TEST(GainRanking, PopSpreadWithANegativeRoundingResidueDoesNotFailTheRun) {
    // Three equal draw-downs of 0.6: 3 * S2 - S1^2 comes out just below 0 in double.
    RankMarket m({{5, 5, 2}, {5, 5, 2}, {5, 5, 2}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 3;
    std::vector<Single> s;
    ASSERT_NO_THROW(s = GainScores(m, 3, 2));
    for (Single v : s) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(s[0], s[1]);
    EXPECT_EQ(s[1], s[2]);
}

// BOOM band 1 on every day and fund; BOOM period 0.
RankMarket BoomMarket(const std::vector<test::PricePath>& paths, Integer boMin) {
    RankMarket m(paths);
    for (Integer f = 1; f <= m.market.NumLoadedFunds; ++f) m.FillRow(m.tables.BoomTable, f, 1.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = boMin;
    return m;
}

TEST(GainRanking, BoomGainIsTheDailyGainSinceTheBottomOnceTheBandIsLeft) {
    RankMarket m = BoomMarket({{10, 10, 9, 8, 9, 10, 11, 12},       // bottom day 4, left on day 6
                               {10, 10, 10, 10, 10, 10, 10, 10.5f}, // never leaves: anchor day 3
                               {12, 12, 12, 11, 11, 11, 10, 13}},   // bottom within 3 days
                              3);
    const auto s = GainScores(m, 8, 5);
    EXPECT_FLOAT_EQ(s[0], 1.125f);                            // (12 - 8) / (8 * 4) + 1
    EXPECT_FLOAT_EQ(s[1], 1.01f);                             // (10.5 - 10) / (10 * 5) + 1
    EXPECT_FLOAT_EQ(s[2], static_cast<Single>(2.0 / 33 + 1)); // bottom moved to day 5
}

TEST(GainRanking, BoomBottomOnTheRankingDayWithMinimumZeroKeepsTheWindowStart) {
    RankMarket m = BoomMarket({{10, 10, 12, 12, 12, 11}}, 0);
    EXPECT_FLOAT_EQ(GainScores(m, 6, 3)[0], static_cast<Single>((11.0 - 12) / (12 * 3) + 1));
}

TEST(GainRanking, BoomNeedsAPriceBoomPeriodDaysBack) {
    RankMarket m = BoomMarket({{-1, 10, 10, 10, 10, 11}}, 1);
    m.tables.BoomPeriod = 5;
    EXPECT_EQ(GainScores(m, 6, 3)[0], -99.0f);
    m.tables.BoomPeriod = 4;
    EXPECT_NE(GainScores(m, 6, 3)[0], -99.0f);
}

TEST(GainRanking, BoomAppliesOnlyWhenTheMinimumIsBelowThePeriod) {
    RankMarket m = BoomMarket({{10, 10, 9, 8, 9, 10, 11, 12}}, 5);
    EXPECT_FLOAT_EQ(GainScores(m, 8, 5)[0], 12.0f / 9.0f); // plain
}

TEST(GainRanking, AWindowBeforeDayOneIsASubscriptError) {
    RankMarket m({{1, 2, 3}});
    try {
        GainScores(m, 3, 3);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::SubscriptOutOfRange);
    }
}

TEST(GainRanking, PopWithOneFundPricedThatFarBackWeighsAllAlike) {
    // Only the money-market fund has a price on the window's first day: no spread, so z = 1
    // for every fund, the weight 2 for pop 2.5 and the mapped gain 7, rather than a 0 / 0.
    // The fund without a price that far back scores as without POP.
    RankMarket m({{-1, -1, 4, 8}, {1, 2, 1, 2}});
    m.options.chkTrend = 1;
    m.options.txtTrend = 2.5;
    std::vector<Single> s;
    ASSERT_NO_THROW(s = GainScores(m, 4, 3));
    EXPECT_EQ(s, (std::vector<Single>{-99.0f, 3.5f}));
    // No fund priced that far back at all.
    RankMarket none({{-1, -1, 4, 8}, {-1, -1, 1, 2}});
    none.options.chkTrend = 1;
    none.options.txtTrend = 2.5;
    ASSERT_NO_THROW(s = GainScores(none, 4, 3));
    EXPECT_EQ(s, (std::vector<Single>{-99.0f, -99.0f}));
}

} // namespace
} // namespace kv
