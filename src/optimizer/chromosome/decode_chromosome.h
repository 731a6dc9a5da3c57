// Decoding one chromosome into a complete strategy: the strategy record that the strategy
// screen shows and a strategy file holds, plus the count of rules it switches on.
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"

namespace kv {

/// Fills `ctx.record` from the chromosome's genes and the option screens as they stand.
/// `factor` is 1 for a plain decode, 1 + R/100 or 1 - R/100 for the robustness decodes.
/// Sets StopRuleCount to 0, joins GeneBits into Chromosome, then runs the stretches in
/// order: strategy and portfolio genes, stops and hold options, rate-of-return rules and
/// strategy options, buy filters, adjustments and rules with the copied fields, and the
/// optimized family. Fields no stretch writes keep their values. An error ends the decode
/// where it happens (fields decoded so far keep their new values) as a
/// ChromosomeDecodeError naming the box, gene or rule. A robustness decode redraws from
/// the individual and `factor` alone, never from `ctx.random`: it gives the same strategy
/// whenever it is decoded.
void DecodeChromosomeToStrategy(DecodeContext& ctx, Single factor);

} // namespace kv
