// Private pieces of the slope ranking: the single-precision straight-line fit, the RAT
// correction and the per-type scorers.
#pragma once

#include "indicators/rank_context.h"
#include "indicators/rank_math.h"
#include "platform/runtime/types.h"

#include <vector>

namespace kv::slope_detail {

/// A fitted straight line through the price ratios.
struct Line {
    Single slope = 0;     ///< ratio gained per day
    Single intercept = 0; ///< ratio at position 0
};

/// Least-squares line through (x, price(s + x) / price(s)) for x = 1..m, every sum held
/// as a Single after each addition and left in `sums` (SumXY, SumX, SumY, SumX2).
inline Line FitLine(DayView price, int s, int m, SlopeFitSumSet& sums) {
    Single sumXY = 0, sumX = 0, sumY = 0, sumX2 = 0;
    if (m >= 1 && price[s] == 0) rank::RaiseDivisionByZero(price[s + 1]);
    const double base = price[s];
    for (int x = 1; x <= m; ++x) {
        const double r = price[s + x] / base;
        sumXY = static_cast<Single>(sumXY + x * r);
        sumX = static_cast<Single>(sumX + x);
        sumY = static_cast<Single>(sumY + r);
        sumX2 = static_cast<Single>(sumX2 + static_cast<double>(x) * x);
    }
    sums.SumXY = sumXY;
    sums.SumX = sumX;
    sums.SumY = sumY;
    sums.SumX2 = sumX2;
    Single d = rank::Store(static_cast<double>(m) * sumX2 - static_cast<double>(sumX) * sumX);
    if (d == 0) d = 0.01f;
    Line line;
    line.slope =
        rank::Store((static_cast<double>(m) * sumXY - static_cast<double>(sumX) * sumY) / d);
    line.intercept =
        rank::Store(rank::Div(sumY, m) - rank::Div(static_cast<double>(line.slope) * sumX, m));
    return line;
}

/// The slope corrected by the last price's distance from the line, spread over the
/// minimum hold in trading days (0.714 per calendar day).
inline Single RatCorrected(const Line& line, DayView price, int day, int m, int hold) {
    const Single residual = rank::Store(static_cast<double>(line.slope) * m + line.intercept -
                                        rank::Div(price[day], price[day - m]));
    return rank::Store(line.slope + rank::Div(residual, hold * 0.714));
}

/// The linear slope ranking with its BAT/BOOM anchors; returns the n it used.
int RankLinear(RankingContext& ctx, int fundCount, int day, int n, int boMin, int batMin,
               std::vector<Single>& scores, std::vector<Integer>& funds);

/// The non-linear slope ranking (power curve fitted in logs).
void RankNonLinear(RankingContext& ctx, int fundCount, int day, int n, std::vector<Single>& scores,
                   std::vector<Integer>& funds);

/// The quadratic slope ranking (slope of the fitted parabola at the last position).
void RankQuadratic(RankingContext& ctx, int fundCount, int day, int n, std::vector<Single>& scores,
                   std::vector<Integer>& funds);

} // namespace kv::slope_detail
