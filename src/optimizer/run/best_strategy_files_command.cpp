// The best-results command as the main window runs it: generation window, Save dialog,
// then the files.
#include "optimizer/run/best_strategy_files.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_optimized_family.h"
#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/strategy_record.h"

namespace kv {

namespace {

// The Save dialog until a file is chosen; nullopt when the person gives up.
std::optional<std::string> ChooseDftFile(UserInterface& ui, const std::string& programDirectory) {
    FileDialogRequest request;
    request.title = "Select Kelvidore Default File";
    request.filter = "DFT (*.DFT)|*.DFT|";
    request.filterIndex = 1;
    request.defaultExtension = "*.DFT";
    request.initialDirectory = programDirectory;
    request.fileName = "*.DFT";
    request.overwritePrompt = true;
    for (;;) {
        const FileDialogResult result = ui.SaveFileDialog(request);
        if (!result.cancelled && !result.FileName().empty()) return result.FileName();
        if (GoOnWithoutAFile(
                ui, "No file selected, press OK to continue. Press cancel to select a file"))
            return std::nullopt;
    }
}

} // namespace

void cmdcreateDFT_Click(OptimizerContext& ctx, const std::function<void(FrmGen&)>& showGenModal) {
    OptimizerState& s = ctx.state;
    // A paused run's next decodes ask for the files its own start asked for, whatever this
    // command asks for its own.
    struct RequestsKept {
        OptimizerState& s;
        const bool running = s.RunActive;
        const Integer fnu = s.CreateGenFNU, index = s.GenBestIndex, detail = s.CreateGenDetail;
        ~RequestsKept() {
            if (!running) return;
            s.CreateGenFNU = fnu;
            s.GenBestIndex = index;
            s.CreateGenDetail = detail;
        }
    } kept{s};
    // The files are decoded over the screens' days: a date pasted there is the one used.
    ctx.screens.TakeKeylessTexts();
    int g = 0;
    {
        FrmGen frmGen;
        FillGenerationChoices(frmGen.cboGen, s.Generation);
        if (showGenModal) showGenModal(frmGen);
        g = frmGen.cboGen.ListIndex() < 0 ? 0 : frmGen.cboGen.ListIndex();
        s.CreateGenFNU = Integer(frmGen.chkCreateGenFNU.Value());
        s.CreateGenDetail = Integer(frmGen.chkCreateGenDetail.Value());
    }

    const auto chosen = ChooseDftFile(ctx.ui, ctx.ProgramDirectory);
    if (!chosen) return;

    // During a run (paused, or between two steps of an evaluation) the files are decoded
    // into copies: the run's individual, its record and its rule count stay as they are.
    StrategyRecord record = ctx.record;
    ChromosomeState chromosome = ctx.chromosome;
    Integer stopRuleCount = s.StopRuleCount;
    const bool running = s.RunActive;
    const auto rows = BestResultRows(s.frmResults.lstBest, s.HistoryRows, g);
    // The adaptive Top % draws afresh at every decode: the file holds the one its row ran.
    auto topPctAsRan = [&ctx, &rows](StrategyRecord& r, Integer k) {
        if (ctx.screens.Values().frmOpt4.chkToppct.Value() != 1) return;
        const auto ran = ctx.state.BestRowTopPct.find(rows[std::size_t(k)]);
        if (ran != ctx.state.BestRowTopPct.end()) r.TopHoldPct = ran->second;
    };
    BestFilesWriter writer{
        running ? record : ctx.record,
        ctx.familyBuffers,
        ctx.screens.frmOpt().chkOptFamily,
        [&](const std::string& row, Integer k) {
            ctx.state.GenBestIndex = k;
            // The file starts where the row's evaluation started: the begin day raised for
            // this strategy's look-backs.
            auto startAsEvaluated = [&ctx](StrategyRecord& r) {
                r.StartDayIndex = ctx.windows.RunFirstDay(r, WorkingStrategyPath(ctx));
            };
            if (!running) {
                ctx.chromosome.GeneBits.LoadFrom(row);
                DecodeCandidate(ctx, 1.0f);
                startAsEvaluated(ctx.record);
                topPctAsRan(ctx.record, k);
                return;
            }
            chromosome.GeneBits.LoadFrom(row);
            OptimizerContext copies{
                ctx.state,         ctx.screens, ctx.OptSettings,      chromosome,       record,
                ctx.control,       ctx.ui,      ctx.random,           ctx.market,       ctx.windows,
                ctx.familyBuffers, ctx.Summary, ctx.ProgramDirectory, ctx.DataDirectory};
            DecodeCandidate(copies, 1.0f);
            startAsEvaluated(record);
            topPctAsRan(record, k);
            ctx.state.StopRuleCount = stopRuleCount;
        },
        [&ctx] { return OptimizedFamilyPath(ctx.screens.OptimizerDataDirectory); },
        {}};
    const BestFilesOutcome outcome = WriteBestStrategyFiles(rows, *chosen, writer);
    // One box for the lot: a person saving ten files is not stopped ten times.
    const std::string said = BestFilesOutcomeText(outcome);
    if (!said.empty()) ctx.ui.MsgBox(said);
}

} // namespace kv
