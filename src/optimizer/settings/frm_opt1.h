// The first optimizer option screen `frmOpt` ("Optimize Parameters"): the universe, the
// in-sample and out-of-sample days and the thirteen strategy rows. The screen's controls
// are the live store of these options; constructing the struct gives every control its
// design value (the day boxes get theirs from the screen's load).
#pragma once

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "optimizer/settings/opt_screen_design.h"
#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/control_array.h"
#include "platform/controls/form.h"
#include "platform/controls/text_box.h"

#include <array>

namespace kv {

// clang-format off
#define KV_CONTROL(Type, name) Type name{this, #name}
#define KV_CONTROLS(Type, name, ...) ControlArray<Type> name{this, #name, __VA_ARGS__}
// clang-format on

/// Number of strategy rows of frmOpt (one per strategy type).
inline constexpr int OptStrategyRows = 13;

/// The screen `frmOpt`.
class FrmOpt : public Form {
public:
    /// Every control with its design value; caption "Optimize Parameters".
    FrmOpt();

    // Universe.
    KV_CONTROL(CommandButton, cmdFamily); ///< opens the family file dialog
    KV_CONTROL(Label, lblFamily);         ///< "Family"
    KV_CONTROL(TextBox, txtFamily);       ///< full path of the family file (locked)
    KV_CONTROL(Label, lblMMKT);           ///< "MMKT"
    KV_CONTROL(TextBox, txtMMKT);         ///< money-market fund symbol
    KV_CONTROL(CheckBox, chkOptFamily);   ///< "Optimize Family        Min Family Size"
    KV_CONTROL(TextBox, txtNumFunds);     ///< least size of an optimized family, "15"

    // In-sample and out-of-sample days: a visible date and its hidden day index.
    KV_CONTROL(Label, lblBegDate);      ///< "IS Start Date"
    KV_CONTROL(TextBox, txtBegDate);    ///< in-sample begin date, "mm/dd/yyyy"
    KV_CONTROL(TextBox, txtbegdate2);   ///< in-sample begin day index (hidden)
    KV_CONTROL(Label, lblEndDate);      ///< "IS End Date"
    KV_CONTROL(TextBox, txtEndDate);    ///< in-sample end date
    KV_CONTROL(TextBox, txtenddate2);   ///< in-sample end day index (hidden)
    KV_CONTROL(Label, lblOSbegdate);    ///< "OS Start Date"
    KV_CONTROL(TextBox, txtOSbegdate);  ///< out-of-sample begin date
    KV_CONTROL(TextBox, txtOSbegdate2); ///< out-of-sample begin day index (hidden)
    KV_CONTROL(Label, lblOSenddate);    ///< "OS End Date"
    KV_CONTROL(TextBox, txtOSenddate);  ///< out-of-sample end date
    KV_CONTROL(TextBox, txtOSenddate2); ///< out-of-sample end day index (hidden)

    // General options.
    KV_CONTROL(CheckBox, chkAllStrat);   ///< "Buy and Sell Strategies (All available)"
    KV_CONTROL(CheckBox, chkBuySell);    ///< "Buy Rank = Sell Rank"
    KV_CONTROL(CommonDialog, CmDialog1); ///< the optimizer's common file dialog
    KV_CONTROL(Label, lblParm1);         ///< "Parm1" over the buy ranges
    KV_CONTROL(Label, lblParm2);         ///< "Parm2" over the sell ranges

    // Strategy rows, index = strategy type.
    KV_CONTROLS(CheckBox, chkStrategy, 0, 12); ///< the strategy may be drawn
    KV_CONTROLS(TextBox, txtBuymin, 0, 12);    ///< Parm1 minimum, "10"
    KV_CONTROLS(TextBox, txtBuyMax, 0, 12);    ///< Parm1 maximum, "95"
    KV_CONTROLS(TextBox, txtSellMin, 0, 12);   ///< Parm2 minimum, "10"
    KV_CONTROLS(TextBox, txtSellMax, 0, 12);   ///< Parm2 maximum, "95"

    // Slope types of strategies 1 to 3.
    KV_CONTROL(Label, lblSellType1);  ///< "Sell Type" of strategy 1
    KV_CONTROL(CheckBox, chkSlope1L); ///< "Linear"
    KV_CONTROL(CheckBox, chkSlope1N); ///< "Non-linear"
    KV_CONTROL(CheckBox, chkSlope1Q); ///< "Quadratic"
    KV_CONTROL(Label, lblBuyType2);   ///< "Buy Type" of strategy 2
    KV_CONTROL(CheckBox, chkSlope2L); ///< "Linear"
    KV_CONTROL(CheckBox, chkSlope2N); ///< "Non-Linear"
    KV_CONTROL(CheckBox, chkSlope2Q); ///< "Quadratic"
    KV_CONTROL(Label, lblBuyType3);   ///< "Buy Type" of strategy 3
    KV_CONTROL(CheckBox, chkSlope3L); ///< "Linear"
    KV_CONTROL(CheckBox, chkSlope3N); ///< "Non-Linear"
    KV_CONTROL(CheckBox, chkSlope3Q); ///< "Quadratic"
    KV_CONTROL(Label, lblSellType4);  ///< "Sell Type" of strategy 3
    KV_CONTROL(CheckBox, chkSlope4L); ///< "Linear"
    KV_CONTROL(CheckBox, chkSlope4N); ///< "Non-Linear"
    KV_CONTROL(CheckBox, chkSlope4Q); ///< "Quadratic"

    // Extras of strategies 8 to 11.
    KV_CONTROL(CheckBox, chkEMAForce);  ///< "Force Short < Long"
    KV_CONTROL(Label, lblSMA);          ///< "GAM SMA"
    KV_CONTROL(TextBox, txtSMAMin);     ///< GAM SMA minimum, "1"
    KV_CONTROL(TextBox, txtSMAMax);     ///< GAM SMA maximum, "10"
    KV_CONTROL(Label, lblEMA);          ///< "MAM EMA"
    KV_CONTROL(TextBox, txtemamin);     ///< MAM EMA minimum, "1"
    TextBox& txtEMAMin = txtemamin;     ///< the same box, as some code spells it
    KV_CONTROL(TextBox, txtemamax);     ///< MAM EMA maximum, "10"
    TextBox& txtEMAMax = txtemamax;     ///< the same box, as some code spells it
    KV_CONTROL(Label, lblAlphaIndex);   ///< "Alpha Index"
    KV_CONTROL(TextBox, txtAlphaIndex); ///< alpha index symbol, "SP-CP"
};

#undef KV_CONTROL
#undef KV_CONTROLS

/// frmOpt's design table.
const ScreenDesign& FrmOptDesign();
/// Captions of chkStrategy(0..12).
extern const std::array<const char*, OptStrategyRows> OptStrategyCaptions;

} // namespace kv
