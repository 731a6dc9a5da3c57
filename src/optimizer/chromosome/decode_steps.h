// The later stretches of decoding a chromosome, each run whole, in this order, after the
// stops and hold options: rate-of-return rules, BOSS stop, strategy adjustment, BOOM, BAT
// and RSI stop; the buy filters; the stop and filter adjustments, crossover and trendline
// rules, option flags and the remaining copied fields; last the optimized family.
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"

namespace kv {

/// Genes 30 to 35, 37 to 39, 54, 55, 61 to 79 and 123 to 126: the rate-of-return buy
/// filter and sell stop, the BOSS stop, the strategy adjustment, BOOM, BAT and the RSI stop.
void DecodeReturnRulesAndStrategyOptions(DecodeContext& ctx, Single factor);

/// Genes 80 to 93: the EMA, parabolic, RSI, correlation and beta buy filters and the beta
/// filter's correlation choice.
void DecodeBuyFilters(DecodeContext& ctx, Single factor);

/// Genes 94 to 122 and 127: the four stop and filter adjustments, the EMA crossover stop
/// and buy filter, the trendline buy filter and stop, the log-trendline and RAT flags and
/// the fields every decode copies from the option screens or sets to fixed values.
void DecodeAdjustmentsCrossoverTrendlineAndFlags(DecodeContext& ctx, Single factor);

/// Gene 36, only while the family is optimized: brings the family up to its minimum size
/// and writes it as the working family file the decoded strategy ranks.
void DecodeOptimizedFamily(DecodeContext& ctx);

} // namespace kv
