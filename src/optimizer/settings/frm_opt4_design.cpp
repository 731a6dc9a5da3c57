#include "optimizer/settings/frm_opt4.h"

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
    // A three-way choice with button `selected` selected (-1: none).
    auto three = [&](const std::string& name, int selected) {
        for (int i = 0; i < 3; ++i) {
            DesignRow r = DesignOf(K::OptionButton, ElementKey(name, i),
                                   ThreeWayCaptions[static_cast<std::size_t>(i)]);
            if (i == selected) r.Ticked();
            add(r);
        }
    };

    add(chk("chkCorr", "Correlation"));
    add(lbl("lblMaxcorr", "Max Corr"));
    add(txt("txtMaxcorrmin", ".8"));
    add(txt("txtMaxcorrmax", "1"));
    add(lbl("lblPercorr", "Period"));
    add(txt("txtpercorrmin", "50"));
    add(txt("txtpercorrmax", "70"));

    add(lbl("lblEXmmkt", "Exclude MMKT from Rank"));
    three("optEXmmkt", -1);
    add(lbl("lblMMKTHold", "MMKT Min Holding Period"));
    add(txt("txtMMKTHoldmin", "5"));
    add(txt("txtMMKTholdMax", "35"));

    add(chk("chkPOP", "Use POP"));
    add(txt("txtpopmin", "1.2"));
    add(txt("txtpopmax", "4"));
    add(chk("chkDraven", "Use Dravenhold"));
    add(chk("chkToppct", "Top % by Vesk").Hidden());

    add(lbl("lblBO", "Use BOOM Option"));
    three("OptBO", 2);
    add(lbl("lblBOperiod", "Parameter 1"));
    add(txt("txtBOperiodmin", "20"));
    add(txt("txtboperiodmax", "40"));
    add(lbl("lblBOstddev", "Parameter 2"));
    add(txt("txtBOstddevmin", "1"));
    add(txt("txtbostddevmax", "8"));
    add(lbl("lblBOmin", "Parameter 3"));
    add(txt("txtBOminmin", "1"));
    add(txt("txtBOminmax", "30"));

    add(lbl("lblBat", "Use BAT Option"));
    three("optBat", 2);
    add(lbl("lblBatPeriod", "Parameter 1"));
    add(txt("txtBatPeriodMin", "20"));
    add(txt("txtBatPeriodMax", "40"));
    add(lbl("lblBatstddev", "Parameter 2"));
    add(txt("txtBatstddevmin", "1"));
    add(txt("txtBatstddevmax", "8"));
    add(lbl("lblBatmin", "Parameter 3"));
    add(txt("txtBatminmin", "1"));
    add(txt("txtBatminMax", "30"));

    add(lbl("lblLogTL", "Use Log Trend Line"));
    three("optLogTL", -1);
    add(lbl("lblRATS", "Use RAT except BAT"));
    three("optRATS", -1);
    add(lbl("lblBRATS", "Use RAT with BAT"));
    three("optBRATS", -1);

    add(lbl("lblAdjust", "Adjust :"));
    three("optAdjust", 1);
    add(lbl("lblAdjIndex", "Adjust Index"));
    add(txt("txtAdjIndex", "SP-CP"));
    add(lbl("lblAdjPct", "Adjust Strategy Parm1"));
    add(txt("txtAdjPctmin", ".25"));
    add(txt("txtadjpctmax", "2.0"));
    add(lbl("lblAdjEma", "Adjust EMA Days"));
    add(txt("txtAdjEmamin", "25"));
    add(txt("txtadjemamax", "200"));
    add(lbl("lblAdjIndex2", "Adjust Index"));
    add(txt("txtAdjIndex2", "SP-CP"));
    add(lbl("lblAdjPct2", "Adjust Strategy Parm2"));
    add(txt("txtAdjPctmin2", ".25"));
    add(txt("txtAdjPctmax2", "2.0"));
    add(lbl("lblAdjEma2", "Adjust EMA Days"));
    add(txt("txtAdjemamin2", "25"));
    add(txt("txtAdjemamax2", "200"));
    add(lbl("lblAdjIndex3", "Adjust Index"));
    add(txt("txtAdjIndex3", "SP-CP"));
    add(lbl("lblAdjPct3", "Adjust Top % Pct"));
    add(txt("txtAdjPctmin3", ".25"));
    add(txt("txtAdjPctMax3", "2.0"));
    add(lbl("lblAdjEma3", "Adjust EMA Days"));
    add(txt("txtAdjemamin3", "25"));
    add(txt("txtAdjemamax3", "200"));

    add(lbl("lblSignal", "Signal File"));
    add(DesignOf(K::CommandButton, "cmdSignal"));
    add(txt("txtSignal").Locked());
    add(lbl("lblRisk", "Market Risk"));
    add(txt("txtRiskMin", "0"));
    add(txt("txtRiskMax", "100"));

    add(lbl("lblShortLoss", "Short Loss"));
    add(txt("txtShortLoss", ".75"));
    add(lbl("lblDelay", "Delay"));
    add(txt("txtDelay", "1"));
    add(lbl("lblNumFunds", "# of Funds"));
    add(txt("TxtNumFundsMin", "1"));
    add(txt("txtNumFundsMax", "3"));
    add(lbl("lblToppct", "Top %"));
    add(txt("txttoppctmin", "0"));
    add(txt("txttoppctmax", "50"));
    add(lbl("lblMinhold", "STRF min hold"));
    add(txt("txtMinhold", "30"));
    add(lbl("lblUminhold", "User Min Hold"));
    add(txt("txtUminholdmin", "15"));
    add(txt("txtUminholdmax", "45"));
    return t;
}

} // namespace

const ScreenDesign& FrmOpt4Design() {
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
