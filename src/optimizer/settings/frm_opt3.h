// The third optimizer option screen `frmOpt3` ("Genetic Algorithm Parameters"): sizes of
// the populations, mutation and survivor percentages, generations, diversity, the fitness
// criterion with its limits and penalties, the robustness test, the saved-strategies file
// and the two blended systems.
#pragma once

#include "optimizer/settings/opt_screen_design.h"
#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/control_array.h"
#include "platform/controls/form.h"
#include "platform/controls/option_button.h"
#include "platform/controls/text_box.h"

namespace kv {

// clang-format off
#define KV_CONTROL(Type, name) Type name{this, #name}
#define KV_CONTROLS(Type, name, ...) ControlArray<Type> name{this, #name, __VA_ARGS__}
// clang-format on

/// The screen `frmOpt3`.
class FrmOpt3 : public Form {
public:
    /// Every control with its design value; caption "Genetic Algorithm Parameters".
    FrmOpt3();

    // Population sizes.
    KV_CONTROL(Frame, fraFirstPop);               ///< "First Population Size"
    OptionGroup optFirstPopGroup;                 ///< the buttons of optFirstPop
    KV_CONTROLS(OptionButton, optFirstPop, 0, 1); ///< "Times # Genes", "Population #" (sel.)
    KV_CONTROLS(TextBox, txtFirstPop, 0, 1);      ///< "4" (× genes), "100" (count)
    KV_CONTROL(Frame, fraPopSize);                ///< "Population Size"
    OptionGroup OptPopSizeGroup;                  ///< the buttons of OptPopSize
    KV_CONTROLS(OptionButton, OptPopSize, 0, 1);  ///< "Times # Genes", "Population #" (sel.)
    KV_CONTROLS(TextBox, txtPopSize, 0, 1);       ///< "2" (× genes), "50" (count)
    KV_CONTROL(Label, lblMutPct);                 ///< "Mutation Percentage"
    KV_CONTROL(TextBox, txtMutPct);               ///< "2"
    KV_CONTROL(CheckBox, chkrandomMate);          ///< "Randomize Mating of Genes"
    KV_CONTROL(Label, lblSelPct);                 ///< "Survivor Selection Percentage"
    KV_CONTROL(TextBox, txtSelPct);               ///< "50"
    KV_CONTROL(Label, lblMaxGens);                ///< "Maximum Generations"
    KV_CONTROL(TextBox, txtMaxGens);              ///< "20"
    KV_CONTROL(CheckBox, chkMinDiversity);        ///< "Set Minimum Diversity"
    KV_CONTROL(TextBox, txtMinDiversity);         ///< minimum diversity %, "20"

    // Fitness.
    KV_CONTROL(Frame, fraOptCrit);                   ///< "Optimization Criteria"
    OptionGroup optOptCritGroup;                     ///< the buttons of optOptCrit
    KV_CONTROLS(OptionButton, optOptCrit, 0, 2);     ///< "Annual %" (sel.), "UPI", "MDD"
    KV_CONTROLS(Label, lblOptCrit, 0, 2);            ///< "Min Acceptable" ×2, "Max Acceptable"
    KV_CONTROLS(TextBox, txtOptCrit, 0, 2);          ///< limits, "0" each
    KV_CONTROL(CheckBox, chkPenStop);                ///< "Penalize Number of Stop Losses" (ticked)
    KV_CONTROL(TextBox, txtPenStop);                 ///< ".99"
    KV_CONTROL(CheckBox, chkMinSY);                  ///< "Minimize Switches per Year"
    KV_CONTROL(TextBox, txtMinSY);                   ///< "12"
    KV_CONTROL(CheckBox, chkMinBeta);                ///< "Minimize Beta"
    KV_CONTROL(TextBox, txtMinBeta);                 ///< ".75"
    OptionGroup optMinBetaCorrGroup;                 ///< the buttons of optMinBetaCorr
    KV_CONTROLS(OptionButton, optMinBetaCorr, 0, 1); ///< "w/Corr" (sel.), "w/o Corr"
    KV_CONTROL(CheckBox, chkMinCorr);                ///< "Minimize Correlation"
    KV_CONTROL(TextBox, txtMinCorr);                 ///< ".75"
    KV_CONTROL(Label, lblStratIndex);                ///< "Beta/Corr Index"
    KV_CONTROL(TextBox, txtStratIndex);              ///< "SP-CP"
    KV_CONTROL(Label, lblStratPeriod);               ///< "Beta/Corr Period"
    KV_CONTROL(TextBox, txtStratPeriod);             ///< "50"

    // Robustness.
    KV_CONTROL(Label, lblRobust);                ///< "Robust Factor"
    KV_CONTROL(TextBox, txtRobust);              ///< "10"
    KV_CONTROL(CheckBox, chkMaxRobust);          ///< "Maximize Robustness "
    KV_CONTROL(TextBox, txtMaxRobust);           ///< ".85"
    OptionGroup optRobtypeGroup;                 ///< the buttons of optRobtype
    KV_CONTROLS(OptionButton, optRobtype, 0, 1); ///< "Average", "Lowest" (sel.)

    // Saved strategies.
    KV_CONTROL(CheckBox, chkSaveStrat); ///< "Save Strategies"
    KV_CONTROL(TextBox, txtSaveStrat);  ///< the file's path (locked, hidden)

    // Blended systems.
    KV_CONTROL(Frame, fraSystem);       ///< "Optimize System With"
    KV_CONTROL(Label, lblSysName);      ///< "System Name"
    KV_CONTROL(Label, lblSysWeight);    ///< "Weight %"
    KV_CONTROL(CheckBox, chkSys1);      ///< system 1 on
    KV_CONTROL(TextBox, txtSys1Name);   ///< system 1 symbol, "SP-CP"
    KV_CONTROL(TextBox, txtSys1Weight); ///< system 1 weight %, "30"
    KV_CONTROL(CheckBox, chkSys2);      ///< system 2 on
    KV_CONTROL(TextBox, txtSys2Name);   ///< system 2 symbol, "SP-CP"
    KV_CONTROL(TextBox, txtSys2Weight); ///< system 2 weight %, "30"
};

#undef KV_CONTROL
#undef KV_CONTROLS

/// frmOpt3's design table.
const ScreenDesign& FrmOpt3Design();

} // namespace kv
