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
#include "strategy/strategy_record.h"

#include <string>

namespace kv {

namespace {

// Copies of everything a decode changes or draws from.
struct DecodeCopies {
    explicit DecodeCopies(const OptimizerContext& ctx)
        : draws(ctx.random.Clone()), chromosome(ctx.chromosome), record(ctx.record),
          ruleCount(ctx.state.StopRuleCount), topPct(ctx.state.TopPct) {}
    DecodeCopies(const DecodeCopies& other)
        : draws(other.draws->Clone()), chromosome(other.chromosome), record(other.record),
          ruleCount(other.ruleCount), topPct(other.topPct) {}
    DecodeCopies& operator=(const DecodeCopies&) = delete;

    // The adaptive Top % model as the optimizer runs it for the individual in `chromosome`.
    void TopPctModel(const OptimizerContext& ctx, Integer mode) {
        TopPctModelContext tc{topPct, chromosome, ctx.screens.frmOpt4(), record.TopHoldPct, *draws};
        RunTopPctModel(mode, tc);
    }

    DecodeTarget Target() { return DecodeTarget{chromosome, record, ruleCount, *draws, topPct}; }

    std::unique_ptr<RandomSource> draws;
    ChromosomeState chromosome;
    StrategyRecord record;
    Integer ruleCount;
    kv::TopPctModel topPct;
};

// One moved decode of the individual in `c`, as a robustness run makes it: on a copy of the
// chromosome, into the record, put on the screen and queued.
void QueueMoved(OptimizerContext& ctx, EvaluationQueue& queue, DecodeCopies& c,
                const std::string& chromosome, Single factor, RunControl& control,
                const std::string& working) {
    ChromosomeState moved = c.chromosome;
    moved.GeneBits.LoadFrom(chromosome);
    DecodeTo(ctx, DecodeTarget{moved, c.record, c.ruleCount, *c.draws, c.topPct}, factor,
             [&ctx, &c](Integer mode) { c.TopPctModel(ctx, mode); });
    ctx.windows.ShowStrategy(c.record, working,
                             EvaluationDays{std::nullopt, std::to_string(c.record.EndDayIndex)});
    control.EvaluationCount = LngAdd(control.EvaluationCount, 1);
    queue.Queue(control);
}

// The two robustness runs of the individual just decoded on `c`, moved up and down by the
// robustness factor, decoded on `c` as the runs will decode them.
void QueueRobustness(OptimizerContext& ctx, EvaluationQueue& queue, DecodeCopies& c,
                     const std::string& chromosome, RunControl control,
                     const std::string& working) {
    const double r = StrictNumber(ctx.screens.frmOpt3().txtRobust.Text());
    QueueMoved(ctx, queue, c, chromosome, static_cast<Single>(1 + r / 100), control, working);
    QueueMoved(ctx, queue, c, chromosome, static_cast<Single>(1 - r / 100), control, working);
}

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

} // namespace

void IndividualsAhead::Queue(OptimizerContext& ctx, EvaluationQueue& queue, bool random,
                             Integer count) {
    starts_.clear();
    DecodeCopies c(ctx);
    if (!c.draws) return;
    OptimizerState& st = ctx.state;
    RunControl control = ctx.control;
    control.NormalRun = false;
    const StrategyAdmissionScreens admission{ctx.screens.frmOpt(), ctx.screens.frmOpt4()};
    const std::string working = WorkingStrategyPath(ctx);
    try {
        for (Integer k = 0; k < count; ++k) {
            if (k > 0) {
                starts_.push_back(c.draws->Clone());
                if (random)
                    RandomizeChromosome(c.chromosome, *c.draws);
                else
                    c.chromosome.GeneBits.LoadFrom(
                        st.Population.at(static_cast<std::size_t>(st.NextIndividual + k)));
            }
            RepairStrategyGene(c.chromosome, admission, *c.draws);
            DecodeAhead(ctx, c.Target());
            ctx.windows.ShowStrategy(
                c.record, working,
                EvaluationDays{std::nullopt, std::to_string(c.record.EndDayIndex)});
            control.EvaluationCount = LngAdd(control.EvaluationCount, 1);
            queue.Queue(control);
            if (ctx.screens.frmOpt3().chkMaxRobust.Value() == 1)
                QueueRobustness(ctx, queue, c, c.chromosome.Chromosome, control, working);
        }
    } catch (...) {
        // The run meets the same when it gets there; nothing after it is queued.
        if (!starts_.empty()) starts_.pop_back();
    }
}

bool IndividualsAhead::OnCourse(const RandomSource& random) {
    if (starts_.empty()) return false;
    const bool same = SameDraws(*starts_.front(), random);
    starts_.pop_front();
    if (!same) starts_.clear();
    return same;
}

void QueueRobustnessAhead(OptimizerContext& ctx, EvaluationQueue& queue,
                          const std::string& chromosome) {
    DecodeCopies c(ctx);
    if (!c.draws) return;
    RunControl control = ctx.control;
    control.NormalRun = false;
    try {
        QueueRobustness(ctx, queue, c, chromosome, control, WorkingStrategyPath(ctx));
    } catch (...) {
        // The robustness test meets the same when it gets there.
    }
}

void QueueOutOfSampleAhead(OptimizerContext& ctx, EvaluationQueue& queue) {
    DecodeCopies c(ctx);
    if (!c.draws) return;
    const FrmOpt& frmOpt = ctx.screens.frmOpt();
    const EvaluationDays days{frmOpt.txtOSbegdate2.Text(), frmOpt.txtOSenddate2.Text()};
    RunControl control = ctx.control;
    control.NormalRun = false;
    const std::string working = WorkingStrategyPath(ctx);
    const ListBox& best = ctx.state.frmResults.lstBest;
    try {
        for (int i = 0; i < best.ListCount(); ++i) {
            c.chromosome.GeneBits.LoadFrom(RowChromosome(best.List(i)));
            DecodeAhead(ctx, c.Target());
            ctx.windows.ShowStrategy(c.record, working, days);
            queue.Queue(control);
        }
    } catch (...) {
        // The out-of-sample test meets the same when it gets there.
    }
}

} // namespace kv
