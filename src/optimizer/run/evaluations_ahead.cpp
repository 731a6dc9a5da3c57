#include "optimizer/run/evaluations_ahead.h"

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/run/adaptive_top.h"
#include "optimizer/run/best_list.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/fitness.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "platform/ui/user_interface.h"
#include "results/summary_record.h"
#include "strategy/strategy_record.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace kv {

struct EvaluationsAhead::Copies {
    explicit Copies(const OptimizerContext& ctx)
        : draws(ctx.random.Clone()), chromosome(ctx.chromosome), record(ctx.record),
          ruleCount(ctx.state.StopRuleCount), topPct(ctx.state.TopPct) {}
    Copies(const Copies& c)
        : draws(c.draws ? c.draws->Clone() : nullptr), chromosome(c.chromosome), record(c.record),
          ruleCount(c.ruleCount), topPct(c.topPct) {}
    Copies& operator=(const Copies&) = delete;

    // The adaptive Top % model as the optimizer runs it for the individual in `chromosome`.
    void TopPctModel(const OptimizerContext& ctx, Integer mode) {
        TopPctModelContext tc{topPct, chromosome, ctx.screens.Values().frmOpt4, record.TopHoldPct,
                              *draws};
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
           ctx.screens.Values().frmOpt.chkOptFamily.Value() == 0 && st.CreateGenFNU == 0 &&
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

struct EvaluationsAhead::Queued {
    Integer individual = 0;                       ///< its place in the stretch
    std::shared_ptr<const RunSetUpValues> values; ///< of its own evaluation
    std::unique_ptr<Copies> after;                ///< the copies as its decode left them
    std::size_t mark = 0;                         ///< where the queue stood after it
    bool looked = false;                          ///< its finished evaluation was looked at
    /// The row and fitness its listing files, when the gate accepts it.
    std::optional<std::pair<std::string, Single>> row;
};

struct EvaluationsAhead::Shown {
    StrategyRecord record;
    std::string workingFile;
    EvaluationDays days;
    std::shared_ptr<const RunSetUpValues> values; ///< what the screen held with them
};

std::shared_ptr<const RunSetUpValues> EvaluationsAhead::ShowAndQueue(const Copies& c,
                                                                     const EvaluationDays& days) {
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
        return same->values;
    }
    ctx_.windows.ShowStrategyAhead(c.record, workingFile, days);
    // A strategy Execute refuses is never run: its evaluation fails before Execute.
    if (!ctx_.windows.ExecuteRefusal().empty()) return nullptr;
    std::shared_ptr<const RunSetUpValues> values = queue_->Queue(control);
    if (!values) return nullptr;
    shown_.push_back(Shown{c.record, workingFile, days, values});
    if (shown_.size() > MaxShown) shown_.erase(shown_.begin());
    return values;
}

void EvaluationsAhead::QueueRobustness(Copies& c, const std::string& chromosome) {
    // The two robustness runs of the individual `chromosome` decoded on `c`, moved up and
    // down by the robustness factor, each decoded on a copy of the chromosome into the
    // record.
    const double r = ctx_.screens.Values().frmOpt3.txtRobust.Number();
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
        while (!queued_.empty() && queued_.front().individual < current_) queued_.pop_front();
        Extend();
        Foresee();
        return;
    }
    // Something drew in between (the Top % model, a robustness run): the rest is not wanted.
    starts_.clear();
    queued_.clear();
    foreseen_.clear();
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
    queued_.clear();
    foreseen_.clear();
    random_ = random;
    base_ = ctx_.state.NextIndividual;
    current_ = 0;
    end_ = count;
    tail_ = std::move(c);
    queuedTo_ = 0;
    Extend();
    Foresee();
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
    const StrategyAdmissionScreens admission{ctx_.screens.Values().frmOpt,
                                             ctx_.screens.Values().frmOpt4};
    const bool robustInFitness = ctx_.screens.Values().frmOpt3.chkMaxRobust.Value() == 1;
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
                std::shared_ptr<const RunSetUpValues> values =
                    ShowAndQueue(c, InSampleDays(c.record));
                // The fitness runs every individual's robustness runs right after it.
                if (robustInFitness)
                    QueueRobustness(c, c.chromosome.Chromosome);
                else if (values)
                    queued_.push_back(Queued{k, std::move(values), std::make_unique<Copies>(c),
                                             queue_->Mark(), false, std::nullopt});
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
    // Its runs and the stretch after them are queued already: the draws at the next
    // individual tell whether they went as foreseen.
    while (!foreseen_.empty() && foreseen_.front().first < current_) foreseen_.pop_front();
    if (!foreseen_.empty() && foreseen_.front().first == current_ &&
        foreseen_.front().second == chromosome) {
        foreseen_.pop_front();
        return;
    }
    auto c = std::make_unique<Copies>(ctx_);
    if (!c->draws) return;
    queue_->Abandon();
    starts_.clear();
    queued_.clear();
    foreseen_.clear();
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

std::optional<std::pair<std::string, Single>>
EvaluationsAhead::ListedRow(const Copies& c, const SummaryRecord& summary) const {
    // As the individual's own evaluation and listing would score it.
    if (!summary.HasValues) return std::nullopt;
    const EvaluationStatistics stats = ReadEvaluationStatistics(summary);
    const FitnessResult fit = ScoreFitness(
        stats, c.ruleCount, ReadFitnessOptions(ctx_.screens.Values().frmOpt3), nullptr);
    if (!fit.Accepted) return std::nullopt;
    StrategyTypeCodeTable codes = ctx_.state.StrategyTypeCodes; // the run's own stay as they are
    ListingValues values = ListingValuesFromRecord(codes, c.record);
    ScoreListing(values, stats, fit, ctx_.state.Generation);
    return std::make_pair(BuildResultLine(values, values.robustness), values.fitness);
}

void EvaluationsAhead::Foresee() {
    if (!queue_ || fresh_ || queued_.empty()) return;
    const FrmResults& r = ctx_.state.frmResults;
    const auto criterion =
        static_cast<FitnessCriterion>(FitnessCriterionOf(ctx_.screens.Values().frmOpt3));
    // Every accepted individual files its row in the best list, which drops the worst beyond
    // ten: the ones before an individual decide whether the list admits it.
    ListBox best2(nullptr, "lstBest2");
    ListBox best(nullptr, "lstBest");
    best2.SetSorted(true);
    for (int i = 0; i < r.lstBest2.ListCount(); ++i) best2.AddItem(r.lstBest2.List(i));
    for (int i = 0; i < r.lstBest.ListCount(); ++i) best.AddItem(r.lstBest.List(i));
    for (auto q = queued_.begin(); q != queued_.end(); ++q) {
        if (!q->looked) {
            const std::optional<SummaryRecord> summary = queue_->FinishedSummary(*q->values);
            // The ones after it are queued as if the list will not admit it.
            if (!summary) return;
            q->looked = true;
            q->row = ListedRow(*q->after, *summary);
            if (q->row && !IsBestDuplicate(best2, q->row->first) &&
                BestAdmits(best, q->row->second, criterion)) {
                Fork(q);
                return;
            }
        }
        if (q->row && !IsBestDuplicate(best2, q->row->first))
            AddBestRow(best2, best, q->row->first, criterion);
    }
}

void EvaluationsAhead::Fork(std::deque<Queued>::iterator q) {
    // The best list's test takes a Top % draw, then its two runs: what was queued after the
    // individual assumed neither.
    const Integer k = q->individual;
    auto c = std::make_unique<Copies>(*q->after);
    queue_->AbandonFrom(q->mark);
    queued_.erase(std::next(q), queued_.end());
    starts_.resize(static_cast<std::size_t>(k - current_));
    queuedTo_ = k + 1;
    try {
        Ahead(ctx_, [&] {
            c->TopPctModel(ctx_, 3);
            QueueRobustness(*c, c->chromosome.Chromosome);
        });
    } catch (...) {
        end_ = queuedTo_; // the run meets the same when it gets there
        return;
    }
    foreseen_.emplace_back(k, c->chromosome.Chromosome);
    tail_ = std::move(c);
    Extend();
}

void EvaluationsAhead::Forget() {
    if (queue_) queue_->Abandon();
    starts_.clear();
    queued_.clear();
    foreseen_.clear();
    shown_.clear();
    fresh_ = true;
}

void EvaluationsAhead::OutOfSampleTest() {
    if (!queue_) return;
    Copies c(ctx_);
    if (!c.draws) return;
    queue_->Abandon();
    starts_.clear();
    queued_.clear();
    foreseen_.clear();
    fresh_ = true;
    const FrmOptValues& frmOpt = ctx_.screens.Values().frmOpt;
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
