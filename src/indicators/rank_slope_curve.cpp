// The curve slope rankings: a power curve fitted in logs and a parabola. The sums that
// depend only on the positions are kept from call to call for the same type and n.
#include "indicators/rank_slope.h"
#include "indicators/rank_slope_fit.h"

#include <cfloat>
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

// The sums of the positions 1..n of a quadratic fit, each held as a Single.
SlopeFitSumSet QuadraticPositionSums(int n) {
    SlopeFitSumSet p;
    for (int m = 1; m <= n; ++m) {
        const double dm = m;
        p.SumX = static_cast<Single>(p.SumX + dm);
        p.SumX2 = static_cast<Single>(p.SumX2 + dm * dm);
        p.SumX3 = static_cast<Single>(p.SumX3 + dm * dm * dm);
        p.SumX4 = static_cast<Single>(p.SumX4 + dm * dm * dm * dm);
    }
    return p;
}

// Keeps the position sums for the next fund and call.
void KeepQuadraticPositions(const SlopeFitSumSet& positions, SlopeFitSumSet& sums) {
    sums.SumX = positions.SumX;
    sums.SumX2 = positions.SumX2;
    sums.SumX3 = positions.SumX3;
    sums.SumX4 = positions.SumX4;
}

// The quadratic fits' sums of funds 1..fundCount over the n days after s, read from the
// rows of those days across every fund: the same arithmetic in the same order for each
// fund as RankQuadratic's own walk. False when some fund with a price on day s has a
// price of 0 there.
KV_FUND_PASS bool QuadraticSumsFromRows(const PriceRows& rows, int fundCount, int s, int n,
                                        Single* __restrict sumXY, Single* __restrict sumX2Y,
                                        Single* __restrict sumY) {
    const Single* __restrict start = rows.Row(s);
    int faults = 0;
    for (int i = 1; i <= fundCount; ++i) {
        sumXY[i] = 0;
        sumX2Y[i] = 0;
        sumY[i] = 0;
        faults |= static_cast<int>(!(start[i] <= -0.5f)) & static_cast<int>(start[i] == 0);
    }
    for (int m = 1; m <= n; ++m) {
        const Single* __restrict now = rows.Row(s + m);
        const double dm = m;
        for (int i = 1; i <= fundCount; ++i) {
            const auto y = static_cast<Single>(now[i] / static_cast<double>(start[i]));
            sumXY[i] = static_cast<Single>(sumXY[i] + dm * y);
            sumX2Y[i] = static_cast<Single>(sumX2Y[i] + dm * dm * y);
            sumY[i] = static_cast<Single>(sumY[i] + y);
        }
    }
    return faults == 0;
}

// The quadratic slope of one fund from its sums and the position sums; false when a step
// would raise an error.
bool QuadraticScore(const SlopeFitSumSet& sums, int n, Single sumXY, Single sumX2Y, Single sumY,
                    Single& score) {
    const auto finite = [](double x) { return std::fabs(static_cast<Single>(x)) <= FLT_MAX; };
    const double nn = static_cast<Single>(n);
    const double sx = sums.SumX, sx2 = sums.SumX2;
    const double values[] = {sx2 - sx * sx / nn, sumXY - sx * sumY / nn, sums.SumX3 - sx2 * sx / nn,
                             sums.SumX4 - sx2 * sx2 / nn, sumX2Y - sx2 * sumY / nn};
    for (double v : values)
        if (!finite(v)) return false;
    const auto sxx = static_cast<Single>(values[0]);
    const auto sxy = static_cast<Single>(values[1]);
    const auto sxx2 = static_cast<Single>(values[2]);
    const auto sx2x2 = static_cast<Single>(values[3]);
    const auto sx2y = static_cast<Single>(values[4]);
    if (sxx == 0) return false;
    const double sxySxx = static_cast<double>(sxy) / sxx;
    const double sxx2Sxx = static_cast<double>(sxx2) / sxx;
    const double num = sx2y - sxySxx * sxx2;
    const double den = sx2x2 - sxx2Sxx * sxx2;
    if (!finite(num) || !finite(den)) return false;
    const auto cNum = static_cast<Single>(num);
    const auto cDen = static_cast<Single>(den);
    if (cNum == 0 || cDen == 0) {
        score = NoDataScore;
        return true;
    }
    const double c = static_cast<double>(cNum) / cDen;
    if (!finite(c)) return false;
    const double b = sxySxx - sxx2Sxx * static_cast<Single>(c);
    if (!finite(b)) return false;
    const double slope = 2.0 * static_cast<Single>(c) * n + static_cast<Single>(b);
    if (!finite(slope)) return false;
    score = static_cast<Single>(slope);
    return true;
}

// The quadratic ranking from sums made over the rows, the kept sums and the last fund's
// sums left as the fund-by-fund walk leaves them. False, with nothing written, when some
// fund would raise an error.
bool QuadraticFromRows(RankingContext& ctx, int fundCount, int day, int n,
                       std::vector<Single>& scores, std::vector<Integer>& funds) {
    const PriceRows* rows = ctx.RowsForPass(fundCount, day);
    const int s = day - n;
    RankingWorkspace& w = ctx.Work;
    if (!rows || !QuadraticSumsFromRows(*rows, fundCount, s, n, w.FitSumXY.data(),
                                        w.SingleWeights.data(), w.FitSumY.data())) {
        return false;
    }
    const bool kept = KeptSumsValid(ctx, SlopeType::Quadratic, n);
    const SlopeFitSumSet positions = kept ? ctx.State.SlopeFitSums : QuadraticPositionSums(n);
    int last = 0; // the last fund with a price on day s
    for (int i = 1; i <= fundCount; ++i) {
        if (rows->At(i, s) <= -0.5f) {
            w.RowScores[i] = NoDataScore;
            continue;
        }
        if (!QuadraticScore(positions, n, w.FitSumXY[i], w.SingleWeights[i], w.FitSumY[i],
                            w.RowScores[i])) {
            return false;
        }
        last = i;
    }
    if (last > 0) {
        SlopeFitSumSet& sums = ctx.State.SlopeFitSums;
        if (!kept) {
            KeepQuadraticPositions(positions, sums);
            MarkKeptSums(ctx, SlopeType::Quadratic, n);
        }
        sums.SumXY = w.FitSumXY[last];
        sums.SumX2Y = w.SingleWeights[last];
        sums.SumY = w.FitSumY[last];
    }
    CopyRowScores(ctx, fundCount, scores, funds);
    return true;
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
    if (QuadraticFromRows(ctx, fundCount, day, n, scores, funds)) return;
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
        for (int m = 1; m <= n; ++m) {
            const auto y = static_cast<Single>(price[s + m] / base);
            const double dm = m;
            sumXY = static_cast<Single>(sumXY + dm * y);
            sumX2Y = static_cast<Single>(sumX2Y + dm * dm * y);
            sumY = static_cast<Single>(sumY + y);
        }
        if (!kept) {
            KeepQuadraticPositions(QuadraticPositionSums(n), sums);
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
