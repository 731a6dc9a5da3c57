// What the later decoding stretches share: the three-way choices of the option screens
// ("Yes", "No", "Optimize"), the count of rules a decoded strategy switches on, and the
// index symbols fitted to their five characters.
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"

#include <string>

namespace kv {

/// True when a strategy row of the Optimize Parameters screen for which `reads` holds is
/// ticked: the run's check takes a box only when some strategy drawn may read it.
bool AnyStrategyTicked(const FrmOptValues& o1, bool (*reads)(int row));

/// The rankings by gain, which weigh each fund by its POP value.
bool RankingWeighsByPop(int row);

/// A three-way choice: elements 0 "Yes", 1 "No", 2 "Optimize".
using ThreeWayChoice = TakenThreeWay;

/// True when "Yes" is selected.
bool ChoiceIsYes(const ThreeWayChoice& choice);
/// True when "Optimize" is selected.
bool ChoiceIsOptimize(const ThreeWayChoice& choice);
/// True when "Yes" or "Optimize" is selected: the option's genes are in the chromosome.
bool ChoiceIsTaken(const ThreeWayChoice& choice);

/// The on flag of a taken choice: 1 under "Yes" (the on/off gene, though present, is not
/// read), otherwise the on/off gene `onGene`.
Integer TakenChoiceFlag(const DecodeContext& ctx, const ThreeWayChoice& choice, int onGene);

/// The flag of an option whose gene exists only under "Optimize": the gene there, else 1
/// under "Yes" and 0 otherwise (also when no button is selected).
Integer OptimizedOptionFlag(const DecodeContext& ctx, const ThreeWayChoice& choice, int onGene);

/// Adds 1 to StopRuleCount when `onFlag` is 1.
void CountRuleWhenOn(DecodeContext& ctx, Integer onFlag);

/// A box's text as a record's symbol: cut after the fifth character or blank-padded to 5.
std::string FittedSymbol(const TakenBox& box);

} // namespace kv
