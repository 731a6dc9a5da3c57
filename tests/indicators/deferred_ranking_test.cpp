// The day loop's rankings answer every question as the full score sort does, bit for bit:
// random scores drawn mostly from a few values (so that most rankings hold equal scores),
// funds without data, the excluded money-market fund and zeros of both signs. The reference is the
// literal sort of the scores into a best-first order.
#include "indicators/deferred_ranking.h"
#include "indicators/rank_context.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace kv {
namespace {

constexpr Integer ScoreDay = 3;

// A market whose gain scores are chosen: day 1 is 1 (or -1: no data), day 2 one of a few
// bases, day 3 the score: the buy side looks back two days (the score itself, or no
// data), the sell side one day (the score over the base).
test::PricePath RandomFund(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    static const Single common[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
    static const Single bases[] = {1.0f, 2.0f, 0.5f};
    const double pick = u(rng);
    Single value = common[static_cast<int>(u(rng) * 5)];
    if (pick < 0.35) value = static_cast<Single>(0.25 + 4 * u(rng));
    if (pick > 0.97) value = u(rng) < 0.5 ? 0.0f : -0.0f;
    const Single first = u(rng) < 0.1 ? -1.0f : 1.0f;
    return {first, bases[static_cast<int>(u(rng) * 3)], value};
}

struct Reference {
    std::vector<Integer> order;
    std::vector<Single> sorted;
    std::vector<Integer> sortedFunds;
};

// The literal ranking: the measure, the full sort and the reversal.
Reference LiteralRanking(test::RankMarket& m, RankSide side, const RankingCall& call) {
    ScoreStrategySide(*m.context, side, call);
    Reference r;
    r.order.assign(m.state.RankScores.size(), 0);
    SortScoresIntoOrder(m.state, m.market.NumLoadedFunds, r.order);
    r.sorted = m.state.RankScores;
    r.sortedFunds = m.state.RankFunds;
    return r;
}

bool SameBits(Single a, Single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Case {
    explicit Case(int seed) : rng(static_cast<unsigned>(seed)) {
        std::uniform_int_distribution<int> funds(1, 40);
        const auto n = static_cast<Integer>(funds(rng));
        std::vector<test::PricePath> paths;
        for (int f = 0; f < n; ++f) paths.push_back(RandomFund(rng));
        market = std::make_unique<test::RankMarket>(paths);
        market->run.StrategyIndex = StrategyIndexOf(StrategyType::RankRank);
        market->run.ExcludeMoneyMarket = seed % 3 == 0 ? 1 : 0;
        market->Context();
        buy = {ScoreDay, 2, 1, n};
        sell = {ScoreDay, 2, 1, n};
        buyRef = LiteralRanking(*market, RankSide::Buy, buy);
        sellRef = LiteralRanking(*market, RankSide::Sell, sell);
        dravenhold.assign(static_cast<std::size_t>(n) + 1, 0);
    }
    Integer N() const { return market->market.NumLoadedFunds; }
    // A fresh day loop's rankings over the market.
    std::unique_ptr<DeferredRanking> Rankings() {
        return std::make_unique<DeferredRanking>(*market->context, dravenhold);
    }
    Integer Place(const Reference& r, Integer fund) const {
        for (Integer k = 1; k <= N(); ++k)
            if (r.order[static_cast<std::size_t>(k)] == fund) return k;
        return 0;
    }

    std::mt19937 rng;
    std::unique_ptr<test::RankMarket> market;
    RankingCall buy, sell;
    Reference buyRef, sellRef;
    std::vector<Integer> dravenhold;
};

TEST(DeferredRanking, TopGroupAnswersAsTheWalkOverTheSortedOrder) {
    for (int seed = 1; seed <= 300; ++seed) {
        Case c(seed);
        const Integer n = c.N();
        // 1 inside, 0 outside, 9 when the walk reads past the order.
        const auto outcome = [](auto answer) {
            try {
                return answer() ? 1 : 0;
            } catch (const RuntimeError& e) {
                return e.Number();
            }
        };
        for (Integer fund = 0; fund <= n; ++fund) {
            for (Integer count = 0; count <= n + 2; ++count) {
                auto rankings = c.Rankings();
                rankings->Rank(RankSide::Sell, c.sell, 1, OrderSlot::Sell);
                ASSERT_EQ(
                    outcome([&] { return rankings->InTopGroup(OrderSlot::Sell, fund, count); }),
                    outcome([&] { return AmongFirst(c.sellRef.order, fund, count); }))
                    << "seed " << seed << " fund " << fund << " count " << count;
            }
        }
    }
}

TEST(DeferredRanking, BuyPlacesAreTheSortedOrdersPlacesAndScores) {
    for (int seed = 1; seed <= 300; ++seed) {
        Case c(seed);
        const Integer n = c.N();
        // As the picker walks: from the top, as far as it goes.
        for (Integer depth = 1; depth <= n; ++depth) {
            auto rankings = c.Rankings();
            rankings->Rank(RankSide::Buy, c.buy, 1, OrderSlot::Buy);
            for (Integer k = 1; k <= depth; ++k) {
                Integer fund = -1;
                Single score = 0;
                rankings->BuyPlace(k, fund, score);
                ASSERT_EQ(fund, c.buyRef.order[static_cast<std::size_t>(k)])
                    << "seed " << seed << " place " << k;
                ASSERT_TRUE(SameBits(score, c.buyRef.sorted[static_cast<std::size_t>(n - k + 1)]))
                    << "seed " << seed << " place " << k;
            }
        }
        // After a sell-side ranking the sorted scores are the sell side's.
        auto rankings = c.Rankings();
        rankings->Rank(RankSide::Buy, c.buy, 1, OrderSlot::Buy);
        rankings->Rank(RankSide::Sell, c.sell, 1, OrderSlot::Sell);
        for (Integer k = 1; k <= n; ++k) {
            Integer fund = -1;
            Single score = 0;
            rankings->BuyPlace(k, fund, score);
            ASSERT_EQ(fund, c.buyRef.order[static_cast<std::size_t>(k)]) << "seed " << seed;
            ASSERT_TRUE(SameBits(score, c.sellRef.sorted[static_cast<std::size_t>(n - k + 1)]))
                << "seed " << seed << " place " << k;
        }
    }
}

TEST(DeferredRanking, FundsCompareAsTheirPlacesWhenTheScoresDecide) {
    int decided = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        Case c(seed);
        auto rankings = c.Rankings();
        rankings->Rank(RankSide::Sell, c.sell, 1, OrderSlot::Dravenhold);
        for (Integer a = 0; a <= c.N(); ++a) {
            for (Integer b = 0; b <= c.N(); ++b) {
                const std::optional<bool> before =
                    rankings->RanksBefore(OrderSlot::Dravenhold, a, b);
                if (!before) continue;
                ++decided;
                ASSERT_EQ(*before, c.Place(c.sellRef, a) < c.Place(c.sellRef, b))
                    << "seed " << seed << " funds " << a << ", " << b;
            }
        }
    }
    EXPECT_GT(decided, 1000);
}

TEST(DeferredRanking, SettledOrdersAndScoresAreTheSortsOwn) {
    for (int seed = 1; seed <= 300; ++seed) {
        Case c(seed);
        const Integer n = c.N();
        const auto size = static_cast<std::size_t>(n) + 1;
        {
            auto rankings = c.Rankings();
            rankings->Rank(RankSide::Sell, c.sell, 1, OrderSlot::Sell);
            rankings->Rank(RankSide::Buy, c.buy, 1, OrderSlot::Buy);
            rankings->InTopGroup(OrderSlot::Sell, 1, 1);
            // Again on the same day: the scores are taken again, not measured.
            rankings->Rank(RankSide::Sell, c.sell, 1, OrderSlot::Dravenhold);
            rankings->Rank(RankSide::Buy, c.buy, 1, OrderSlot::Buy);
        } // the end of the day loop settles every order
        const RankingState& st = c.market->state;
        ASSERT_EQ(std::vector<Integer>(st.SellRankOrder.begin(), st.SellRankOrder.begin() + size),
                  std::vector<Integer>(c.sellRef.order.begin(), c.sellRef.order.begin() + size))
            << "seed " << seed;
        ASSERT_EQ(c.dravenhold,
                  std::vector<Integer>(c.sellRef.order.begin(), c.sellRef.order.begin() + size))
            << "seed " << seed;
        ASSERT_EQ(std::vector<Integer>(st.BuyRankOrder.begin(), st.BuyRankOrder.begin() + size),
                  std::vector<Integer>(c.buyRef.order.begin(), c.buyRef.order.begin() + size))
            << "seed " << seed;
        ASSERT_EQ(st.RankFunds, c.buyRef.sortedFunds) << "seed " << seed;
        ASSERT_EQ(std::memcmp(st.RankScores.data(), c.buyRef.sorted.data(), sizeof(Single) * size),
                  0)
            << "seed " << seed;
    }
}

// A side ranked again for the same day, periods and test case takes its scores again: a
// price changed in between is not seen. Another day, another test case, or a measure that
// keeps sums between calls (the slope fit) is measured again.
TEST(DeferredRanking, ASideIsMeasuredOncePerDayAndPeriods) {
    constexpr Integer Day = 5;
    struct Row {
        StrategyType strategy;
        Integer testCase;
        Integer day;
        bool measuredAgain;
    };
    const Row rows[] = {{StrategyType::RankRank, 1, Day, false},
                        {StrategyType::RankRank, 2, Day, true},
                        {StrategyType::RankRank, 1, Day - 1, true},
                        {StrategyType::SlopeSlope, 1, Day, true}};
    for (const Row& row : rows) {
        test::RankMarket m({{1, 1, 1, 1, 2}, {1, 1, 1, 1, 3}, {1, 1, 1, 1, 1}});
        m.run.StrategyIndex = StrategyIndexOf(row.strategy);
        std::vector<Integer> dravenhold(4, 0);
        DeferredRanking rankings(m.Context(), dravenhold);
        const Integer period = row.strategy == StrategyType::SlopeSlope ? 2 : 1;
        const RankingCall first{Day, period, period, 3};
        rankings.Rank(RankSide::Buy, first, 1, OrderSlot::Buy);
        EXPECT_EQ(rankings.ExactOrder(OrderSlot::Buy)[1], 2);
        m.market.PriceTable[1].Price[4] = 5.0f; // fund 1 now leads on both days
        m.market.PriceTable[1].Price[5] = 30.0f;
        RankingCall again = first;
        again.Day = row.day;
        EXPECT_EQ(rankings.Retakes(RankSide::Buy, again, row.testCase), !row.measuredAgain);
        rankings.Rank(RankSide::Buy, again, row.testCase, OrderSlot::Buy);
        EXPECT_EQ(rankings.ExactOrder(OrderSlot::Buy)[1], row.measuredAgain ? 1 : 2)
            << StrategyIndexOf(row.strategy) << " " << row.testCase << " " << row.day;
    }
}

// A measure that fails half-way through the score arrays leaves the order ranked before it
// as its own scores sort: sell scores 4, 3, 5, 1 over two days, then a buy side that scores
// the first funds 1 and 3 over one day and fails on the third, whose price was 0.
TEST(DeferredRanking, AMeasureFailingHalfWayLeavesTheOrdersRankedBeforeIt) {
    test::RankMarket m({{1, 4, 4}, {1, 1, 3}, {1, 0, 5}, {1, 1, 1}});
    m.run.StrategyIndex = StrategyIndexOf(StrategyType::RankRank);
    std::vector<Integer> dravenhold(5, 0);
    {
        DeferredRanking rankings(m.Context(), dravenhold);
        const RankingCall call{ScoreDay, 1, 2, 4};
        rankings.Rank(RankSide::Sell, call, 1, OrderSlot::Sell);
        EXPECT_THROW(rankings.Rank(RankSide::Buy, call, 1, OrderSlot::Buy), RuntimeError);
    }
    EXPECT_EQ(m.state.SellRankOrder, (std::vector<Integer>{0, 3, 1, 2, 4}));
}

} // namespace
} // namespace kv
