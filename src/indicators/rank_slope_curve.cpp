// The curve slope rankings: a power curve fitted in logs and a parabola. The sums that
// depend only on the positions are kept from call to call for the same type and n.
#include "indicators/rank_slope.h"
#include "indicators/rank_slope_fit.h"

#include <cmath>

namespace kv::slope_detail {
namespace {

// True when the kept position sums were computed for this type and n.
bool KeptSumsValid(const RankingContext& ctx, SlopeType type, int n) {
    return ctx.Work.SlopeSumsType == static_cast<Integer>(type) && ctx.Work.SlopeSumsPeriod == n &&
           ctx.State.LastSlopePeriod == n;
}

void MarkKeptSums(RankingContext& ctx, SlopeType type, int n) {
    ctx.Work.SlopeSumsType = static_cast<Integer>(type);
    ctx.Work.SlopeSumsPeriod = static_cast<Integer>(n);
}

// Natural log of a price ratio as a Single; error 5 for a ratio <= 0.
Single LogRatio(double r) {
    if (!(r > 0)) [[unlikely]]
        RaiseError(err::InvalidProcedureCall);
    return static_cast<Single>(std::log(r));
}

} // namespace

void RankNonLinear(RankingContext& ctx, int fundCount, int day, int n, std::vector<Single>& scores,
                   std::vector<Integer>& funds) {
    RequirePriceDays(ctx, fundCount, {day - n, day});
    if (n > MaxPriceDays) RaiseError(err::SubscriptOutOfRange);
    SlopeFitSumSet& sums = ctx.State.SlopeFitSums;
    const Single* lnm = ctx.Work.LogPositions.data();
    bool kept = KeptSumsValid(ctx, SlopeType::NonLinear, n);
    for (int i = 1; i <= fundCount; ++i) {
        funds[i] = static_cast<Integer>(i);
        const DayView price = ctx.Prices(i);
        const int s = day - n;
        if (price[s] <= -0.5f) {
            scores[i] = NoDataScore;
            continue;
        }
        if (price[s] == 0) rank::RaiseDivisionByZero(price[s + 1]);
        const double base = price[s];
        Single sumXY = 0, sumY = 0;
        if (kept) {
            for (int m = 1; m <= n; ++m) {
                const Single y = LogRatio(price[s + m] / base);
                sumXY = static_cast<Single>(sumXY + static_cast<double>(lnm[m]) * y);
                sumY = static_cast<Single>(sumY + y);
            }
        } else {
            Single sumX = 0, sumX2 = 0;
            for (int m = 1; m <= n; ++m) {
                const Single x = lnm[m];
                const Single y = LogRatio(price[s + m] / base);
                sumXY = static_cast<Single>(sumXY + static_cast<double>(x) * y);
                sumX = static_cast<Single>(sumX + x);
                sumY = static_cast<Single>(sumY + y);
                sumX2 = static_cast<Single>(sumX2 + static_cast<double>(x) * x);
            }
            sums.SumX = sumX;
            sums.SumX2 = sumX2;
            MarkKeptSums(ctx, SlopeType::NonLinear, n);
            kept = true;
        }
        sums.SumXY = sumXY;
        sums.SumY = sumY;
        const double sx = sums.SumX;
        const double den = n * static_cast<double>(sums.SumX2) - sx * sx;
        const Single b = rank::Store(rank::Div(n * static_cast<double>(sumXY) - sx * sumY, den));
        const Single a = rank::Store(rank::Div(
            static_cast<double>(sumY) * sums.SumX2 - static_cast<double>(sumXY) * sx, den));
        const Single bigB = rank::Store(std::exp(static_cast<double>(b)));
        const Single bigA = rank::Store(std::exp(static_cast<double>(a)));
        scores[i] = rank::Store(std::pow(static_cast<double>(n), bigB - 1.0) * bigB * bigA);
    }
}

void RankQuadratic(RankingContext& ctx, int fundCount, int day, int n, std::vector<Single>& scores,
                   std::vector<Integer>& funds) {
    RequirePriceDays(ctx, fundCount, {day - n, day});
    SlopeFitSumSet& sums = ctx.State.SlopeFitSums;
    bool kept = KeptSumsValid(ctx, SlopeType::Quadratic, n);
    for (int i = 1; i <= fundCount; ++i) {
        funds[i] = static_cast<Integer>(i);
        const DayView price = ctx.Prices(i);
        const int s = day - n;
        if (price[s] <= -0.5f) {
            scores[i] = NoDataScore;
            continue;
        }
        if (price[s] == 0) rank::RaiseDivisionByZero(price[s + 1]);
        const double base = price[s];
        Single sumXY = 0, sumX2Y = 0, sumY = 0;
        if (kept) {
            for (int m = 1; m <= n; ++m) {
                const auto y = static_cast<Single>(price[s + m] / base);
                const double dm = m;
                sumXY = static_cast<Single>(sumXY + dm * y);
                sumX2Y = static_cast<Single>(sumX2Y + dm * dm * y);
                sumY = static_cast<Single>(sumY + y);
            }
        } else {
            Single sumX = 0, sumX2 = 0, sumX3 = 0, sumX4 = 0;
            for (int m = 1; m <= n; ++m) {
                const auto y = static_cast<Single>(price[s + m] / base);
                const double dm = m;
                sumXY = static_cast<Single>(sumXY + dm * y);
                sumX2Y = static_cast<Single>(sumX2Y + dm * dm * y);
                sumY = static_cast<Single>(sumY + y);
                sumX = static_cast<Single>(sumX + dm);
                sumX2 = static_cast<Single>(sumX2 + dm * dm);
                sumX3 = static_cast<Single>(sumX3 + dm * dm * dm);
                sumX4 = static_cast<Single>(sumX4 + dm * dm * dm * dm);
            }
            sums.SumX = sumX;
            sums.SumX2 = sumX2;
            sums.SumX3 = sumX3;
            sums.SumX4 = sumX4;
            MarkKeptSums(ctx, SlopeType::Quadratic, n);
            kept = true;
        }
        sums.SumXY = sumXY;
        sums.SumX2Y = sumX2Y;
        sums.SumY = sumY;

        const double nn = static_cast<Single>(n);
        const double sx = sums.SumX, sx2 = sums.SumX2;
        const Single sxx = rank::Store(sx2 - sx * sx / nn);
        const Single sxy = rank::Store(sumXY - sx * sumY / nn);
        const Single sxx2 = rank::Store(sums.SumX3 - sx2 * sx / nn);
        const Single sx2x2 = rank::Store(sums.SumX4 - sx2 * sx2 / nn);
        const Single sx2y = rank::Store(sumX2Y - sx2 * sumY / nn);
        const double sxySxx = rank::Div(sxy, sxx);
        const double sxx2Sxx = rank::Div(sxx2, sxx);
        const Single cNum = rank::Store(sx2y - sxySxx * sxx2);
        const Single cDen = rank::Store(sx2x2 - sxx2Sxx * sxx2);
        if (cNum != 0 && cDen != 0) {
            const Single c = rank::Store(static_cast<double>(cNum) / cDen);
            const Single b = rank::Store(sxySxx - sxx2Sxx * c);
            scores[i] = rank::Store(2.0 * c * n + b);
        } else {
            scores[i] = NoDataScore;
        }
    }
}

} // namespace kv::slope_detail
