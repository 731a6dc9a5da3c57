/*
 * Fills the engine's loader slots with closures over the market-data functions. Each closure keeps
 * a copy of the `current` callback and calls it at load time, so a load works on the state of that
 * moment and not of the binding. The overloads build on each other: a fixed context becomes a
 * callback, and a context callback becomes a source callback for the index loaders.
 */
#include "engine/market_loaders.h"

#include "engine/engine_context.h"
#include "marketdata/fund_loading.h"
#include "marketdata/index_series.h"
#include "platform/runtime/integer_math.h"

#include <string>
#include <vector>

namespace kv {

void BindIndexLoaders(MarketLoaders& loaders, std::function<SeriesSource()> current) {
    loaders.LoadAlphaIndex = [current](const std::string& symbol, const AlphaLookBacks& lookBacks,
                                       DayArray& target) {
        return LoadAlphaIndex(current(), symbol, lookBacks, target);
    };
    loaders.LoadIndexEMA = [current](std::string_view symbol, Integer days, Integer lastDay,
                                     DayArray& ema, DayArray& prices) {
        LoadIndexEMA(current(), std::string(symbol), days, lastDay, ema, prices);
    };
    loaders.FetchIndexSeries = [current](MarketData& md, const std::string& symbol) {
        // The loader works in IssueBuffer itself: load aside, then hand the series over.
        std::vector<Single> series;
        const Long first = LoadIndexSeries(current(), symbol, series);
        // Reached only when the load returned normally; if it throws, this hand-over is skipped.
        // The move replaces whatever the buffer held.
        md.IssueBuffer = std::move(series);
        return ToInteger(first);
    };
    loaders.LoadIndexSeries = [current](const std::string& symbol, DayArray& series) {
        return ToInteger(LoadIndexSeries(current(), symbol, series));
    };
}

void BindMarketLoaders(MarketLoaders& loaders, std::function<MarketContext()> current) {
    loaders.LoadSelectedFamilies = [current](const std::vector<std::string>& lines) {
        // A local copy for this one load: changes to the context's own fields end with the call.
        MarketContext context = current();
        LoadSelectedFamilies(context, lines);
    };
    loaders.LoadSelectedListFunds = [current](const std::vector<std::string>& lines) {
        MarketContext context = current();
        LoadSelectedListFunds(context, lines);
    };
    // A source refers to the context's market, service and person, which outlive the call.
    BindIndexLoaders(loaders, [current] {
        // The local context is gone once the source is returned, so a source must not refer to the
        // context object itself.
        MarketContext context = current();
        return SeriesSource(context);
    });
}

void BindMarketLoaders(MarketLoaders& loaders, MarketContext& context) {
    // Captured by reference but returned by value: each load copies the context as it then stands,
    // so later changes to it are picked up.
    BindMarketLoaders(loaders, [&context] { return context; });
}

} // namespace kv
