// The ranking measures over a full-size market: each strategy ranks 500 funds on every day
// of 7,560 days (measure, score sort and best-first order). Items per second are fund-days
// ranked per second.
#include "indicators/bands.h"
#include "indicators/ema_rsi.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/ranking_options.h"
#include "indicators/ranking_state.h"
#include "indicators/strategy_type.h"
#include "indicators/volatility.h"
#include "marketdata/market_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

// Funds and days are both numbered from 1 here, which is why the price table and each price array
// get one element more than their count; slot 0 holds no fund or day.
constexpr int kFunds = 500;
constexpr int kDays = MaxPriceDays;
// The look-backs also fix the tables: the short and momentum averages are built over 20 days and
// the long one over 60, so a change here rebuilds the tables to match the ranking calls.
constexpr Integer kBuyPeriod = 60;
constexpr Integer kSellPeriod = 20;

// A deterministic random walk per fund (every tenth fund starts a year late) with the
// tables every measure reads.
struct BenchMarket {
    MarketData md;
    IndicatorTables tables;

    BenchMarket() {
        std::uint64_t seed = 2024;
        // The unsigned product wraps modulo 2^64 by design. Dropping the low 11 bits leaves 53,
        // and dividing by 2^53 gives a double from 0 up to, but not including, 1. The fixed seed
        // makes each run draw the same prices, as long as the order of the draws stays the same.
        auto next = [&seed] {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(seed >> 11) / 9007199254740992.0;
        };
        md.NumDays = kDays;
        md.MaxDays = kDays;
        md.NumLoadedFunds = kFunds;
        md.PriceTable.resize(kFunds + 1);
        for (int f = 1; f <= kFunds; ++f) {
            auto& price = md.PriceTable[f].Price;
            price.assign(MaxPriceDays + 1, 0.0f);
            const int start = f % 10 == 0 ? 253 : 1;
            double p = 10.0 + 40.0 * next();
            for (int d = 1; d <= kDays; ++d) {
                // One day's step lies between about -1.49% and +1.51%, averaging +0.009%, so a
                // price stays positive. The draw is made on unpriced days too, so a fund's late
                // start does not shift the numbers later funds get.
                p *= 1.0 + (next() - 0.497) * 0.03;
                price[d] = d < start ? -1.0f : static_cast<Single>(p);
            }
        }
        SizeDayArray(tables.AlphaIndexPrices, kDays);
        double p = 100.0;
        for (int d = 1; d <= kDays; ++d) {
            p *= 1.0 + (next() - 0.497) * 0.02;
            tables.AlphaIndexPrices[d] = static_cast<Single>(p);
        }
        // The tables must have their size before the Calc functions below fill them, and the index
        // walk above must be complete before the volatility passes read it.
        for (IndicatorTable* t :
             {&tables.BoomTable, &tables.BatTable, &tables.MomentumEMATable, &tables.ShortEMATable,
              &tables.LongEMATable, &tables.BuyFundVolTable, &tables.SellFundVolTable}) {
            t->Size(kFunds, kDays);
        }
        SizeDayArray(tables.BuyIndexVol, kDays);
        SizeDayArray(tables.SellIndexVol, kDays);
        CalcBoomBands(md, 2.0f, 20, kFunds, kDays, tables.BoomTable);
        CalcBatBands(md, 2.0f, 20, kFunds, kDays, tables.BatTable);
        // Both periods repeat the 20 passed to the band calculations above and must change with
        // it.
        tables.BoomPeriod = 20;
        tables.BatPeriod = 20;
        CalcFundEMA(md, kSellPeriod, kDays, tables.MomentumEMATable);
        CalcFundEMA(md, kSellPeriod, kDays, tables.ShortEMATable);
        CalcFundEMA(md, kBuyPeriod, kDays, tables.LongEMATable);
        CalcVolatility(md, tables.AlphaIndexPrices, kBuyPeriod, kFunds, kDays,
                       tables.BuyFundVolTable, tables.BuyIndexVol);
        CalcVolatility(md, tables.AlphaIndexPrices, kSellPeriod, kFunds, kDays,
                       tables.SellFundVolTable, tables.SellIndexVol);
    }
};

// Built once, on the first call, and then shared unchanged by the remaining cases. The call comes
// before the timing loop, so the build is not measured.
const BenchMarket& Market() {
    static const BenchMarket market;
    return market;
}

enum Variant : int {
    Plain = 0,
    Pop = 1,
    Boom = 2,
    PopBoom = 3,
    Bat = 4,
    NonLinear = 5,
    Quadratic = 6
};

// Ranks both sides of every day from the first day with a full look-back to the last.
void RankEveryDay(benchmark::State& bm, StrategyType strategy, int variant) {
    const BenchMarket& market = Market();
    RankingOptions options;
    options.txtTrend = 3;
    options.txtBOmin = 2;
    options.txtBatmin = 2;
    options.txtSMAPeriod = 21;
    options.chkTrend = variant == Pop || variant == PopBoom ? 1 : 0;
    // The Bat variant switches on both band flags, while Boom sets only the first.
    options.chkBO = variant == Boom || variant == PopBoom || variant == Bat ? 1 : 0;
    options.chkBat = variant == Bat ? 1 : 0;
    RankingRunValues run;
    run.StrategyIndex = StrategyIndexOf(strategy);
    run.UserMinHold = 30;
    run.MoneyMarketMinHold = 1;
    run.BuySlopeType = variant == NonLinear ? 1 : variant == Quadratic ? 2 : 0;
    run.SellSlopeType = run.BuySlopeType;
    RankingState state;
    state.Dimension(kFunds);
    PairwiseTables pairwise;
    pairwise.Size(kFunds);
    RankingContext ctx(market.md, options, run, market.tables, state, pairwise);

    // With a 60-day buy period this is day 122, leaving room for two full look-backs before it.
    const int firstDay = 2 * kBuyPeriod + 2;
    const bool pairwiseStrategy = strategy == StrategyType::PairwiseStrength;
    for (auto _ : bm) {
        state.ResetSlopeCache();
        // Pairwise strength gets one direct call for day 121, the day before the loop, ahead of
        // the daily calls from day 122 on.
        if (pairwiseStrategy) {
            RankPairwiseStrength(ctx, 1, kBuyPeriod, kSellPeriod, kFunds, kFunds, firstDay - 1,
                                 state.SellRankOrder);
        }
        for (int day = firstDay; day <= kDays; ++day) {
            // Funds with a price at the start of the longest look-back (the run's FundsAvailable).
            const RankingCall call{
                static_cast<Integer>(day), kBuyPeriod, kSellPeriod,
                static_cast<Integer>(kFunds - (day - kBuyPeriod < 253 ? kFunds / 10 : 0))};
            // Through day 312 the look-back starts before day 253, so the call passes 450 funds;
            // from day 313 it passes 500. The late funds are every tenth number, so 450 is a count
            // and not the highest fund number.
            RankStrategySide(ctx, RankSide::Sell, call);
            if (!pairwiseStrategy) RankStrategySide(ctx, RankSide::Buy, call);
        }
        // Makes the compiler treat the orders as used, so it cannot drop the ranking work.
        benchmark::DoNotOptimize(state.BuyRankOrder.data());
        benchmark::ClobberMemory();
    }
    // Must follow the loop above, where pairwise strength skips the buy call. Over 7,560 days a
    // two-sided pass counts 7,439 × 500 × 2 = 7,439,000 items, with 500 funds counted even on days
    // that pass 450.
    const int sides = pairwiseStrategy ? 1 : 2;
    bm.SetItemsProcessed(bm.iterations() * static_cast<int64_t>(kDays - firstDay + 1) * kFunds *
                         sides);
}

void BM_Rank(benchmark::State& bm) {
    RankEveryDay(bm, static_cast<StrategyType>(bm.range(0)), static_cast<int>(bm.range(1)));
}

// Each strategy number from 0 to 12 runs plain, and some run again with variants.
void Strategies(benchmark::internal::Benchmark* b) {
    b->ArgNames({"strategy", "variant"});
    b->Args({0, Plain})->Args({0, Pop})->Args({0, Boom})->Args({0, PopBoom});
    b->Args({3, Plain})->Args({3, Bat})->Args({3, NonLinear})->Args({3, Quadratic});
    b->Args({1, Plain})->Args({2, Plain})->Args({4, Plain});
    b->Args({5, Plain})->Args({5, Pop})->Args({6, Plain})->Args({7, Plain})->Args({7, Boom});
    b->Args({8, Plain})->Args({9, Plain})->Args({10, Plain})->Args({10, Boom});
    b->Args({11, Plain})->Args({12, Plain})->Args({12, Boom});
}

BENCHMARK(BM_Rank)->Apply(Strategies)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace kv
