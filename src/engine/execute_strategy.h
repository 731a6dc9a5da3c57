// The Execute driver: the price data of the chosen funds and the money-market fund, the
// trendline tables, the short-trading inverse series, the signal and trade-day tables,
// then the simulation run.
#pragma once

namespace kv {

struct EngineContext;
struct MarketData;
struct RunSetUpValues;

/// One Execute of the strategy screen's values `screen`. Reloads the prices on every run the person
/// started, on the optimizer's first evaluation, on every evaluation while families are optimized,
/// and whenever the last load did not complete. Reports its own refusals and failures and always
/// returns with the pointer restored and the status panel hidden.
void ExecuteStrategy(EngineContext& ctx, const RunSetUpValues& screen);

/// Turns the prices of every loaded fund but the last (the money-market fund) into their
/// inverse series: 200 on the first priced day, then the negated daily returns compounded.
void InvertPriceSeries(MarketData& md);

} // namespace kv
