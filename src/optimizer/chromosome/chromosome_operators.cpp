/*
 * Draws, tests and repairs the bits of an individual so that its strategy code is one the option
 * boxes allow. The random draws go into GeneBits, while codes are read from the joined Chromosome.
 * RandomizeChromosome therefore leaves a stale string until RepairStrategyGene joins it, and
 * RandomizeBuySellPeriodGenes joins at its own end. IsStrategyGeneValid instead tests a string
 * already in a population and changes no bits.
 */
#include "optimizer/chromosome/chromosome_operators.h"

#include "platform/runtime/random.h"
#include "platform/runtime/runtime_error.h"

namespace kv {

namespace {

// Draws a new bit for each position of one gene.
void RandomizeGene(ChromosomeState& state, int gene, RandomSource& random) {
    const GeneDescriptor& d = state.GeneTable[gene];
    // A gene with a BitCount of 0 draws nothing, so the generator does not advance for it.
    for (int i = d.FirstBit; i <= d.FirstBit + d.BitCount - 1; ++i)
        state.GeneBits.Set(i, RandomBit(random));
}

} // namespace

// The braces fill the switches by position, so their order here must stay that of the struct's
// declaration.
StrategyAdmissionScreens::StrategyAdmissionScreens(const FrmOptValues& o1, const FrmOpt4Values& o4)
    : frmOpt{o1.chkStrategy, o1.chkSlope1L, o1.chkSlope1N, o1.chkSlope1Q, o1.chkSlope2L,
             o1.chkSlope2N,  o1.chkSlope2Q, o1.chkSlope3L, o1.chkSlope3N, o1.chkSlope3Q,
             o1.chkSlope4L,  o1.chkSlope4N, o1.chkSlope4Q},
      frmOpt4{o4.chkPOP} {}

char RandomBit(RandomSource& random) {
    const Single x = random.Next();
    return x >= 0.5f ? '1' : '0';
}

bool IsStrategyCodeAdmitted(double code, const StrategyAdmissionScreens& screens) {
    // Written as a negated range so that a NaN is refused too, and checked before the cast to int
    // below.
    if (!(code >= 0 && code <= MaxStrategyCode)) return false;
    const StrategyAdmissionScreens::Strategies& o = screens.frmOpt;
    auto strategy = [&](int type) { return Ticked(o.chkStrategy[type]); };
    const bool pop = Ticked(screens.frmOpt4.chkPOP);
    // Codes 7 to 15: buy slope type (L, N, Q) times sell slope type (L, N, Q).
    const TakenSwitch* buySlope3[] = {&o.chkSlope3L, &o.chkSlope3N, &o.chkSlope3Q};
    const TakenSwitch* sellSlope4[] = {&o.chkSlope4L, &o.chkSlope4N, &o.chkSlope4Q};
    const int c = static_cast<int>(code);
    switch (c) {
    case 0:
        return strategy(0);
    case 1:
        return strategy(1) && Ticked(o.chkSlope1L);
    case 2:
        return strategy(1) && Ticked(o.chkSlope1N);
    case 3:
        return strategy(1) && Ticked(o.chkSlope1Q);
    case 4:
        return strategy(2) && Ticked(o.chkSlope2L);
    case 5:
        return strategy(2) && Ticked(o.chkSlope2N);
    case 6:
        return strategy(2) && Ticked(o.chkSlope2Q);
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        // The offset from 7 splits into a buy row and a sell column: code 12 gives 5, so 5 / 3 = 1
        // picks chkSlope3N and 5 % 3 = 2 picks chkSlope4Q.
        return strategy(3) && Ticked(*buySlope3[(c - 7) / 3]) && Ticked(*sellSlope4[(c - 7) % 3]);
    case 16:
        return strategy(4);
    case 17:
        return strategy(5);
    case 18:
        return strategy(6);
    case 19:
        return strategy(7);
    case 20:
        return strategy(8);
    case 21:
        return strategy(9);
    case 22:
        return strategy(10);
    case 23:
        // Codes 23, 25, 26 and 27 reuse the boxes of codes 0, 17, 18 and 19 and need chkPOP as
        // well.
        return strategy(0) && pop;
    case 24:
        return strategy(11);
    case 25:
        return strategy(5) && pop;
    case 26:
        return strategy(6) && pop;
    case 27:
        return strategy(7) && pop;
    case 28:
        return strategy(12);
    default:
        return false;
    }
}

bool AnyStrategyAdmitted(const StrategyAdmissionScreens& screens) {
    for (int code = 0; code <= MaxStrategyCode; ++code)
        if (IsStrategyCodeAdmitted(code, screens)) return true;
    return false;
}

void RandomizeChromosome(ChromosomeState& state, RandomSource& random) {
    for (int i = 1; i <= state.ChromLen; ++i) state.GeneBits.Set(i, RandomBit(random));
}

void RepairStrategyGene(ChromosomeState& state, const StrategyAdmissionScreens& screens,
                        RandomSource& random) {
    // Each pass must join first, since GeneCode reads Chromosome and would otherwise test the bits
    // from before the redraw. With a single code admitted, such as 0, redrawing goes on until all
    // five bits match it.
    for (;;) {
        JoinGeneBits(state);
        const double code = GeneCode(state, gene::StrategyCode);
        if (IsStrategyCodeAdmitted(code, screens)) return;
        // Nothing on the screen can be drawn: redrawing would never end.
        if (!AnyStrategyAdmitted(screens))
            throw RuntimeError(err::InvalidProcedureCall,
                               "No strategy can be drawn: check a strategy, and for a slope "
                               "strategy at least one of its slope types");
        RandomizeStrategyGene(state, random);
    }
}

void IsStrategyGeneValid(int index, const std::vector<std::string>& population, Integer& valid,
                         const GeneTable& table, const StrategyAdmissionScreens& screens) {
    // A negative index is refused before the cast, which would turn it into a huge unsigned value.
    if (index < 0 || static_cast<std::size_t>(index) >= population.size())
        RaiseError(err::SubscriptOutOfRange);
    const double code =
        GeneCode(table, population[static_cast<std::size_t>(index)], gene::StrategyCode);
    if (!IsStrategyCodeAdmitted(code, screens)) valid = 0;
}

void RandomizeStrategyGene(ChromosomeState& state, RandomSource& random) {
    RandomizeGene(state, gene::StrategyCode, random);
}

void RandomizeBuySellPeriodGenes(ChromosomeState& state, RandomSource& random) {
    // The order of these two calls fixes which draws each gene receives; swapping them would
    // change a run's results.
    RandomizeGene(state, gene::BuyParm, random);
    RandomizeGene(state, gene::SellParm, random);
    JoinGeneBits(state);
}

} // namespace kv
