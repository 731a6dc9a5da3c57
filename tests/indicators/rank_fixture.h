// A small hand-made market for the ranking measures' tests: funds with price paths given
// day by day, every table a measure reads sized to the market, and a ranking context.
#pragma once

#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "indicators/ranking_options.h"
#include "indicators/ranking_state.h"
#include "marketdata/market_data.h"

#include <memory>
#include <vector>

namespace kv::test {

/// Days 1..N of one fund; -1 marks days before its first price.
using PricePath = std::vector<Single>;

/// A market of hand-made funds and everything a ranking call needs.
class RankMarket {
public:
    /// Funds 1..paths.size() (the last one is the money-market fund), each path giving days
    /// 1..path.size(); every path has the same length.
    explicit RankMarket(const std::vector<PricePath>& paths) {
        const auto funds = static_cast<Integer>(paths.size());
        const auto days = static_cast<Integer>(paths.empty() ? 0 : paths[0].size());
        market.NumDays = days;
        market.MaxDays = days;
        market.NumLoadedFunds = funds;
        market.PriceTable.resize(static_cast<std::size_t>(funds) + 1);
        for (Integer f = 1; f <= funds; ++f) {
            auto& price = market.PriceTable[f].Price;
            price.assign(static_cast<std::size_t>(MaxPriceDays) + 1, 0.0f);
            for (Integer d = 1; d <= days; ++d) price[d] = paths[f - 1][d - 1];
        }
        for (IndicatorTable* t :
             {&tables.BoomTable, &tables.BatTable, &tables.MomentumEMATable, &tables.ShortEMATable,
              &tables.LongEMATable, &tables.BuyFundVolTable, &tables.SellFundVolTable}) {
            t->Size(funds, days);
        }
        for (DayArray* a : {&tables.AdjustIndexPrices1, &tables.AdjustIndexEMA1,
                            &tables.AdjustIndexPrices2, &tables.AdjustIndexEMA2,
                            &tables.AlphaIndexPrices, &tables.BuyIndexVol, &tables.SellIndexVol}) {
            SizeDayArray(*a, days);
        }
        state.Dimension(funds);
        pairwise.Size(funds);
    }

    /// A fresh context over the market (call after setting options and run values).
    RankingContext& Context() {
        context = std::make_unique<RankingContext>(market, options, run, tables, state, pairwise);
        return *context;
    }

    /// Fills every day of a fund's row of a table with one value.
    void FillRow(IndicatorTable& table, int fund, Single value) {
        for (int d = 0; d <= table.LastDay(); ++d) table(fund, d) = value;
    }

    /// The scores of funds 1..N as the last measure left them.
    std::vector<Single> Scores() const {
        return {state.RankScores.begin() + 1, state.RankScores.end()};
    }

    MarketData market;
    RankingOptions options;
    RankingRunValues run;
    IndicatorTables tables;
    RankingState state;
    PairwiseTables pairwise;
    std::unique_ptr<RankingContext> context;
};

} // namespace kv::test
