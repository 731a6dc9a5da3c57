#include "optimizer/run/evaluations_ahead.h"

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/run/adaptive_top.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "platform/ui/user_interface.h"
#include "strategy/strategy_record.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace kv {

struct EvaluationsAhead::Copies {
    explicit Copies(const OptimizerContext& ctx)
        : draws(ctx.random.Clone()), chromosome(ctx.chromosome), record(ctx.record),
          ruleCount(ctx.state.StopRuleCount), topPct(ctx.state.TopPct) {}

    // The adaptive Top % model as the optimizer runs it for the individual in `chromosome`.
    void TopPctModel(const OptimizerContext& ctx, Integer mode) {
        TopPctModelContext tc{topPct, chromosome, ctx.screens.frmOpt4(), record.TopHoldPct, *draws};
        RunTopPctModel(mode, tc);
    }
    // Decodes `chromosomeToDecode` (the individual's own, or a moved copy) into the record.
    void Decode(OptimizerContext& ctx, ChromosomeState& chromosomeToDecode, Single factor) {
        DecodeTo(ctx, DecodeTarget{chromosomeToDecode, record, ruleCount, *draws, topPct}, factor,
                 [this, &ctx](Integer mode) { TopPctModel(ctx, mode); });
    }

    std::unique_ptr<RandomSource> draws;
    ChromosomeState chromosome;
    StrategyRecord record;
    Integer ruleCount;
    kv::TopPctModel topPct;
};

namespace {

using Copies = EvaluationsAhead::Copies;

// True when both sources give the same next draws (the generator's state is its last draw).
bool SameDraws(const RandomSource& a, const RandomSource& b) {
    const std::unique_ptr<RandomSource> x = a.Clone();
    const std::unique_ptr<RandomSource> y = b.Clone();
    if (!x || !y) return false;
    try {
        for (int i = 0; i < 2; ++i)
            if (x->Next() != y->Next()) return false;
    } catch (...) {
        return false; // a source that ran out
    }
    return true;
}

// Not while a run loads the market, nor when an evaluation writes the optimized family or
// the best-results files.
bool MayRunAhead(const OptimizerContext& ctx) {
    const OptimizerState& st = ctx.state;
    return ctx.control.EvaluationCount >= 2 && ctx.control.OptimizingFamily != 1 &&
           ctx.screens.frmOpt().chkOptFamily.Value() == 0 && st.CreateGenFNU == 0 &&
           st.CreateGenDetail == 0;
}

// How many individuals from the current one on are sure to be evaluated as they stand now.
Integer IndividualsToCome(const OptimizerContext& ctx, bool random) {
    const OptimizerState& st = ctx.state;
    if (random) return st.FirstPopulationSize + 1 - st.AcceptedCount;
    return std::min<Integer>(st.PopulationSize + 1 - st.NextIndividual,
                             static_cast<Integer>(st.Population.size()) - st.NextIndividual);
}

// An evaluation's run words.
RunControl EvaluationControl(const OptimizerContext& ctx) {
    RunControl control = ctx.control;
    control.NormalRun = false;
    return control;
}

// Runs `work` on the look-ahead's strategy screen, where nothing reaches the person: what a
// handler would ask or tell there belongs to a strategy the person never sees.
void Ahead(OptimizerContext& ctx, const std::function<void()>& work) {
    UserInterface::PersonAway away(ctx.ui);
    ctx.windows.LookAhead(work);
}

EvaluationDays InSampleDays(const StrategyRecord& record) {
    return EvaluationDays{std::nullopt, std::to_string(record.EndDayIndex)};
}

} // namespace

struct EvaluationsAhead::Shown {
    StrategyRecord record;
    std::string workingFile;
    EvaluationDays days;
    std::shared_ptr<const RunSetUpValues> values; ///< what the screen held with them
};

void EvaluationsAhead::ShowAndQueue(const Copies& c, const EvaluationDays& days) {
    ForgetShownOnMiss();
    const RunControl control = EvaluationControl(ctx_);
    const std::string workingFile = WorkingStrategyPath(ctx_);
    // The screen holds the same values for the same strategy on the same days: a strategy
    // queued lately is queued again without being put on the screen once more.
    const auto same = std::find_if(shown_.rbegin(), shown_.rend(), [&](const Shown& s) {
        return s.days.LastDay == days.LastDay && s.days.FirstDay == days.FirstDay &&
               s.workingFile == workingFile && s.record == c.record;
    });
    if (same != shown_.rend()) {
        queue_->QueueAgain(same->values, control);
        return;
    }
    ctx_.windows.ShowStrategyAhead(c.record, workingFile, days);
    std::shared_ptr<const RunSetUpValues> values = queue_->Queue(control);
    if (!values) return;
    shown_.push_back(Shown{c.record, workingFile, days, std::move(values)});
    if (shown_.size() > MaxShown) shown_.erase(shown_.begin());
}

void EvaluationsAhead::QueueRobustness(Copies& c, const std::string& chromosome) {
    // The two robustness runs of the individual `chromosome` decoded on `c`, moved up and
    // down by the robustness factor, each decoded on a copy of the chromosome into the
    // record.
    const double r = StrictNumber(ctx_.screens.frmOpt3().txtRobust.Text());
    for (const Single factor :
         {static_cast<Single>(1 + r / 100), static_cast<Single>(1 - r / 100)}) {
        ChromosomeState moved = c.chromosome;
        moved.GeneBits.LoadFrom(chromosome);
        c.Decode(ctx_, moved, factor);
        ShowAndQueue(c, InSampleDays(c.record));
    }
}

void EvaluationsAhead::ForgetShownOnMiss() {
    // An evaluation whose screen held nothing queued: something beside the strategy makes
    // the screen differ (a box changed during a pause, or one the strategy leaves as the
    // strategy before had it), and what was shown may be stale.
    const std::size_t misses = queue_->Misses();
    if (misses == misses_) return;
    misses_ = misses;
    shown_.clear();
}

EvaluationsAhead::EvaluationsAhead(OptimizerContext& ctx) : ctx_(ctx) {
    ctx_.ahead = this;
}

EvaluationsAhead::~EvaluationsAhead() {
    ctx_.ahead = nullptr;
}

void EvaluationsAhead::BeforeIndividual() {
    if (starts_.empty()) {
        fresh_ = true;
        return;
    }
    const bool same = SameDraws(*starts_.front(), ctx_.random);
    starts_.pop_front();
    if (same) {
        ++current_;
        Extend();
        return;
    }
    // Something drew in between (the Top % model, a robustness run): the rest is not wanted.
    starts_.clear();
    queue_->Abandon();
    fresh_ = true;
}

void EvaluationsAhead::StartIndividual(bool random) {
    if (!fresh_) return;
    fresh_ = false;
    const Integer count = IndividualsToCome(ctx_, random);
    if (count < 2 || !MayRunAhead(ctx_)) return;
    if (!queue_) {
        // Asking takes a few milliseconds of looking at the machine's load: a machine too busy
        // for threads is asked again only after a while, not at every stretch.
        const auto now = std::chrono::steady_clock::now();
        if (refusedAt_ && now - *refusedAt_ < QueueRetryAfter) return;
        queue_ = ctx_.windows.StartEvaluationQueue();
        if (!queue_) refusedAt_ = now;
    }
    if (!queue_) return;
    auto c = std::make_unique<Copies>(ctx_);
    if (!c->draws) return;
    queue_->Abandon(); // nothing queued before is wanted any more
    random_ = random;
    base_ = ctx_.state.NextIndividual;
    current_ = 0;
    end_ = count;
    tail_ = std::move(c);
    queuedTo_ = 0;
    Extend();
}

void EvaluationsAhead::Extend() {
    // A few evaluations per thread ahead keep every thread busy; more would only be redone
    // when the draws leave the course. Random individuals leave it whenever one enters the
    // best list (its Top % takes a draw): fewer of them are queued ahead. Bred ones rarely
    // do, and a robustness test queues them again unrun.
    const int threads = queue_->Threads();
    const auto window = static_cast<Integer>(random_ ? std::max(2, threads / 2) : 3 * threads);
    // The screen is saved and put back once for several: the queue is topped up when half
    // of it has been taken.
    if (queuedTo_ - current_ > window / 2) return;
    OptimizerState& st = ctx_.state;
    const StrategyAdmissionScreens admission{ctx_.screens.frmOpt(), ctx_.screens.frmOpt4()};
    const bool robustInFitness = ctx_.screens.frmOpt3().chkMaxRobust.Value() == 1;
    Copies& c = *tail_;
    try {
        Ahead(ctx_, [&] {
            for (; queuedTo_ < end_ && queuedTo_ - current_ <= window; ++queuedTo_) {
                const Integer k = queuedTo_;
                if (k > 0) {
                    starts_.push_back(c.draws->Clone());
                    if (random_)
                        RandomizeChromosome(c.chromosome, *c.draws);
                    else
                        c.chromosome.GeneBits.LoadFrom(
                            st.Population.at(static_cast<std::size_t>(base_ + k)));
                }
                RepairStrategyGene(c.chromosome, admission, *c.draws);
                c.Decode(ctx_, c.chromosome, 1.0f);
                ShowAndQueue(c, InSampleDays(c.record));
                // The fitness runs every individual's robustness runs right after it.
                if (robustInFitness) QueueRobustness(c, c.chromosome.Chromosome);
            }
        });
    } catch (...) {
        // The run meets the same when it gets there; the stretch ends before it.
        if (queuedTo_ > 0 && !starts_.empty()) starts_.pop_back();
        end_ = queuedTo_;
    }
}

void EvaluationsAhead::RobustnessTest(const std::string& chromosome) {
    if (!queue_) return;
    auto c = std::make_unique<Copies>(ctx_);
    if (!c->draws) return;
    queue_->Abandon();
    starts_.clear();
    try {
        Ahead(ctx_, [&] { QueueRobustness(*c, chromosome); });
    } catch (...) {
        fresh_ = true; // the test meets the same; the next individual starts afresh
        return;
    }
    if (fresh_) return;
    if (!random_) {
        // The bred individuals under way are still wanted: queued now, they would run twice.
        // The next individual queues the rest of the stretch once they have finished.
        fresh_ = true;
        return;
    }
    // The rest of the stretch from where the two runs leave the draws: random individuals
    // drawn before them are not wanted any more.
    tail_ = std::move(c);
    queuedTo_ = current_ + 1;
    Extend();
}

void EvaluationsAhead::OutOfSampleTest() {
    if (!queue_) return;
    Copies c(ctx_);
    if (!c.draws) return;
    queue_->Abandon();
    starts_.clear();
    fresh_ = true;
    const FrmOpt& frmOpt = ctx_.screens.frmOpt();
    const EvaluationDays days{frmOpt.txtOSbegdate2.Text(), frmOpt.txtOSenddate2.Text()};
    const ListBox& best = ctx_.state.frmResults.lstBest;
    try {
        Ahead(ctx_, [&] {
            for (int i = 0; i < best.ListCount(); ++i) {
                c.chromosome.GeneBits.LoadFrom(RowChromosome(best.List(i)));
                c.Decode(ctx_, c.chromosome, 1.0f);
                ShowAndQueue(c, days);
            }
        });
    } catch (...) {
        // The out-of-sample test meets the same when it gets there.
    }
}

} // namespace kv
