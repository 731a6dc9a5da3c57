#include "indicators/rank_product.h"

#include "indicators/pop_weight.h"
#include "indicators/rank_adjust.h"
#include "indicators/rank_draw_downs.h"
#include "indicators/rank_gain.h"
#include "indicators/rank_math.h"
#include "indicators/rank_side.h"
#include "indicators/strategy_type.h"

#include <algorithm>

namespace kv {
namespace {

using rank::Div;
using rank::Store;

// The sum of the squared relative draw-downs over days first..day, each step stored.
Single DrawDownWeight(DayView price, int first, int day) {
    Single wi = 0;
    Single peak = -999;
    for (int d = first; d <= day; ++d) {
        if (price[d] < peak) {
            const Single dd = Store(Div(static_cast<double>(peak) - price[d], peak));
            if (dd > 0) wi = Store(wi + static_cast<double>(dd) * dd);
        } else {
            peak = price[d];
        }
    }
    return wi;
}

// The POP draw-down weights of the gain product, between 1 and pop, into w(1..fundCount).
void GainProductWeights(RankingContext& ctx, int fundCount, int day, int span) {
    const Single pop = ctx.Options.txtTrend;
    std::vector<Single>& w = ctx.Work.SingleWeights;
    std::fill(w.begin(), w.begin() + fundCount + 1, 0.0f);
    // Both periods adjusted down to 0 leave the window empty: test the ranking day's price.
    const int first = std::min<int>(day - span + 1, day);
    const PriceRows* rows = ctx.RowsForPass(fundCount, day);
    // The row scores' scratch holds the running peaks.
    const bool weighed = rows && rank::DrawDownsFromRows(*rows, fundCount, first, day,
                                                         ctx.Work.RowScores.data(), w.data());
    Single s1 = 0, s2 = 0;
    long c = 0;
    WithPriceReader(ctx, day, [&](const auto& price) {
        for (int i = 1; i <= fundCount; ++i) {
            if (!(price(i, first) > 0)) continue;
            ++c;
            const Single wi = weighed ? w[i] : DrawDownWeight(ctx.Prices(i), first, day);
            w[i] = wi;
            s1 = Store(s1 + static_cast<double>(wi));
            s2 = Store(s2 + static_cast<double>(wi) * wi);
        }
    });
    // c * (c - 1) is formed in double: as a 16-bit product it would fail every run with
    // 182 or more funds counted.
    // Fewer than two funds with a price that far back have no spread: all weigh alike.
    const double cc = static_cast<double>(c);
    const double sd =
        c < 2 ? 0 : rank::SpreadRoot(Div(cc * s2 - static_cast<double>(s1) * s1, cc * (cc - 1)));
    const double mean = c < 1 ? 0 : Div(s1, cc);
    for (int j = 1; j <= fundCount; ++j) {
        const double z = sd == 0 ? 1.0 : std::clamp((w[j] - mean) / sd, -3.0, 3.0);
        w[j] = Store(GainProductPopWeight(pop, z));
    }
}

} // namespace

void RankGainProduct(RankingContext& ctx, Integer fundCount, Integer day, Integer buyPeriod,
                     Integer sellPeriod, std::vector<Single>& scores, std::vector<Integer>& funds) {
    // Adjust set 1 scales the sell period and set 2 the buy period here.
    const int nS = ScaledPeriod(ctx, AdjustSet::First, day, sellPeriod);
    const int nB = ScaledPeriod(ctx, AdjustSet::Second, day, buyPeriod);
    const int span = std::max(nS, nB);
    const bool pop = ctx.Options.chkTrend == 1;
    RequireScoreArrays(scores, funds, fundCount);
    RequirePriceDays(ctx, fundCount,
                     {day - nS, day - nB, day, pop ? std::min<int>(day - span + 1, day) : day});
    if (pop) GainProductWeights(ctx, fundCount, day, span);

    const std::vector<Single>& w = ctx.Work.SingleWeights;
    WithPriceReader(ctx, day, [&](const auto& price) {
        for (int i = 1; i <= fundCount; ++i) {
            const double ps = price(i, day - nS);
            const double pb = price(i, day - nB);
            if (pb > -0.5 && ps > -0.5) {
                const double now = price(i, day);
                const double product = Div(now * now, ps * pb);
                scores[i] = Store(pop ? Div(product, w[i]) : product);
            } else {
                scores[i] = GainProductNoDataScore;
            }
            funds[i] = static_cast<Integer>(i);
        }
    });
    MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
}

void RankRankProduct(RankingContext& ctx, Integer strategy, Integer& lo, Integer& hi, Integer day,
                     Integer buyPeriod, Integer sellPeriod) {
    RankingState& st = ctx.State;
    const Integer n = ctx.Market.NumLoadedFunds;
    // The gain ranking adjusts its periods again: on an adjusted day the factor applies twice.
    const Integer nB = ScaledPeriod(ctx, AdjustSet::First, day, buyPeriod);
    const Integer nS = ScaledPeriod(ctx, AdjustSet::Second, day, sellPeriod);

    RankByGain(ctx, RankSide::Sell, n, day, nS, st.RankScores, st.RankFunds);
    lo = 1;
    hi = n;
    QuickSortScores(st, lo, hi);
    ReverseRankOrder(st, n, st.SellRankOrder);

    RankByGain(ctx, RankSide::Buy, n, day, nB, st.RankScores, st.RankFunds);
    lo = 1;
    hi = n;
    QuickSortScores(st, lo, hi);
    ReverseRankOrder(st, n, st.BuyRankOrder);

    std::vector<Integer>& place = ctx.Work.Places;
    std::fill(place.begin(), place.begin() + n + 1, 0);
    for (int p = n; p >= 1; --p) place[st.BuyRankOrder[p]] = static_cast<Integer>(p);
    if (strategy != StrategyIndexOf(StrategyType::RankProduct)) return;
    for (int j = 1; j <= n; ++j) {
        const Integer f = st.SellRankOrder[j];
        // Formed in 32 bits: more than 182 funds would overflow a 16-bit product.
        st.RankScores[f] = static_cast<Single>(static_cast<Long>(n - j) * (n - place[f]));
        st.RankFunds[f] = f;
    }
}

} // namespace kv
