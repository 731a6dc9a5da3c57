/*
 * Scores each fund from two prices, two index values and two volatilities. All extents are checked
 * first, because the pass itself indexes without checking the ranges. The pass then writes a score
 * and a fund number for each fund, and the money-market mark comes last.
 */
#include "indicators/rank_alpha.h"

#include "indicators/indicator_tables.h"
#include "indicators/rank_adjust.h"
#include "indicators/rank_math.h"

#include <algorithm>

namespace kv {

void RankAlpha(RankingContext& ctx, Integer fundCount, Integer day, Integer period,
               std::vector<Single>& scores, std::vector<Integer>& funds,
               const IndicatorTable& fundVol, const DayArray& indexVol) {
    using rank::Div;
    const int k = period;
    const DayArray& index = ctx.Tables.AlphaIndexPrices;
    RequireScoreArrays(scores, funds, fundCount);
    RequirePriceDays(ctx, fundCount, {day - k, day});
    if (fundCount >= 1) {
        RequireTable(fundVol, fundCount, day);
        // RequireDayArray raises when its last day lies before its first, so the two days are put
        // in order.
        RequireDayArray(index, std::min(day - k, static_cast<int>(day)),
                        std::max(day - k, static_cast<int>(day)));
        RequireDayArray(indexVol, day, day);
    }
    WithPriceReader(ctx, day, [&](const auto& price) {
        for (int i = 1; i <= fundCount; ++i) {
            const Single vol = fundVol(i, day);
            // Testing the start price first keeps a fund without one away from the division below.
            if (price(i, day - k) > -0.5f && vol != NoFundVolValue) {
                const double fundGain = Div(price(i, day), price(i, day - k)) - 1;
                const double indexGain = Div(index[day], index[day - k]) - 1;
                // An index that never moved has no deviation: its floor keeps the fund's
                // risk a number, and its gain of 0 leaves the fund's own gain.
                const double iv = indexVol[day] == 0 ? IndexDeviationFloor : indexVol[day];
                // A fund going from 10 to 12 gains 0.2; with an index gain of 0.1 and volatilities
                // 1.5 and 1 it scores 0.2 - 0.1 * 1.5 = 0.05.
                scores[i] = rank::Store(fundGain - indexGain * Div(vol, iv));
            } else {
                scores[i] = NoDataScore;
            }
            funds[i] = static_cast<Integer>(i);
        }
    });
    // Must follow the pass, which would otherwise overwrite the mark with the fund's own score.
    MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
}

} // namespace kv
