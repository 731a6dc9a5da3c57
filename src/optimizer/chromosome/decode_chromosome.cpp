#include "optimizer/chromosome/decode_chromosome.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_frame.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/decode_stops_a.h"
#include "platform/runtime/random.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kv {

namespace {

// The draws of a robustness move's redraws: from the individual and the factor alone.
UniformRandom MoveDraws(const std::string& chromosome, Single factor) {
    std::uint32_t h = 2166136261u; // FNV-1a over the chromosome and the factor's bits
    const auto mix = [&h](unsigned char c) { h = (h ^ c) * 16777619u; };
    for (char c : chromosome) mix(static_cast<unsigned char>(c));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &factor, sizeof bits);
    for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(bits >> (8 * i)));
    return UniformRandom(h ^ (h >> 24));
}

// The stretches of a decode, in order.
void DecodeStretches(DecodeContext& ctx, Single factor) {
    DecodeStrategyAndPortfolioGenes(ctx, factor);
    DecodeStopsAndHoldOptions(ctx, factor);
    DecodeReturnRulesAndStrategyOptions(ctx, factor);
    DecodeBuyFilters(ctx, factor);
    DecodeAdjustmentsCrossoverTrendlineAndFlags(ctx, factor);
    DecodeOptimizedFamily(ctx);
}

} // namespace

void DecodeChromosomeToStrategy(DecodeContext& ctx, Single factor) {
    ctx.StopRuleCount = 0;
    JoinGeneBits(ctx.chromosome);
    if (factor != 1.0f) {
        // A robustness move is the individual scaled. Where the scaled periods must be drawn
        // again ("Force Short < Long"), the draws come from the individual itself, never the
        // run's: the move gives the same strategy whenever and after whatever it is decoded,
        // so a listed row re-runs to its figures.
        UniformRandom own = MoveDraws(ctx.chromosome.Chromosome, factor);
        DecodeContext moved{ctx.chromosome,
                            ctx.screens,
                            ctx.record,
                            ctx.StopRuleCount,
                            own,
                            ctx.ProgramDirectory,
                            ctx.OptimizerDataDirectory,
                            ctx.familyBuffers,
                            ctx.RunTopPctModel,
                            ctx.CreateGenFNU,
                            ctx.GenBestIndex,
                            ctx.CreateGenDetail};
        DecodeStretches(moved, factor);
        return;
    }
    DecodeStretches(ctx, factor);
}

} // namespace kv
