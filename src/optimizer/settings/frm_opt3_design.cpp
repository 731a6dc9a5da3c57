/*
 * Describes the starting state of the genetic-algorithm screen as a table, one row per control.
 * Build() fills the table, and FrmOpt3Design() keeps the single copy that the FrmOpt3 constructor
 * applies to its controls. A row finds its control by name, so the strings here have to agree with
 * the members declared in FrmOpt3.
 */
#include "optimizer/settings/frm_opt3.h"

namespace kv {

namespace {

using K = ControlKind;

ScreenDesign Build() {
    ScreenDesign t;
    // Takes the finished row: chained calls such as Ticked() and In() have already run by the time
    // r.d is copied into the table.
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };

    // Each frame's row is added before the rows that name it through In().
    add(DesignOf(K::Frame, "fraFirstPop", "First Population Size"));
    add(OptionButtonRow("optFirstPop(0)", "Times # Genes").In("fraFirstPop"));
    add(TextBoxRow("txtFirstPop(0)", "4").In("fraFirstPop"));
    // Element 1 is the one ticked, so the population starts as the plain count of 100 and not as 4
    // times the genes.
    add(OptionButtonRow("optFirstPop(1)", "Population #").Ticked().In("fraFirstPop"));
    add(TextBoxRow("txtFirstPop(1)", "100").In("fraFirstPop"));
    add(DesignOf(K::Frame, "fraPopSize", "Population Size"));
    add(OptionButtonRow("OptPopSize(0)", "Times # Genes").In("fraPopSize"));
    add(TextBoxRow("txtPopSize(0)", "2").In("fraPopSize"));
    add(OptionButtonRow("OptPopSize(1)", "Population #").Ticked().In("fraPopSize"));
    add(TextBoxRow("txtPopSize(1)", "50").In("fraPopSize"));
    add(LabelRow("lblMutPct", "Mutation Percentage"));
    add(TextBoxRow("txtMutPct", "2"));
    add(CheckBoxRow("chkrandomMate", "Randomize Mating of Genes"));
    add(LabelRow("lblSelPct", "Survivor Selection Percentage"));
    add(TextBoxRow("txtSelPct", "50"));
    add(LabelRow("lblMaxGens", "Maximum Generations"));
    add(TextBoxRow("txtMaxGens", "20"));
    add(CheckBoxRow("chkMinDiversity", "Set Minimum Diversity"));
    add(TextBoxRow("txtMinDiversity", "20"));

    add(DesignOf(K::Frame, "fraOptCrit", "Optimization Criteria"));
    const char* crit[3] = {"Annual %", "UPI", "MDD"};
    const char* limit[3] = {"Min Acceptable", "Min Acceptable", "Max Acceptable"};
    // The two arrays supply the texts by index: for i = 2 the button reads "MDD", its label "Max
    // Acceptable" and its box "0". The limit for MDD is an upper one, while the other two are
    // lower ones.
    for (int i = 0; i < 3; ++i) {
        DesignRow o = OptionButtonRow(ElementKey("optOptCrit", i), crit[i]).In("fraOptCrit");
        // One button of the group starts ticked, "Annual %".
        if (i == 0) o.Ticked();
        add(o);
        add(LabelRow(ElementKey("lblOptCrit", i), limit[i]).In("fraOptCrit"));
        add(TextBoxRow(ElementKey("txtOptCrit", i), "0").In("fraOptCrit"));
    }
    add(CheckBoxRow("chkPenStop", "Penalize Number of Stop Losses").Ticked());
    add(TextBoxRow("txtPenStop", ".99"));
    add(CheckBoxRow("chkMinSY", "Minimize Switches per Year"));
    add(TextBoxRow("txtMinSY", "12"));
    add(CheckBoxRow("chkMinBeta", "Minimize Beta"));
    add(TextBoxRow("txtMinBeta", ".75"));
    // This pair stands in no frame; what ties the two buttons together is optMinBetaCorrGroup,
    // filled in the FrmOpt3 constructor.
    add(OptionButtonRow("optMinBetaCorr(0)", "w/Corr").Ticked());
    add(OptionButtonRow("optMinBetaCorr(1)", "w/o Corr"));
    add(CheckBoxRow("chkMinCorr", "Minimize Correlation"));
    add(TextBoxRow("txtMinCorr", ".75"));
    add(LabelRow("lblStratIndex", "Beta/Corr Index"));
    add(TextBoxRow("txtStratIndex", "SP-CP"));
    add(LabelRow("lblStratPeriod", "Beta/Corr Period"));
    add(TextBoxRow("txtStratPeriod", "50"));

    add(LabelRow("lblRobust", "Robust Factor"));
    add(TextBoxRow("txtRobust", "10"));
    add(CheckBoxRow("chkMaxRobust", "Maximize Robustness "));
    add(TextBoxRow("txtMaxRobust", ".85"));
    add(OptionButtonRow("optRobtype(0)", "Average"));
    add(OptionButtonRow("optRobtype(1)", "Lowest").Ticked());

    // The name box is shown while the box is ticked.
    add(CheckBoxRow("chkSaveStrat", "Save Strategies"));
    // Has no starting text: the path comes from the file dialog in chkSaveStrat_Click.
    add(TextBoxRow("txtSaveStrat").Locked().Hidden());

    add(DesignOf(K::Frame, "fraSystem", "Optimize System With"));
    add(LabelRow("lblSysName", "System Name").In("fraSystem"));
    add(LabelRow("lblSysWeight", "Weight %").In("fraSystem"));
    // The caption is empty because the name and weight boxes beside the switch say what it turns
    // on. The starting weights, 30 and 30, add up to 60 and so pass the limit of 100 if both
    // systems are ticked.
    add(CheckBoxRow("chkSys1", "").In("fraSystem"));
    add(TextBoxRow("txtSys1Name", "SP-CP").In("fraSystem"));
    add(TextBoxRow("txtSys1Weight", "30").In("fraSystem"));
    add(CheckBoxRow("chkSys2", "").In("fraSystem"));
    add(TextBoxRow("txtSys2Name", "SP-CP").In("fraSystem"));
    add(TextBoxRow("txtSys2Weight", "30").In("fraSystem"));
    return t;
}

} // namespace

// The table is built on the first call and then shared; the reference stays valid for the rest of
// the run.
const ScreenDesign& FrmOpt3Design() {
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
