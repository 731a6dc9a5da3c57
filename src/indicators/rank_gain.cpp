#include "indicators/rank_gain.h"

#include "indicators/pop_weight.h"
#include "indicators/rank_adjust.h"
#include "indicators/rank_boom_anchor.h"
#include "indicators/rank_draw_downs.h"
#include "indicators/rank_math.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kv {
namespace {

using rank::Div;
using rank::Store;

// The z-score of x clamped to -3..3; 1 when the spread is 0.
double ClampedZ(double x, Single mean, Single sd) {
    if (sd == 0) return 1;
    const double z = (x - mean) / sd;
    return std::clamp(z, -3.0, 3.0);
}

// Mean and sample deviation of c values from their sums, each held as a Single.
void SingleSpread(double s1, double s2, long c, Single& mean, Single& sd) {
    // Fewer than two funds with a price that many days back have no spread: every one is
    // weighed alike, and a held fund without a price is named as the run goes on.
    if (c < 2) {
        sd = 0;
        mean = c == 1 ? Store(s1) : 0;
        return;
    }
    const double cc = static_cast<double>(c);
    sd = Store(rank::SpreadRoot(Div(cc * s2 - s1 * s1, cc * (cc - 1))));
    mean = Store(Div(s1, cc));
}

// Sum of the squared relative draw-downs from the running peak over days first..day.
double DrawDownSum(DayView price, int first, int day) {
    double w = 0;
    Single peak = -999;
    for (int d = first; d <= day; ++d) {
        if (price[d] >= peak) {
            peak = price[d];
        } else {
            const Single dd = Store(Div(static_cast<double>(peak) - price[d], peak));
            if (dd > 0) w += static_cast<double>(dd) * dd;
        }
    }
    return w;
}

// The BOOM gain: average gain per day since the anchor, plus 1.
double BoomGain(const RankingContext& ctx, int f, int day, int n, int boMin, int& bottom) {
    const DayView price = ctx.Prices(f);
    rank::FindBoomBottom(price, day, n, boMin, bottom);
    const int a = rank::FindBoomAnchor(price, ctx.Tables.BoomTable.Row(f), day, bottom, day - n);
    const double pa = price[a];
    return Div(static_cast<double>(price[day]) - pa, pa * (day - a)) + 1;
}

// The plain gain of funds 1..fundCount read from the rows of the two days, in one pass
// the compiler can vectorise. The quotient of two Singles rounded once to a Single is the
// quotient in double stored as a Single. False when some fund's ratio would raise an
// error: the fund-by-fund pass then measures again and raises it in order, leaving the
// funds after it as they were.
KV_FUND_PASS bool PlainGainFromRows(const PriceRows& rows, int fundCount, int day, int n,
                                    Single* __restrict scores) {
    const Single* __restrict now = rows.Row(day);
    const Single* __restrict then = rows.Row(day - n);
    int faults = 0;
    for (int i = 1; i <= fundCount; ++i) {
        const Single start = then[i];
        const Single ratio = now[i] / start;
        const bool noData = start <= -0.5f;
        faults |= (!noData) & ((start == 0.0f) | !(std::fabs(ratio) <= FLT_MAX));
        scores[i] = noData ? NoDataScore : ratio;
    }
    return faults == 0;
}

} // namespace

void RankByGain(RankingContext& ctx, RankSide side, Integer fundCount, Integer day, Integer period,
                std::vector<Single>& scores, std::vector<Integer>& funds) {
    const int n = AdjustByIndex(ctx, side, day, period);
    const Integer boMin = BoomMinimum(ctx.Options);
    const bool pop = ctx.Options.chkTrend == 1;
    const bool boom = ctx.Options.chkBO == 1 && boMin < n;
    RequireScoreArrays(scores, funds, fundCount);

    const int start = std::max<int>(ctx.Tables.BoomPeriod, n);
    const int gainStart = boom ? start : n; // the day before the window that needs a price
    // The POP window's first day. A period adjusted down to 0 leaves the window empty: its
    // presence test reads the ranking day, never the day after (past the data on the last).
    const int first = std::min<int>(day - n + 1, day);
    RequirePriceDays(ctx, fundCount, {day - gainStart, day - n, day, pop ? first : day});
    if (boom) RequireTable(ctx.Tables.BoomTable, fundCount, day);

    int bottom = 0;
    const PriceRows* rows = ctx.RowsForPass(fundCount, day);
    if (!pop && !boom && rows &&
        PlainGainFromRows(*rows, fundCount, day, n, ctx.Work.RowScores.data())) {
        TakeRowScores(ctx, fundCount, scores, funds);
        return;
    }
    if (!pop) {
        for (int i = 1; i <= fundCount; ++i) {
            const DayView price = ctx.Prices(i);
            if (!boom) {
                scores[i] =
                    price[day - n] <= -0.5f ? NoDataScore : Store(Div(price[day], price[day - n]));
            } else {
                scores[i] = price[day - start] <= -0.5f
                                ? NoDataScore
                                : Store(BoomGain(ctx, i, day, n, boMin, bottom));
            }
            funds[i] = static_cast<Integer>(i);
        }
        MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
        return;
    }

    // POP: draw-down weights between 1 and pop, gains mapped to 1..10, score gain / weight.
    const Single popValue = ctx.Options.txtTrend;
    std::vector<double>& w = ctx.Work.Weights;
    std::vector<double>& g = ctx.Work.Gains;
    std::fill(w.begin(), w.begin() + fundCount + 1, 0.0);
    std::fill(g.begin(), g.begin() + fundCount + 1, 0.0);

    if (!rows || !rank::DrawDownsFromRows(*rows, fundCount, first, day,
                                          ctx.Work.SingleWeights.data(), w.data())) {
        for (int i = 1; i <= fundCount; ++i) {
            const DayView price = ctx.Prices(i);
            if (price[first] > 0) w[i] = DrawDownSum(price, first, day);
        }
    }
    WithPriceReader(ctx, day, [&](const auto& price) {
        double s1 = 0, s2 = 0;
        long c = 0;
        for (int i = 1; i <= fundCount; ++i) {
            if (!(price(i, first) > 0)) continue;
            ++c;
            s1 += w[i];
            s2 += w[i] * w[i];
        }
        Single mean = 0, sd = 0;
        SingleSpread(s1, s2, c, mean, sd);
        const int weightDay = boom ? first : day - n;
        for (int i = 1; i <= fundCount; ++i) {
            if (!(price(i, weightDay) > -0.5f)) continue;
            const double z = ClampedZ(w[i], mean, sd);
            w[i] = GainPopWeight(popValue, z);
        }

        s1 = 0, s2 = 0;
        c = 0;
        for (int i = 1; i <= fundCount; ++i) {
            if (!(price(i, day - gainStart) > -0.5f)) continue;
            ++c;
            g[i] = boom ? BoomGain(ctx, i, day, n, boMin, bottom)
                        : Div(price(i, day), price(i, day - n));
            s1 += g[i];
            s2 += g[i] * g[i];
        }
        SingleSpread(s1, s2, c, mean, sd);
        for (int i = 1; i <= fundCount; ++i) {
            if (!(price(i, day - gainStart) > -0.5f)) continue;
            const double z = ClampedZ(g[i], mean, sd);
            g[i] = (z + 3) / 6 * 9 + 1;
        }

        for (int i = 1; i <= fundCount; ++i) {
            scores[i] = price(i, day - gainStart) > -0.5f ? Store(Div(g[i], w[i])) : NoDataScore;
            funds[i] = static_cast<Integer>(i);
        }
    });
    MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
}

} // namespace kv
