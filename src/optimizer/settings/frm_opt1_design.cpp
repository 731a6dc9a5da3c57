#include "optimizer/settings/frm_opt1.h"

namespace kv {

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
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };
    auto txt = [&](std::string key, std::string text = "") {
        return DesignOf(K::TextBox, std::move(key), std::move(text));
    };
    auto lbl = [&](std::string key, std::string caption) {
        return DesignOf(K::Label, std::move(key), std::move(caption));
    };
    auto chk = [&](std::string key, std::string caption) {
        return DesignOf(K::CheckBox, std::move(key), std::move(caption));
    };

    add(DesignOf(K::CommandButton, "cmdFamily"));
    add(lbl("lblFamily", "Family"));
    add(txt("txtFamily").Locked());
    add(lbl("lblMMKT", "MMKT"));
    add(txt("txtMMKT"));
    add(chk("chkOptFamily", "Optimize Family        Min Family Size"));
    add(txt("txtNumFunds", "15"));

    // The load sets the days and shows their dates.
    add(lbl("lblBegDate", "IS Start Date"));
    add(txt("txtBegDate"));
    add(txt("txtbegdate2").Hidden());
    add(lbl("lblEndDate", "IS End Date"));
    add(txt("txtEndDate"));
    add(txt("txtenddate2").Hidden());
    add(lbl("lblOSbegdate", "OS Start Date"));
    add(txt("txtOSbegdate"));
    add(txt("txtOSbegdate2").Hidden());
    add(lbl("lblOSenddate", "OS End Date"));
    add(txt("txtOSenddate"));
    add(txt("txtOSenddate2").Hidden());

    add(chk("chkAllStrat", "Buy and Sell Strategies (All available)"));
    add(chk("chkBuySell", "Buy Rank = Sell Rank"));
    add(DesignOf(K::CommonDialog, "CmDialog1").Hidden());
    add(lbl("lblParm1", "Parm1"));
    add(lbl("lblParm2", "Parm2"));

    for (int i = 0; i < OptStrategyRows; ++i) {
        add(chk(ElementKey("chkStrategy", i), OptStrategyCaptions[static_cast<std::size_t>(i)]));
        add(txt(ElementKey("txtBuymin", i), "10"));
        add(txt(ElementKey("txtBuyMax", i), "95"));
        add(txt(ElementKey("txtSellMin", i), "10"));
        add(txt(ElementKey("txtSellMax", i), "95"));
        switch (i) {
        case 1:
            add(lbl("lblSellType1", "Sell Type"));
            add(chk("chkSlope1L", "Linear"));
            add(chk("chkSlope1N", "Non-linear"));
            add(chk("chkSlope1Q", "Quadratic"));
            break;
        case 2:
            add(lbl("lblBuyType2", "Buy Type"));
            add(chk("chkSlope2L", "Linear"));
            add(chk("chkSlope2N", "Non-Linear"));
            add(chk("chkSlope2Q", "Quadratic"));
            break;
        case 3:
            add(lbl("lblBuyType3", "Buy Type"));
            add(chk("chkSlope3L", "Linear"));
            add(chk("chkSlope3N", "Non-Linear"));
            add(chk("chkSlope3Q", "Quadratic"));
            add(lbl("lblSellType4", "Sell Type"));
            add(chk("chkSlope4L", "Linear"));
            add(chk("chkSlope4N", "Non-Linear"));
            add(chk("chkSlope4Q", "Quadratic"));
            break;
        case 8:
            add(chk("chkEMAForce", "Force Short < Long"));
            break;
        case 9:
            add(lbl("lblSMA", "GAM SMA"));
            add(txt("txtSMAMin", "1"));
            add(txt("txtSMAMax", "10"));
            break;
        case 10:
            add(lbl("lblEMA", "MAM EMA"));
            add(txt("txtemamin", "1"));
            add(txt("txtemamax", "10"));
            break;
        case 11:
            add(lbl("lblAlphaIndex", "Alpha Index"));
            add(txt("txtAlphaIndex", "SP-CP"));
            break;
        default:
            break;
        }
    }
    return t;
}

} // namespace

const ScreenDesign& FrmOptDesign() {
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
