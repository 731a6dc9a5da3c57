#include "engine/market_loaders.h"

#include "engine/engine_context.h"
#include "marketdata/fund_loading.h"
#include "marketdata/index_series.h"
#include "platform/runtime/integer_math.h"

#include <string>
#include <vector>

namespace kv {

void BindMarketLoaders(MarketLoaders& loaders, MarketContext& context) {
    loaders.LoadSelectedFamilies = [&context](const std::vector<std::string>& lines) {
        LoadSelectedFamilies(context, lines);
    };
    loaders.LoadSelectedListFunds = [&context](const std::vector<std::string>& lines) {
        LoadSelectedListFunds(context, lines);
    };
    loaders.LoadAlphaIndex = [&context](DayArray& target) { LoadAlphaIndex(context, target); };
    loaders.LoadIndexEMA = [&context](std::string_view symbol, Integer days, Integer lastDay,
                                      DayArray& ema, DayArray& prices) {
        LoadIndexEMA(context, std::string(symbol), days, lastDay, ema, prices);
    };
    loaders.FetchIndexSeries = [&context](MarketData& md, const std::string& symbol) {
        // The loader works in IssueBuffer itself: load aside, then hand the series over.
        std::vector<Single> series;
        const Long first = LoadIndexSeries(context, symbol, series);
        md.IssueBuffer = std::move(series);
        return ToInteger(first);
    };
    loaders.LoadIndexSeries = [&context](const std::string& symbol, DayArray& series) {
        return ToInteger(LoadIndexSeries(context, symbol, series));
    };
}

} // namespace kv
