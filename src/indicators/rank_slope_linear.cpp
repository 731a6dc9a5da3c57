// The linear slope ranking: the whole-window line, or the line from a BAT breakout or a
// BOOM bottom, each optionally RAT-corrected.
#include "indicators/rank_boom_anchor.h"
#include "indicators/rank_slope_fit.h"

#include "indicators/band_minimum_reads.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kv::slope_detail {
namespace {

struct LinearSetup {
    const RankingContext* ctx;
    int fundCount;
    int day;
    int n;
    bool ratExceptBat; // "RAT except BAT"
    bool ratWithBat;   // "RAT with BAT"
};

// Slope of the line over m points from s (s + m = day), RAT-corrected when asked.
Single SlopeFrom(const LinearSetup& su, int f, int s, bool rat) {
    const DayView price = su.ctx->Prices(f);
    const int m = su.day - s;
    const Line line = FitLine(price, s, m, su.ctx->State.SlopeFitSums);
    if (!rat) return line.slope;
    const int hold = f == su.fundCount ? su.ctx->Run.MoneyMarketMinHold : su.ctx->Run.UserMinHold;
    return RatCorrected(line, price, su.day, m, hold);
}

// The first confirmed breakout above the BAT band: the day before the breakout day k,
// when the line fitted over the k-1 days before it stays at or below every later ratio.
int BatAnchor(const LinearSetup& su, int f, int base, int batMin) {
    const DayView price = su.ctx->Prices(f);
    const Single* band = su.ctx->Tables.BatTable.Row(f);
    const double p0 = price[base];
    for (int k = batMin + 1; k <= su.n - batMin; ++k) {
        if (!(price[base + k] > band[base + k])) continue;
        const Line line = FitLine(price, base, k - 1, su.ctx->State.SlopeFitSums);
        bool confirmed = true;
        for (int j = k; j <= su.n; ++j) {
            const auto fitted =
                static_cast<Single>(static_cast<double>(line.slope) * j + line.intercept);
            if (fitted > static_cast<Single>(rank::Div(price[base + j], p0))) {
                confirmed = false;
                break;
            }
        }
        if (confirmed) return base + k - 1;
    }
    return -1;
}

// FitLine over the m days after s of funds 1..fundCount, read from the rows of those days
// across every fund: the same arithmetic in the same order for each fund. Leaves each
// fund's SumXY and SumY in the workspace, its slope in RowScores and its intercept in
// SingleWeights, and the sums every fund shares in `common`. False when some fund with a
// price on day s would raise an error: the fund-by-fund pass then fits again and raises it
// in order.
KV_FUND_PASS bool LinesFromRows(const PriceRows& rows, int fundCount, int s, int m,
                                RankingWorkspace& work, SlopeFitSumSet& common) {
    if (m < 1) return false;
    const Single* __restrict start = rows.Row(s);
    Single* __restrict sumXY = work.FitSumXY.data();
    Single* __restrict sumY = work.FitSumY.data();
    for (int i = 1; i <= fundCount; ++i) {
        sumXY[i] = 0;
        sumY[i] = 0;
    }
    Single sumX = 0, sumX2 = 0;
    for (int x = 1; x <= m; ++x) {
        const Single* __restrict now = rows.Row(s + x);
        for (int i = 1; i <= fundCount; ++i) {
            const double r = now[i] / static_cast<double>(start[i]);
            sumXY[i] = static_cast<Single>(sumXY[i] + x * r);
            sumY[i] = static_cast<Single>(sumY[i] + r);
        }
        sumX = static_cast<Single>(sumX + x);
        sumX2 = static_cast<Single>(sumX2 + static_cast<double>(x) * x);
    }
    common.SumX = sumX;
    common.SumX2 = sumX2;
    auto d = static_cast<Single>(static_cast<double>(m) * sumX2 - static_cast<double>(sumX) * sumX);
    int faults = static_cast<int>(!(std::fabs(d) <= FLT_MAX));
    if (d == 0) d = 0.01f;
    Single* __restrict slopes = work.RowScores.data();
    Single* __restrict intercepts = work.SingleWeights.data();
    for (int i = 1; i <= fundCount; ++i) {
        const auto slope = static_cast<Single>(
            (static_cast<double>(m) * sumXY[i] - static_cast<double>(sumX) * sumY[i]) / d);
        const auto intercept =
            static_cast<Single>(sumY[i] / static_cast<double>(m) -
                                static_cast<double>(slope) * sumX / static_cast<double>(m));
        faults |=
            static_cast<int>(!(start[i] <= -0.5f)) &
            (static_cast<int>(start[i] == 0) | static_cast<int>(!(std::fabs(slope) <= FLT_MAX)) |
             static_cast<int>(!(std::fabs(intercept) <= FLT_MAX)));
        slopes[i] = slope;
        intercepts[i] = intercept;
    }
    return faults == 0;
}

// The plain linear slopes (no BAT or BOOM anchor) from lines fitted over the rows, each
// RAT-corrected when asked, fund by fund. False, with nothing written, when the fit over
// the rows would raise an error.
bool LinearFromRows(RankingContext& ctx, const LinearSetup& su, std::vector<Single>& scores,
                    std::vector<Integer>& funds) {
    const PriceRows* rows = ctx.RowsForPass(su.fundCount, su.day);
    SlopeFitSumSet common;
    const int s = su.day - su.n;
    if (!rows || !LinesFromRows(*rows, su.fundCount, s, su.n, ctx.Work, common)) return false;
    SlopeFitSumSet& sums = ctx.State.SlopeFitSums;
    bool fitted = false;
    for (int i = 1; i <= su.fundCount; ++i) {
        if (rows->At(i, s) <= -0.5f) {
            scores[i] = NoDataScore;
        } else {
            sums.SumXY = ctx.Work.FitSumXY[i];
            sums.SumX = common.SumX;
            sums.SumY = ctx.Work.FitSumY[i];
            sums.SumX2 = common.SumX2;
            const Line line{ctx.Work.RowScores[i], ctx.Work.SingleWeights[i]};
            const int hold = i == su.fundCount ? ctx.Run.MoneyMarketMinHold : ctx.Run.UserMinHold;
            scores[i] = su.ratExceptBat
                            ? RatCorrected(line, DayView(rows->Row(0) + i, rows->Stride), su.day,
                                           su.n, hold)
                            : line.slope;
            fitted = true;
        }
        funds[i] = static_cast<Integer>(i);
    }
    if (fitted) ctx.Work.SlopeSumsType = -1;
    return true;
}

} // namespace

int RankLinear(RankingContext& ctx, int fundCount, int day, int n, int boMin, int batMin,
               std::vector<Single>& scores, std::vector<Integer>& funds) {
    const RankingOptions& opt = ctx.Options;
    // The BAT band reaches back twice the minimum and a day more, counted only while BAT
    // anchors: a minimum the set-up does not read is never counted.
    const bool bat = BatMinimumRead(opt.chkBat == 1, ctx.Run.StrategyIndex) &&
                     IntAdd(IntMul(2, static_cast<Integer>(batMin)), 1) < n;
    bool boom = BoomMinimumRead(opt.chkBO == 1) && boMin < n;
    LinearSetup su{&ctx, fundCount, day, n, opt.chkRATS == 1, opt.chkBRats == 1};
    bool fitted = false;

    if (!bat && !boom) {
        RequirePriceDays(ctx, fundCount, {day - n, day});
        if (LinearFromRows(ctx, su, scores, funds)) return n;
        for (int i = 1; i <= fundCount; ++i) {
            if (ctx.Prices(i)[day - n] <= -0.5f) {
                scores[i] = NoDataScore;
            } else {
                scores[i] = SlopeFrom(su, i, day - n, su.ratExceptBat);
                fitted = true;
            }
            funds[i] = static_cast<Integer>(i);
        }
        if (fitted) ctx.Work.SlopeSumsType = -1;
        return n;
    }

    if (bat && n < 7) n = 7;
    su.n = n;
    boom = BoomMinimumRead(opt.chkBO == 1) && boMin < n;
    const int base = day - n;
    const int startBat = std::max<int>(ctx.Tables.BatPeriod, n);
    const int startBoom = std::max<int>(ctx.Tables.BoomPeriod, n);
    RequirePriceDays(ctx, fundCount,
                     {day - n, bat ? day - startBat : day, boom ? day - startBoom : day, day});
    if (bat) RequireTable(ctx.Tables.BatTable, fundCount, day);
    if (boom) RequireTable(ctx.Tables.BoomTable, fundCount, day);

    // BAT slopes first, held in scores until the BOOM pass compares them.
    if (bat) {
        for (int i = 1; i <= fundCount; ++i) {
            if (ctx.Prices(i)[day - startBat] <= -0.5f) {
                scores[i] = NoDataScore;
            } else {
                const int anchor = BatAnchor(su, i, base, batMin);
                scores[i] = anchor >= 0 ? SlopeFrom(su, i, anchor, su.ratWithBat)
                                        : SlopeFrom(su, i, base, su.ratExceptBat);
                fitted = true;
            }
            funds[i] = static_cast<Integer>(i);
        }
    }
    if (boom) {
        int bottom = 0;
        for (int i = 1; i <= fundCount; ++i) {
            const DayView price = ctx.Prices(i);
            Single boomSlope = NoDataScore;
            if (price[day - startBoom] > -0.5f) {
                rank::FindBoomBottom(price, day, n, boMin, bottom);
                const int anchor =
                    rank::FindBoomAnchor(price, ctx.Tables.BoomTable.Row(i), day, bottom, day - n);
                boomSlope = SlopeFrom(su, i, anchor, su.ratExceptBat);
                fitted = true;
            }
            // With both anchors the BAT slope stands only when strictly greater.
            if (!bat || !(scores[i] > boomSlope)) scores[i] = boomSlope;
            funds[i] = static_cast<Integer>(i);
        }
    }
    if (fitted) ctx.Work.SlopeSumsType = -1;
    return n;
}

} // namespace kv::slope_detail
