// The linear slope ranking: the whole-window line, or the line from a BAT breakout or a
// BOOM bottom, each optionally RAT-corrected.
#include "indicators/rank_boom_anchor.h"
#include "indicators/rank_slope_fit.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>

namespace kv::slope_detail {
namespace {

// Lowest price a BOOM bottom can have in the slope ranking.
constexpr Single SlopeBottomLimit = 9999999.0f;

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

} // namespace

int RankLinear(RankingContext& ctx, int fundCount, int day, int n, int boMin, int batMin,
               std::vector<Single>& scores, std::vector<Integer>& funds) {
    const RankingOptions& opt = ctx.Options;
    const int batLimit = IntAdd(IntMul(2, static_cast<Integer>(batMin)), 1);
    const bool bat = batLimit < n && opt.chkBat == 1 &&
                     ctx.Run.StrategyIndex == StrategyIndexOf(StrategyType::SlopeSlope);
    bool boom = boMin < n && opt.chkBO == 1;
    LinearSetup su{&ctx, fundCount, day, n, opt.chkRATS == 1, opt.chkBRats == 1};
    bool fitted = false;

    if (!bat && !boom) {
        RequirePriceDays(ctx, fundCount, {day - n, day});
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
    boom = boMin < n && opt.chkBO == 1;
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
                rank::FindBoomBottom(price, day, n, boMin, SlopeBottomLimit, bottom);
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
