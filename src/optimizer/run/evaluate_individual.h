// Evaluating one individual: the strategy the decoder put into the record goes onto the
// strategy screen and runs through the tool-bar Execute as an optimizer evaluation; its
// statistics are then read back from the summary record.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <optional>
#include <string>

namespace kv {

class RandomSource;
struct ChromosomeState;
struct FitnessResult;
struct ListingValues;
struct OptimizerContext;
struct StrategyRecord;
struct SummaryRecord;
struct TopPctModel;

/// What a decode writes and the draws it takes: the optimizer's own, or copies of them when
/// it looks ahead.
struct DecodeTarget {
    ChromosomeState& chromosome; ///< the individual's layout, GeneBits and Chromosome
    StrategyRecord& record;      ///< the strategy the decode fills
    Integer& ruleCount;          ///< the rules it switches on
    RandomSource& random;        ///< the draws of its redraws
    TopPctModel& topPct;         ///< the adaptive Top % model
};

/// Decodes `target.chromosome`'s GeneBits into `target.record` with `factor`, reading the
/// option screens as they stand; `topPctModel` runs the adaptive Top % model.
void DecodeTo(OptimizerContext& ctx, const DecodeTarget& target, Single factor,
              std::function<void(Integer mode)> topPctModel);

/// The statistics of one evaluation, as the fitness and the listing use them.
struct EvaluationStatistics {
    Single Ann = 0;   ///< annual return %
    Single Upi = 0;   ///< Ulcer performance index
    Single Mdd = 0;   ///< maximum draw-down %, positive
    Single Sy = 0;    ///< switches per year
    Single Beta = 0;  ///< beta against the Beta/Corr index
    Single Corr = 0;  ///< correlation with it
    Single Alpha = 0; ///< alpha against it
};

/// Decodes ctx.chromosome's GeneBits into ctx.record with `factor` (1 for a plain decode,
/// 1 +- R/100 for the robustness decodes), counting the rules into state.StopRuleCount.
void DecodeCandidate(OptimizerContext& ctx, Single factor);

/// Decodes `chromosome` with `factor` into ctx.record on a copy of ctx.chromosome: what the
/// decode redraws (periods forced short below long, a short family) stays in the copy, so
/// the individual's own GeneBits and Chromosome are never changed by a moved decode.
void DecodeCopy(OptimizerContext& ctx, const std::string& chromosome, Single factor);

/// Puts the record on the strategy screen through the working strategy file's name, sets
/// the end day from the record, marks the run as an evaluation, counts it and runs the
/// tool-bar Execute. True when that run left statistics of its own in the summary record;
/// false when it failed (its message shown) before a test case was summed up.
bool EvaluateCandidate(OptimizerContext& ctx);

/// The annual return of `chromosome` decoded with a moved `factor` (on a copy) and
/// evaluated; nothing when that evaluation failed.
std::optional<Single> MovedAnnualReturnOf(OptimizerContext& ctx, const std::string& chromosome,
                                          Single factor);

/// The seven statistics of the last run. Taken from the numbers the summary record was
/// formatted from; a record without them reads its text fields' leading numbers.
EvaluationStatistics ReadEvaluationStatistics(const SummaryRecord& summary);

/// Fills the listing of an accepted individual with its statistics, fitness, robustness and
/// generation.
void ScoreListing(ListingValues& values, const EvaluationStatistics& stats,
                  const FitnessResult& fit, Long generation);

/// The annual return alone, as the robustness runs read it.
Single ReadAnnualReturn(const SummaryRecord& summary);

} // namespace kv
