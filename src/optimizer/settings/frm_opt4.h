// The fourth optimizer option screen `frmOpt4` ("Options"): correlation filter, the money
// market's exclusion and hold, POP, Dravenhold, BOOM and BAT, trend-line and RAT choices,
// adjustment by index, the signal file with its market risk, and the ranges or constants
// of short loss, delay, number of funds, Top % and the two minimum holds.
#pragma once

#include "optimizer/settings/opt_screen_design.h"
#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/control_array.h"
#include "platform/controls/form.h"
#include "platform/controls/option_button.h"
#include "platform/controls/text_box.h"

namespace kv {

// clang-format off
#define KV_CONTROL(Type, name) Type name{this, #name}
#define KV_CONTROLS(Type, name, ...) ControlArray<Type> name{this, #name, __VA_ARGS__}
// clang-format on

/// The screen `frmOpt4`. Each three-way choice is "Yes", "No", "Optimize" by index.
class FrmOpt4 : public Form {
public:
    /// Every control with its design value; caption "Options".
    FrmOpt4();

    // Correlation filter.
    KV_CONTROL(CheckBox, chkCorr);      ///< "Correlation"
    KV_CONTROL(Label, lblMaxcorr);      ///< "Max Corr"
    KV_CONTROL(TextBox, txtMaxcorrmin); ///< ".8"
    KV_CONTROL(TextBox, txtMaxcorrmax); ///< "1"
    KV_CONTROL(Label, lblPercorr);      ///< "Period"
    KV_CONTROL(TextBox, txtpercorrmin); ///< "50"
    KV_CONTROL(TextBox, txtpercorrmax); ///< "70"

    // Money market.
    KV_CONTROL(Label, lblEXmmkt);               ///< "Exclude MMKT from Rank"
    OptionGroup optEXmmktGroup;                 ///< the buttons of optEXmmkt
    KV_CONTROLS(OptionButton, optEXmmkt, 0, 2); ///< none selected
    KV_CONTROL(Label, lblMMKTHold);             ///< "MMKT Min Holding Period"
    KV_CONTROL(TextBox, txtMMKTHoldmin);        ///< "5"
    KV_CONTROL(TextBox, txtMMKTholdMax);        ///< "35"

    // POP, Dravenhold, Top % model.
    KV_CONTROL(CheckBox, chkPOP);    ///< "Use POP"
    KV_CONTROL(TextBox, txtpopmin);  ///< "1.2"
    KV_CONTROL(TextBox, txtpopmax);  ///< "4"
    KV_CONTROL(CheckBox, chkDraven); ///< "Use Dravenhold"
    KV_CONTROL(CheckBox, chkToppct); ///< "Top % by Vesk" (hidden)

    // BOOM.
    KV_CONTROL(Label, lblBO);               ///< "Use BOOM Option"
    OptionGroup OptBOGroup;                 ///< the buttons of OptBO
    KV_CONTROLS(OptionButton, OptBO, 0, 2); ///< "Optimize" selected
    KV_CONTROL(Label, lblBOperiod);         ///< "Parameter 1"
    KV_CONTROL(TextBox, txtBOperiodmin);    ///< "20"
    KV_CONTROL(TextBox, txtboperiodmax);    ///< "40"
    KV_CONTROL(Label, lblBOstddev);         ///< "Parameter 2"
    KV_CONTROL(TextBox, txtBOstddevmin);    ///< "1"
    KV_CONTROL(TextBox, txtbostddevmax);    ///< "8"
    KV_CONTROL(Label, lblBOmin);            ///< "Parameter 3"
    KV_CONTROL(TextBox, txtBOminmin);       ///< "1"
    KV_CONTROL(TextBox, txtBOminmax);       ///< "30"

    // BAT.
    KV_CONTROL(Label, lblBat);               ///< "Use BAT Option"
    OptionGroup optBatGroup;                 ///< the buttons of optBat
    KV_CONTROLS(OptionButton, optBat, 0, 2); ///< "Optimize" selected
    KV_CONTROL(Label, lblBatPeriod);         ///< "Parameter 1"
    KV_CONTROL(TextBox, txtBatPeriodMin);    ///< "20"
    KV_CONTROL(TextBox, txtBatPeriodMax);    ///< "40"
    KV_CONTROL(Label, lblBatstddev);         ///< "Parameter 2"
    KV_CONTROL(TextBox, txtBatstddevmin);    ///< "1"
    KV_CONTROL(TextBox, txtBatstddevmax);    ///< "8"
    KV_CONTROL(Label, lblBatmin);            ///< "Parameter 3"
    KV_CONTROL(TextBox, txtBatminmin);       ///< "1"
    KV_CONTROL(TextBox, txtBatminMax);       ///< "30"

    // Trend-line and RAT choices.
    KV_CONTROL(Label, lblLogTL);               ///< "Use Log Trend Line"
    OptionGroup optLogTLGroup;                 ///< the buttons of optLogTL
    KV_CONTROLS(OptionButton, optLogTL, 0, 2); ///< none selected
    KV_CONTROL(Label, lblRATS);                ///< "Use RAT except BAT"
    OptionGroup optRATSGroup;                  ///< the buttons of optRATS
    KV_CONTROLS(OptionButton, optRATS, 0, 2);  ///< none selected
    KV_CONTROL(Label, lblBRATS);               ///< "Use RAT with BAT"
    OptionGroup optBRATSGroup;                 ///< the buttons of optBRATS
    KV_CONTROLS(OptionButton, optBRATS, 0, 2); ///< none selected

    // Adjustment by index: set 1 buy period, set 2 sell period, set 3 Top %.
    KV_CONTROL(Label, lblAdjust);               ///< "Adjust :"
    OptionGroup optAdjustGroup;                 ///< the buttons of optAdjust
    KV_CONTROLS(OptionButton, optAdjust, 0, 2); ///< "No" selected
    KV_CONTROL(Label, lblAdjIndex);             ///< "Adjust Index"
    KV_CONTROL(TextBox, txtAdjIndex);           ///< set 1 index, "SP-CP"
    TextBox& txtAdjindex = txtAdjIndex;         ///< the same box, as some code spells it
    KV_CONTROL(Label, lblAdjPct);               ///< "Adjust Strategy Parm1"
    KV_CONTROL(TextBox, txtAdjPctmin);          ///< ".25"
    KV_CONTROL(TextBox, txtadjpctmax);          ///< "2.0"
    KV_CONTROL(Label, lblAdjEma);               ///< "Adjust EMA Days"
    KV_CONTROL(TextBox, txtAdjEmamin);          ///< "25"
    KV_CONTROL(TextBox, txtadjemamax);          ///< "200"
    KV_CONTROL(Label, lblAdjIndex2);            ///< "Adjust Index"
    KV_CONTROL(TextBox, txtAdjIndex2);          ///< set 2 index, "SP-CP"
    KV_CONTROL(Label, lblAdjPct2);              ///< "Adjust Strategy Parm2"
    KV_CONTROL(TextBox, txtAdjPctmin2);         ///< ".25"
    KV_CONTROL(TextBox, txtAdjPctmax2);         ///< "2.0"
    KV_CONTROL(Label, lblAdjEma2);              ///< "Adjust EMA Days"
    KV_CONTROL(TextBox, txtAdjemamin2);         ///< "25"
    KV_CONTROL(TextBox, txtAdjemamax2);         ///< "200"
    KV_CONTROL(Label, lblAdjIndex3);            ///< "Adjust Index"
    KV_CONTROL(TextBox, txtAdjIndex3);          ///< set 3 index, "SP-CP"
    KV_CONTROL(Label, lblAdjPct3);              ///< "Adjust Top % Pct"
    KV_CONTROL(TextBox, txtAdjPctmin3);         ///< ".25"
    KV_CONTROL(TextBox, txtAdjPctMax3);         ///< "2.0"
    KV_CONTROL(Label, lblAdjEma3);              ///< "Adjust EMA Days"
    KV_CONTROL(TextBox, txtAdjemamin3);         ///< "25"
    KV_CONTROL(TextBox, txtAdjemamax3);         ///< "200"

    // Signal file and market risk.
    KV_CONTROL(Label, lblSignal);         ///< "Signal File"
    KV_CONTROL(CommandButton, cmdSignal); ///< opens the signal file dialog
    KV_CONTROL(TextBox, txtSignal);       ///< the signal file's path (locked)
    KV_CONTROL(Label, lblRisk);           ///< "Market Risk"
    KV_CONTROL(TextBox, txtRiskMin);      ///< "0"
    KV_CONTROL(TextBox, txtRiskMax);      ///< "100"

    // Constants and ranges copied into every strategy.
    KV_CONTROL(Label, lblShortLoss);     ///< "Short Loss"
    KV_CONTROL(TextBox, txtShortLoss);   ///< ".75"
    KV_CONTROL(Label, lblDelay);         ///< "Delay"
    KV_CONTROL(TextBox, txtDelay);       ///< "1"
    KV_CONTROL(Label, lblNumFunds);      ///< "# of Funds"
    KV_CONTROL(TextBox, TxtNumFundsMin); ///< "1"
    KV_CONTROL(TextBox, txtNumFundsMax); ///< "3"
    KV_CONTROL(Label, lblToppct);        ///< "Top %"
    KV_CONTROL(TextBox, txttoppctmin);   ///< "0"
    KV_CONTROL(TextBox, txttoppctmax);   ///< "50"
    KV_CONTROL(Label, lblMinhold);       ///< "STRF min hold"
    KV_CONTROL(TextBox, txtMinhold);     ///< "30"
    KV_CONTROL(Label, lblUminhold);      ///< "User Min Hold"
    KV_CONTROL(TextBox, txtUminholdmin); ///< "15"
    KV_CONTROL(TextBox, txtUminholdmax); ///< "45"
};

#undef KV_CONTROL
#undef KV_CONTROLS

/// frmOpt4's design table.
const ScreenDesign& FrmOpt4Design();

} // namespace kv
