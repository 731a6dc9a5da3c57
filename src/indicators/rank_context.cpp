/*
 * Sets up the data a ranking run works on and holds the checks and final steps its measures share.
 * The constructor sizes the scratch arrays and finds how many days every loaded fund has. The
 * Require functions compare requested funds and days with those extents and raise an error before
 * unchecked indexing starts. A pass over the rows leaves its scores in the workspace, from where
 * TakeRowScores either copies them out or hands them over in place.
 */
#include "indicators/rank_context.h"

#include "indicators/rank_adjust.h"
#include "indicators/rank_math.h"
#include "indicators/rank_pairwise.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kv {

KV_FUND_PASS void NumberFunds(int fundCount, Integer* __restrict funds) {
    for (int i = 1; i <= fundCount; ++i) funds[i] = static_cast<Integer>(i);
}

void RankingWorkspace::Size(Integer fundCount) {
    // One slot more than the funds, since funds count from 1 and slot 0 stays spare.
    const std::size_t size = fundCount < 0 ? 1 : static_cast<std::size_t>(fundCount) + 1;
    Weights.assign(size, 0.0);
    Gains.assign(size, 0.0);
    SingleWeights.assign(size, 0.0f);
    RowScores.assign(size, 0.0f);
    FitSumXY.assign(size, 0.0f);
    FitSumY.assign(size, 0.0f);
    Places.assign(size, 0);
    Picked.assign(size, 0);
    Eligible.assign(size, 0);
    Candidates.clear();
    Candidates.reserve(size);
    // The logarithms do not depend on the fund count, so resizing keeps a table that already has
    // its full length. Entry 0 stays 0 because the loop starts at 1.
    if (LogPositions.size() != static_cast<std::size_t>(MaxPriceDays) + 1) {
        LogPositions.assign(static_cast<std::size_t>(MaxPriceDays) + 1, 0.0f);
        for (int m = 1; m <= MaxPriceDays; ++m) LogPositions[m] = static_cast<Single>(std::log(m));
    }
    // Forgets which sums were kept, so none from before the resize pass as valid.
    SlopeSumsType = -1;
    SlopeSumsPeriod = 0;
}

RankingContext::RankingContext(const MarketData& market, const RankingOptions& options,
                               const RankingRunValues& run, const IndicatorTables& tables,
                               RankingState& state, PairwiseTables& pairwise)
    : Market(market), Options(options), Run(run), Tables(tables), State(state), Pairwise(pairwise) {
    Work.Size(market.NumLoadedFunds);
    // Counts slot 0 as well, and is capped by the table's real size so the loop below cannot run
    // past it.
    const auto loaded =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(market.NumLoadedFunds, 0)) + 1,
                              market.PriceTable.size());
    std::size_t days = loaded > 1 ? market.PriceTable[1].Price.size() : 0;
    // The shortest record sets the limit: funds with 500 and 480 stored days give 480, so day 479
    // is the last one readable for both.
    for (std::size_t f = 1; f < loaded; ++f)
        days = std::min(days, market.PriceTable[f].Price.size());
    PriceDays = static_cast<int>(days);
    Rows = CurrentPriceRows(market);
}

// The days may come in any order, as only the lowest and highest matter. For days 10 and 30,
// PriceDays must be at least 31. Without funds nothing is checked.
void RequirePriceDays(const RankingContext& ctx, int fundCount, std::initializer_list<int> days) {
    if (fundCount < 1) return;
    const int first = std::min(days);
    const int last = std::max(days);
    if (fundCount > ctx.Market.NumLoadedFunds ||
        static_cast<std::size_t>(fundCount) >= ctx.Market.PriceTable.size() || first < 1 ||
        last >= ctx.PriceDays) {
        RaiseError(err::SubscriptOutOfRange);
    }
}

void RequireTable(const IndicatorTable& table, int fundCount, int lastDay) {
    if (!table.IsSized() || fundCount > table.LastFund() || lastDay > table.LastDay()) {
        RaiseError(err::SubscriptOutOfRange);
    }
}

void RequireDayArray(const DayArray& days, int first, int last) {
    // Day 0 is accepted here, whereas RequirePriceDays starts at day 1.
    if (first < 0 || last < first || static_cast<std::size_t>(last) >= days.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
}

// Does not check the sizes of scores and funds; the caller must have done so.
void CopyRowScores(const RankingContext& ctx, Integer fundCount, std::vector<Single>& scores,
                   std::vector<Integer>& funds) {
    if (fundCount >= 1) std::copy_n(ctx.Work.RowScores.begin() + 1, fundCount, scores.begin() + 1);
    NumberFunds(fundCount, funds.data());
}

void TakeRowScores(RankingContext& ctx, Integer fundCount, std::vector<Single>& scores,
                   std::vector<Integer>& funds) {
    RankingWorkspace& w = ctx.Work;
    // A hand-over needs every loaded fund; a pass over fewer is copied out even when the caller
    // asked for the scores in place.
    if (w.HandOverRowScores && fundCount >= 1 && fundCount == ctx.Market.NumLoadedFunds) {
        // The check the excluded fund's mark would have made of the score arrays.
        RequireScoreArrays(scores, funds, fundCount);
        if (ctx.Run.ExcludeMoneyMarket == 1) {
            // This path skips MarkExcludedMoneyMarket, so the mark goes straight into the row
            // scores.
            w.RowScores[static_cast<std::size_t>(fundCount)] = ExcludedMoneyMarketScore;
        }
        // The flag is not cleared here, so a caller has to reset it before relying on it for
        // another ranking.
        w.RowScoresHandedOver = true;
        return;
    }
    CopyRowScores(ctx, fundCount, scores, funds);
    MarkExcludedMoneyMarket(ctx, fundCount, scores, funds);
}

void MarkExcludedMoneyMarket(const RankingContext& ctx, Integer fundCount,
                             std::vector<Single>& scores, std::vector<Integer>& funds) {
    if (ctx.Run.ExcludeMoneyMarket != 1) return;
    // With the exclusion on, a fundCount below 1 is an error, because there is no last fund to
    // mark.
    if (fundCount < 1 || static_cast<std::size_t>(fundCount) >= scores.size() ||
        static_cast<std::size_t>(fundCount) >= funds.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    scores[fundCount] = ExcludedMoneyMarketScore;
    funds[fundCount] = fundCount;
}

} // namespace kv
