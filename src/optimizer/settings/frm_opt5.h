// The fifth optimizer option screen `frmOpt5` ("Buy Filters"): for each of the eight buy
// filters a switch and min..max ranges, the two "Force Use" boxes, the beta filter's
// with-or-without-correlation choice and the two adjust rows.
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

/// The screen `frmOpt5`.
class FrmOpt5 : public Form {
public:
    /// Every control with its design value; caption "Buy Filters".
    FrmOpt5();

    // Parabolic buy filter.
    KV_CONTROL(CheckBox, chkParaBuy);        ///< "Parabolic Buy"
    KV_CONTROL(Label, lblParaBuyStart);      ///< "Start"
    KV_CONTROL(TextBox, txtParaBuyStartMin); ///< ".01"
    KV_CONTROL(TextBox, txtParaBuyStartMax); ///< ".03"
    KV_CONTROL(Label, lblParaBuyAcc);        ///< "Accel"
    KV_CONTROL(TextBox, txtParaBuyAccMin);   ///< ".0001"
    KV_CONTROL(TextBox, txtParaBuyAccMax);   ///< ".003"

    // Beta buy filter.
    KV_CONTROL(CheckBox, chkBetaBuy);                ///< "Beta Buy Filter"
    KV_CONTROL(CheckBox, chkBetaForce);              ///< "Force Use"
    KV_CONTROL(Label, lblBetaBuyPeriod);             ///< "Period"
    KV_CONTROL(TextBox, txtBetaBuyPeriodMin);        ///< "25"
    KV_CONTROL(TextBox, txtBetaBuyPeriodMax);        ///< "100"
    KV_CONTROL(Label, lblBetaBuy);                   ///< "Beta"
    KV_CONTROL(TextBox, txtBetaBuyMin);              ///< ".5"
    KV_CONTROL(TextBox, txtBetaBuyMax);              ///< "2.0"
    OptionGroup optBetaBuyCorrGroup;                 ///< the buttons of optBetaBuyCorr
    KV_CONTROLS(OptionButton, optBetaBuyCorr, 0, 1); ///< "With Correlation" (sel.), "Without"

    // Correlation buy filter.
    KV_CONTROL(CheckBox, chkCorrBuy);         ///< "Correlation Buy Filter"
    KV_CONTROL(CheckBox, chkCorrForce);       ///< "Force Use"
    KV_CONTROL(Label, lblCorrBuyPeriod);      ///< "Period"
    KV_CONTROL(TextBox, txtCorrBuyPeriodMin); ///< "25"
    KV_CONTROL(TextBox, txtCorrBuyPeriodMax); ///< "100"
    KV_CONTROL(Label, lblCorrBuy);            ///< "Correlation"
    KV_CONTROL(TextBox, txtCorrBuyMin);       ///< ".45"
    KV_CONTROL(TextBox, txtCorrBuyMax);       ///< ".99"

    // EMA buy filter.
    KV_CONTROL(CheckBox, chkEMABuy);         ///< "EMA Buy"
    KV_CONTROL(Label, lblEMABuyPeriod);      ///< "Period"
    KV_CONTROL(TextBox, txtEMABuyPeriodMin); ///< "25"
    KV_CONTROL(TextBox, txtEMABuyPeriodMax); ///< "150"

    // Minimum-ROR buy filter.
    KV_CONTROL(CheckBox, chkBuy);       ///< "ROR Buy"
    KV_CONTROL(Label, lblBuyAnn);       ///< "Ann %"
    KV_CONTROL(TextBox, txtbuyannmin);  ///< "0"
    KV_CONTROL(TextBox, txtbuyannmax);  ///< "20"
    KV_CONTROL(Label, lblBuyDays);      ///< "Days"
    KV_CONTROL(TextBox, txtbuydaysmin); ///< "5"
    KV_CONTROL(TextBox, txtbuydaysmax); ///< "40"

    // RSI buy filter.
    KV_CONTROL(CheckBox, chkRSIBuy);          ///< "RSI Buy"
    KV_CONTROL(Label, lblRSIBuyPeriod);       ///< "Period"
    KV_CONTROL(TextBox, txtRSIBuyPeriodMin);  ///< "6"
    KV_CONTROL(TextBox, txtRSIBuyPeriodMax);  ///< "25"
    KV_CONTROL(Label, lblRSIBuyTrigger);      ///< "Trigger"
    KV_CONTROL(TextBox, txtRSIBuyTriggerMin); ///< "30"
    KV_CONTROL(TextBox, txtRSIBuyTriggerMax); ///< "60"

    // Trendline buy filter.
    KV_CONTROL(CheckBox, chkTLBuy);       ///< "Trendline Buy Filter"
    KV_CONTROL(Label, lblTLBuySize);      ///< "Size"
    KV_CONTROL(TextBox, txtTLBuySizeMin); ///< "0"
    KV_CONTROL(TextBox, TxtTLBuySizeMax); ///< "10"

    // EMA crossover buy filter.
    KV_CONTROL(CheckBox, chkEMACrossBuy);        ///< "EMA Crossover Buy Filter"
    KV_CONTROL(Label, lblShortEMACrossBuy);      ///< "Short EMA"
    KV_CONTROL(TextBox, txtShortEMACrossBuyMin); ///< "1"
    KV_CONTROL(TextBox, txtShortEMACrossBuyMax); ///< "25"
    KV_CONTROL(Label, lblLongEMACrossBuy);       ///< "Long EMA"
    KV_CONTROL(TextBox, txtLongEMACrossBuyMin);  ///< "25"
    KV_CONTROL(TextBox, txtLongEMACrossBuyMax);  ///< "200"

    // Adjust rows: element 0 the beta buy filter, element 1 the EMA buy filter.
    KV_CONTROL(Label, lblAdj2);                ///< "Adjust Beta Buy Filter"
    OptionGroup optAdj2Group;                  ///< the buttons of optAdj2
    KV_CONTROLS(OptionButton, optAdj2, 0, 2);  ///< "Yes", "No" (selected), "Optimize"
    KV_CONTROL(Label, lblAdj3);                ///< "Adjust EMA Buy Filter"
    OptionGroup optAdj3Group;                  ///< the buttons of optAdj3
    KV_CONTROLS(OptionButton, optAdj3, 0, 2);  ///< "Yes", "No" (selected), "Optimize"
    KV_CONTROL(Label, lblAdjIndex);            ///< "Index"
    KV_CONTROLS(TextBox, txtAdjIndex, 0, 1);   ///< index symbol, "SP-CP"
    KV_CONTROL(Label, lblAdjFac);              ///< "Factor"
    KV_CONTROLS(TextBox, txtAdjFacMin, 0, 1);  ///< factor minimum, ".25"
    KV_CONTROLS(TextBox, txtAdjFacMax, 0, 1);  ///< factor maximum, "2.0"
    KV_CONTROL(Label, lblAdjDays);             ///< "EMA Days"
    KV_CONTROLS(TextBox, txtAdjDaysMin, 0, 1); ///< EMA days minimum, "25"
    KV_CONTROLS(TextBox, txtAdjDaysMax, 0, 1); ///< EMA days maximum, "200"
};

#undef KV_CONTROL
#undef KV_CONTROLS

/// frmOpt5's design table.
const ScreenDesign& FrmOpt5Design();

} // namespace kv
