/*
 * Checks the anchored momentum and EMA ratio scores against values worked by hand. The
 * parameterised suite tests the averaging window's arithmetic alone; the other tests build a small
 * market, fill its EMA rows with a constant, rank it and compare the scores exactly. Options and
 * run values are set on the market before Momentum is called, because that helper builds a fresh
 * ranking context and ranks at once.
 */
#include "indicators/rank_anchored.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::RankMarket;

// The cases list the SMA period first and n second, the reverse of the argument order of
// CentredSmaWindow.
struct WindowCase {
    Integer sma;
    Integer n;
    int firstBack; // the window's first day, counted back from the ranking day
    int lastBack;  // its last day, counted back
};

class CentredWindowDays : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CentredWindowDays, FollowTheWorkedExamples) {
    const WindowCase& c = GetParam();
    // With SMA 21 and n = 5 the expected days 10 and 0 mean a half width of 5 and a length of 11:
    // 5 + 5 = 10 for the first day and 10 - (11 - 1) = 0 for the last.
    const CentredWindow w = CentredSmaWindow(c.n, c.sma);
    EXPECT_EQ(c.n + w.halfWidth, c.firstBack);
    EXPECT_EQ(c.n + w.halfWidth - (w.length - 1), c.lastBack);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, CentredWindowDays,
                         ::testing::Values(WindowCase{21, 20, 30, 10}, // centred on day - 20
                                           WindowCase{21, 5, 10, 0},   // 11 days ending today
                                           WindowCase{10, 4, 8, 0},    // 9 days ending today
                                           WindowCase{10, 5, 9, 0},    // day - 9 .. day
                                           WindowCase{12, 5, 10, 0},   // 11 days, not 12
                                           WindowCase{11, 5, 10, 0},   // h = 5 = n
                                           WindowCase{3, 2, 3, 1}));   // day - 3 .. day - 1

// A constant EMA in each fund's row leaves the prices as the only thing that tells the funds'
// scores apart.
RankMarket MomentumMarket(const std::vector<test::PricePath>& paths, Single ema) {
    RankMarket m(paths);
    for (Integer f = 1; f <= m.market.NumLoadedFunds; ++f)
        m.FillRow(m.tables.MomentumEMATable, f, ema);
    return m;
}

constexpr Integer Gam = StrategyIndexOf(StrategyType::GeneralAnchoredMomentum);
constexpr Integer Mam = StrategyIndexOf(StrategyType::MostAnchoredMomentum);

// Ranks on one day and returns the scores of funds 1..N. The loop also checks that score i belongs
// to fund i, so callers can compare scores by position.
std::vector<Single> Momentum(RankMarket& m, Integer strategy, Integer n, Integer day) {
    RankAnchoredMomentum(m.Context(), strategy, n, day);
    for (Integer i = 1; i <= m.market.NumLoadedFunds; ++i) EXPECT_EQ(m.state.RankFunds[i], i);
    return m.Scores();
}

TEST(AnchoredMomentum, GamDividesTheEmaByTheCentredAverage) {
    // SMA 3, n = 2, day 6: days 3..5 average (3 + 4 + 5) / 3 = 4; EMA 6 gives 1.5.
    RankMarket m = MomentumMarket({{1, 2, 3, 4, 5, 6}, {-1, -1, -1, 4, 5, 6}}, 6.0f);
    // The second fund has no price on day 3, the first day of the window, and so gets -99 although
    // days 4 and 5 are priced.
    EXPECT_EQ(Momentum(m, Gam, 2, 6), (std::vector<Single>{1.5f, -99.0f}));
}

TEST(AnchoredMomentum, GamWithSmaPeriodZeroIsARunFailure) {
    RankMarket m = MomentumMarket({{1, 2, 3, 4, 5, 6}}, 6.0f);
    m.options.txtSMAPeriod = 0;
    EXPECT_THROW(Momentum(m, Gam, 2, 6), RuntimeError);
}

TEST(AnchoredMomentum, MamAveragesThe2nPlus1DaysEndingToday) {
    // n = 2: days 2..6 average 4; EMA 6 gives 1.5.
    RankMarket m = MomentumMarket({{1, 2, 3, 4, 5, 6}}, 6.0f);
    EXPECT_EQ(Momentum(m, Mam, 2, 6), (std::vector<Single>{1.5f}));
}

TEST(AnchoredMomentum, GamNeverUsesBoom) {
    RankMarket m = MomentumMarket({{1, 2, 3, 4, 5, 6}}, 6.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 0;
    // The score is the plain 6 / 4 although BOOM is ticked with a minimum below n.
    EXPECT_EQ(Momentum(m, Gam, 2, 6), (std::vector<Single>{1.5f}));
}

TEST(AnchoredMomentum, MamBoomCentresOnTheBottomOnceTheBandIsLeft) {
    // n = 3, day 8: bottom 2 on day 6, left on day 7 (2 + 1 < 4): m = 2 * 2 + 1 = 5,
    // days 4..8 average (5 + 4 + 2 + 4 + 5) / 5 = 4; score (6 - 4) / (4 * 2) + 1 = 1.25.
    RankMarket m = MomentumMarket({{9, 9, 9, 5, 4, 2, 4, 5}}, 6.0f);
    m.FillRow(m.tables.BoomTable, 1, 1.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 1;
    EXPECT_EQ(Momentum(m, Mam, 3, 8), (std::vector<Single>{1.25f}));
}

TEST(AnchoredMomentum, MamBoomBottomTodayWithMinimumZeroKeepsDayMinusN) {
    // No day after the bottom: anchor day - 3, m = 7 (days 2..8, average 6), score
    // (6 - 6) / (6 * 3) + 1 = 1.
    RankMarket m = MomentumMarket({{9, 9, 8, 7, 6, 5, 4, 3}}, 6.0f);
    m.FillRow(m.tables.BoomTable, 1, 1.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 0;
    EXPECT_EQ(Momentum(m, Mam, 3, 8), (std::vector<Single>{1.0f}));
}

TEST(AnchoredMomentum, MamBoomNeedsAPriceOnDayMinus2nMinus1) {
    RankMarket m = MomentumMarket({{-1, 9, 8, 7, 6, 5, 4, 3}}, 6.0f);
    m.FillRow(m.tables.BoomTable, 1, 1.0f);
    m.options.chkBO = 1;
    m.options.txtBOmin = 0;
    // The 7 averaged days, 2..8, are all priced. Day 8 - 2 * 3 - 1 = 1 is not, and that alone
    // gives -99.
    EXPECT_EQ(Momentum(m, Mam, 3, 8), (std::vector<Single>{-99.0f}));
}

TEST(AnchoredMomentum, ExcludedMoneyMarketScoresMinus999) {
    RankMarket m = MomentumMarket({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, 6.0f);
    m.run.ExcludeMoneyMarket = 1;
    // Both funds have the same prices, so the different score comes from the exclusion, which
    // applies to the last fund.
    EXPECT_EQ(Momentum(m, Mam, 2, 6), (std::vector<Single>{1.5f, -999.0f}));
}

TEST(EmaRatio, ShortOverLongAndMinus99BeforeTheLongEmaStarts) {
    RankMarket m({{1, 1, 1}, {1, 1, 1}});
    m.FillRow(m.tables.ShortEMATable, 1, 3.0f);
    m.FillRow(m.tables.LongEMATable, 1, 2.0f);
    m.FillRow(m.tables.ShortEMATable, 2, 3.0f);
    m.FillRow(m.tables.LongEMATable, 2, -0.5f);
    RankEMARatio(m.Context(), 10, 5, 3);
    // Fund 1 scores 3 / 2 = 1.5. Fund 2 has the same short EMA, but its negative long EMA gives
    // -99 instead of a ratio.
    EXPECT_EQ(m.Scores(), (std::vector<Single>{1.5f, -99.0f}));
}

} // namespace
} // namespace kv
