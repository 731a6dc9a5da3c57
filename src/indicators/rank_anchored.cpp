#include "indicators/rank_anchored.h"

#include "indicators/rank_adjust.h"
#include "indicators/rank_boom_anchor.h"
#include "indicators/rank_math.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kv {
namespace {

using rank::Div;
using rank::Store;

// Mean of the m prices of days first..first+m-1: a Single sum divided by m.
Single WindowMean(DayView price, int first, int m) {
    Single sum = 0;
    for (int d = first; d < first + m; ++d)
        sum = static_cast<Single>(sum + static_cast<double>(price[d]));
    return Store(Div(sum, m));
}

// The BOOM variant: the SMA is centred on a recent bottom once the price has left it by
// more than the BOOM band, and the EMA's excess over it is taken per day since then.
void RankBoomMomentum(RankingContext& ctx, int n, int day, int boMin) {
    RankingState& st = ctx.State;
    const int count = ctx.Market.NumLoadedFunds;
    RequirePriceDays(ctx, count, {day - 2 * n - 1, day});
    RequireTable(ctx.Tables.BoomTable, count, day);
    RequireTable(ctx.Tables.MomentumEMATable, count, day);
    int bottom = 0;
    for (int f = 1; f <= count; ++f) {
        st.RankFunds[f] = static_cast<Integer>(f);
        const DayView price = ctx.Prices(f);
        if (price[day - 2 * n - 1] <= -0.5f) {
            st.RankScores[f] = NoDataScore;
            continue;
        }
        rank::FindBoomBottom(price, day, n, boMin, bottom);
        const int anchor =
            rank::FindBoomAnchor(price, ctx.Tables.BoomTable.Row(f), day, bottom, -1);
        const int a = anchor >= 0 ? anchor : day - n;
        const int m = anchor >= 0 ? 2 * (day - anchor) + 1 : 2 * n + 1;
        const Single sma = WindowMean(price, day - m + 1, m);
        const double ema = ctx.Tables.MomentumEMATable(f, day);
        st.RankScores[f] = sma != 0
                               ? Store(Div(ema - sma, static_cast<double>(sma) * (day - a)) + 1)
                               : NoDataScore;
    }
}

// The plain anchored momentum of funds 1..fundCount, the EMA over the mean of the m days
// from `first`, read from the rows of those days across every fund into `scores`: the same
// arithmetic in the same order for each fund as WindowMean. False when some fund with a
// price on the first day would raise an error: the fund-by-fund pass then scores again
// and raises it in order.
KV_FUND_PASS bool MomentumFromRows(const PriceRows& rows, const IndicatorTable& ema, int fundCount,
                                   int day, int first, int m, Single* __restrict sums,
                                   Single* __restrict scores) {
    if (m < 1) return false;
    for (int i = 1; i <= fundCount; ++i) sums[i] = 0;
    for (int d = first; d < first + m; ++d) {
        const Single* __restrict now = rows.Row(d);
        for (int i = 1; i <= fundCount; ++i)
            sums[i] = static_cast<Single>(sums[i] + static_cast<double>(now[i]));
    }
    const Single* __restrict start = rows.Row(first);
    int faults = 0;
    for (int i = 1; i <= fundCount; ++i) {
        const auto sma = static_cast<Single>(static_cast<double>(sums[i]) / m);
        const auto score = static_cast<Single>(ema(i, day) / static_cast<double>(sma));
        const bool noData = start[i] <= -0.5f;
        faults |= static_cast<int>(!noData) &
                  (static_cast<int>(!(std::fabs(sma) <= FLT_MAX)) |
                   (static_cast<int>(sma != 0) & static_cast<int>(!(std::fabs(score) <= FLT_MAX))));
        scores[i] = noData || sma == 0 ? NoDataScore : score;
    }
    return faults == 0;
}

} // namespace

CentredWindow CentredSmaWindow(Integer n, Integer m) {
    CentredWindow w;
    w.length = m;
    w.halfWidth = CInt(static_cast<Single>((m - 1) / 2.0));
    if (n < w.halfWidth || n < m - 1 - w.halfWidth) {
        w.halfWidth = n;
        w.length = static_cast<Integer>(2 * n + 1);
    }
    return w;
}

void RankAnchoredMomentum(RankingContext& ctx, Integer strategy, Integer period, Integer day) {
    RankingState& st = ctx.State;
    const int count = ctx.Market.NumLoadedFunds;
    const int n = period;
    const int boMin = BoomMinimum(ctx.Options);
    const bool mam = strategy == StrategyIndexOf(StrategyType::MostAnchoredMomentum);
    RequireScoreArrays(st.RankScores, st.RankFunds, static_cast<Integer>(count));

    if (boMin < n && mam && ctx.Options.chkBO == 1) {
        RankBoomMomentum(ctx, n, day, boMin);
    } else {
        const Integer m = mam ? IntAdd(IntMul(2, period), 1) : ctx.Options.txtSMAPeriod;
        const CentredWindow w = CentredSmaWindow(period, m);
        const int first = day - n - w.halfWidth;
        RequirePriceDays(ctx, count, {first, day, w.length > 0 ? first + w.length - 1 : first});
        RequireTable(ctx.Tables.MomentumEMATable, count, day);
        const PriceRows* rows = ctx.RowsForPass(count, std::max<int>(day, first + w.length - 1));
        if (rows &&
            MomentumFromRows(*rows, ctx.Tables.MomentumEMATable, count, day, first, w.length,
                             ctx.Work.SingleWeights.data(), ctx.Work.RowScores.data())) {
            TakeRowScores(ctx, static_cast<Integer>(count), st.RankScores, st.RankFunds);
            return;
        }
        for (int i = 1; i <= count; ++i) {
            st.RankFunds[i] = static_cast<Integer>(i);
            const DayView price = ctx.Prices(i);
            if (price[first] <= -0.5f) {
                st.RankScores[i] = NoDataScore;
                continue;
            }
            const Single sma = WindowMean(price, first, w.length);
            st.RankScores[i] =
                sma != 0 ? Store(ctx.Tables.MomentumEMATable(i, day) / static_cast<double>(sma))
                         : NoDataScore;
        }
    }
    MarkExcludedMoneyMarket(ctx, static_cast<Integer>(count), st.RankScores, st.RankFunds);
}

void RankEMARatio(RankingContext& ctx, Integer /*buyPeriod*/, Integer /*sellPeriod*/, Integer day) {
    RankingState& st = ctx.State;
    const int count = ctx.Market.NumLoadedFunds;
    RequireScoreArrays(st.RankScores, st.RankFunds, static_cast<Integer>(count));
    RequireTable(ctx.Tables.LongEMATable, count, day);
    RequireTable(ctx.Tables.ShortEMATable, count, day);
    for (int i = 1; i <= count; ++i) {
        const Single longEma = ctx.Tables.LongEMATable(i, day);
        st.RankScores[i] =
            longEma <= -0.5f ? NoDataScore : Store(Div(ctx.Tables.ShortEMATable(i, day), longEma));
        st.RankFunds[i] = static_cast<Integer>(i);
    }
    MarkExcludedMoneyMarket(ctx, static_cast<Integer>(count), st.RankScores, st.RankFunds);
}

} // namespace kv
