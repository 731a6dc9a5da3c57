#include "optimizer/settings/frm_opt5.h"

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

    add(chk("chkParaBuy", "Parabolic Buy"));
    add(lbl("lblParaBuyStart", "Start"));
    add(txt("txtParaBuyStartMin", ".01"));
    add(txt("txtParaBuyStartMax", ".03"));
    add(lbl("lblParaBuyAcc", "Accel"));
    add(txt("txtParaBuyAccMin", ".0001"));
    add(txt("txtParaBuyAccMax", ".003"));

    add(chk("chkBetaBuy", "Beta Buy Filter"));
    add(chk("chkBetaForce", "Force Use"));
    add(lbl("lblBetaBuyPeriod", "Period"));
    add(txt("txtBetaBuyPeriodMin", "25"));
    add(txt("txtBetaBuyPeriodMax", "100"));
    add(lbl("lblBetaBuy", "Beta"));
    add(txt("txtBetaBuyMin", ".5"));
    add(txt("txtBetaBuyMax", "2.0"));
    add(DesignOf(K::OptionButton, "optBetaBuyCorr(0)", "With Correlation").Ticked());
    add(DesignOf(K::OptionButton, "optBetaBuyCorr(1)", "Without Correlation"));

    add(chk("chkCorrBuy", "Correlation Buy Filter"));
    add(chk("chkCorrForce", "Force Use"));
    add(lbl("lblCorrBuyPeriod", "Period"));
    add(txt("txtCorrBuyPeriodMin", "25"));
    add(txt("txtCorrBuyPeriodMax", "100"));
    add(lbl("lblCorrBuy", "Correlation"));
    add(txt("txtCorrBuyMin", ".45"));
    add(txt("txtCorrBuyMax", ".99"));

    add(chk("chkEMABuy", "EMA Buy"));
    add(lbl("lblEMABuyPeriod", "Period"));
    add(txt("txtEMABuyPeriodMin", "25"));
    add(txt("txtEMABuyPeriodMax", "150"));

    add(chk("chkBuy", "ROR Buy"));
    add(lbl("lblBuyAnn", "Ann %"));
    add(txt("txtbuyannmin", "0"));
    add(txt("txtbuyannmax", "20"));
    add(lbl("lblBuyDays", "Days"));
    add(txt("txtbuydaysmin", "5"));
    add(txt("txtbuydaysmax", "40"));

    add(chk("chkRSIBuy", "RSI Buy"));
    add(lbl("lblRSIBuyPeriod", "Period"));
    add(txt("txtRSIBuyPeriodMin", "6"));
    add(txt("txtRSIBuyPeriodMax", "25"));
    add(lbl("lblRSIBuyTrigger", "Trigger"));
    add(txt("txtRSIBuyTriggerMin", "30"));
    add(txt("txtRSIBuyTriggerMax", "60"));

    add(chk("chkTLBuy", "Trendline Buy Filter"));
    add(lbl("lblTLBuySize", "Size"));
    add(txt("txtTLBuySizeMin", "0"));
    add(txt("TxtTLBuySizeMax", "10"));

    add(chk("chkEMACrossBuy", "EMA Crossover Buy Filter"));
    add(lbl("lblShortEMACrossBuy", "Short EMA"));
    add(txt("txtShortEMACrossBuyMin", "1"));
    add(txt("txtShortEMACrossBuyMax", "25"));
    add(lbl("lblLongEMACrossBuy", "Long EMA"));
    add(txt("txtLongEMACrossBuyMin", "25"));
    add(txt("txtLongEMACrossBuyMax", "200"));

    const char* groups[2] = {"optAdj2", "optAdj3"};
    const char* labels[2] = {"Adjust Beta Buy Filter", "Adjust EMA Buy Filter"};
    for (int k = 0; k < 2; ++k) {
        add(lbl("lblAdj" + std::to_string(k + 2), labels[k]));
        for (int i = 0; i < 3; ++i) {
            DesignRow r = DesignOf(K::OptionButton, ElementKey(groups[k], i),
                                   ThreeWayCaptions[static_cast<std::size_t>(i)]);
            if (i == 1) r.Ticked(); // "No"
            add(r);
        }
    }
    add(lbl("lblAdjIndex", "Index"));
    add(lbl("lblAdjFac", "Factor"));
    add(lbl("lblAdjDays", "EMA Days"));
    for (int k = 0; k < 2; ++k) {
        add(txt(ElementKey("txtAdjIndex", k), "SP-CP"));
        add(txt(ElementKey("txtAdjFacMin", k), ".25"));
        add(txt(ElementKey("txtAdjFacMax", k), "2.0"));
        add(txt(ElementKey("txtAdjDaysMin", k), "25"));
        add(txt(ElementKey("txtAdjDaysMax", k), "200"));
    }
    return t;
}

} // namespace

const ScreenDesign& FrmOpt5Design() {
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
