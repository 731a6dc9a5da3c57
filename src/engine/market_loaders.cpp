#include "engine/market_loaders.h"

#include "engine/engine_context.h"
#include "marketdata/fund_loading.h"
#include "marketdata/index_series.h"
#include "platform/runtime/integer_math.h"

#include <string>
#include <vector>

namespace kv {

void BindMarketLoaders(MarketLoaders& loaders, std::function<MarketContext()> current) {
    loaders.LoadSelectedFamilies = [current](const std::vector<std::string>& lines) {
        MarketContext context = current();
        LoadSelectedFamilies(context, lines);
    };
    loaders.LoadSelectedListFunds = [current](const std::vector<std::string>& lines) {
        MarketContext context = current();
        LoadSelectedListFunds(context, lines);
    };
    loaders.LoadAlphaIndex = [current](const std::string& symbol, const AlphaLookBacks& lookBacks,
                                       DayArray& target) {
        MarketContext context = current();
        return LoadAlphaIndex(context, symbol, lookBacks, target);
    };
    loaders.LoadIndexEMA = [current](std::string_view symbol, Integer days, Integer lastDay,
                                     DayArray& ema, DayArray& prices) {
        MarketContext context = current();
        LoadIndexEMA(context, std::string(symbol), days, lastDay, ema, prices);
    };
    loaders.FetchIndexSeries = [current](MarketData& md, const std::string& symbol) {
        // The loader works in IssueBuffer itself: load aside, then hand the series over.
        MarketContext context = current();
        std::vector<Single> series;
        const Long first = LoadIndexSeries(context, symbol, series);
        md.IssueBuffer = std::move(series);
        return ToInteger(first);
    };
    loaders.LoadIndexSeries = [current](const std::string& symbol, DayArray& series) {
        MarketContext context = current();
        return ToInteger(LoadIndexSeries(context, symbol, series));
    };
}

void BindMarketLoaders(MarketLoaders& loaders, MarketContext& context) {
    BindMarketLoaders(loaders, [&context] { return context; });
}

} // namespace kv
