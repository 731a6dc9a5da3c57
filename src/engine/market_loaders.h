// The engine's market-data loaders bound to the program's market-data code.
#pragma once

namespace kv {

struct MarketContext;
struct MarketLoaders;

/// Binds every loader to the market-data functions working on `context` (which must
/// outlive the loaders).
void BindMarketLoaders(MarketLoaders& loaders, MarketContext& context);

} // namespace kv
