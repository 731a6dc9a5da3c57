// Rankings whose full score sort is made only when a reader needs the exact order.
//
// Most decisions of the day loop need only the place of one fund or the best few funds of
// a ranking: whether the held fund is inside the Top % group, the best eligible fund to
// buy, which of the held funds ranks worst. With distinct scores those follow from the
// scores alone. Equal scores are ordered by the hole-moving sort in its own way, so a
// decision that equal scores could change falls back to the order the sort gives, made
// exactly as the sort makes it. Every order and the sorted scores are made exactly before
// anything outside the day loop reads them (Settle).
#pragma once

#include "indicators/rank_side.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/ranking_state.h"
#include "platform/runtime/types.h"

#include <array>
#include <optional>
#include <vector>

namespace kv {

struct RankingContext;

/// The rank orders the day loop fills.
enum class OrderSlot {
    Sell,       ///< SellRankOrder
    Buy,        ///< BuyRankOrder
    Dravenhold, ///< the Dravenhold option's sell-side order
};

/// The rankings of one run's day loop. In the literal mode (ctx.SortEveryRanking) every
/// ranking is sorted at once, as the rankings' own steps say.
class DeferredRanking {
public:
    /// dravenholdOrder is the Dravenhold option's order (sized like the rank orders).
    DeferredRanking(RankingContext& ctx, std::vector<Integer>& dravenholdOrder);
    /// Makes every order exact (Settle).
    ~DeferredRanking();
    DeferredRanking(const DeferredRanking&) = delete;
    DeferredRanking& operator=(const DeferredRanking&) = delete;

    /// Ranks `side` for `call` into `slot`'s order (the test case number tells apart test
    /// cases with the same periods). A side already scored with the same day, periods and
    /// test case takes those scores again instead of running its measure once more, when
    /// the measure keeps nothing between calls.
    void Rank(RankSide side, const RankingCall& call, Integer testCase, OrderSlot slot);

    /// True when Rank with these arguments would take scores already made instead of
    /// running the measure.
    bool Retakes(RankSide side, const RankingCall& call, Integer testCase) const;

    /// The score of `fund` as the sorted scores hold it, when they are the buy order's
    /// (nullopt otherwise, or for a fund outside the ranking).
    std::optional<Single> BuyScoreOf(Integer fund) const;

    /// Whether `fund` stands among the first `count` places of `slot`'s order, as the
    /// Top % keep test walks them (error 9 when that walk would read past the order).
    bool InTopGroup(OrderSlot slot, Integer fund, Integer count);

    /// Whether fund a stands before fund b in `slot`'s order; nullopt when that needs the
    /// exact order (equal scores, a fund outside the ranking).
    std::optional<bool> RanksBefore(OrderSlot slot, Integer a, Integer b);

    /// The fund at best-first place k of the buy order and the sorted score that stands at
    /// place k (RankScores(n - k + 1)), as the buy picker reads them.
    void BuyPlace(Integer k, Integer& fund, Single& score);

    /// Makes `slot`'s order exact.
    const std::vector<Integer>& ExactOrder(OrderSlot slot);
    /// Makes the sorted scores exact (RankScores and RankFunds as the last sort left them).
    void ExactScores();
    /// The caller is about to overwrite the score arrays.
    void ReleaseScores();
    /// The caller rebuilt the sorted scores from the exact buy order.
    void ScoresRebuiltFromBuyOrder();
    /// Makes every order and the sorted scores exact.
    void Settle();

private:
    struct Key {
        RankSide Side = RankSide::Buy;
        Integer Day = 0, BuyPeriod = 0, SellPeriod = 0, TestCase = 0;
        bool operator==(const Key&) const = default;
    };
    // The best places of an order, as far as distinct scores fix them: the first few, more
    // when a walk goes further.
    static constexpr int TopSize = 32;
    static constexpr int FirstTopSize = 4;
    struct TopPlaces {
        int Size = 0;  // places looked for (0: none yet)
        int Count = 0; // places 1..Count hold distinct scores, above every other score
        std::array<Integer, TopSize + 1> Funds{};
        std::array<Single, TopSize + 1> Scores{};
    };
    struct Order {
        std::vector<Integer>* Target = nullptr; // the order it stands for
        std::vector<Single> Scores;             // scores by fund
        std::optional<Key> Made;                // what Scores belong to
        bool Pending = false;                   // Target not yet made from Scores
        bool Irregular = false;                 // only the sort itself can order Scores
        TopPlaces Top;
    };

    Order& At(OrderSlot slot) { return orders_[static_cast<std::size_t>(slot)]; }
    const Order& At(OrderSlot slot) const { return orders_[static_cast<std::size_t>(slot)]; }
    const Order* Made(const Key& key) const;
    bool Reusable(RankSide side) const;
    void TakeScores(Order& o, const Key& key);
    void MakeExact(Order& o);
    void BuildTop(Order& o, int size);
    bool CurrentIs(const Order& o) const;
    void BringArraysUp();

    RankingContext& ctx_;
    RankingState& state_;
    bool literal_;
    Integer n_;
    std::array<Order, 3> orders_;
    // RankScores/RankFunds hold the scores (by fund) of current_ not yet sorted.
    Order* current_ = nullptr;
    bool currentUnsorted_ = false;
    // The score arrays do not hold current_'s scores yet: they stand in its Scores.
    bool arraysBehind_ = false;
    RankingState scratch_; // sorts an order that is not the current one
};

} // namespace kv
