// Breeding: the next generation's chromosomes from the best list and the ranked
// individuals of the generation just evaluated, through a fitness-sized roulette wheel
// (damped for parents too alike), one-point crossover, pre-drawn single-bit mutations and
// the rejection of children whose strategy code is not admitted; then the rows kept for the
// restart file and the best-results command.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <vector>

namespace kv {

struct OptimizerContext;

/// Diversity of a set of parents, in percent (0 for identical parents, at most 50).
struct ParentDiversity {
    std::vector<Single> individual; ///< per slot 1..S (element 0 unused): 100 × its deviation
    Single population = 0;          ///< 100 × the mean deviation over the slots
};

/// The diversity of `parents` (slots 1..S, element 0 unused) over `chromLen` positions.
ParentDiversity MeasureDiversity(const std::vector<std::string>& parents, int chromLen);

/// A slot's selection weight: d / MinDiv when damping is on and the minimum diversity is
/// above both the population's and the slot's diversity, else 1.
Single SelectionWeight(bool damp, Single minDiversity, Single populationDiversity,
                       Single slotDiversity);

/// Cumulative selection percentages c_1..c_S (element 0 unused) from the slots' weights and
/// fitnesses: shares w × f when higher is better, w / f otherwise. A total that is 0 or not
/// a number gives every slot an equal share.
std::vector<double> CumulativeSelection(const std::vector<Single>& weights,
                                        const std::vector<double>& fitness, bool higherIsBetter);

/// The first slot s (1..S) with c_s >= draw; the last slot when rounding left none.
int PickSlot(const std::vector<double>& cumulative, double draw);

/// The diversity item of a completed generation: its number, three blanks, the diversity.
std::string DiversityItem(Long generation, Single diversity);

/// Whether the generation just evaluated leaves parents to breed from: a best row and an
/// accepted individual among its survivors.
bool GenerationHasParents(const OptimizerContext& ctx);

/// BreedNextGeneration: sizes the next generation from frmOpt3, takes the parents, adds
/// the diversity item (not after a restart load), mates on the roulette wheel, keeps the
/// best, ranked and history rows and empties the current-population lists; Generation
/// + 1, NextIndividual 1, EvaluatedInGeneration 0. An option that is not a number, no
/// parents (an empty best list or no accepted individual), a population below two or a
/// chromosome no mating can make valid raise a run-time error before anything changes.
/// Fewer ranked rows than survivors makes every ranked row a survivor.
void BreedNextGeneration(OptimizerContext& ctx);

} // namespace kv
