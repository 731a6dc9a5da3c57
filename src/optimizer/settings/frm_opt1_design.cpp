/*
 * Builds the table of names, captions, starting texts and flags from which the first option screen
 * gets its design values. The general controls come first, then one group per strategy row, with
 * the extra controls of some strategies added right after their row. Keys repeat the names under
 * which the form declares its controls, so a control renamed there needs its key changed here too.
 * The table is built once and shared by its callers.
 */
#include "optimizer/settings/frm_opt1.h"

namespace kv {

// The position is the strategy type, so reordering the captions would label a row with another
// strategy. A list shorter than the array would still compile and leave null pointers at its end.
const std::array<const char*, OptStrategyRows> OptStrategyCaptions = {
    "Buy and Sell Using Rank",
    "Buy using Rank, Sell using Slope",
    "Buy using Slope, Sell using Rank",
    "Buy and Sell using Slope",
    "Buy and Sell Using Tallisent",
    "Long Gain * Short Gain",
    "Long Rank * Short Rank",
    "Buy and Sell Using UPI",
    "Short EMA / Long EMA",
    "GAM (General Anchored Momentum)",
    "MAM (Most Anchored Momentum)",
    "Buy and Sell using Alpha",
    "Buy and Sell Using Sharpe Ratio",
};

namespace {

using K = ControlKind;

ScreenDesign Build() {
    ScreenDesign t;
    // The row helpers return a DesignRow that Locked and Hidden can adjust in the same expression;
    // only its d part is stored.
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };

    add(DesignOf(K::CommandButton, "cmdFamily"));
    add(LabelRow("lblFamily", "Family"));
    // Locked because the path is filled in by the family dialog.
    add(TextBoxRow("txtFamily").Locked());
    add(LabelRow("lblMMKT", "MMKT"));
    add(TextBoxRow("txtMMKT"));
    add(CheckBoxRow("chkOptFamily", "Optimize Family        Min Family Size"));
    add(TextBoxRow("txtNumFunds", "15"));

    // The load sets the days and shows their dates.
    add(LabelRow("lblBegDate", "IS Start Date"));
    add(TextBoxRow("txtBegDate"));
    add(TextBoxRow("txtbegdate2").Hidden());
    add(LabelRow("lblEndDate", "IS End Date"));
    add(TextBoxRow("txtEndDate"));
    add(TextBoxRow("txtenddate2").Hidden());
    add(LabelRow("lblOSbegdate", "OS Start Date"));
    add(TextBoxRow("txtOSbegdate"));
    add(TextBoxRow("txtOSbegdate2").Hidden());
    add(LabelRow("lblOSenddate", "OS End Date"));
    add(TextBoxRow("txtOSenddate"));
    add(TextBoxRow("txtOSenddate2").Hidden());

    add(CheckBoxRow("chkAllStrat", "Buy and Sell Strategies (All available)"));
    add(CheckBoxRow("chkBuySell", "Buy Rank = Sell Rank"));
    add(DesignOf(K::CommonDialog, "CmDialog1").Hidden());
    add(LabelRow("lblParm1", "Parm1"));
    add(LabelRow("lblParm2", "Parm2"));

    // Each pass adds five common controls, then the extras of that strategy. Row 3, for example,
    // adds 5 + 8 = 13 entries, while row 0 adds just the five.
    for (int i = 0; i < OptStrategyRows; ++i) {
        add(CheckBoxRow(ElementKey("chkStrategy", i),
                        OptStrategyCaptions[static_cast<std::size_t>(i)]));
        add(TextBoxRow(ElementKey("txtBuymin", i), "10"));
        add(TextBoxRow(ElementKey("txtBuyMax", i), "95"));
        add(TextBoxRow(ElementKey("txtSellMin", i), "10"));
        add(TextBoxRow(ElementKey("txtSellMax", i), "95"));
        switch (i) {
        case 1:
            add(LabelRow("lblSellType1", "Sell Type"));
            add(CheckBoxRow("chkSlope1L", "Linear"));
            add(CheckBoxRow("chkSlope1N", "Non-linear"));
            add(CheckBoxRow("chkSlope1Q", "Quadratic"));
            break;
        case 2:
            add(LabelRow("lblBuyType2", "Buy Type"));
            add(CheckBoxRow("chkSlope2L", "Linear"));
            add(CheckBoxRow("chkSlope2N", "Non-Linear"));
            add(CheckBoxRow("chkSlope2Q", "Quadratic"));
            break;
        // This strategy has slopes on both sides: the Slope3 boxes are its buy types and the
        // Slope4 boxes its sell types. The 4 is not a strategy number.
        case 3:
            add(LabelRow("lblBuyType3", "Buy Type"));
            add(CheckBoxRow("chkSlope3L", "Linear"));
            add(CheckBoxRow("chkSlope3N", "Non-Linear"));
            add(CheckBoxRow("chkSlope3Q", "Quadratic"));
            add(LabelRow("lblSellType4", "Sell Type"));
            add(CheckBoxRow("chkSlope4L", "Linear"));
            add(CheckBoxRow("chkSlope4N", "Non-Linear"));
            add(CheckBoxRow("chkSlope4Q", "Quadratic"));
            break;
        case 8:
            add(CheckBoxRow("chkEMAForce", "Force Short < Long"));
            break;
        case 9:
            add(LabelRow("lblSMA", "GAM SMA"));
            add(TextBoxRow("txtSMAMin", "1"));
            add(TextBoxRow("txtSMAMax", "10"));
            break;
        case 10:
            add(LabelRow("lblEMA", "MAM EMA"));
            add(TextBoxRow("txtemamin", "1"));
            add(TextBoxRow("txtemamax", "10"));
            break;
        case 11:
            add(LabelRow("lblAlphaIndex", "Alpha Index"));
            add(TextBoxRow("txtAlphaIndex", "SP-CP"));
            break;
        default:
            break;
        }
    }
    return t;
}

} // namespace

const ScreenDesign& FrmOptDesign() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
