/*
 * Saves and loads the optimizer's options and run state through file dialogs, and resumes a run
 * from a saved state. The two save commands check the screens first, then ask for a path until a
 * write succeeds, the person cancels, or a failure comes after the file was replaced. The two load
 * commands refuse while a run is active and share LoadTarget, whose callbacks put the counters and
 * lists back into OptimizerState. RestartBlocksOf and RestoreRunLists are the two directions of
 * one exchange, so a list added to one needs its counterpart in the other. Resuming must load
 * first, then rebuild the gene table, breed, and only then enter RunGeneticOptimizer.
 */
#include "optimizer/run/param_restart_commands.h"

#include "engine/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/breeding.h"
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/run_start_checks.h"
#include "optimizer/run/run_steps.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/option_screens.h"
#include "optimizer/settings/settings_files.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/reopened_values.h"

#include <optional>

namespace kv {

namespace {

// Strips blanks only, not tabs or line ends; a text of nothing but blanks becomes empty. Once a
// first non-blank is found, the search for the last one cannot fail.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Builds the request for all four commands. The save flag decides two things at once: a save asks
// before overwriting, an open allows several files to be selected.
FileDialogRequest Dialog(const OptimizerContext& ctx, const std::string& title,
                         const std::string& filter, const std::string& extension, bool save) {
    FileDialogRequest r;
    r.title = title;
    r.filter = filter;
    r.filterIndex = 1;
    r.initialDirectory = Trimmed(ctx.ProgramDirectory);
    r.defaultExtension = extension;
    // The name box starts with the pattern itself, such as *.GPF, rather than with a file name.
    r.fileName = extension;
    r.overwritePrompt = save;
    r.multiSelect = !save;
    return r;
}

// Folds Cancel and an empty file name into one case, so callers test only for nullopt.
std::optional<std::string> Chosen(const FileDialogResult& result) {
    if (result.cancelled || result.FileName().empty()) return std::nullopt;
    return result.FileName();
}

// The rows 0 to `last` of a kept list.
std::vector<std::string> Rows(const std::vector<std::string>& rows, Integer last) {
    // `last` is an index, not a count: -1 gives no rows, and 4 asks for five rows but gives three
    // when only three are kept. The negative case is tested first because its cast to size_t would
    // wrap round.
    const std::size_t n = last < 0 ? 0 : std::min(rows.size(), std::size_t(last) + 1);
    return {rows.begin(), rows.begin() + std::ptrdiff_t(n)};
}

std::vector<std::string> Lines(const ListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    return lines;
}

// What a load puts back besides the screens.
SettingsLoadTarget LoadTarget(OptimizerContext& ctx) {
    // The callbacks refer to the context and its state and copy neither, so the returned target
    // must not outlive ctx.
    OptimizerState& st = ctx.state;
    return SettingsLoadTarget{ctx.OptSettings, ctx.screens,
                              [&ctx, &st](Integer savedChromLen) {
                                  st.frmResults.txtCurrGen.SetText("0");
                                  st.frmResults.txtCurrPop.SetText("0");
                                  ctx.chromosome.ChromLen = savedChromLen;
                              },
                              [&st](const RestartBlocks& blocks) { RestoreRunLists(st, blocks); }};
}

void ReportError(UserInterface& ui, const RuntimeError& e) {
    ui.MsgBox("An error has occurred" + std::to_string(e.Number()) + "  " + e.Description());
}

} // namespace

// Mixes two conventions the reader of the record must keep apart: RankedRowsLast and BestRowsLast
// are last indexes, while resultsListCount and osLineCount are numbers of items. The generation is
// taken as the text on the results window, not from st.Generation.
OptimizerRunCounters RunCountersOf(const OptimizerState& st, const ChromosomeState& chromosome) {
    OptimizerRunCounters run;
    run.currGenText = st.frmResults.txtCurrGen.Text();
    run.RankedRowsLast = st.RankedRowsLast;
    run.BestRowsLast = st.BestRowsLast;
    run.resultsListCount = Integer(st.frmResults.lstResults.ListCount());
    run.ChromLen = chromosome.ChromLen;
    run.osLineCount = Integer(st.frmOS.lstOS.ListCount());
    return run;
}

RestartBlocks RestartBlocksOf(const OptimizerState& st) {
    RestartBlocks b;
    b.bestRows = Rows(st.BestRows, st.BestRowsLast);
    b.rankedRows = Rows(st.RankedRows, st.RankedRowsLast);
    b.osLines = Lines(st.frmOS.lstOS);
    // HistoryCount is a count and Rows wants the last index: 20 rows give 19, and a count of 0
    // gives -1, hence no rows.
    b.historyRows = Rows(st.HistoryRows, Integer(st.HistoryCount - 1));
    b.diversity = Lines(st.frmResults.lstDiversity);
    return b;
}

// Replaces the run's lists rather than adding to them, so each list is cleared before its rows go
// in. Whatever the lists held before is lost, also when the resume is refused later on.
void RestoreRunLists(OptimizerState& st, const RestartBlocks& blocks) {
    FrmResults& r = st.frmResults;
    const Long g = blocks.generationsDone;
    st.Generation = g;
    r.txtCurrGen.SetText(std::to_string(g));
    r.lstBest.Clear();
    r.lstResults.Clear();
    r.lstBest2.Clear();
    st.BestRowTopPct.clear();
    r.lstResult2.Clear();
    r.lstDiversity.Clear();
    st.frmOS.lstOS.Clear();
    // Each best row goes into both best lists, and each ranked row below into both result lists,
    // so the pairs start out equal.
    for (const auto& row : blocks.bestRows) {
        r.lstBest.AddItem(row);
        r.lstBest2.AddItem(row);
    }
    for (const auto& row : blocks.rankedRows) {
        r.lstResults.AddItem(row);
        r.lstResult2.AddItem(row);
    }
    for (const auto& line : blocks.osLines) st.frmOS.lstOS.AddItem(line);
    st.HistoryRows = blocks.historyRows;
    // A generation takes ten history rows. For g = 3 the rows are cut or padded with empty texts
    // to 30, while HistoryCount becomes 20, so the last ten lie beyond the count.
    st.HistoryRows.resize(std::size_t(10 * g));
    st.HistoryCount = Integer(10 * (g - 1));
    for (const auto& item : blocks.diversity) r.lstDiversity.AddItem(item);
}

void mnuVexilSaveParam_Click(OptimizerContext& ctx, const FileWriter& writer) {
    // A number its field cannot hold would come back as another: nothing is saved.
    if (const auto refusal =
            WordsRefusal(ctx.screens, "DI Vud Paramter file not saved", "a parameter file")) {
        ctx.ui.MsgBox(*refusal);
        return;
    }
    // Declining here ends the command before the dialog opens, with no further message from this
    // function.
    if (!ConfirmReopenedNumbers(ctx.ui, "A parameter file", "loaded",
                                OptionValuesReopenedOtherwise(ctx.screens), "save nothing", {},
                                OptionTextsNotKept(ctx.screens)))
        return;
    const FileDialogRequest request =
        Dialog(ctx, "Select DI Vud Parameters Save File", "Parameters (*.GPF)|*.GPF|All (*.*)|*.*",
               "*.GPF", true);
    // Three ways out: a finished save, Cancel, or an error raised after the file was already
    // replaced. Any other RuntimeError shows the dialog again with the same request.
    for (;;) {
        const auto path = Chosen(ctx.ui.SaveFileDialog(request));
        if (!path) {
            ctx.ui.MsgBox("DI Vud Paramter file not saved");
            return;
        }
        try {
            SaveParametersFile(*path, ctx.OptSettings, ctx.screens,
                               RunCountersOf(ctx.state, ctx.chromosome), writer);
            return;
        } catch (const RuntimeError& e) {
            // The old file is as it was (unless replaced, if perhaps not yet on the disk);
            // the person learns why and chooses again.
            ctx.ui.MsgBox(SaveFailureText("DI Vud Paramter file not saved", *path, e));
            // The chosen path already holds the new contents, so asking for another one would
            // serve nothing.
            if (e.FileReplaced()) return;
        }
    }
}

void mnuvexilLoadParam_Click(OptimizerContext& ctx) {
    // The loaded options would change the chromosome length and the screens under the
    // individuals the run is evaluating.
    if (ctx.state.RunActive) {
        ctx.ui.MsgBox("Parameters cannot be loaded while the optimizer is running");
        return;
    }
    const auto path = Chosen(
        ctx.ui.OpenFileDialog(Dialog(ctx, "Select DI Vud Parameter File",
                                     "Parameters (*.GPF)|*.GPF|All (*.*)|*.*", "*.GPF", false)));
    if (!path) return;
    SettingsLoadTarget target = LoadTarget(ctx);
    // The result is not needed, since nothing follows the load; the restart command, by contrast,
    // must stop on false.
    LoadOptimizerParams(*path, ParametersMode, target);
}

void mnuVexilSaveRestart_Click(OptimizerContext& ctx, const FileWriter& writer) {
    // The box must read at least 2: with 1 or 0, as after loading parameters, the command stops
    // before the dialog.
    if (!(Val(ctx.state.frmResults.txtCurrGen.Text()) > 1)) {
        ctx.ui.MsgBox("You must run atleast one complete generation before saving a resart file");
        return;
    }
    // A box whose feature is off can hold any number while the run goes on.
    if (const auto refusal =
            WordsRefusal(ctx.screens, "DI Vud Restart file not saved", "a restart file")) {
        ctx.ui.MsgBox(*refusal);
        return;
    }
    if (!ConfirmReopenedNumbers(ctx.ui, "A restart file", "loaded",
                                OptionValuesReopenedOtherwise(ctx.screens), "save nothing", {},
                                OptionTextsNotKept(ctx.screens)))
        return;
    const FileDialogRequest request = Dialog(ctx, "Select DI Vud Restart Save File",
                                             "Restart (*.GRF)|*.GRF|All (*.*)|*.*", "*.GRF", true);
    for (;;) {
        const auto path = Chosen(ctx.ui.SaveFileDialog(request));
        if (!path) {
            ctx.ui.MsgBox("DI Vud Restart file not saved");
            return;
        }
        try {
            // Counters and lists are gathered anew on each attempt, both from the same ctx.state,
            // so a retry writes the state at that moment.
            SaveRestartFile(*path, ctx.OptSettings, ctx.screens,
                            RunCountersOf(ctx.state, ctx.chromosome), RestartBlocksOf(ctx.state),
                            writer);
            return;
        } catch (const RuntimeError& e) {
            ctx.ui.MsgBox(SaveFailureText("DI Vud Restart file not saved", *path, e));
            if (e.FileReplaced()) return;
        }
    }
}

// Loads the file, then prepares the run in the order its steps depend on each other. Settings and
// lists are restored before the later checks, so a refusal after the load starts no run but leaves
// the loaded values in place.
void mnuVexilLoadrestart_Click(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    // A second run must not start from inside a running one.
    if (st.RunActive) {
        ctx.ui.MsgBox("The optimizer is already running");
        return;
    }
    const auto path = Chosen(
        ctx.ui.OpenFileDialog(Dialog(ctx, "Select DI Vud Restart File",
                                     "Restart File (*.GRF)|*.GRF|All (*.*)|*.*", "*.GRF", false)));
    if (!path) return;
    SettingsLoadTarget target = LoadTarget(ctx);
    // From here on the restored options and lists are taken as present, so a failed load must end
    // the command.
    if (!LoadOptimizerParams(*path, RestartMode, target)) return;
    const Integer savedChromLen = ctx.OptSettings.SavedChromLen;
    // As a fresh start does: the first evaluation loads the market data, and a run that
    // optimizes the family reloads it at every evaluation, even in a new session.
    ctx.control.OptimizingFamily = Integer(ctx.screens.frmOpt().chkOptFamily.Value());
    ctx.control.EvaluationCount = 0;

    // Marks the coming run as a restart. Each return below that starts no run sets it back to 0,
    // and a new early return must do the same.
    st.RestartFlag = -1;
    // Declared outside the try block so that it lives until the function returns, which covers the
    // whole of RunGeneticOptimizer as well as the early exits.
    StartCommandsOff commandsOff(ctx.windows);
    try {
        FrmOpt& o1 = ctx.screens.frmOpt();
        // Rebuilds the gene layout from the options just loaded; the checks, the population size
        // and the breeding below all rely on the resulting ChromLen.
        BuildGeneTable(GeneTableScreens{o1, ctx.screens.frmOpt2(), ctx.screens.frmOpt4(),
                                        ctx.screens.frmOpt5()},
                       ctx.familyBuffers, ctx.chromosome);
        // Rows bred with another layout would be read as the wrong genes.
        if (ctx.chromosome.ChromLen != savedChromLen) {
            st.RestartFlag = 0;
            ctx.ui.MsgBox("The restart file's chromosomes have " + std::to_string(savedChromLen) +
                          " characters, but its options lay out " +
                          std::to_string(ctx.chromosome.ChromLen) + ". The run was not resumed.");
            return;
        }
        if (!RunCanStart(ctx, ctx.chromosome.GeneTable, ctx.chromosome.ChromLen)) {
            st.RestartFlag = 0;
            return;
        }
        // Breeding from the first generation sizes its survivors by the first population,
        // and the run breeds rather than draws once that generation is over: both as the
        // restored options give them, also in a program started since the file was saved.
        const std::optional<Integer> first =
            FirstPopulationSize(ctx.screens, ctx.chromosome.ChromLen, ctx.ui);
        if (!first) {
            st.RestartFlag = 0;
            return;
        }
        st.FirstPopulationSize = *first;
        // Keeps AcceptedCount above the first population's size: with a size of 200, a count of 0
        // becomes 201 and a count of 350 stays. The size has to be stored first, as the comparison
        // reads it.
        if (st.AcceptedCount <= st.FirstPopulationSize)
            st.AcceptedCount = IntAdd(st.FirstPopulationSize, 1);
        UpdateGenerationCharts(ctx);
        BreedNextGeneration(ctx);
        // The vector's subscript does not check its range, so an empty population or a bad index
        // is turned into an error here, which the catch below reports.
        if (st.NextIndividual < 0 || std::size_t(st.NextIndividual) >= st.Population.size())
            RaiseError(err::SubscriptOutOfRange);
        // The run starts on this individual, so its genes must be in GeneBits before
        // RunGeneticOptimizer is entered.
        ctx.chromosome.GeneBits.LoadFrom(st.Population[std::size_t(st.NextIndividual)]);
    } catch (const RuntimeError& e) {
        st.RestartFlag = 0;
        ReportError(ctx.ui, e);
        return;
    }
    // Stands outside the try block: an error that leaves the run itself goes to the caller and is
    // not reported here.
    RunGeneticOptimizer(ctx);
}

} // namespace kv
