// The fitness of one evaluated individual: the chosen criterion's value with a penalty
// factor for each constraint it misses and, when asked, for a collapse of its annual
// return under moved parameters; then the gate that decides whether it is listed.
#pragma once

#include "optimizer/run/evaluate_individual.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/types.h"

#include <functional>
#include <optional>
#include <string>

namespace kv {

/// The options of the genetic-algorithm screen the fitness reads, as they stand.
struct FitnessOptions {
    Integer criterion = 0;    ///< 0 "Annual %", 1 "UPI", 2 "MDD"
    double minAnnual = 0;     ///< L0, "Min Acceptable" annual return (0: off)
    double minUpi = 0;        ///< L1, "Min Acceptable" UPI (0: off)
    double maxMdd = 0;        ///< L2, "Max Acceptable" draw-down (0: off)
    bool penStop = false;     ///< "Penalize Number of Stop Losses"
    double penStopFactor = 0; ///< P, factor per enabled rule
    bool minSy = false;       ///< "Minimize Switches per Year"
    double sy = 0;            ///< S, switches-per-year limit
    bool minBeta = false;     ///< "Minimize Beta"
    double beta = 0;          ///< Lb, beta limit
    bool minCorr = false;     ///< "Minimize Correlation"
    double corr = 0;          ///< Lc, correlation limit
    bool maxRobust = false;   ///< "Maximize Robustness "
    double robustTarget = 0;  ///< M, robustness target
    TakenBox robustText;      ///< "Robust Factor" as taken (its number read when used)
    bool average = false;     ///< "Average" rather than "Lowest"
};

/// Reads the options from frmOpt3's values (leading numbers; the robust factor as taken).
FitnessOptions ReadFitnessOptions(const FrmOpt3Values& frmOpt3);

/// The criterion selected on frmOpt3: 0 if "Annual %", else 1 if "UPI", else 2.
Integer FitnessCriterionOf(const FrmOpt3Values& frmOpt3);

/// What the fitness gives.
struct FitnessResult {
    Single Fitness = 0;         ///< "ADJ %"
    Single RobustnessRatio = 0; ///< "Rob#"; 0 when the robustness test is off
    bool Accepted = false;      ///< passed the gate
};

/// The annual return of the individual decoded with a moved factor and evaluated; nothing
/// when that evaluation failed.
using MovedAnnualReturn = std::function<std::optional<Single>(Single factor)>;

/// The fitness of an individual with statistics `st` and `stopRuleCount` enabled rules.
/// With the robustness test on, `movedAnnual` is called with 1 + R/100 and then 1 - R/100;
/// a moved run that fails leaves no robustness to measure and rejects the individual.
/// A penalty that would divide by zero, or a fitness no Single can hold, rejects the
/// individual instead of stopping the run. A robust factor that is not a number is
/// error 13.
FitnessResult ScoreFitness(const EvaluationStatistics& st, Integer stopRuleCount,
                           const FitnessOptions& options, const MovedAnnualReturn& movedAnnual);

} // namespace kv
