// The prices laid out one row per day: where each price lands, when the rows stand for the
// table, and every measure giving the same scores, fund order and error from the rows as
// from each fund's record.
#include "indicators/rank_alpha.h"
#include "indicators/rank_anchored.h"
#include "indicators/rank_gain.h"
#include "indicators/rank_pairwise.h"
#include "indicators/rank_product.h"
#include "indicators/rank_slope.h"
#include "indicators/rank_upi_sharpe.h"
#include "indicators/strategy_type.h"
#include "marketdata/fund_prices.h"
#include "marketdata/price_rows.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::PricePath;
using test::RankMarket;

TEST(PriceRows, EachPriceLandsInItsDaysRowAtItsFund) {
    RankMarket m({{10, 11, 12}, {-1, 5, 6}, {1, 1, 1}});
    m.market.PriceTable[2].Price.resize(3); // a record ending before the calendar: 0 after it
    LayOutPriceRows(m.market);
    const PriceRows* rows = CurrentPriceRows(m.market);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Funds, 3);
    EXPECT_EQ(rows->Days, 3);
    EXPECT_GE(rows->Stride, 4u);
    const std::vector<std::vector<Single>> want = {
        {0, 10, 11, 12}, {0, -1, 5, 0}, {0, 1, 1, 1}}; // fund by fund, days 0..3
    for (int f = 1; f <= 3; ++f)
        for (int d = 0; d <= 3; ++d) EXPECT_EQ(rows->At(f, d), want[f - 1][d]) << f << " " << d;
}

TEST(PriceRows, RowsStandForTheTableOnlyUntilItChanges) {
    struct Case {
        const char* change;
        std::function<void(MarketData&)> apply;
        bool stands;
    };
    const Case cases[] = {
        {"nothing", [](MarketData&) {}, true},
        {"a fund more", [](MarketData& md) { ++md.NumLoadedFunds; }, false},
        {"a day more", [](MarketData& md) { ++md.NumDays; }, false},
        {"a new load", [](MarketData& md) { BeginFundLoad(md); }, false},
        // The rows are the table's store: a resize lays them out again, prices kept.
        {"a resized table", [](MarketData& md) { ResizePriceTable(md, 3, true); }, true},
        {"a record of its own",
         [](MarketData& md) {
             md.PriceTable[2].Price = {0, 1, 1, 1};
         },
         false},
        {"dropped", [](MarketData& md) { DropPriceRows(md); }, false},
    };
    for (const Case& c : cases) {
        RankMarket m({{10, 11, 12}, {1, 1, 1}});
        EXPECT_EQ(CurrentPriceRows(m.market), nullptr) << "before any lay-out";
        LayOutPriceRows(m.market);
        c.apply(m.market);
        EXPECT_EQ(CurrentPriceRows(m.market) != nullptr, c.stands) << c.change;
        EXPECT_EQ(m.market.PriceTable[1].Price[3], 12.0f) << c.change;
    }
}

// What one measure call leaves: scores and fund numbers of funds 1..N, or its error.
struct Outcome {
    std::vector<Single> scores;
    std::vector<Integer> funds;
    std::vector<Integer> order;         ///< the sell order, which the pairwise ranking writes
    std::vector<Single> returns;        ///< the pairwise return averages
    std::vector<std::uint32_t> fitSums; ///< the bits of the sums of the last line fitted
    int error = 0;
};

using Measure = std::function<void(RankingContext&, RankMarket&)>;

Outcome Take(RankMarket& m, bool rows, const Measure& measure) {
    if (rows) {
        LayOutPriceRows(m.market);
    } else {
        DropPriceRows(m.market);
    }
    std::fill(m.state.RankScores.begin(), m.state.RankScores.end(), 7.0f);
    std::fill(m.state.RankFunds.begin(), m.state.RankFunds.end(), 0);
    Outcome out;
    RankingContext& ctx = m.Context();
    EXPECT_EQ(ctx.Rows != nullptr, rows);
    try {
        measure(ctx, m);
    } catch (const RuntimeError& e) {
        out.error = e.Number();
    }
    out.scores = m.Scores();
    out.funds.assign(m.state.RankFunds.begin() + 1, m.state.RankFunds.end());
    out.order = m.state.SellRankOrder;
    out.returns = m.pairwise.PairReturnEMA;
    const SlopeFitSumSet& sums = m.state.SlopeFitSums;
    for (Single x :
         {sums.SumX, sums.SumX2, sums.SumXY, sums.SumY, sums.SumX3, sums.SumX4, sums.SumX2Y})
        out.fitSums.push_back(std::bit_cast<std::uint32_t>(x));
    return out;
}

// Random walks over `days` days, some funds starting late; `poke` then sets single prices.
RankMarket Walks(int funds, int days, std::uint64_t seed) {
    std::vector<PricePath> paths;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int f = 1; f <= funds; ++f) {
        PricePath p(static_cast<std::size_t>(days), -1.0f);
        const int start = f % 4 == 0 ? days / 3 : 1;
        double level = 5.0 + 40.0 * next();
        for (int d = start; d <= days; ++d) {
            level *= 1.0 + (next() - 0.495) * 0.04;
            p[static_cast<std::size_t>(d - 1)] = static_cast<Single>(level);
        }
        paths.push_back(p);
    }
    return RankMarket(paths);
}

// A measure over every day from `first` on, both ways; the outcomes must agree on each day.
void ExpectSameEveryDay(RankMarket& m, int first, const std::string& what,
                        const std::function<void(RankingContext&, RankMarket&, int)>& measure) {
    for (int day = first; day <= m.market.NumDays; ++day) {
        const Measure call = [&](RankingContext& ctx, RankMarket& mm) { measure(ctx, mm, day); };
        const Outcome records = Take(m, false, call);
        const Outcome rows = Take(m, true, call);
        ASSERT_EQ(rows.error, records.error) << what << " day " << day;
        ASSERT_EQ(rows.funds, records.funds) << what << " day " << day;
        ASSERT_EQ(rows.order, records.order) << what << " day " << day;
        ASSERT_EQ(rows.returns, records.returns) << what << " day " << day;
        ASSERT_EQ(rows.fitSums, records.fitSums) << what << " day " << day;
        for (std::size_t i = 0; i < rows.scores.size(); ++i) {
            // Bit for bit: the same Single, a NaN included.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(rows.scores[i]),
                      std::bit_cast<std::uint32_t>(records.scores[i]))
                << what << " day " << day << " fund " << i + 1;
        }
    }
}

// A price of 0, 0 over 0, a ratio past the largest Single and a NaN each fail the plain
// gain at their fund, leaving the funds before it scored; -1 at the start is no data.
TEST(PriceRows, GainFromTheRowsIsTheGainFromTheRecords) {
    struct Case {
        const char* name;
        std::function<void(RankMarket&)> set;
    };
    const Case cases[] = {
        {"plain", [](RankMarket&) {}},
        {"pop", [](RankMarket& m) { m.options.chkTrend = 1, m.options.txtTrend = 3; }},
        {"boom",
         [](RankMarket& m) {
             for (Integer f = 1; f <= m.market.NumLoadedFunds; ++f)
                 m.FillRow(m.tables.BoomTable, f, 1.02f);
             m.options.chkBO = 1, m.options.txtBOmin = 2;
         }},
        {"pop and boom",
         [](RankMarket& m) {
             for (Integer f = 1; f <= m.market.NumLoadedFunds; ++f)
                 m.FillRow(m.tables.BoomTable, f, 1.02f);
             m.options.chkBO = 1, m.options.txtBOmin = 2;
             m.options.chkTrend = 1, m.options.txtTrend = 3;
         }},
        {"excluded money market", [](RankMarket& m) { m.run.ExcludeMoneyMarket = 1; }},
        {"zero start", [](RankMarket& m) { m.market.PriceTable[5].Price[20] = 0.0f; }},
        {"zero over zero",
         [](RankMarket& m) {
             m.market.PriceTable[6].Price[20] = 0.0f, m.market.PriceTable[6].Price[30] = 0.0f;
         }},
        {"too large", [](RankMarket& m) { m.market.PriceTable[7].Price[30] = 3e38f; }},
        {"not a number", [](RankMarket& m) { m.market.PriceTable[3].Price[30] = NAN; }},
        {"small start", [](RankMarket& m) { m.market.PriceTable[9].Price[20] = -0.25f; }},
    };
    for (const Case& c : cases) {
        RankMarket m = Walks(37, 40, 11);
        c.set(m);
        ExpectSameEveryDay(m, 12, c.name, [](RankingContext& ctx, RankMarket& mm, int day) {
            RankByGain(ctx, RankSide::Buy, mm.market.NumLoadedFunds, day, 10, mm.state.RankScores,
                       mm.state.RankFunds);
        });
    }
}

// The other passes over every fund on a day read the rows as well, to the same outcome.
TEST(PriceRows, OtherMeasuresFromTheRowsAreTheMeasuresFromTheRecords) {
    using Call = std::function<void(RankingContext&, RankMarket&, int)>;
    struct Case {
        const char* name;
        bool pop;
        Call call;
    };
    const Call product = [](RankingContext& ctx, RankMarket& m, int day) {
        RankGainProduct(ctx, m.market.NumLoadedFunds, day, 10, 6, m.state.RankScores,
                        m.state.RankFunds);
    };
    const Call alpha = [](RankingContext& ctx, RankMarket& m, int day) {
        RankAlpha(ctx, m.market.NumLoadedFunds, day, 10, m.state.RankScores, m.state.RankFunds,
                  m.tables.BuyFundVolTable, m.tables.BuyIndexVol);
    };
    const Call pairwise = [](RankingContext& ctx, RankMarket& m, int day) {
        const Integer n = m.market.NumLoadedFunds;
        RankPairwiseStrength(ctx, 1, 10, 6, n, n, day - 1, m.state.SellRankOrder);
        RankPairwiseStrength(ctx, 2, 10, 6, n, 3, day, m.state.SellRankOrder);
    };
    const auto upi = [](int period) -> Call {
        return [period](RankingContext& ctx, RankMarket& m, int day) {
            RankByUlcerAdjustedGain(ctx, RankSide::Buy, m.market.NumLoadedFunds, day, period,
                                    m.state.RankScores, m.state.RankFunds);
        };
    };
    const auto sharpe = [](int period) -> Call {
        return [period](RankingContext& ctx, RankMarket& m, int day) {
            RankByVolatilityAdjustedGain(ctx, RankSide::Sell, m.market.NumLoadedFunds, day, period,
                                         m.state.RankScores, m.state.RankFunds);
        };
    };
    const auto anchored = [](StrategyType type, int period) -> Call {
        return [type, period](RankingContext& ctx, RankMarket&, int day) {
            RankAnchoredMomentum(ctx, StrategyIndexOf(type), period, day);
        };
    };
    // The second call of a curve fit takes the position sums the first one kept.
    const auto slope = [](Integer type, bool rat) -> Call {
        return [type, rat](RankingContext& ctx, RankMarket& m, int day) {
            m.options.chkRATS = rat ? 1 : 0;
            m.run.UserMinHold = 30;
            m.run.MoneyMarketMinHold = 1;
            for (int d : {day - 1, day})
                RankBySlope(ctx, RankSide::Buy, type, m.market.NumLoadedFunds, d, 9,
                            m.state.RankScores, m.state.RankFunds);
        };
    };
    const Case cases[] = {
        {"gain product", false, product},
        {"gain product with pop", true, product},
        {"alpha", false, alpha},
        {"pairwise", false, pairwise},
        {"ulcer", false, upi(10)},
        {"ulcer over one day", false, upi(1)},
        {"sharpe", false, sharpe(10)},
        {"sharpe over one day", false, sharpe(1)},
        {"general anchored", false, anchored(StrategyType::GeneralAnchoredMomentum, 8)},
        {"most anchored", false, anchored(StrategyType::MostAnchoredMomentum, 4)},
        {"linear slope", false, slope(0, false)},
        {"linear slope with rat", false, slope(0, true)},
        {"quadratic slope", false, slope(2, false)},
    };
    for (const Case& c : cases) {
        RankMarket m = Walks(23, 40, 5);
        m.options.chkTrend = c.pop ? 1 : 0;
        m.options.txtTrend = 3;
        m.options.txtSMAPeriod = 5;
        m.market.PriceTable[4].Price[25] = 0.0f; // a zero price on a look-back start
        m.market.PriceTable[9].Price[18] = 0.0f; // and inside a window
        m.market.PriceTable[7].Price[33] = NAN;
        for (int d = 0; d <= m.market.NumDays; ++d) {
            m.tables.AlphaIndexPrices[d] = static_cast<Single>(100 + d * 0.5);
            m.tables.BuyIndexVol[d] = 0.5f + static_cast<Single>(d % 7) * 0.1f;
            for (Integer f = 1; f <= m.market.NumLoadedFunds; ++f) {
                m.tables.BuyFundVolTable(f, d) = f % 5 == 0 ? NoFundVolValue : 0.25f * f;
                m.tables.MomentumEMATable(f, d) = 20 + static_cast<Single>(f + d) * 0.25f;
            }
        }
        ExpectSameEveryDay(m, 12, c.name, c.call);
    }
}

} // namespace
} // namespace kv
