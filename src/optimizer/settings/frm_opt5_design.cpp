/*
 * Builds the table of starting captions, texts and ticks for `frmOpt5`, which the form's
 * constructor applies to its controls. Plain rows are listed filter by filter, and the two adjust
 * rows at the end are generated by loops because they repeat one pattern. `FrmOpt5Design` builds
 * the table on the first call and returns the same one from then on. A row's key has to match the
 * control's name, which the form takes from the spelling of its member.
 */
#include "optimizer/settings/frm_opt5.h"

namespace kv {

namespace {

using K = ControlKind;

ScreenDesign Build() {
    ScreenDesign t;
    // Stores a copy of the row's `d`, so the temporary row objects may end with their statement.
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };

    add(CheckBoxRow("chkParaBuy", "Parabolic Buy"));
    add(LabelRow("lblParaBuyStart", "Start"));
    add(TextBoxRow("txtParaBuyStartMin", ".01"));
    add(TextBoxRow("txtParaBuyStartMax", ".03"));
    add(LabelRow("lblParaBuyAcc", "Accel"));
    add(TextBoxRow("txtParaBuyAccMin", ".0001"));
    add(TextBoxRow("txtParaBuyAccMax", ".003"));

    add(CheckBoxRow("chkBetaBuy", "Beta Buy Filter"));
    add(CheckBoxRow("chkBetaForce", "Force Use"));
    add(LabelRow("lblBetaBuyPeriod", "Period"));
    add(TextBoxRow("txtBetaBuyPeriodMin", "25"));
    add(TextBoxRow("txtBetaBuyPeriodMax", "100"));
    add(LabelRow("lblBetaBuy", "Beta"));
    add(TextBoxRow("txtBetaBuyMin", ".5"));
    add(TextBoxRow("txtBetaBuyMax", "2.0"));
    // This choice has two buttons with captions of their own, so its keys are written out by hand
    // instead of using `ThreeWayCaptions`. The numbers in brackets are the element indexes 0 and 1
    // that the form declares.
    add(DesignOf(K::OptionButton, "optBetaBuyCorr(0)", "With Correlation").Ticked());
    add(DesignOf(K::OptionButton, "optBetaBuyCorr(1)", "Without Correlation"));

    add(CheckBoxRow("chkCorrBuy", "Correlation Buy Filter"));
    add(CheckBoxRow("chkCorrForce", "Force Use"));
    add(LabelRow("lblCorrBuyPeriod", "Period"));
    add(TextBoxRow("txtCorrBuyPeriodMin", "25"));
    add(TextBoxRow("txtCorrBuyPeriodMax", "100"));
    add(LabelRow("lblCorrBuy", "Correlation"));
    add(TextBoxRow("txtCorrBuyMin", ".45"));
    add(TextBoxRow("txtCorrBuyMax", ".99"));

    add(CheckBoxRow("chkEMABuy", "EMA Buy"));
    add(LabelRow("lblEMABuyPeriod", "Period"));
    add(TextBoxRow("txtEMABuyPeriodMin", "25"));
    add(TextBoxRow("txtEMABuyPeriodMax", "150"));

    add(CheckBoxRow("chkBuy", "ROR Buy"));
    add(LabelRow("lblBuyAnn", "Ann %"));
    add(TextBoxRow("txtbuyannmin", "0"));
    add(TextBoxRow("txtbuyannmax", "20"));
    add(LabelRow("lblBuyDays", "Days"));
    add(TextBoxRow("txtbuydaysmin", "5"));
    add(TextBoxRow("txtbuydaysmax", "40"));

    add(CheckBoxRow("chkRSIBuy", "RSI Buy"));
    add(LabelRow("lblRSIBuyPeriod", "Period"));
    add(TextBoxRow("txtRSIBuyPeriodMin", "6"));
    add(TextBoxRow("txtRSIBuyPeriodMax", "25"));
    add(LabelRow("lblRSIBuyTrigger", "Trigger"));
    add(TextBoxRow("txtRSIBuyTriggerMin", "30"));
    add(TextBoxRow("txtRSIBuyTriggerMax", "60"));

    add(CheckBoxRow("chkTLBuy", "Trendline Buy Filter"));
    add(LabelRow("lblTLBuySize", "Size"));
    add(TextBoxRow("txtTLBuySizeMin", "0"));
    // The capital T is deliberate to keep: the form's member is spelled `TxtTLBuySizeMax` too.
    add(TextBoxRow("TxtTLBuySizeMax", "10"));

    add(CheckBoxRow("chkEMACrossBuy", "EMA Crossover Buy Filter"));
    add(LabelRow("lblShortEMACrossBuy", "Short EMA"));
    add(TextBoxRow("txtShortEMACrossBuyMin", "1"));
    add(TextBoxRow("txtShortEMACrossBuyMax", "25"));
    add(LabelRow("lblLongEMACrossBuy", "Long EMA"));
    add(TextBoxRow("txtLongEMACrossBuyMin", "25"));
    add(TextBoxRow("txtLongEMACrossBuyMax", "200"));

    const char* groups[2] = {"optAdj2", "optAdj3"};
    // Runs parallel to `groups`: entry `k` of both arrays describes the same adjust row, so their
    // order must change together.
    const char* labels[2] = {"Adjust Beta Buy Filter", "Adjust EMA Buy Filter"};
    for (int k = 0; k < 2; ++k) {
        // The label names start at 2, so `k` = 0 gives `lblAdj2` and `k` = 1 gives `lblAdj3`.
        add(LabelRow("lblAdj" + std::to_string(k + 2), labels[k]));
        for (int i = 0; i < 3; ++i) {
            DesignRow r = DesignOf(K::OptionButton, ElementKey(groups[k], i),
                                   ThreeWayCaptions[static_cast<std::size_t>(i)]);
            // `Ticked` changes `r` itself, so it has to run before `add` copies the row into the
            // table.
            if (i == 1) r.Ticked(); // "No"
            add(r);
        }
    }
    // These three labels are single controls, not arrays: they serve both adjust rows.
    add(LabelRow("lblAdjIndex", "Index"));
    add(LabelRow("lblAdjFac", "Factor"));
    add(LabelRow("lblAdjDays", "EMA Days"));
    // Here `k` is the array element itself, without the offset of 2 used for the labels. Element 0
    // belongs to the beta filter (`optAdj2`) and element 1 to the EMA filter (`optAdj3`), with
    // equal defaults.
    for (int k = 0; k < 2; ++k) {
        add(TextBoxRow(ElementKey("txtAdjIndex", k), "SP-CP"));
        add(TextBoxRow(ElementKey("txtAdjFacMin", k), ".25"));
        add(TextBoxRow(ElementKey("txtAdjFacMax", k), "2.0"));
        add(TextBoxRow(ElementKey("txtAdjDaysMin", k), "25"));
        add(TextBoxRow(ElementKey("txtAdjDaysMax", k), "200"));
    }
    return t;
}

} // namespace

const ScreenDesign& FrmOpt5Design() {
    // Initialised once, on first use, and kept until the program shuts down, so callers may hold
    // on to the reference.
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
