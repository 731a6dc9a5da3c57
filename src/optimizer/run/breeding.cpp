/*
 * Breeds the next generation from the one just evaluated. BreedNextGeneration gathers parent
 * chromosomes from the two result lists, then passes them through MeasureDiversity,
 * SelectionWeight and CumulativeSelection to build the roulette wheel on which PickSlot chooses
 * mates. Parents, weights, fitnesses and children are all held from index 1, with element 0
 * unused. The optimizer state and the lists are changed only after mating has finished, and the
 * lists are copied into the kept rows before they are emptied.
 */
#include "optimizer/run/breeding.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Int(Rnd × n + 1), the product and the sum formed in single precision.
Long DrawIndex(RandomSource& random, double n) {
    // A random value of 0.375 with n = 100 gives 37.5, then 38.5, then index 38.
    const Single product = static_cast<Single>(random.Next() * n);
    const Single shifted = static_cast<Single>(product + 1.0);
    return static_cast<Long>(IntPart(shifted));
}

// Numeric value of character j (1-based) of a chromosome: 0 past its end.
int BitAt(const std::string& chromosome, int j) {
    if (j < 1 || j > static_cast<int>(chromosome.size())) return 0;
    return chromosome[static_cast<std::size_t>(j - 1)] == '1' ? 1 : 0;
}

// `position` counts from 1, and one outside the string changes nothing. A character whose numeric
// value is 0 becomes '1', any other becomes '0'.
void Flip(std::string& child, int position) {
    if (position < 1 || position > static_cast<int>(child.size())) return;
    char& c = child[static_cast<std::size_t>(position - 1)];
    c = Val(std::string(1, c)) == 0 ? '1' : '0';
}

std::string Left(const std::string& s, int n) {
    return s.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(n, s.size()))));
}

// Characters from position `from` (1-based) to the end.
std::string From(const std::string& s, int from) {
    // `from` must be at least 1, because 0 would wrap to a huge offset and make substr throw. A
    // start past the end gives an empty string, which crossover relies on when the cut falls at
    // the chromosome's end.
    if (from > static_cast<int>(s.size())) return {};
    return s.substr(static_cast<std::size_t>(from - 1));
}

// Attempts allowed per pair before mating is given up: children whose strategy code is
// never admitted would otherwise be bred for ever.
constexpr Long AttemptsPerPair = 10000;

} // namespace

// Finds the mean bit at each position, then each parent's average distance from those means.
// Parents "10" and "11" have means 1 and 0.5; each deviates by 0 and 0.5, on average 0.25, so both
// slots and the population come to 25 percent. With no slots or no positions everything stays 0.
ParentDiversity MeasureDiversity(const std::vector<std::string>& parents, int chromLen) {
    const int S = static_cast<int>(parents.size()) - 1;
    ParentDiversity d;
    d.individual.assign(static_cast<std::size_t>(S + 1), 0);
    if (S < 1 || chromLen < 1) return d;
    std::vector<Single> mean(static_cast<std::size_t>(chromLen + 1), 0);
    for (int j = 1; j <= chromLen; ++j) {
        double ones = 0;
        for (int s = 1; s <= S; ++s) ones += BitAt(parents[static_cast<std::size_t>(s)], j);
        mean[static_cast<std::size_t>(j)] = static_cast<Single>(ones / S);
    }
    double sumDeviation = 0;
    for (int s = 1; s <= S; ++s) {
        double sum = 0;
        for (int j = 1; j <= chromLen; ++j)
            sum += std::fabs(static_cast<double>(mean[static_cast<std::size_t>(j)]) -
                             BitAt(parents[static_cast<std::size_t>(s)], j));
        // Rounded to single precision before it is scaled and summed, so the population figure is
        // the mean of the rounded deviations.
        const Single deviation = static_cast<Single>(sum / chromLen);
        d.individual[static_cast<std::size_t>(s)] = static_cast<Single>(100.0 * deviation);
        sumDeviation += deviation;
    }
    d.population = static_cast<Single>(100.0 * (sumDeviation / S));
    return d;
}

// Both diversities must lie below the minimum for damping to act. With a minimum of 20, a
// population at 15 and a slot at 5, the weight is 0.25; if the population were at 25, it would be
// 1. The divisor cannot be 0 here, as it is greater than a diversity that is never negative.
Single SelectionWeight(bool damp, Single minDiversity, Single populationDiversity,
                       Single slotDiversity) {
    if (damp && minDiversity > populationDiversity && minDiversity > slotDiversity)
        return static_cast<Single>(slotDiversity / static_cast<double>(minDiversity));
    return 1;
}

std::vector<double> CumulativeSelection(const std::vector<Single>& weights,
                                        const std::vector<double>& fitness, bool higherIsBetter) {
    // `weights` must include its unused element 0, as an empty vector would wrap this count.
    const std::size_t S = weights.size() - 1;
    std::vector<double> share(S + 1, 0), c(S + 1, 0);
    double total = 0;
    for (std::size_t s = 1; s <= S; ++s) {
        // With weights of 1 and fitnesses 3 and 1, higher-is-better gives shares 3 and 1 and
        // cumulative values 75 and 100; lower-is-better gives 1/3 and 1, so 25 and 100.
        share[s] = higherIsBetter ? weights[s] * fitness[s] : weights[s] / fitness[s];
        total += share[s];
    }
    // A fitness of 0 divides to infinity when lower is better, and fitnesses that are all 0 total
    // 0 when higher is better. Either way the slots share the wheel equally: four slots get 25,
    // 50, 75 and 100.
    const bool usable = std::isfinite(total) && total != 0;
    double running = 0;
    for (std::size_t s = 1; s <= S; ++s) {
        if (usable) {
            running += share[s];
            c[s] = 100 * running / total;
        } else {
            c[s] = 100.0 * static_cast<double>(s) / static_cast<double>(S);
        }
    }
    return c;
}

// With cumulative values 75 and 100, a draw of 75 picks slot 1 and a draw of 76 picks slot 2. The
// final return covers a last value that rounding left just under 100 when the draw is 100.
int PickSlot(const std::vector<double>& cumulative, double draw) {
    const int S = static_cast<int>(cumulative.size()) - 1;
    for (int s = 1; s <= S; ++s)
        if (cumulative[static_cast<std::size_t>(s)] >= draw) return s;
    return S;
}

std::string DiversityItem(Long generation, Single diversity) {
    return std::to_string(generation) + "   " + GeneralTextSingle(diversity);
}

namespace {

// The population size frmOpt3 gives, always even.
Integer PopulationSizeOf(const FrmOpt3Values& o3, int chromLen) {
    // The first option sizes the population as a multiple of the chromosome length, the other as a
    // plain number. Half the size is rounded and then doubled, which keeps it even: 1.5 times a
    // length of 41 is 61.5, halved 30.75, rounded 31, giving 62.
    const double h = o3.OptPopSize[0].Value() ? o3.txtPopSize[0].Number() * chromLen / 2
                                              : o3.txtPopSize[1].Number() / 2;
    return IntMul(2, CInt(h));
}

// Survivors: the share of the generation just evaluated that is not dropped, at most its
// ranked rows.
Long Survivors(const OptimizerContext& ctx, Integer populationSize) {
    const OptimizerState& st = ctx.state;
    // The first generation may have had a size of its own, so its survivors are a share of that
    // size.
    const Long n = st.Generation == 1 ? st.FirstPopulationSize : populationSize;
    // Dropping 40 percent of 200 individuals leaves 120 survivors, or fewer if the ranked list is
    // shorter.
    const Long S = CLng((1 - ctx.screens.Values().frmOpt3.txtSelPct.Number() / 100) * n);
    return std::min<Long>(S, st.frmResults.lstResults.ListCount());
}

} // namespace

// Tests the same two conditions under which BreedNextGeneration raises its no-parent error, so a
// caller can ask first.
bool GenerationHasParents(const OptimizerContext& ctx) {
    const Integer populationSize =
        PopulationSizeOf(ctx.screens.Values().frmOpt3, ctx.chromosome.ChromLen);
    return ctx.state.frmResults.lstBest.ListCount() >= 1 && Survivors(ctx, populationSize) >= 1;
}

void BreedNextGeneration(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    const FrmOpt3Values& o3 = ctx.screens.Values().frmOpt3;
    const ChromosomeState& chrom = ctx.chromosome;
    const int chromLen = chrom.ChromLen;
    FrmResults& res = ctx.state.frmResults;
    RandomSource& random = ctx.random;

    const Integer populationSize = PopulationSizeOf(o3, chromLen);
    // The mating loop fills its first pair before it tests whether it is done, so there must be
    // room for at least one pair.
    if (populationSize < 2)
        throw RuntimeError(err::InvalidProcedureCall,
                           "The Population Size gives fewer than two individuals to breed");

    // Must be taken while Generation is still the one just evaluated and the ranked list is still
    // filled.
    const Long S = Survivors(ctx, populationSize);
    const int B = res.lstBest.ListCount();
    const int R = res.lstResults.ListCount();
    if (B < 1 || S < 1)
        throw RuntimeError(err::InvalidProcedureCall,
                           "No accepted individual to breed the next generation from");

    // Parent slots: the best list's first M - 1 rows, then the ranked rows.
    const Long M = std::min<Long>(B, S);
    std::vector<std::string> parents(static_cast<std::size_t>(S + 1));
    const auto chromosomeOf = [&](const std::string& row) {
        return From(row, ResultLineChromosomeColumn).substr(0, static_cast<std::size_t>(chromLen));
    };
    // With 10 best rows and 50 survivors M is 10: slots 1 to 9 take best rows 0 to 8, and slots 10
    // to 50 take ranked rows 0 to 40. Survivors never exceed the ranked rows, so these indexes
    // stay inside the list.
    for (Long s = 1; s <= M - 1; ++s)
        parents[static_cast<std::size_t>(s)] =
            chromosomeOf(res.lstBest.List(static_cast<int>(s - 1)));
    for (Long s = M; s <= S; ++s)
        parents[static_cast<std::size_t>(s)] =
            chromosomeOf(res.lstResults.List(static_cast<int>(s - M)));

    // Diversity.
    const ParentDiversity diversity = MeasureDiversity(parents, chromLen);

    // Selection weights, damped for parents less diverse than the minimum.
    const Single minDiv = static_cast<Single>(o3.txtMinDiversity.Leading());
    const bool damp = o3.chkMinDiversity.Value() == 1;
    std::vector<Single> weight(static_cast<std::size_t>(S + 1), 1);
    std::vector<double> fitness(static_cast<std::size_t>(S + 1), 0);
    for (Long s = 1; s <= S; ++s) {
        weight[static_cast<std::size_t>(s)] = SelectionWeight(
            damp, minDiv, diversity.population, diversity.individual[static_cast<std::size_t>(s)]);
        fitness[static_cast<std::size_t>(s)] =
            Val(res.lstResults.List(static_cast<int>(s - 1)).substr(0, 6));
    }

    // Cumulative percentages.
    const bool higher = o3.optOptCrit[0].Value() || o3.optOptCrit[1].Value();
    // Either of the first two criteria makes a larger fitness better; with neither set, the wheel
    // uses the inverse of the fitness.
    const std::vector<double> c = CumulativeSelection(weight, fitness, higher);

    // Crossover point, once for the whole call.
    const Long X =
        o3.chkrandomMate.Value() == 1 ? DrawIndex(random, chromLen) : CInt(chromLen / 2.0);

    // Mutation table, drawn before any mating.
    const Long mutCount =
        CLng(o3.txtMutPct.Number() * (static_cast<double>(chromLen) * populationSize) / 100);
    // Each entry names a child by its order of breeding and a bit position. A rate of 1 percent on
    // 200 chromosomes of 60 bits gives 120 entries. Duplicates are allowed, and the same entry
    // twice flips the bit back.
    std::vector<std::pair<Long, Long>> mutations;
    mutations.reserve(static_cast<std::size_t>(std::max<Long>(mutCount, 0)));
    for (Long k = 1; k <= mutCount; ++k) {
        const Long target = DrawIndex(random, populationSize);
        const Long position = DrawIndex(random, chromLen);
        mutations.emplace_back(target, position);
    }

    // Mating on the roulette wheel until every pair holds two admitted children.
    const Long pairs = populationSize / 2;
    std::vector<std::string> population(static_cast<std::size_t>(populationSize + 1));
    const StrategyAdmissionScreens admission{ctx.screens.Values().frmOpt,
                                             ctx.screens.Values().frmOpt4};
    Long p = 1;
    // `a` counts attempts and `p` the pair being filled, which moves on only when a pair is kept.
    // Mutations go by `a`, so a rejected pair uses up its entries: the retry on attempt 2 takes
    // those of children 3 and 4.
    for (Long a = 1;; ++a) {
        // Parents bred under strategies the screens no longer admit (a person's edit during
        // the run) seldom give admitted children: past the attempts, the children are taken
        // as bred, and each individual's own repair draws its strategy from those admitted.
        const bool takeAsBred = a > pairs * AttemptsPerPair;
        // Both draws may land on the same slot; the children are then copies of that parent, apart
        // from mutations.
        const Long r1 = DrawIndex(random, 100);
        const Long r2 = DrawIndex(random, 100);
        const std::string& first = parents[static_cast<std::size_t>(PickSlot(c, r1))];
        const std::string& second = parents[static_cast<std::size_t>(PickSlot(c, r2))];
        // The children are bred in place, because the validity check reads them from `population`
        // by index; a rejected pair is simply overwritten by the next attempt.
        std::string& child1 = population[static_cast<std::size_t>(2 * p - 1)];
        std::string& child2 = population[static_cast<std::size_t>(2 * p)];
        // One cut serves both children, which take opposite parts. With X = 2, "110000" and
        // "001111" give "111111" and "000000". A cut at the full length copies the parents whole.
        child1 = Left(first, static_cast<int>(X)) + From(second, static_cast<int>(X + 1));
        child2 = Left(second, static_cast<int>(X)) + From(first, static_cast<int>(X + 1));
        for (const auto& [target, position] : mutations) {
            if (target == 2 * a - 1) Flip(child1, static_cast<int>(position));
            if (target == 2 * a) Flip(child2, static_cast<int>(position));
        }
        // Both checks share this flag, so one child that is not admitted rejects the pair.
        Integer valid = -1;
        IsStrategyGeneValid(static_cast<int>(2 * p - 1), population, valid, chrom.GeneTable,
                            admission);
        IsStrategyGeneValid(static_cast<int>(2 * p), population, valid, chrom.GeneTable, admission);
        // For 100 pairs, attempts after the first 1,000,000 are kept unconditionally, so at most
        // 100 more finish the loop.
        if (valid == -1 || takeAsBred) ++p;
        if (p > pairs) break;
    }

    // Nothing failed: the new generation and the kept rows take effect.
    const Long completed = st.Generation;
    st.PopulationSize = populationSize;
    st.NextIndividual = 1;
    st.EvaluatedInGeneration = 0;
    st.Generation = LngAdd(st.Generation, 1);
    // Moved only now because mating reads `parents` through references; neither vector may be used
    // below this point.
    st.Parents = std::move(parents);
    st.Population = std::move(population);

    // The diversity item (a restart load already restored the list).
    if (st.RestartFlag == 0)
        res.lstDiversity.AddItem(DiversityItem(completed, diversity.population));

    // Rows kept for the restart file and the best-results command.
    const std::size_t W = static_cast<std::size_t>(chromLen) + ResultLineColumns;
    const Integer historyCount = st.HistoryCount;
    st.BestRows.assign(static_cast<std::size_t>(B), {});
    st.RankedRows.assign(static_cast<std::size_t>(R), {});
    // Earlier blocks are kept and new slots start empty, so a best list of fewer than ten rows
    // leaves empty slots, which WriteBestStrategyFiles skips.
    st.HistoryRows.resize(static_cast<std::size_t>(historyCount) + 11);
    st.BestRowsLast = static_cast<Integer>(B - 1);
    st.RankedRowsLast = static_cast<Integer>(R - 1);
    // With a history count of 20 the rows go to slots 20 to 29, the block BestResultRows reads for
    // generation 3. An eleventh row lands in slot 30, which the next call overwrites, since it
    // requires at least one best row.
    for (int i = 0; i < B; ++i) {
        st.BestRows[static_cast<std::size_t>(i)] = res.lstBest.List(i).substr(0, W);
        if (i <= 10) // the block's ten slots and the next one's first exist
            st.HistoryRows[static_cast<std::size_t>(historyCount + i)] =
                res.lstBest.List(i).substr(0, W);
    }
    for (int i = 0; i < R; ++i)
        st.RankedRows[static_cast<std::size_t>(i)] = res.lstResults.List(i).substr(0, W);
    // Advances by a full block however many rows were stored, because BestResultRows finds a
    // generation by multiples of ten.
    st.HistoryCount = IntAdd(historyCount, 10);

    // The current-population lists start empty.
    res.lstResults.Clear();
    res.lstResult2.Clear();
}

} // namespace kv
