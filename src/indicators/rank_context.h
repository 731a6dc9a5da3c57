// Everything a ranking measure reads or writes besides its arguments: the prices, the
// run's values, the screen options, the indicator tables, the ranking state and a scratch
// area sized once per run.
#pragma once

#include "indicators/indicator_tables.h"
#include "indicators/ranking_options.h"
#include "indicators/ranking_state.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

#include <initializer_list>
#include <vector>

namespace kv {

struct PairwiseTables;

/// The run's values the measures read (copied from the run parameters once per run).
struct RankingRunValues {
    Integer StrategyIndex = 0;      ///< the strategy's StrategyType as its list index
    Integer AdjustOn = 0;           ///< "Adjust": 1 scales periods while an index is below its EMA
    Integer ExcludeMoneyMarket = 0; ///< 1 scores the money-market fund -999
    Integer UserMinHold = 0;        ///< minimum hold in calendar days (RAT correction)
    Integer MoneyMarketMinHold = 0; ///< money-market minimum hold (its RAT correction)
    Integer BuySlopeType = 0;  ///< slope fit of the buy side: 0 linear, 1 non-linear, 2 quadratic
    Integer SellSlopeType = 0; ///< slope fit of the sell side
};

/// Scratch arrays of the measures, sized once per run so that no ranking allocates.
struct RankingWorkspace {
    std::vector<double> Weights;       ///< POP draw-down weights per fund
    std::vector<double> Gains;         ///< POP mapped gains per fund
    std::vector<Single> SingleWeights; ///< gain product's POP weights per fund
    std::vector<Single> RowScores;     ///< scores of a pass over the rows, before they stand
    std::vector<Single> FitSumXY;      ///< line fits over the rows: each fund's sum of x * y
    std::vector<Single> FitSumY;       ///< line fits over the rows: each fund's sum of y
    std::vector<Integer> Places;       ///< place of each fund in a rank order
    std::vector<char> Picked;          ///< pairwise: fund already holds a place
    std::vector<char> Eligible;        ///< pairwise: fund has a price at the look-back start
    std::vector<Integer> Candidates;   ///< pairwise: eligible funds without a place yet
    std::vector<Single> LogPositions;  ///< ln(m) as a Single for m = 1..MaxPriceDays
    /// Slope type the kept position sums belong to (-1: none); they are valid for a call
    /// of that type whose n equals RankingState::LastSlopePeriod.
    Integer SlopeSumsType = -1;
    /// The n the kept position sums were computed for.
    Integer SlopeSumsPeriod = 0;
    /// Set by a caller that takes a pass's row scores where they stand (funds 1..all loaded
    /// in fund order, the excluded money-market fund marked) instead of in the score arrays.
    bool HandOverRowScores = false;
    /// Set by a pass that left its scores in RowScores for such a caller.
    bool RowScoresHandedOver = false;

    /// Sizes every array to funds 0..fundCount.
    void Size(Integer fundCount);
};

/// The ranking measures' view of one run. The engine builds it after the run's set-up and
/// keeps it for the run; the references must outlive it.
struct RankingContext {
    /// Binds the run's data; sizes the scratch area to the loaded funds.
    RankingContext(const MarketData& market, const RankingOptions& options,
                   const RankingRunValues& run, const IndicatorTables& tables, RankingState& state,
                   PairwiseTables& pairwise);

    const MarketData& Market;      ///< prices of funds 1..NumLoadedFunds
    const RankingOptions& Options; ///< the screen values read at every call
    const RankingRunValues& Run;   ///< the run's values
    const IndicatorTables& Tables; ///< BOOM/BAT bands, EMAs, volatilities, adjust indexes
    RankingState& State;           ///< scores, rank orders, kept slope sums
    PairwiseTables& Pairwise;      ///< pairwise strength tables
    RankingWorkspace Work;         ///< scratch arrays
    int PriceDays = 0;             ///< days 0..PriceDays-1 are stored for every loaded fund
    /// The prices one row per day when the market has them laid out; else nullptr and the
    /// measures read each fund's record.
    const PriceRows* Rows = nullptr;
    /// Sort every ranking of the day loop at once instead of only when a decision needs the
    /// exact order (both give the same results; the full sort is the slower reference).
    bool SortEveryRanking = false;

    /// The rows when they are laid out through `lastDay`; else nullptr.
    const PriceRows* RowsThrough(int lastDay) const {
        return Rows && lastDay <= Rows->Days ? Rows : nullptr;
    }
    /// The rows when a pass over them can score funds 1..fundCount on days through
    /// `lastDay` into Work.RowScores; else nullptr.
    const PriceRows* RowsForPass(int fundCount, int lastDay) const {
        return fundCount >= 0 && static_cast<std::size_t>(fundCount) < Work.RowScores.size()
                   ? RowsThrough(lastDay)
                   : nullptr;
    }
    /// Days 0..PriceDays-1 of fund f's prices.
    DayView Prices(int f) const { return Market.PriceTable[f].Price.View(); }
};

/// Fund f's price on day d read from the day's row.
struct RowPriceReader {
    const PriceRows& Rows;
    Single operator()(int f, int d) const { return Rows.At(f, d); }
};

/// Fund f's price on day d read from the fund's own record.
struct RecordPriceReader {
    const RankingContext& Ctx;
    Single operator()(int f, int d) const { return Ctx.Prices(f)[d]; }
};

/// Runs `pass` with the rows' reader when the rows hold the days through `lastDay`, else
/// with the records' reader: a pass over every fund on a few days reads them in order.
template <class Pass> void WithPriceReader(const RankingContext& ctx, int lastDay, Pass&& pass) {
    if (const PriceRows* rows = ctx.RowsThrough(lastDay)) {
        pass(RowPriceReader{*rows});
    } else {
        pass(RecordPriceReader{ctx});
    }
}

/// Error 9 unless funds 1..fundCount are loaded and every day from the lowest to the highest
/// of `days` is stored for each.
void RequirePriceDays(const RankingContext& ctx, int fundCount, std::initializer_list<int> days);
/// Error 9 unless the table covers funds 1..fundCount and days up to lastDay.
void RequireTable(const IndicatorTable& table, int fundCount, int lastDay);
/// Error 9 unless the day array covers days first..last.
void RequireDayArray(const DayArray& days, int first, int last);
/// Entries 1..fundCount of `funds` hold funds 1..fundCount in fund order.
void NumberFunds(int fundCount, Integer* funds);
/// Funds 1..fundCount take, in fund order, the scores a pass over the rows left in
/// Work.RowScores.
void CopyRowScores(const RankingContext& ctx, Integer fundCount, std::vector<Single>& scores,
                   std::vector<Integer>& funds);
/// CopyRowScores; the excluded money-market fund then scores -999. A caller that asked for
/// the row scores where they stand (Work.HandOverRowScores) finds them in Work.RowScores
/// instead, when they cover every loaded fund, and `scores` and `funds` are left as they were.
/// Every score a pass over the rows leaves there is a finite number: a pass that meets a
/// fault leaves the ranking to the fund-by-fund pass, which raises it.
void TakeRowScores(RankingContext& ctx, Integer fundCount, std::vector<Single>& scores,
                   std::vector<Integer>& funds);
/// Writes -999 for the excluded money-market fund (fund fundCount) when the run excludes it.
void MarkExcludedMoneyMarket(const RankingContext& ctx, Integer fundCount,
                             std::vector<Single>& scores, std::vector<Integer>& funds);

} // namespace kv
