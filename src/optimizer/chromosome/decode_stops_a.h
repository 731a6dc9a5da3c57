// The second stretch of decoding a chromosome: the trailing-loss, parabolic and Kase Dev
// stops, the money-market minimum hold, the correlation limit, POP, short trading, and
// the dynamic and EMA stops.
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"

namespace kv {

/// The parabolic maximum every decoded parabolic stop works with.
inline constexpr Single DecodedParabolicMax = 0.2f;

/// The factor of the maximum correlation: a tenth of the decode's deviation from 1, so a
/// robustness decode moves it by 1 % where other genes move by 10 %.
long double DampedFactor(Single factor);

/// Decodes genes 17 to 29, 41, 43, 44, 46, 47, 49, 50, 52, 56 to 60 (the five stops by
/// the day-range rule), 5 (money-market hold), 1 to 3 (correlation limit) and 10 (POP)
/// into the record, in that order of the stops and options, and sets ShortTrading to 0.
void DecodeStopsAndHoldOptions(DecodeContext& ctx, Single factor);

} // namespace kv
