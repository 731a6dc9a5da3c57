// Evaluations decoded ahead and queued on worker threads while an optimizer run lasts: the
// individuals of a generation, their robustness runs and the out-of-sample runs of the best
// list. The look-ahead works on copies of all a decode changes or draws from, so the run
// itself goes on exactly as it would without it; an evaluation whose strategy screen turns
// out as queued is taken from its thread.
#pragma once

#include "platform/runtime/types.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class EvaluationQueue;
class RandomSource;
struct RunSetUpValues;
struct SummaryRecord;
struct EvaluationDays;
struct OptimizerContext;

/// The look-ahead of one optimizer run; its threads stop when it goes.
class EvaluationsAhead {
public:
    explicit EvaluationsAhead(OptimizerContext& ctx);
    ~EvaluationsAhead();
    EvaluationsAhead(const EvaluationsAhead&) = delete;
    EvaluationsAhead& operator=(const EvaluationsAhead&) = delete;

    /// Before an individual takes its first draw: checks that the draws are where the
    /// look-ahead expected them for it, and forgets the rest of the stretch otherwise.
    void BeforeIndividual();
    /// Once the individual's chromosome stands (`random`: a random individual), starts a new
    /// stretch from it when none is under way and the run allows one: the individuals sure to
    /// come from here, random ones until the first generation could have accepted enough,
    /// else the rest of the bred generation.
    void StartIndividual(bool random);
    /// The best list's robustness test of the individual just evaluated (chromosome string
    /// `chromosome`) is about to run: queues its two runs, then the rest of the stretch again
    /// from where they leave the draws, unless they were queued when its entry was foreseen.
    void RobustnessTest(const std::string& chromosome);
    /// Queues the out-of-sample runs of the best list's rows.
    void OutOfSampleTest();
    /// The run's values changed: nothing queued from the values before is wanted, and the
    /// next individual starts a stretch afresh.
    void Forget();

    /// Copies of everything a decode changes or draws from.
    struct Copies;

private:
    /// A strategy the look-ahead put on the screen, and the values queued from it.
    struct Shown;
    /// An individual of the stretch as it was queued.
    struct Queued;
    /// Strategies kept for queueing again: enough for the robustness runs, the stretch
    /// and the best list's out-of-sample runs.
    static constexpr std::size_t MaxShown = 64;

    // Puts the record decoded on `c` on the look-ahead's strategy screen and queues it; gives
    // the values queued (none when nothing was).
    std::shared_ptr<const RunSetUpValues> ShowAndQueue(const Copies& c, const EvaluationDays& days);
    // Queues the two robustness runs of `chromosome`, decoded on `c`.
    void QueueRobustness(Copies& c, const std::string& chromosome);
    // Forgets the strategies shown when an evaluation found nothing queued for it.
    void ForgetShownOnMiss();

    // Queues the stretch's individuals on from the look-ahead's own copies, keeping a few per
    // thread ahead of the current one.
    void Extend();
    // Looks at the individuals queued whose evaluation has finished, in order, listing them
    // on a copy of the best list: the first that the list would admit has its best-list
    // test queued at once, and the stretch after it queued again from where that test
    // leaves the draws.
    void Foresee();
    // The row and fitness the listing would file for the individual decoded on `c` whose
    // evaluation left `summary`; none when the gate would refuse it.
    // Queues the best-list test of the individual `q` foreseen to enter the list, and the
    // stretch after it again.
    void Fork(std::deque<Queued>::iterator q);
    std::optional<std::pair<std::string, Single>> ListedRow(const Copies& c,
                                                            const SummaryRecord& summary) const;

    /// How long a refused queue is not asked for again.
    static constexpr std::chrono::seconds QueueRetryAfter{2};

    OptimizerContext& ctx_;
    std::unique_ptr<EvaluationQueue> queue_;
    /// When the windows last gave no queue (too few cores free).
    std::optional<std::chrono::steady_clock::time_point> refusedAt_;
    bool random_ = false;  ///< the stretch is of random individuals
    bool fresh_ = true;    ///< no stretch is under way
    Integer base_ = 0;     ///< NextIndividual when the stretch started
    Integer current_ = 0;  ///< the stretch's individual under way
    Integer queuedTo_ = 0; ///< the stretch's individuals before this one are queued
    Integer end_ = 0;      ///< the stretch's length
    /// The copies the look-ahead decodes on, as the last queued individual left them.
    std::unique_ptr<Copies> tail_;
    /// The generator as each later individual of the stretch was expected to find it.
    std::deque<std::unique_ptr<RandomSource>> starts_;
    /// The strategies shown lately, oldest first.
    std::vector<Shown> shown_;
    /// The stretch's individuals queued, from the current one on, while entries are foreseen.
    std::deque<Queued> queued_;
    /// The individuals whose best-list test was queued when their entry was foreseen, with
    /// their chromosomes, in order.
    std::deque<std::pair<Integer, std::string>> foreseen_;
    std::size_t misses_ = 0; ///< the queue's misses when the shown ones were last checked
};

} // namespace kv
