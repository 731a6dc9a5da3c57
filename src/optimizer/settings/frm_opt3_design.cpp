#include "optimizer/settings/frm_opt3.h"

namespace kv {

namespace {

using K = ControlKind;

ScreenDesign Build() {
    ScreenDesign t;
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };
    auto txt = [](std::string key, std::string text = "") {
        return DesignOf(K::TextBox, std::move(key), std::move(text));
    };
    auto lbl = [](std::string key, std::string caption) {
        return DesignOf(K::Label, std::move(key), std::move(caption));
    };
    auto chk = [](std::string key, std::string caption) {
        return DesignOf(K::CheckBox, std::move(key), std::move(caption));
    };
    auto opt = [](std::string key, std::string caption) {
        return DesignOf(K::OptionButton, std::move(key), std::move(caption));
    };

    add(DesignOf(K::Frame, "fraFirstPop", "First Population Size"));
    add(opt("optFirstPop(0)", "Times # Genes").In("fraFirstPop"));
    add(txt("txtFirstPop(0)", "4").In("fraFirstPop"));
    add(opt("optFirstPop(1)", "Population #").Ticked().In("fraFirstPop"));
    add(txt("txtFirstPop(1)", "100").In("fraFirstPop"));
    add(DesignOf(K::Frame, "fraPopSize", "Population Size"));
    add(opt("OptPopSize(0)", "Times # Genes").In("fraPopSize"));
    add(txt("txtPopSize(0)", "2").In("fraPopSize"));
    add(opt("OptPopSize(1)", "Population #").Ticked().In("fraPopSize"));
    add(txt("txtPopSize(1)", "50").In("fraPopSize"));
    add(lbl("lblMutPct", "Mutation Percentage"));
    add(txt("txtMutPct", "2"));
    add(chk("chkrandomMate", "Randomize Mating of Genes"));
    add(lbl("lblSelPct", "Survivor Selection Percentage"));
    add(txt("txtSelPct", "50"));
    add(lbl("lblMaxGens", "Maximum Generations"));
    add(txt("txtMaxGens", "20"));
    add(chk("chkMinDiversity", "Set Minimum Diversity"));
    add(txt("txtMinDiversity", "20"));

    add(DesignOf(K::Frame, "fraOptCrit", "Optimization Criteria"));
    const char* crit[3] = {"Annual %", "UPI", "MDD"};
    const char* limit[3] = {"Min Acceptable", "Min Acceptable", "Max Acceptable"};
    for (int i = 0; i < 3; ++i) {
        DesignRow o = opt(ElementKey("optOptCrit", i), crit[i]).In("fraOptCrit");
        if (i == 0) o.Ticked();
        add(o);
        add(lbl(ElementKey("lblOptCrit", i), limit[i]).In("fraOptCrit"));
        add(txt(ElementKey("txtOptCrit", i), "0").In("fraOptCrit"));
    }
    add(chk("chkPenStop", "Penalize Number of Stop Losses").Ticked());
    add(txt("txtPenStop", ".99"));
    add(chk("chkMinSY", "Minimize Switches per Year"));
    add(txt("txtMinSY", "12"));
    add(chk("chkMinBeta", "Minimize Beta"));
    add(txt("txtMinBeta", ".75"));
    add(opt("optMinBetaCorr(0)", "w/Corr").Ticked());
    add(opt("optMinBetaCorr(1)", "w/o Corr"));
    add(chk("chkMinCorr", "Minimize Correlation"));
    add(txt("txtMinCorr", ".75"));
    add(lbl("lblStratIndex", "Beta/Corr Index"));
    add(txt("txtStratIndex", "SP-CP"));
    add(lbl("lblStratPeriod", "Beta/Corr Period"));
    add(txt("txtStratPeriod", "50"));

    add(lbl("lblRobust", "Robust Factor"));
    add(txt("txtRobust", "10"));
    add(chk("chkMaxRobust", "Maximize Robustness "));
    add(txt("txtMaxRobust", ".85"));
    add(opt("optRobtype(0)", "Average"));
    add(opt("optRobtype(1)", "Lowest").Ticked());

    // The name box is shown while the box is ticked.
    add(chk("chkSaveStrat", "Save Strategies"));
    add(txt("txtSaveStrat").Locked().Hidden());

    add(DesignOf(K::Frame, "fraSystem", "Optimize System With"));
    add(lbl("lblSysName", "System Name").In("fraSystem"));
    add(lbl("lblSysWeight", "Weight %").In("fraSystem"));
    add(chk("chkSys1", "").In("fraSystem"));
    add(txt("txtSys1Name", "SP-CP").In("fraSystem"));
    add(txt("txtSys1Weight", "30").In("fraSystem"));
    add(chk("chkSys2", "").In("fraSystem"));
    add(txt("txtSys2Name", "SP-CP").In("fraSystem"));
    add(txt("txtSys2Weight", "30").In("fraSystem"));
    return t;
}

} // namespace

const ScreenDesign& FrmOpt3Design() {
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
