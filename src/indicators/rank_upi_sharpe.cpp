#include "indicators/rank_upi_sharpe.h"

#include "indicators/rank_adjust.h"
#include "indicators/rank_boom_anchor.h"
#include "indicators/rank_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kv {
namespace {

using rank::Div;
using rank::Store;

enum class Risk { Ulcer, Deviation };

// Root mean square of the percentage draw-downs from the running peak over the m days
// after `from`, the peak starting at price(from); the mean is taken as a Single.
double UlcerIndex(DayView price, int from, int m) {
    Single peak = price[from];
    double sum = 0;
    for (int d = from + 1; d <= from + m; ++d) {
        if (price[d] > peak) peak = price[d];
        const double dd = Div((static_cast<double>(price[d]) - peak) * 100, peak);
        sum += dd * dd;
    }
    return std::sqrt(static_cast<double>(Store(Div(sum, m))));
}

// Sample standard deviation of the m daily returns after `from`.
double ReturnDeviation(DayView price, int from, int m) {
    double s1 = 0, s2 = 0;
    for (int d = from + 1; d <= from + m; ++d) {
        const double x = Div(price[d], price[d - 1]) - 1;
        s1 += x;
        s2 += x * x;
    }
    const double mm = m;
    return rank::SpreadRoot(Div(mm * s2 - s1 * s1, mm * (mm - 1)));
}

// The gain and risk scores of funds 1..fundCount over the m = n days after `from` read
// from the rows of those days, day after day across every fund, into `scores`: the same
// arithmetic in the same order for each fund as UlcerIndex and ReturnDeviation. False
// when some fund with a price at the start would raise an error: the fund-by-fund pass
// then scores again and raises it in order.
template <Risk kind>
KV_FUND_PASS bool RiskAdjustedFromRows(const PriceRows& rows, int fundCount, int day, int n,
                                       RankingWorkspace& work, Single* __restrict scores) {
    const int from = day - n;
    const int m = n;
    if (m < (kind == Risk::Ulcer ? 1 : 2)) return false;
    const Single* __restrict start = rows.Row(from);
    double* __restrict s1 = work.Weights.data();
    double* __restrict s2 = work.Gains.data();
    Single* __restrict peak = work.SingleWeights.data();
    int faults = 0;
    for (int i = 1; i <= fundCount; ++i) {
        peak[i] = start[i];
        s1[i] = 0;
        s2[i] = 0;
    }
    for (int d = from + 1; d <= day; ++d) {
        const Single* __restrict now = rows.Row(d);
        if constexpr (kind == Risk::Ulcer) {
            for (int i = 1; i <= fundCount; ++i) {
                const Single p = now[i];
                const Single top = p > peak[i] ? p : peak[i];
                peak[i] = top;
                const double dd = (static_cast<double>(p) - top) * 100 / top;
                s1[i] += dd * dd;
                faults |= static_cast<int>(!(start[i] <= -0.5f)) & static_cast<int>(top == 0.0f);
            }
        } else {
            const Single* __restrict before = rows.Row(d - 1);
            for (int i = 1; i <= fundCount; ++i) {
                const Single b = before[i];
                const double x = static_cast<double>(now[i]) / b - 1;
                s1[i] += x;
                s2[i] += x * x;
                faults |= static_cast<int>(!(start[i] <= -0.5f)) & static_cast<int>(b == 0.0f);
            }
        }
    }
    const Single* __restrict last = rows.Row(day);
    const double mm = m;
    for (int i = 1; i <= fundCount; ++i) {
        const Single p0 = start[i];
        const double g = static_cast<double>(last[i]) / p0 - 1;
        double r = 0;
        bool divide = false;
        bool stored = true;
        if constexpr (kind == Risk::Ulcer) {
            const auto mean = static_cast<Single>(s1[i] / mm);
            stored = std::fabs(mean) <= FLT_MAX;
            r = std::sqrt(static_cast<double>(mean));
            divide = g >= 0 && r > 0;
        } else {
            r = std::sqrt(std::fabs((mm * s2[i] - s1[i] * s1[i]) / (mm * (mm - 1))));
            divide = g >= 0 && r != 0;
        }
        const auto score = static_cast<Single>(divide ? g / r : g * r);
        const bool noData = p0 <= -0.5f;
        faults |=
            static_cast<int>(!noData) & (static_cast<int>(p0 == 0.0f) | static_cast<int>(!stored) |
                                         static_cast<int>(!(std::fabs(score) <= FLT_MAX)));
        scores[i] = noData ? NoDataScore : score;
    }
    return faults == 0;
}

template <Risk kind>
void RankRiskAdjusted(RankingContext& ctx, RankSide side, Integer fundCount, Integer day,
                      Integer period, std::vector<Single>& scores, std::vector<Integer>& funds) {
    const int n = AdjustByIndex(ctx, side, day, period);
    const int boMin = BoomMinimum(ctx.Options);
    const bool boom = boMin < n && ctx.Options.chkBO == 1;
    const int start = std::max<int>(ctx.Tables.BoomPeriod, n);
    RequireScoreArrays(scores, funds, fundCount);
    RequirePriceDays(ctx, fundCount, {day - n, boom ? day - start : day, day});
    if (boom) RequireTable(ctx.Tables.BoomTable, fundCount, day);

    const PriceRows* rows = boom ? nullptr : ctx.RowsForPass(fundCount, day);
    if (rows &&
        RiskAdjustedFromRows<kind>(*rows, fundCount, day, n, ctx.Work, ctx.Work.RowScores.data())) {
        TakeRowScores(ctx, fundCount, scores, funds);
        return;
    }
    int bottom = 0;
    for (int i = 1; i <= fundCount; ++i) {
        funds[i] = static_cast<Integer>(i);
        const DayView price = ctx.Prices(i);
        if (price[boom ? day - start : day - n] <= -0.5f) {
            scores[i] = NoDataScore;
            continue;
        }
        int from = day - n;
        double g = 0;
        if (boom) {
            rank::FindBoomBottom(price, day, n, boMin, bottom);
            from = rank::FindBoomAnchor(price, ctx.Tables.BoomTable.Row(i), day, bottom, day - n);
            g = Store(Div(Div(price[day], price[from]) - 1, day - from));
        } else {
            g = Div(price[day], price[from]) - 1;
        }
        const int m = day - from;
        double r = 0;
        bool divide = false;
        if constexpr (kind == Risk::Ulcer) {
            r = UlcerIndex(price, from, m);
            divide = g >= 0 && r > 0;
        } else {
            // A BOOM anchor on the day before leaves one return since the bottom: it has no
            // spread, as equal returns have none. A plain period of 1 is refused before a run.
            r = boom && m == 1 ? 0 : ReturnDeviation(price, from, m);
            divide = g >= 0 && r != 0;
        }
        scores[i] = Store(divide ? g / r : g * r);
    }
    MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
}

} // namespace

void RankByUlcerAdjustedGain(RankingContext& ctx, RankSide side, Integer fundCount, Integer day,
                             Integer period, std::vector<Single>& scores,
                             std::vector<Integer>& funds) {
    RankRiskAdjusted<Risk::Ulcer>(ctx, side, fundCount, day, period, scores, funds);
}

void RankByVolatilityAdjustedGain(RankingContext& ctx, RankSide side, Integer fundCount,
                                  Integer day, Integer period, std::vector<Single>& scores,
                                  std::vector<Integer>& funds) {
    RankRiskAdjusted<Risk::Deviation>(ctx, side, fundCount, day, period, scores, funds);
}

} // namespace kv
