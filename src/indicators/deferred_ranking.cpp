#include "indicators/deferred_ranking.h"

#include "indicators/rank_context.h"
#include "indicators/rank_math.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kv {

namespace {

bool Is(Integer strategy, StrategyType type) {
    return strategy == StrategyIndexOf(type);
}

// Counts the scores 1..n above x and equal to x, eight lanes at a time.
KV_FUND_PASS void CountAround(const Single* scores, int n, Single x, int& greater, int& equal) {
    constexpr int Lanes = 8;
    std::array<int, Lanes> above{};
    std::array<int, Lanes> same{};
    int i = 1;
    for (; i + Lanes - 1 <= n; i += Lanes) {
        for (int j = 0; j < Lanes; ++j) {
            above[static_cast<std::size_t>(j)] += scores[i + j] > x ? 1 : 0;
            same[static_cast<std::size_t>(j)] += scores[i + j] == x ? 1 : 0;
        }
    }
    greater = 0;
    equal = 0;
    for (; i <= n; ++i) {
        greater += scores[i] > x ? 1 : 0;
        equal += scores[i] == x ? 1 : 0;
    }
    for (int j = 0; j < Lanes; ++j) {
        greater += above[static_cast<std::size_t>(j)];
        equal += same[static_cast<std::size_t>(j)];
    }
}

// Copies scores 1..n to `kept` in one pass the compiler can vectorise; true when every
// score is a finite number and every fund entry i holds fund i.
KV_FUND_PASS bool CopyRegularScores(const Single* __restrict scores,
                                    const Integer* __restrict funds, int n,
                                    Single* __restrict kept) {
    constexpr Single Largest = std::numeric_limits<Single>::max();
    int irregular = 0;
    for (int i = 1; i <= n; ++i) {
        const Single x = scores[i];
        kept[i] = x;
        irregular |= static_cast<int>(!(std::fabs(x) <= Largest)) |
                     static_cast<int>(funds[i] != static_cast<Integer>(i));
    }
    return irregular == 0;
}

// Asks the measures of one scoring to leave row scores where they stand.
class RowScoresHandOver {
public:
    explicit RowScoresHandOver(RankingWorkspace& w) : w_(w) {
        w_.HandOverRowScores = true;
        w_.RowScoresHandedOver = false;
    }
    ~RowScoresHandOver() { w_.HandOverRowScores = false; }
    RowScoresHandOver(const RowScoresHandOver&) = delete;
    RowScoresHandOver& operator=(const RowScoresHandOver&) = delete;

private:
    RankingWorkspace& w_;
};

// Keeps the best `kept` of scores 1..n in topScores/topFunds, best first, an equal score after
// those kept before it; gives how many it kept. Once `kept` are kept, most scores are at or
// below the lowest of them: a block of such scores is passed over in one vectorised test, as
// each of them would be. The test stays in this pass, where it is vectorised with it.
KV_FUND_PASS int KeepBest(const Single* scores, int n, int kept, Single* topScores,
                          Integer* topFunds) {
    constexpr int Block = 16;
    int count = 0;
    Single lowest = 0; // the lowest score kept, once `kept` are kept
    for (int i = 1; i <= n; ++i) {
        if (count == kept && i + Block - 1 <= n) {
            int above = 0;
            for (int k = 0; k < Block; ++k) above |= static_cast<int>(!(scores[i + k] <= lowest));
            if (above == 0) {
                i += Block - 1;
                continue;
            }
        }
        const Single x = scores[i];
        if (count == kept) {
            if (x <= lowest) continue;
            --count;
        }
        int j = count;
        while (j > 0 && topScores[j - 1] < x) {
            topScores[j] = topScores[j - 1];
            topFunds[j] = topFunds[j - 1];
            --j;
        }
        topScores[j] = x;
        topFunds[j] = static_cast<Integer>(i);
        if (++count == kept) lowest = topScores[kept - 1];
    }
    return count;
}

} // namespace

DeferredRanking::DeferredRanking(RankingContext& ctx, std::vector<Integer>& dravenholdOrder)
    : ctx_(ctx), state_(ctx.State), n_(ctx.Market.NumLoadedFunds) {
    const Integer strategy = ctx.Run.StrategyIndex;
    // The pairwise measure writes its orders itself; the rank product sorts inside its
    // measure and fills both orders there.
    literal_ = ctx.SortEveryRanking || Is(strategy, StrategyType::PairwiseStrength) ||
               Is(strategy, StrategyType::RankProduct) || n_ < 1;
    At(OrderSlot::Sell).Target = &state_.SellRankOrder;
    At(OrderSlot::Buy).Target = &state_.BuyRankOrder;
    At(OrderSlot::Dravenhold).Target = &dravenholdOrder;
    if (!literal_) scratch_.Dimension(n_);
}

DeferredRanking::~DeferredRanking() {
    try {
        Settle();
    } catch (...) {
        // Only the bounds checks of the sort can fail, and the rankings themselves passed them.
    }
}

bool DeferredRanking::Reusable(RankSide side) const {
    // Measures that keep nothing between calls (the slope fit keeps its sums, the anchored
    // and EMA measures read tables of the test case only through their own calls).
    switch (static_cast<StrategyType>(ctx_.Run.StrategyIndex)) {
    case StrategyType::RankRank:
    case StrategyType::UlcerPerformance:
    case StrategyType::SharpeRatio:
    case StrategyType::AlphaMeasure:
        return true;
    case StrategyType::RankSlope:
        return side == RankSide::Buy;
    case StrategyType::SlopeRank:
        return side == RankSide::Sell;
    default:
        return false;
    }
}

bool DeferredRanking::CurrentIs(const Order& o) const {
    return current_ == &o;
}

void DeferredRanking::Rank(RankSide side, const RankingCall& call, Integer testCase,
                           OrderSlot slot) {
    Order& o = At(slot);
    // The reversal into the order checks its size as soon as the ranking is made.
    if (n_ >= 1 && o.Target->size() <= static_cast<std::size_t>(n_)) {
        RaiseError(err::SubscriptOutOfRange);
    }
    if (literal_) {
        RankStrategySideInto(ctx_, side, call, *o.Target);
        return;
    }
    const Key key{side, call.Day, call.BuyPeriod, call.SellPeriod, testCase};
    if (const Order* made = Made(key)) {
        if (made != &o) {
            o.Scores = made->Scores;
            o.Made = key;
            o.Irregular = made->Irregular;
            o.Top = made->Top;
            o.Pending = made->Pending;
            if (!o.Pending) {
                std::copy(made->Target->begin() + 1, made->Target->begin() + n_ + 1,
                          o.Target->begin() + 1);
            }
        }
        // The sort would leave this scoring's arrangement in the score arrays.
        current_ = &o;
        currentUnsorted_ = true;
        arraysBehind_ = o.Pending;
        if (!o.Pending) ExactScores();
        return;
    }
    ReleaseScores();
    {
        const RowScoresHandOver handOver(ctx_.Work);
        ScoreStrategySide(ctx_, side, call);
    }
    TakeScores(o, key);
}

const DeferredRanking::Order* DeferredRanking::Made(const Key& key) const {
    if (literal_ || !Reusable(key.Side)) return nullptr;
    for (const Order& o : orders_) {
        if (o.Made == key) return &o;
    }
    return nullptr;
}

bool DeferredRanking::Retakes(RankSide side, const RankingCall& call, Integer testCase) const {
    return Made(Key{side, call.Day, call.BuyPeriod, call.SellPeriod, testCase}) != nullptr;
}

std::optional<Single> DeferredRanking::BuyScoreOf(Integer fund) const {
    const Order& o = At(OrderSlot::Buy);
    if (literal_ || !o.Made || !CurrentIs(o) || fund < 1 || fund > n_) return std::nullopt;
    return o.Scores[static_cast<std::size_t>(fund)];
}

void DeferredRanking::TakeScores(Order& o, const Key& key) {
    const auto n = static_cast<std::size_t>(n_);
    o.Scores.resize(n + 1);
    // A score that is not a finite number, or a fund out of place, leaves the sort's order
    // to the sort itself.
    bool regular = false;
    RankingWorkspace& w = ctx_.Work;
    if (w.RowScoresHandedOver) {
        // The measure left finite scores in fund order in the workspace: they become this
        // order's own, and the score arrays take them only if a sort needs them there.
        w.RowScoresHandedOver = false;
        o.Scores.swap(w.RowScores);
        regular = true;
        arraysBehind_ = true;
    } else {
        regular = CopyRegularScores(state_.RankScores.data(), state_.RankFunds.data(), n_,
                                    o.Scores.data());
    }
    o.Made = key;
    o.Irregular = !regular;
    o.Top.Size = 0;
    o.Pending = true;
    current_ = &o;
    currentUnsorted_ = true;
    if (o.Irregular) MakeExact(o);
}

void DeferredRanking::MakeExact(Order& o) {
    if (!o.Pending) return;
    if (CurrentIs(o) && currentUnsorted_) {
        BringArraysUp();
        SortScoresIntoOrder(state_, n_, *o.Target);
        currentUnsorted_ = false;
    } else {
        std::copy(o.Scores.begin() + 1, o.Scores.begin() + n_ + 1, scratch_.RankScores.begin() + 1);
        NumberFunds(n_, scratch_.RankFunds.data());
        SortScoresIntoOrder(scratch_, n_, *o.Target);
    }
    o.Pending = false;
}

const std::vector<Integer>& DeferredRanking::ExactOrder(OrderSlot slot) {
    Order& o = At(slot);
    MakeExact(o);
    return *o.Target;
}

void DeferredRanking::ExactScores() {
    if (!currentUnsorted_) return;
    Order& o = *current_;
    if (o.Pending) {
        MakeExact(o);
        return;
    }
    // The order was made from these scores: its reversal is the sorted arrangement.
    const std::vector<Integer>& order = *o.Target;
    for (Integer i = 1; i <= n_; ++i) {
        const Integer f = order[static_cast<std::size_t>(n_ - i + 1)];
        state_.RankFunds[static_cast<std::size_t>(i)] = f;
        state_.RankScores[static_cast<std::size_t>(i)] = o.Scores[static_cast<std::size_t>(f)];
    }
    currentUnsorted_ = false;
    arraysBehind_ = false;
}

void DeferredRanking::BringArraysUp() {
    if (!arraysBehind_) return;
    std::copy(current_->Scores.begin() + 1, current_->Scores.begin() + n_ + 1,
              state_.RankScores.begin() + 1);
    NumberFunds(n_, state_.RankFunds.data());
    arraysBehind_ = false;
}

void DeferredRanking::ReleaseScores() {
    // An order still to be made from the score arrays is made from its own copy, also when
    // whatever overwrites them fails half-way.
    current_ = nullptr;
    currentUnsorted_ = false;
    arraysBehind_ = false;
}

void DeferredRanking::ScoresRebuiltFromBuyOrder() {
    current_ = &At(OrderSlot::Buy);
    currentUnsorted_ = false;
    arraysBehind_ = false;
}

void DeferredRanking::Settle() {
    ExactScores();
    for (Order& o : orders_) MakeExact(o);
}

bool DeferredRanking::InTopGroup(OrderSlot slot, Integer fund, Integer count) {
    Order& o = At(slot);
    if (!literal_ && o.Made && !o.Irregular && fund >= 1 && fund <= n_) {
        // A group of every place holds every fund (the walk finds it before running out).
        if (count >= n_) return true;
        int greater = 0;
        int equal = 0;
        CountAround(o.Scores.data(), n_, o.Scores[static_cast<std::size_t>(fund)], greater, equal);
        // The places of funds scoring s are greater + 1 .. greater + equal.
        if (greater + equal <= count) return true;
        if (greater >= count) return false;
    }
    return AmongFirst(ExactOrder(slot), fund, count);
}

std::optional<bool> DeferredRanking::RanksBefore(OrderSlot slot, Integer a, Integer b) {
    const Order& o = At(slot);
    if (literal_ || !o.Made || o.Irregular || a < 1 || a > n_ || b < 1 || b > n_ || a == b) {
        return std::nullopt;
    }
    const Single sa = o.Scores[static_cast<std::size_t>(a)];
    const Single sb = o.Scores[static_cast<std::size_t>(b)];
    if (sa == sb) return std::nullopt;
    return sa > sb;
}

void DeferredRanking::BuildTop(Order& o, int size) {
    TopPlaces& t = o.Top;
    // One score more than the places looked for: it tells whether the last place's score
    // is above every score left out.
    const int count = KeepBest(o.Scores.data(), n_, size + 1, t.Scores.data(), t.Funds.data());
    // A place is fixed while its score is above the next one; the first equal pair ends
    // the places the scores alone fix.
    const int places = std::min(count, size);
    int fixed = 0;
    while (fixed < places) {
        const auto at = static_cast<std::size_t>(fixed);
        if (fixed + 1 < count && !(t.Scores[at] > t.Scores[at + 1])) break;
        ++fixed;
    }
    t.Count = fixed;
    t.Size = size;
}

void DeferredRanking::BuyPlace(Integer k, Integer& fund, Single& score) {
    Order& o = At(OrderSlot::Buy);
    if (!literal_ && o.Made && !o.Irregular && CurrentIs(o) && currentUnsorted_) {
        if (o.Top.Size == 0) BuildTop(o, FirstTopSize);
        // A walk past places that only the size of the search left open looks further.
        if (k > o.Top.Count && o.Top.Count == o.Top.Size && o.Top.Size < TopSize) {
            BuildTop(o, TopSize);
        }
        if (k >= 1 && k <= o.Top.Count) {
            fund = o.Top.Funds[static_cast<std::size_t>(k - 1)];
            score = o.Top.Scores[static_cast<std::size_t>(k - 1)];
            return;
        }
    }
    MakeExact(o);
    ExactScores();
    fund = (*o.Target)[static_cast<std::size_t>(k)];
    score = state_.RankScores[static_cast<std::size_t>(n_ - k + 1)];
}

} // namespace kv
