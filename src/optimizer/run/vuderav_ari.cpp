#include "optimizer/run/vuderav_ari.h"

#include "engine/run_control.h"
#include "marketdata/day_index.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows.h"
#include "optimizer/run/run_start_checks.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

} // namespace

void VuderavAri(OptimizerContext& ctx) {
    OptimizerState& st = ctx.state;
    FrmOpt& o1 = ctx.screens.frmOpt();
    // A date pasted into a screen and not yet taken is the one the run uses.
    ctx.screens.TakeKeylessTexts();
    // The optimizer takes its funds from its own screen, never from the strategy screen.
    if (!Filled(o1.txtFamily)) {
        ctx.ui.MsgBox(NoFamilyMessage);
        return;
    }
    if (!Filled(o1.txtMMKT)) {
        ctx.ui.MsgBox(NoMoneyMarketMessage);
        return;
    }
    if (st.RunActive) {
        ctx.ui.MsgBox("The optimizer is already running");
        return;
    }
    // A number no run can use is refused before the look-backs it would stretch move the
    // begin days; a count held to an optimized family's funds waits for its file.
    if (const std::vector<OptionRefusal> refused =
            OptionBoxRefusals(ctx.screens, std::nullopt, false);
        !refused.empty()) {
        // Its offer passes the whole check: the layout the screens would give included.
        const auto whole = [&ctx, &o1] {
            std::vector<OptionRefusal> all = OptionBoxRefusals(ctx.screens, std::nullopt, false);
            ChromosomeState layout = ctx.chromosome;
            FamilyFileBuffers buffers = ctx.familyBuffers;
            try {
                BuildGeneTable(GeneTableScreens{o1, ctx.screens.frmOpt2(), ctx.screens.frmOpt4(),
                                                ctx.screens.frmOpt5()},
                               buffers, layout);
            } catch (const RuntimeError&) {
                return all;
            }
            for (OptionRefusal& r : StartRefusals(ctx.screens, layout.GeneTable, layout.ChromLen))
                all.push_back(std::move(r));
            return all;
        };
        ctx.ui.MsgBox(OfferedRefusal(ctx.screens, refused.front(), whole));
        return;
    }
    StartCommandsOff commandsOff(ctx.windows);

    // The layout is built and the options checked before anything of the last run is
    // reset, so a refused start loses nothing; the counts it breeds are refused before the
    // look-back guard moves the begin days.
    ChromosomeState layout = ctx.chromosome;
    try {
        BuildGeneTable(GeneTableScreens{o1, ctx.screens.frmOpt2(), ctx.screens.frmOpt4(),
                                        ctx.screens.frmOpt5()},
                       ctx.familyBuffers, layout);
    } catch (const RuntimeError& e) {
        ctx.ui.MsgBox("An error has occurred" + std::to_string(e.Number()) + "  " +
                      e.Description());
        return;
    }
    // The population counts are refused with the values that work before they are sized.
    if (const std::optional<std::string> refusal =
            LayoutRefusal(ctx.screens, layout.GeneTable, layout.ChromLen)) {
        ctx.ui.MsgBox(*refusal);
        return;
    }
    const std::optional<Integer> first = FirstPopulationSize(ctx.screens, layout.ChromLen, ctx.ui);
    if (!first) return;
    // Every candidate and its out-of-sample test must start past the longest look-back the
    // options reach; the screens move only the in-sample day when a strategy is ticked.
    // The check counts the look-backs against the dates as set, and a refused start leaves
    // them as the person left them.
    std::vector<std::pair<TextBox*, std::string>> begins;
    for (TextBox* box : {&o1.txtBegDate, &o1.txtbegdate2, &o1.txtOSbegdate, &o1.txtOSbegdate2})
        begins.emplace_back(box, box->Text());
    ConvertDateTextToDayIndex(ctx.screens.Market(), o1.txtBegDate, o1.txtbegdate2);
    if (!RunCanStart(ctx, layout.GeneTable, layout.ChromLen)) {
        for (auto& [box, text] : begins)
            if (box->Text() != text) box->SetText(text);
        return;
    }
    GuardLookbackStart(ctx.screens);

    st.Generation = 1;
    st.EvaluatedInGeneration = 0;
    st.PopulationSize = 0;
    st.RestartFlag = 0;
    ctx.control.OptimizingFamily = static_cast<Integer>(o1.chkOptFamily.Value());
    st.frmResults.lstResult2.Clear();
    st.frmResults.lstBest2.Clear();
    st.BestRowTopPct.clear();
    st.frmOS.lstOS.Clear();
    st.frmResults.lstDiversity.Clear();
    st.BestRowsLast = 0;
    st.HistoryCount = 0;
    ctx.control.EvaluationCount = 0;
    ctx.chromosome = std::move(layout);
    st.AcceptedCount = 0;

    st.FirstPopulationSize = *first;

    RunGeneticOptimizer(ctx);
}

void PauseOptimizer(RunControl& control) {
    control.PauseRequest = "pause";
}

} // namespace kv
