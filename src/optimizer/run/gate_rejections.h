// Why a run's individuals were turned away by the fitness gate, and what the person is told
// when the first generation cannot fill: a generation counts its tries in 16 bits, so a run
// that accepts too few ends there instead of overflowing.
#pragma once

#include "optimizer/run/evaluate_individual.h"
#include "platform/runtime/types.h"

#include <limits>
#include <string>
#include <vector>

namespace kv {

class OptionScreens;

/// The most individuals one generation can try.
inline constexpr Integer MaxTriesPerGeneration = std::numeric_limits<Integer>::max();

/// The individuals a run turned away, each counted under the first gate condition it missed.
struct GateRejections {
    long Failed = 0;     ///< the evaluation gave no statistics
    long NoGain = 0;     ///< annual return 0 or less
    long BadUpi = 0;     ///< UPI 0 or less, or 1000 or more
    long Fitness = 0;    ///< fitness below 0 (or, under "MDD", 1000 or more)
    long Refused = 0;    ///< of those failed, the ones Execute refused before running them
    std::string Refusal; ///< Execute's refusal of the last one it refused

    /// Counts one rejected individual: `evaluated` false when it gave no statistics,
    /// `refusal` Execute's refusal when Execute refused to run it.
    void Count(bool evaluated, const EvaluationStatistics& st, const std::string& refusal = {});
    /// The individuals counted since the counts stood at `before`.
    GateRejections Since(const GateRejections& before) const;
};

/// The option screens' boxes (as OptionBoxName words them) whose values give the strategy
/// screen's box that `refusal` names: the ranges to change for Execute to run what they give.
std::vector<std::string> RefusalOptionBoxes(OptionScreens& screens, const std::string& refusal);

/// The message of a run whose first generation stopped after `tried` individuals with
/// `accepted` of the `needed` it needs: what turned them away and what to change. Of those
/// Execute refused, its last refusal is quoted with the option screens' `boxes` that give
/// the value it names.
std::string UnfilledGenerationMessage(long tried, long accepted, long needed,
                                      const GateRejections& rejected,
                                      const std::vector<std::string>& boxes = {});

/// The message of a run that ends after generation `generation` because none of its `tried`
/// individuals passed the fitness gate: nothing to breed the next generation from. `rejected`
/// and `boxes` as for UnfilledGenerationMessage, counted over that generation.
std::string UnbredGenerationMessage(long generation, long tried, const GateRejections& rejected,
                                    const std::vector<std::string>& boxes = {});

} // namespace kv
