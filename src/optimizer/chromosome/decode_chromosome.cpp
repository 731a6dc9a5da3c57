#include "optimizer/chromosome/decode_chromosome.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_frame.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/decode_stops_a.h"

namespace kv {

void DecodeChromosomeToStrategy(DecodeContext& ctx, Single factor) {
    ctx.StopRuleCount = 0;
    JoinGeneBits(ctx.chromosome);
    DecodeStrategyAndPortfolioGenes(ctx, factor);
    DecodeStopsAndHoldOptions(ctx, factor);
    DecodeReturnRulesAndStrategyOptions(ctx, factor);
    DecodeBuyFilters(ctx, factor);
    DecodeAdjustmentsCrossoverTrendlineAndFlags(ctx, factor);
    DecodeOptimizedFamily(ctx);
}

} // namespace kv
