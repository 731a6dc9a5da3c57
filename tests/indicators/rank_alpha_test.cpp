#include "indicators/rank_alpha.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::RankMarket;

// Alpha index 100 -> 110 over the look-back (+10%), index volatility 0.02.
RankMarket AlphaMarket(const std::vector<test::PricePath>& paths) {
    RankMarket m(paths);
    for (int d = 0; d <= m.market.NumDays; ++d) {
        m.tables.AlphaIndexPrices[d] = d < 3 ? 100.0f : 110.0f;
        m.tables.BuyIndexVol[d] = 0.02f;
    }
    return m;
}

std::vector<Single> Alpha(RankMarket& m, Integer day, Integer period) {
    RankAlpha(m.Context(), m.market.NumLoadedFunds, day, period, m.state.RankScores,
              m.state.RankFunds, m.tables.BuyFundVolTable, m.tables.BuyIndexVol);
    for (Integer i = 1; i <= m.market.NumLoadedFunds; ++i) EXPECT_EQ(m.state.RankFunds[i], i);
    return m.Scores();
}

TEST(AlphaRanking, ExcessGainOverTheRiskScaledIndexGain) {
    // Fund 1: vol = index vol, gain 30%: 0.3 - 0.1 = 0.2. Fund 2: twice the index's vol,
    // gain 10%: 0.1 - 0.1 * 2 = -0.1 stands. Fund 3: no volatility yet.
    RankMarket m = AlphaMarket({{10, 10, 13}, {10, 10, 11}, {10, 10, 20}});
    m.FillRow(m.tables.BuyFundVolTable, 1, 0.02f);
    m.FillRow(m.tables.BuyFundVolTable, 2, 0.04f);
    m.FillRow(m.tables.BuyFundVolTable, 3, -99.0f);
    const auto s = Alpha(m, 3, 2);
    EXPECT_NEAR(s[0], 0.2, 1e-6);
    EXPECT_NEAR(s[1], -0.1, 1e-6);
    EXPECT_EQ(s[2], -99.0f);
}

TEST(AlphaRanking, MissingStartPriceScoresMinus99AndExcludedMoneyMarketMinus999) {
    RankMarket m = AlphaMarket({{-1, 10, 13}, {10, 10, 11}});
    m.FillRow(m.tables.BuyFundVolTable, 1, 0.02f);
    m.FillRow(m.tables.BuyFundVolTable, 2, 0.02f);
    m.run.ExcludeMoneyMarket = 1;
    EXPECT_EQ(Alpha(m, 3, 2), (std::vector<Single>{-99.0f, -999.0f}));
}

TEST(AlphaRanking, AnIndexWithoutVolatilityIsSetAgainstItsFloor) {
    // The index gained 10% with a deviation of 0: the fund's 0.02 against the floor of 0.01
    // scales it twice, 0.3 - 0.1 * 2 = 0.1.
    RankMarket m = AlphaMarket({{10, 10, 13}});
    m.FillRow(m.tables.BuyFundVolTable, 1, 0.02f);
    m.tables.BuyIndexVol[3] = 0;
    EXPECT_NEAR(Alpha(m, 3, 2)[0], 0.1, 1e-6);
    // An index that never moved: the fund's own gain, 30%.
    for (int d = 0; d <= m.market.NumDays; ++d) m.tables.AlphaIndexPrices[d] = 100.0f;
    EXPECT_NEAR(Alpha(m, 3, 2)[0], 0.3, 1e-6);
}

} // namespace
} // namespace kv
