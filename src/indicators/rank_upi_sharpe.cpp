#include "indicators/rank_upi_sharpe.h"

#include "indicators/rank_adjust.h"
#include "indicators/rank_boom_anchor.h"
#include "indicators/rank_math.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

using rank::Div;
using rank::Store;

// Lowest price a BOOM bottom can have in these rankings.
constexpr Single RiskBottomLimit = 99999.0f;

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
            rank::FindBoomBottom(price, day, n, boMin, RiskBottomLimit, bottom);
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
            r = ReturnDeviation(price, from, m);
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
