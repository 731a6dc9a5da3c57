/*
 * Turns option buttons and ticked boxes into the flags, rule counts and symbols that decoding
 * stores. Choices are read through ChoiceIsYes and ChoiceIsOptimize, so the button positions are
 * fixed in one place.
 */
#include "optimizer/chromosome/decode_choices.h"

#include "optimizer/chromosome/decode_scaling.h"
#include "platform/runtime/integer_math.h"
#include "strategy/collect_defaults.h"

namespace kv {

bool AnyStrategyTicked(const FrmOptValues& o1, bool (*reads)(int row)) {
    // UBound is itself the last row, hence `<=`. `reads` is asked only about ticked rows.
    for (int row = 0; row <= o1.chkStrategy.UBound(); ++row)
        if (o1.chkStrategy[row].Value() == 1 && reads(row)) return true;
    return false;
}

bool RankingWeighsByPop(int row) {
    return row == 0 || row == 1 || row == 2 || row == 5 || row == 6;
}

namespace {

constexpr int Yes = 0;
constexpr int Optimize = 2;
constexpr int SymbolWidth = 5;

} // namespace

bool ChoiceIsYes(const ThreeWayChoice& choice) {
    return choice[Yes].Value();
}

bool ChoiceIsOptimize(const ThreeWayChoice& choice) {
    return choice[Optimize].Value();
}

bool ChoiceIsTaken(const ThreeWayChoice& choice) {
    return ChoiceIsYes(choice) || ChoiceIsOptimize(choice);
}

Integer TakenChoiceFlag(const DecodeContext& ctx, const ThreeWayChoice& choice, int onGene) {
    // Expects a choice already found to be taken: under "No" this would read the gene instead of
    // giving 0.
    return ChoiceIsYes(choice) ? Integer(1) : DecodeOnOffGene(ctx, onGene);
}

Integer OptimizedOptionFlag(const DecodeContext& ctx, const ThreeWayChoice& choice, int onGene) {
    if (ChoiceIsOptimize(choice)) return DecodeOnOffGene(ctx, onGene);
    return ChoiceIsYes(choice) ? Integer(1) : Integer(0);
}

void CountRuleWhenOn(DecodeContext& ctx, Integer onFlag) {
    if (onFlag == 1) ctx.StopRuleCount = IntAdd(ctx.StopRuleCount, 1);
}

std::string FittedSymbol(const TakenBox& box) {
    return TextForField(box.Text(), SymbolWidth);
}

} // namespace kv
