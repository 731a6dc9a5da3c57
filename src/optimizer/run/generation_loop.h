// RunGeneticOptimizer: the run's set-up, then one pass per individual (draw or take a
// bred chromosome, repair, decode, evaluate, score, list, pause point, progress) and, at
// each generation's end, the out-of-sample test, the charts and breeding, until the
// maximum generation, Stop, a missing family or a run-time error ends it.
#pragma once

namespace kv {

struct OptimizerContext;

/// How a run ended.
enum class RunEnd {
    MaximumGenerations,      ///< the generation after the last one was bred
    Stopped,                 ///< Stop was pressed during a pause
    FamilyNotFound,          ///< an evaluation found no file for a selected family
    Failed,                  ///< a run-time error, reported with "An error has occurred"
    Refused,                 ///< another run was under way: nothing was done
    FirstGenerationUnfilled, ///< a generation's worth of tries accepted too few, as told
    GenerationsFull,         ///< as many generations as a run can keep were done, as told
    NothingToBreed,          ///< a generation before the last accepted nobody, as told
};

/// Runs the optimizer from the set-up to its end. Callers: Vuderav Ari and the
/// load-restart command (which first sets RestartFlag to -1 and puts the first bred
/// chromosome into GeneBits). The saved-strategies file is closed however the run ends.
RunEnd RunGeneticOptimizer(OptimizerContext& ctx);

/// The set-up alone: listing codes, answer word, hidden pause buttons, NextIndividual 0,
/// the Top % model, the column headings, the results window, the working strategy file
/// and the saved-strategies file.
void SetUpGeneticOptimizer(OptimizerContext& ctx);

} // namespace kv
