// The buy-filter stretch of decoding (DecodeBuyFilters, declared with the other
// stretches): the EMA, parabolic, RSI, correlation and beta buy filters, and the beta
// filter's correlation choice.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

/// The parabolic maximum every decoded parabolic buy filter works with.
inline constexpr Single DecodedParabolicBuyMax = 0.2f;

} // namespace kv
