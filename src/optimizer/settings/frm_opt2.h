// The second optimizer option screen `frmOpt2` ("Stop Loss Parameters"): for each of the
// ten two-set sell stops a switch and min..max ranges of the first set, its "Day Range",
// a switch and ranges of the second set; the two adjust rows and the Stop Begin Day.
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

/// The screen `frmOpt2`.
class FrmOpt2 : public Form {
public:
    /// Every control with its design value; caption "Stop Loss Parameters".
    FrmOpt2();

    KV_CONTROL(Label, lblDayRange); ///< "Day Range" over the day-range column

    // Trailing loss.
    KV_CONTROL(CheckBox, chKLoss);       ///< "Loss %": first set
    KV_CONTROL(TextBox, txtlossmin);     ///< loss % minimum, "5"
    KV_CONTROL(TextBox, txtlossmax);     ///< loss % maximum, "20"
    KV_CONTROL(TextBox, txtLossdaysmin); ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtLossDaysMax); ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkLoss2);      ///< second set
    KV_CONTROL(TextBox, txtLossmin2);    ///< second set loss % minimum, "5"
    KV_CONTROL(TextBox, txtlossmax2);    ///< second set loss % maximum, "20"

    // Parabolic.
    KV_CONTROL(CheckBox, chkParabolic);    ///< "Parabolic": first set
    KV_CONTROL(Label, lblParaStart);       ///< "Start"
    KV_CONTROL(TextBox, txtparastartmin);  ///< start minimum, ".01"
    KV_CONTROL(TextBox, txtparastartmax);  ///< start maximum, ".03"
    KV_CONTROL(Label, lblParaAcc);         ///< "Accel"
    KV_CONTROL(TextBox, txtparaaccmin);    ///< acceleration minimum, ".0001"
    KV_CONTROL(TextBox, txtparaaccmax);    ///< acceleration maximum, ".003"
    KV_CONTROL(TextBox, txtparamaxmin);    ///< maximum's minimum, ".1" (hidden, unread)
    KV_CONTROL(TextBox, txtparamaxmax);    ///< maximum's maximum, ".3" (hidden, unread)
    KV_CONTROL(TextBox, txtParaDaysmin);   ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtParaDaysmax);   ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkParabolic2);   ///< second set
    KV_CONTROL(TextBox, txtParastartmin2); ///< second set start minimum, ".01"
    KV_CONTROL(TextBox, txtParaStartMax2); ///< second set start maximum, ".03"
    KV_CONTROL(TextBox, txtParaAccmin2);   ///< second set acceleration minimum, ".0001"
    KV_CONTROL(TextBox, txtParaAccMax2);   ///< second set acceleration maximum, ".003"
    KV_CONTROL(TextBox, txtParaMaxMin2);   ///< second set maximum's minimum (hidden)
    KV_CONTROL(TextBox, txtParaMaxMax2);   ///< second set maximum's maximum (hidden)

    // Kase Dev.
    KV_CONTROL(CheckBox, chkKasedev);       ///< "Kase Dev": first set
    KV_CONTROL(Label, lblKasePeriod);       ///< "Period"
    KV_CONTROL(TextBox, txtkaseperiodmin);  ///< period minimum, "20"
    KV_CONTROL(TextBox, txtkaseperiodmax);  ///< period maximum, "40"
    KV_CONTROL(Label, lblKaseStdDev);       ///< "Std dev"
    KV_CONTROL(TextBox, txtkasestddevmin);  ///< width minimum, "1"
    KV_CONTROL(TextBox, txtKasestddevmax);  ///< width maximum, "7"
    KV_CONTROL(TextBox, txtKaseDaysmin);    ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtKaseDaysMax);    ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkKaseDev2);      ///< second set
    KV_CONTROL(TextBox, txtKasePeriodMin2); ///< second set period minimum, "20"
    KV_CONTROL(TextBox, txtKasePeriodMax2); ///< second set period maximum, "40"
    KV_CONTROL(TextBox, txtKaseStdDevMin2); ///< second set width minimum, "1"
    KV_CONTROL(TextBox, txtKaseStdDevMax2); ///< second set width maximum, "7"

    // Dynamic.
    KV_CONTROL(CheckBox, chkDynamic);      ///< "Dynamic": first set
    KV_CONTROL(Label, lblDynNom);          ///< "Nominal %"
    KV_CONTROL(TextBox, txtdynnommin);     ///< nominal % minimum, "5"
    KV_CONTROL(TextBox, txtdynnommax);     ///< nominal % maximum, "20"
    KV_CONTROL(Label, lblDynPeriod);       ///< "Period"
    KV_CONTROL(TextBox, txtdynperiodmin);  ///< period minimum, "20"
    KV_CONTROL(TextBox, txtdynperiodmax);  ///< period maximum, "40"
    KV_CONTROL(TextBox, txtDynDaysmin);    ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtDynDaysmax);    ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkDynamic2);     ///< second set
    KV_CONTROL(TextBox, txtDynNomMin2);    ///< second set nominal % minimum, "5"
    KV_CONTROL(TextBox, txtDynNomMax2);    ///< second set nominal % maximum, "20"
    KV_CONTROL(TextBox, txtDynPeriodMin2); ///< second set period minimum, "20"
    KV_CONTROL(TextBox, txtDynPeriodMax2); ///< second set period maximum, "40"

    // EMA stop.
    KV_CONTROL(CheckBox, chkEMA);       ///< "EMA": first set
    KV_CONTROL(Label, lblEMAPeriod);    ///< "Period"
    KV_CONTROL(TextBox, txtemamin);     ///< period minimum, "25"
    KV_CONTROL(TextBox, txtemamax);     ///< period maximum, "200"
    KV_CONTROL(TextBox, txtEMADaysmin); ///< day range minimum, "10"
    KV_CONTROL(TextBox, TxtEMADaysMax); ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkEMA2);      ///< second set
    KV_CONTROL(TextBox, txtEMAMin2);    ///< second set period minimum, "25"
    KV_CONTROL(TextBox, txtEMAMax2);    ///< second set period maximum, "200"

    // Minimum-ROR sell stop.
    KV_CONTROL(CheckBox, chkSell);        ///< "ROR Sell": first set
    KV_CONTROL(Label, lblSellAnn);        ///< "Ann %"
    KV_CONTROL(TextBox, txtsellannmin);   ///< annual % minimum, "0"
    KV_CONTROL(TextBox, txtsellannmax);   ///< annual % maximum, "15"
    KV_CONTROL(Label, lblSellDays);       ///< "Days"
    KV_CONTROL(TextBox, txtselldaysmin);  ///< days minimum, "5"
    KV_CONTROL(TextBox, txtselldaysmax);  ///< days maximum, "40"
    KV_CONTROL(TextBox, txtRSellDaysMin); ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtRSellDaysMax); ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkSell2);       ///< second set
    KV_CONTROL(TextBox, txtSellAnnMin2);  ///< second set annual % minimum, "0"
    KV_CONTROL(TextBox, txtSellAnnMax2);  ///< second set annual % maximum, "15"
    KV_CONTROL(TextBox, txtSellDaysMin2); ///< second set days minimum, "5"
    KV_CONTROL(TextBox, txtSellDaysMax2); ///< second set days maximum, "40"

    // BOSS.
    KV_CONTROL(CheckBox, chkAMA);       ///< "BOSS": first set
    KV_CONTROL(Label, lblAMA);          ///< "Value"
    KV_CONTROL(TextBox, txtAMAMin);     ///< value minimum, "10"
    KV_CONTROL(TextBox, txtAMAMax);     ///< value maximum, "400"
    KV_CONTROL(TextBox, txtAMADaysMin); ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtAMADaysMax); ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkAMA2);      ///< second set
    KV_CONTROL(TextBox, txtAMAMin2);    ///< second set value minimum, "10"
    KV_CONTROL(TextBox, txtAMAMax2);    ///< second set value maximum, "400"

    // RSI.
    KV_CONTROL(CheckBox, chkRSI);           ///< "RSI": first set
    KV_CONTROL(Label, lblRSIPeriod);        ///< "Period"
    KV_CONTROL(TextBox, txtRSIPeriodMin);   ///< period minimum, "6"
    KV_CONTROL(TextBox, txtRSIPeriodMax);   ///< period maximum, "25"
    KV_CONTROL(Label, lblRSITrigger);       ///< "Trigger"
    KV_CONTROL(TextBox, txtRSITriggerMin);  ///< trigger minimum, "30"
    KV_CONTROL(TextBox, txtRSITriggerMax);  ///< trigger maximum, "60"
    KV_CONTROL(TextBox, txtRSIDaysMin);     ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtRSIDaysMax);     ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkRSI2);          ///< second set
    KV_CONTROL(TextBox, txtRSIPeriodMin2);  ///< second set period minimum, "6"
    KV_CONTROL(TextBox, txtRSIPeriodMax2);  ///< second set period maximum, "25"
    KV_CONTROL(TextBox, txtRSITriggerMin2); ///< second set trigger minimum, "30"
    KV_CONTROL(TextBox, txtRSITriggerMax2); ///< second set trigger maximum, "60"

    // EMA crossover.
    KV_CONTROL(CheckBox, chkEMACross);         ///< "EMA Crossover": first set
    KV_CONTROL(Label, lblShortEMACross);       ///< "Short EMA"
    KV_CONTROL(TextBox, txtShortEMACrossMin);  ///< short EMA minimum, "1"
    KV_CONTROL(TextBox, txtShortEMACrossMax);  ///< short EMA maximum, "25"
    KV_CONTROL(Label, lblLongEMACross);        ///< "Long EMA"
    KV_CONTROL(TextBox, txtLongEMACrossMin);   ///< long EMA minimum, "25"
    KV_CONTROL(TextBox, txtLongEMACrossMax);   ///< long EMA maximum, "200"
    KV_CONTROL(TextBox, txtEMACrossDaysMin);   ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtEMACrossDaysMax);   ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkEMACross2);        ///< second set
    KV_CONTROL(TextBox, txtShortEMACrossMin2); ///< second set short EMA minimum, "1"
    KV_CONTROL(TextBox, txtShortEMACrossMax2); ///< second set short EMA maximum, "25"
    KV_CONTROL(TextBox, txtLongEMACrossMin2);  ///< second set long EMA minimum, "25"
    KV_CONTROL(TextBox, txtLongEMACrossMax2);  ///< second set long EMA maximum, "200"

    // Trendline.
    KV_CONTROL(CheckBox, chkTL);        ///< "Trendline": first set
    KV_CONTROL(Label, lblTLSize);       ///< "Size"
    KV_CONTROL(TextBox, txtTLSizeMin);  ///< size minimum, "0"
    KV_CONTROL(TextBox, txtTLSizeMax);  ///< size maximum, "10"
    KV_CONTROL(TextBox, txtTLDaysMin);  ///< day range minimum, "10"
    KV_CONTROL(TextBox, txtTLDaysMax);  ///< day range maximum, "50"
    KV_CONTROL(CheckBox, chkTL2);       ///< second set
    KV_CONTROL(TextBox, txtTLSizeMin2); ///< second set size minimum, "0"
    KV_CONTROL(TextBox, txtTLSizeMax2); ///< second set size maximum, "10"

    // Adjust rows: element 0 the trailing loss, element 1 the EMA stop.
    KV_CONTROL(Label, lblAdj0);                ///< "Adjust Trailing Loss"
    OptionGroup OptAdj0Group;                  ///< the buttons of OptAdj0
    KV_CONTROLS(OptionButton, OptAdj0, 0, 2);  ///< "Yes", "No" (selected), "Optimize"
    KV_CONTROL(Label, lblAdj1);                ///< "Adjust EMA Stop"
    OptionGroup optAdj1Group;                  ///< the buttons of optAdj1
    KV_CONTROLS(OptionButton, optAdj1, 0, 2);  ///< "Yes", "No" (selected), "Optimize"
    KV_CONTROL(Label, lblAdjIndex);            ///< "Index"
    KV_CONTROLS(TextBox, txtAdjIndex, 0, 1);   ///< index symbol, "SP-CP"
    KV_CONTROL(Label, lblAdjFac);              ///< "Factor"
    KV_CONTROLS(TextBox, txtAdjFacMin, 0, 1);  ///< factor minimum, ".25"
    KV_CONTROLS(TextBox, txtAdjFacMax, 0, 1);  ///< factor maximum, "2.0"
    KV_CONTROL(Label, lblAdjDays);             ///< "EMA Days"
    KV_CONTROLS(TextBox, txtAdjDaysMin, 0, 1); ///< EMA days minimum, "25"
    KV_CONTROLS(TextBox, txtAdjDaysMax, 0, 1); ///< EMA days maximum, "200"

    KV_CONTROL(Label, lblStopBegDay);   ///< "Stop Begin Day:"
    KV_CONTROL(TextBox, txtStopBegDay); ///< first holding day of every first set, "1"
};

#undef KV_CONTROL
#undef KV_CONTROLS

/// frmOpt2's design table.
const ScreenDesign& FrmOpt2Design();

} // namespace kv
