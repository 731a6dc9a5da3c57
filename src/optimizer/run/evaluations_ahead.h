// Evaluations decoded ahead and queued on worker threads: the individuals of a generation
// and the out-of-sample runs of the best list. The look-ahead works on copies of all a
// decode changes or draws from, so the run itself goes on exactly as it would without it;
// an evaluation whose strategy screen turns out as queued is taken from its thread.
#pragma once

#include "platform/runtime/types.h"

#include <deque>
#include <memory>
#include <string>

namespace kv {

class EvaluationQueue;
class RandomSource;
struct OptimizerContext;

/// The individuals queued ahead in one stretch.
class IndividualsAhead {
public:
    /// Queues the next `count` individuals, the current one first (its chromosome stands in
    /// ctx.chromosome, its draws not yet taken). With `random`, the ones after it are random
    /// individuals; otherwise the bred ones from Population[NextIndividual + 1] on.
    void Queue(OptimizerContext& ctx, EvaluationQueue& queue, bool random, Integer count);
    /// True while later individuals of the stretch are still to come.
    bool Ahead() const { return !starts_.empty(); }
    /// Before the next individual of the stretch takes its first draw: true when `random`
    /// will draw what the look-ahead drew for it; otherwise the rest of the stretch is
    /// forgotten (something drew in between: a robustness run, the Top % model).
    bool OnCourse(const RandomSource& random);

private:
    /// The generator as each later individual of the stretch was expected to find it.
    std::deque<std::unique_ptr<RandomSource>> starts_;
};

/// Queues the two robustness runs of the individual whose chromosome string is `chromosome`
/// (the individual just evaluated), decoded ahead as the robustness test will decode them
/// from here; the best list's test runs them one after the other.
void QueueRobustnessAhead(OptimizerContext& ctx, EvaluationQueue& queue,
                          const std::string& chromosome);

/// Queues the out-of-sample runs of the best list's rows, decoded ahead as the out-of-sample
/// test will decode them.
void QueueOutOfSampleAhead(OptimizerContext& ctx, EvaluationQueue& queue);

} // namespace kv
