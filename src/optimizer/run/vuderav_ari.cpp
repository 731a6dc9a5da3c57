#include "optimizer/run/vuderav_ari.h"

#include "app/form/frm_main_form.h"
#include "app/form/run_control.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <optional>
#include <string>

namespace kv {

namespace {

// Blanks trimmed at both ends.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A box counts as filled when its trimmed text sorts after two blanks.
bool Filled(const TextBox& box) {
    return Trim(box.Text()).compare("  ") > 0;
}

// The start commands stay disabled for exactly as long as the run lasts.
struct StartCommandsDisabled {
    explicit StartCommandsDisabled(FrmMainForm& f) : form(f) {
        form.cmdVexil.SetEnabled(false);
        form.mnuVexilExecute.SetEnabled(false);
    }
    ~StartCommandsDisabled() {
        form.cmdVexil.SetEnabled(true);
        form.mnuVexilExecute.SetEnabled(true);
    }
    FrmMainForm& form;
};

// The first population's size: twice the rounded half of the box's count, or of the
// multiplier times the chromosome length. Nothing when the box cannot give one.
std::optional<Integer> FirstPopulation(const FrmOpt3& o3, Integer chromLen, UserInterface& ui) {
    const bool timesGenes = o3.optFirstPop[0].Value();
    const std::string text = timesGenes ? o3.txtFirstPop[0].Text() : o3.txtFirstPop[1].Text();
    try {
        const double value = StrictNumber(text);
        const double a = timesGenes ? value * chromLen / 2 : value / 2;
        return IntMul(2, CInt(a));
    } catch (const RuntimeError& e) {
        ui.MsgBox(e.Number() == err::TypeMismatch
                      ? "The First Population Size \"" + text + "\" is not a number"
                      : "The First Population Size \"" + text + "\" is too large");
        return std::nullopt;
    }
}

} // namespace

void VuderavAri(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    FrmOpt& o1 = ctx.screens.frmOpt();
    if (!Filled(o1.txtFamily)) {
        ctx.ui.MsgBox("Please select a family");
        return;
    }
    if (!Filled(o1.txtMMKT)) {
        ctx.ui.MsgBox("Please select a money market fund");
        return;
    }
    if (st.RunActive) {
        ctx.ui.MsgBox("The optimizer is already running");
        return;
    }
    StartCommandsDisabled disabled(ctx.frmMain);
    // Every candidate and its out-of-sample test must start past the longest look-back the
    // options reach; the screens move only the in-sample day when a strategy is ticked.
    GuardLookbackStart(ctx.screens);

    st.Generation = 1;
    st.EvaluatedInGeneration = 0;
    st.PopulationSize = 0;
    st.RestartFlag = 0;
    ctx.control.OptimizingFamily = static_cast<Integer>(o1.chkOptFamily.Value());
    st.frmResults.lstResult2.Clear();
    st.frmResults.lstBest2.Clear();
    st.frmOS.lstOS.Clear();
    st.frmResults.lstDiversity.Clear();
    st.BestRowsLast = 0;
    st.HistoryCount = 0;
    ctx.control.EvaluationCount = 0;

    try {
        BuildGeneTable(GeneTableScreens{o1, ctx.screens.frmOpt2(), ctx.screens.frmOpt4(),
                                        ctx.screens.frmOpt5()},
                       ctx.familyBuffers, ctx.chromosome);
    } catch (const RuntimeError& e) {
        ctx.ui.MsgBox("An error has occurred" + std::to_string(e.Number()) + "  " +
                      e.Description());
        return;
    }
    st.AcceptedCount = 0;

    const std::optional<Integer> first =
        FirstPopulation(ctx.screens.frmOpt3(), ctx.chromosome.ChromLen, ctx.ui);
    if (!first) return;
    st.FirstPopulationSize = *first;

    RunGeneticOptimizer(ctx);
}

void PauseOptimizer(RunControl& control) {
    control.PauseRequest = "pause";
}

} // namespace kv
