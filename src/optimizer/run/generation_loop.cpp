#include "optimizer/run/generation_loop.h"

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/chromosome/decode_context.h"
#include "optimizer/run/breeding.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/evaluations_ahead.h"
#include "optimizer/run/fitness.h"
#include "optimizer/run/gate_rejections.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/run/run_bridges.h"
#include "optimizer/run/run_edit_check.h"
#include "optimizer/run/run_start_checks.h"
#include "optimizer/run/run_steps.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/option_screens.h"
#include "optimizer/settings/option_screens_watch.h"
#include "optimizer/settings/restart_file.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/strategy_file.h"

#include <limits>
#include <string>
#include <thread>
#include <utility>

namespace kv {

namespace {

/// Column headings of the out-of-sample and best-results lists.
constexpr const char* OsHeading1 =
    "      AVG    AVG    AVG    AVG   AVG   AVG   AVG     AVG   ANN     MAX       MIN   ";
constexpr const char* OsHeading2 =
    "GEN IS ANN OS ANN   UPI    MDD   S/Y   BETA  CORR   ALPHA   SD     ANN       ANN ";
constexpr const char* ResultsHeading =
    " ADJ %  ANN %   UPI    MDD  S/Y Gen# Rob#        BETA  CORR  ALPHA CAHPB BEW LPKDESBRXT "
    "LE OEPRCBXT BE";

void ShowPauseButtons(FrmResults& r, bool on) {
    if (on) {
        r.cmdStop.SetVisible(true);
        r.cmdCont.SetVisible(true);
    } else {
        r.cmdStop.SetVisible(false);
        r.cmdCont.SetVisible(false);
    }
}

// The person's complete edits of the option screens, taken into the run's values: true when
// they changed. The look-ahead's evaluations were decoded from the values before.
bool TakeEdits(OptimizerContext& ctx, bool paused) {
    OptionScreens* person = ctx.state.PersonScreens;
    if (!person) return false;
    ++ctx.state.EditTakes;
    if (!TakeOptionEdits(*person, ctx.chromosome, paused)) return false;
    ctx.state.ValuesRetaken = true;
    return true;
}

// The pause point: waits for "cont" or "stop" with the event loop running. True: stop.
bool PausePoint(OptimizerContext& ctx) {
    RunControl& rc = ctx.control;
    FrmResults& r = ctx.state.frmResults;
    if (rc.PauseRequest != "pause") return ctx.ui.ProgramEnding();
    ShowPauseButtons(r, true);
    struct Waiting {
        explicit Waiting(bool& paused) : paused(paused) { paused = true; }
        ~Waiting() { paused = false; }
        bool& paused;
    } waiting(ctx.state.Paused);
    for (;;) {
        ctx.ui.ProcessEvents();
        TakeEdits(ctx, true);
        if (rc.PauseAnswer == "cont") {
            ShowPauseButtons(r, false);
            rc.PauseAnswer.clear();
            rc.PauseRequest.clear();
            return false;
        }
        // A program that is ending cannot answer any more: its run stops as by Stop.
        if (rc.PauseAnswer == "stop" || ctx.ui.ProgramEnding()) return true;
        std::this_thread::sleep_for(ctx.PausePoll);
    }
}

// One individual from its repair to the pause point. False when the run ends here.
enum class PassEnd { Goes, Stopped, FamilyNotFound };

PassEnd EvaluateIndividual(OptimizerContext& ctx, GateRejections& rejected, bool firstOfRun) {
    OptimizerState& st = ctx.state;
    const StrategyAdmissionScreens admission{ctx.screens.Values().frmOpt,
                                             ctx.screens.Values().frmOpt4};

    // B, C: repair and decode.
    RepairStrategyGene(ctx.chromosome, admission, ctx.random);
    DecodeCandidate(ctx, 1.0f);

    // D: the screen's family list learns of the optimized family file before the run's first
    // evaluation selects it there, a resumed run's too: a session whose list was made before
    // the file was written would otherwise find no family to load in any evaluation.
    if ((firstOfRun || (st.Generation == 1 && st.EvaluatedInGeneration == 0)) &&
        ctx.screens.Values().frmOpt.chkOptFamily.Value() == 1) {
        ctx.windows.RefreshFamilyList();
    }

    // E: what the listing takes from the decoded record, and the individual as decoded:
    // nothing done during its evaluation (a moved decode, a command run from the event
    // loop) may change the chromosome and the rule count it is listed and scored with.
    ListingValues values = ListingValuesFromRecord(st.StrategyTypeCodes, ctx.record);
    values.chromosome = ctx.chromosome.Chromosome;
    const Integer stopRuleCount = st.StopRuleCount;

    // F, G: evaluation and its statistics.
    ctx.control.FamilyNotFound = false;
    const bool evaluated = EvaluateCandidate(ctx);
    if (ctx.control.FamilyNotFound) {
        ctx.control.FamilyNotFound = false;
        return PassEnd::FamilyNotFound;
    }

    // H.
    st.NextIndividual = IntAdd(st.NextIndividual, 1);

    // I: fitness, robustness and the gate. A failed evaluation gives no statistics: the
    // individual is rejected, never scored with what an earlier run left.
    if (!evaluated) rejected.Count(false, {}, st.ExecuteRefused);
    if (evaluated) {
        const EvaluationStatistics stats = ReadEvaluationStatistics(ctx.Summary);
        const FitnessOptions options = ReadFitnessOptions(ctx.screens.Values().frmOpt3);
        const FitnessResult fit =
            ScoreFitness(stats, stopRuleCount, options, [&ctx, &values](Single factor) {
                return MovedAnnualReturnOf(ctx, values.chromosome, factor);
            });

        // J: an accepted individual is listed.
        if (fit.Accepted) {
            ScoreListing(values, stats, fit, st.Generation);
            ListAcceptedIndividualFor(ctx, options.criterion, values);
        } else {
            rejected.Count(true, stats);
        }
    }

    // K: pause point.
    if (PausePoint(ctx)) return PassEnd::Stopped;

    // L: progress.
    st.EvaluatedInGeneration = LngAdd(st.EvaluatedInGeneration, 1);
    st.frmResults.txtCurrPop.SetText(std::to_string(st.EvaluatedInGeneration));
    st.frmResults.txtCurrGen.SetText(std::to_string(st.Generation));
    ctx.ui.ProcessEventsInRun();
    return PassEnd::Goes;
}

void TakeBred(OptimizerContext& ctx) {
    const OptimizerState& st = ctx.state;
    if (st.NextIndividual < 1 || st.NextIndividual >= static_cast<Integer>(st.Population.size()))
        RaiseError(err::SubscriptOutOfRange);
    ctx.chromosome.GeneBits.LoadFrom(st.Population[static_cast<std::size_t>(st.NextIndividual)]);
}

// Clears RunActive, closes the saved-strategies file and drops the run's values however the
// run ends.
struct ActiveRun {
    ActiveRun(OptimizerState& s, OptionScreens& screens) : state(s), screens(screens) {
        state.RunActive = true;
    }
    ~ActiveRun() {
        state.SavedStrategies.Close();
        state.RunActive = false;
        state.PersonScreens = nullptr;
        screens.EndRun();
    }
    OptimizerState& state;
    OptionScreens& screens;
};

// The strategy screen's read watch, armed for the run: an evaluation reads back only the
// strategy the run put there, through its own check.
struct StrategyScreenWatched {
    explicit StrategyScreenWatched(OptimizerWindows& w)
        : windows(w), before(w.ArmReadWatch(true)) {}
    ~StrategyScreenWatched() { windows.ArmReadWatch(before); }
    StrategyScreenWatched(const StrategyScreenWatched&) = delete;
    StrategyScreenWatched& operator=(const StrategyScreenWatched&) = delete;
    OptimizerWindows& windows;
    bool before;
};

// The context of the run itself: the same parts, with the option screens' values as the
// run's check took them in place of the screens the person edits.
OptimizerContext WithValues(const OptimizerContext& c, OptionScreens& values) {
    OptimizerContext run{c.state,         values,    c.OptSettings,      c.chromosome,   c.record,
                         c.control,       c.ui,      c.random,           c.market,       c.windows,
                         c.familyBuffers, c.Summary, c.ProgramDirectory, c.DataDirectory};
    run.PausePoll = c.PausePoll;
    run.ahead = c.ahead;
    return run;
}

RunEnd Loop(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    bool random = true; // step A, else a bred chromosome is already in GeneBits
    EvaluationsAhead ahead(ctx);
    GateRejections rejected;
    GateRejections beforeGeneration; // the counts as the current generation began
    Long countedGeneration = st.Generation;
    bool firstOfRun = true;
    for (;;) {
        if (st.Generation != countedGeneration) {
            countedGeneration = st.Generation;
            beforeGeneration = rejected;
        }
        TakeEdits(ctx, false);
        if (std::exchange(st.ValuesRetaken, false)) ahead.Forget();
        ahead.BeforeIndividual();
        if (random) {
            if (st.RestartFlag == -1)
                st.RestartFlag = 0;
            else
                RandomizeChromosome(ctx.chromosome, ctx.random);
        }
        ahead.StartIndividual(random);
        switch (EvaluateIndividual(ctx, rejected, std::exchange(firstOfRun, false))) {
        case PassEnd::Goes:
            break;
        case PassEnd::Stopped: {
            ctx.control.PauseRequest.clear();
            ShowPauseButtons(st.frmResults, false);
            return RunEnd::Stopped;
        }
        case PassEnd::FamilyNotFound:
            return RunEnd::FamilyNotFound;
        }

        // M: the first generation lasts until one more than its size is accepted.
        if (st.AcceptedCount <= st.FirstPopulationSize) {
            // The tries are counted in 16 bits: at their end the run stops and says why.
            if (st.NextIndividual >= MaxTriesPerGeneration) {
                ctx.ui.MsgBox(UnfilledGenerationMessage(
                    st.NextIndividual, st.AcceptedCount, long{st.FirstPopulationSize} + 1, rejected,
                    RefusalOptionBoxes(ctx.screens, rejected.Refusal)));
                return RunEnd::FirstGenerationUnfilled;
            }
            random = true;
            continue;
        }
        // N: the rest of the bred generation.
        random = false;
        if (st.NextIndividual <= st.PopulationSize) {
            TakeBred(ctx);
            continue;
        }
        // O: end of the generation. Its best rows are kept under a 16-bit count: a run that
        // can keep no more ends here, in order, and says why.
        if (st.HistoryCount > std::numeric_limits<Integer>::max() - HistoryRowsPerGeneration) {
            ctx.ui.MsgBox(GenerationsFullMessage(st.Generation));
            return RunEnd::GenerationsFull;
        }
        TestBestOutOfSample(ctx);
        UpdateGenerationCharts(ctx);
        // The last generation is done: when it accepted nothing to breed from, no generation
        // is bred after it and the run ends as any run at its last generation.
        if (!GenerationHasParents(ctx)) {
            st.frmResults.txtCurrPop.SetText(std::to_string(st.EvaluatedInGeneration));
            st.frmResults.txtCurrGen.SetText(std::to_string(st.Generation));
            if (ctx.screens.Values().frmOpt3.txtMaxGens.Number() ==
                static_cast<double>(st.Generation))
                return RunEnd::MaximumGenerations;
            // An earlier generation: the run can go no further, and says why.
            const GateRejections turnedAway = rejected.Since(beforeGeneration);
            ctx.ui.MsgBox(
                UnbredGenerationMessage(st.Generation, st.EvaluatedInGeneration, turnedAway,
                                        RefusalOptionBoxes(ctx.screens, turnedAway.Refusal)));
            return RunEnd::NothingToBreed;
        }
        BreedNextGeneration(ctx);
        // P: the maximum generation is met exactly, or never.
        if (ctx.screens.Values().frmOpt3.txtMaxGens.Number() ==
            static_cast<double>(st.Generation) - 1) {
            st.frmResults.txtCurrPop.SetText(std::to_string(st.EvaluatedInGeneration));
            st.frmResults.txtCurrGen.SetText(std::to_string(st.Generation));
            return RunEnd::MaximumGenerations;
        }
        // Q.
        TakeBred(ctx);
    }
}

} // namespace

void SetUpGeneticOptimizer(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    st.StrategyTypeCodes = InitialStrategyTypeCodes();
    ctx.control.PauseAnswer.clear();
    ShowPauseButtons(st.frmResults, false);
    st.NextIndividual = 0;
    RunTopPctModelFor(ctx, 1);
    st.frmOS.lblOS1.SetCaption(OsHeading1);
    st.frmOS.lblOS.SetCaption(OsHeading2);
    st.frmResults.lblResults.SetCaption(ResultsHeading);
    ctx.windows.ShowResults();
    // Every evaluation names this file; only its length is used, so it is written once.
    const std::string working = WorkingStrategyPath(ctx);
    try {
        SaveStrategyRecordInPlace(working, ctx.record);
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.Number(), e.Description() + " writing " + working);
    }
    const FrmOpt3Values& o3 = ctx.screens.Values().frmOpt3;
    if (o3.chkSaveStrat.Value() == 1) st.SavedStrategies.Open(o3.txtSaveStrat.Text());
}

RunEnd RunGeneticOptimizer(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    if (st.RunActive) {
        ctx.ui.MsgBox("The optimizer is already running");
        return RunEnd::Refused;
    }
    ActiveRun active(st, ctx.screens);
    st.SaidInEvaluations.clear();
    // The screens passed Start's whole check: the run works with these values from here on,
    // and with a person's edit only once it is complete and checked again.
    OptimizerContext run = WithValues(ctx, ctx.screens.BeginRun());
    st.PersonScreens = &ctx.screens;
    // From here the run reads the person's screens only where it takes them again.
    const OptionScreensWatch optionsWatched(ctx.screens, true);
    const StrategyScreenWatched strategyWatched(ctx.windows);
    try {
        SetUpGeneticOptimizer(run);
        return Loop(run);
    } catch (const RuntimeError& e) {
        ctx.ui.MsgBox(RunErrorMessage(e));
        return RunEnd::Failed;
    } catch (const std::exception& e) {
        ctx.ui.MsgBox(std::string("An error has occurred  ") + e.what());
        return RunEnd::Failed;
    }
}

} // namespace kv
