// The engine's market-data loaders bound to the program's market-data code.
#pragma once

#include <functional>

namespace kv {

struct MarketContext;
struct MarketLoaders;
struct SeriesSource;

/// Binds the index-series loaders (Alpha index, index EMA, Beta/Corr index, merged systems)
/// to the market-data functions working on the source `current` gives at each load.
void BindIndexLoaders(MarketLoaders& loaders, std::function<SeriesSource()> current);

/// Binds every loader to the market-data functions working on the context `current` gives
/// at each load, so a folder its owner changed since is followed.
void BindMarketLoaders(MarketLoaders& loaders, std::function<MarketContext()> current);

/// Binds every loader to the market-data functions working on `context` (which must
/// outlive the loaders).
void BindMarketLoaders(MarketLoaders& loaders, MarketContext& context);

} // namespace kv
