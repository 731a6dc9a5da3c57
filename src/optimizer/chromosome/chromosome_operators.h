// The small operators on the chromosome: drawing a random individual, redrawing the
// strategy-code gene until the option screen admits its strategy, testing a bred child's
// strategy code, and redrawing the buy and sell periods. Every draw comes from the given
// generator, one per bit in increasing position: the program's generator is never
// seeded, so the number and order of the draws are part of what a run produces.
#pragma once

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/types.h"

#include <string>
#include <vector>

namespace kv {

class RandomSource;

/// Highest strategy code that names a strategy; 29 to 31 never do.
inline constexpr int MaxStrategyCode = 28;

/// The switches that admit strategy codes.
struct StrategyAdmissionScreens {
    StrategyAdmissionScreens(const FrmOptValues& o1, const FrmOpt4Values& o4);
    /// frmOpt's switches: chkStrategy(0..12) and the slope-type boxes.
    struct Strategies {
        TakenRow<TakenSwitch, 13> chkStrategy;
        TakenSwitch chkSlope1L, chkSlope1N, chkSlope1Q, chkSlope2L, chkSlope2N, chkSlope2Q;
        TakenSwitch chkSlope3L, chkSlope3N, chkSlope3Q, chkSlope4L, chkSlope4N, chkSlope4Q;
    } frmOpt;
    /// frmOpt4's switch: chkPOP, needed by the POP codes.
    struct Pop {
        TakenSwitch chkPOP;
    } frmOpt4;
};

/// "1" when a draw is at least 0.5 (compared in single precision), else "0".
char RandomBit(RandomSource& random);

/// True when `code` is 0 to 28 and every box its strategy needs is checked.
bool IsStrategyCodeAdmitted(double code, const StrategyAdmissionScreens& screens);

/// True when at least one strategy code is admitted by the boxes as they stand.
bool AnyStrategyAdmitted(const StrategyAdmissionScreens& screens);

/// GeneBits(1) to GeneBits(ChromLen), in order, each a random bit (ChromLen draws).
/// Leaves Chromosome as it was; the next RepairStrategyGene joins it.
void RandomizeChromosome(ChromosomeState& state, RandomSource& random);

/// Joins GeneBits into Chromosome and, while gene 6's code is not admitted, redraws
/// gene 6 and joins again. When the boxes admit no code at all it draws nothing and
/// raises error 5 with a message naming what to check, instead of drawing for ever.
void RepairStrategyGene(ChromosomeState& state, const StrategyAdmissionScreens& screens,
                        RandomSource& random);

/// Sets `valid` to 0 when gene 6 of `population[index]` (laid out by `table`) holds a
/// code that is not admitted; leaves it as it was otherwise, so one refusal among several
/// calls survives. Error 9 when `index` is outside the array.
void IsStrategyGeneValid(int index, const std::vector<std::string>& population, Integer& valid,
                         const GeneTable& table, const StrategyAdmissionScreens& screens);

/// A new random bit for each position of gene 6 in GeneBits (5 draws). Leaves
/// Chromosome as it was.
void RandomizeStrategyGene(ChromosomeState& state, RandomSource& random);

/// A new random bit for each position of gene 7, then of gene 8, in GeneBits (6 + 6
/// draws), then joins GeneBits into Chromosome.
void RandomizeBuySellPeriodGenes(ChromosomeState& state, RandomSource& random);

} // namespace kv
