/*
 * Builds the table of design values for the stop-loss screen, one row per control. The ten sell
 * stops are described once as data in Stops, and Build turns each description into rows in a fixed
 * order, then adds the adjust rows and the Stop Begin Day. FrmOpt2Design keeps the finished table
 * and hands it to the form's constructor. Controls are named by strings, which repeat the spelling
 * of the members of FrmOpt2, uneven letter case included, so a renamed member needs its string
 * changed here too.
 */
#include "optimizer/settings/frm_opt2.h"

namespace kv {

namespace {

using K = ControlKind;

// Also used for labels, where the text is the caption. The pointers own nothing; here they point
// at string literals, which live as long as the program.
struct Box {
    const char* key;  ///< the box
    const char* text; ///< its design text
};

// One sell stop: switch, parameter labels and boxes of the first set, day range, switch and
// boxes of the second set.
struct StopRows {
    // Key of the first-set switch; the caption below belongs to it.
    const char* check;
    const char* caption;
    // Empty for the trailing loss, which has no parameter labels.
    std::vector<Box> labels;    ///< label keys with their captions
    std::vector<Box> firstSet;  ///< first-set parameter boxes
    // Only the parabolic stop fills this list and hidden2. The boxes still get rows with their
    // texts, so they carry values although they are not shown.
    std::vector<Box> hidden;    ///< hidden first-set boxes
    // A stop has one day range, not one per set. StopBeginDayLimit reads its minimum when the
    // second set is ticked.
    Box daysMin, daysMax;       ///< the "Day Range" boxes
    const char* check2;         ///< second-set switch (no caption)
    std::vector<Box> secondSet; ///< second-set parameter boxes
    std::vector<Box> hidden2;   ///< hidden second-set boxes
};

// Each entry is filled by position, so its values must follow the member order of StopRows, and a
// member added in the middle shifts every entry. An empty pair of braces holds the place of a list
// the stop does not use.
const std::vector<StopRows>& Stops() {
    static const std::vector<StopRows> stops = {
        {"chKLoss",
         "Loss %",
         {},
         {{"txtlossmin", "5"}, {"txtlossmax", "20"}},
         {},
         {"txtLossdaysmin", "10"},
         {"txtLossDaysMax", "50"},
         "chkLoss2",
         {{"txtLossmin2", "5"}, {"txtlossmax2", "20"}},
         {}},
        {"chkParabolic",
         "Parabolic",
         {{"lblParaStart", "Start"}, {"lblParaAcc", "Accel"}},
         {{"txtparastartmin", ".01"},
          {"txtparastartmax", ".03"},
          {"txtparaaccmin", ".0001"},
          {"txtparaaccmax", ".003"}},
         {{"txtparamaxmin", ".1"}, {"txtparamaxmax", ".3"}},
         {"txtParaDaysmin", "10"},
         {"txtParaDaysmax", "50"},
         "chkParabolic2",
         {{"txtParastartmin2", ".01"},
          {"txtParaStartMax2", ".03"},
          {"txtParaAccmin2", ".0001"},
          {"txtParaAccMax2", ".003"}},
         {{"txtParaMaxMin2", ".1"}, {"txtParaMaxMax2", ".3"}}},
        {"chkKasedev",
         "Kase Dev",
         {{"lblKasePeriod", "Period"}, {"lblKaseStdDev", "Std dev"}},
         {{"txtkaseperiodmin", "20"},
          {"txtkaseperiodmax", "40"},
          {"txtkasestddevmin", "1"},
          {"txtKasestddevmax", "7"}},
         {},
         {"txtKaseDaysmin", "10"},
         {"txtKaseDaysMax", "50"},
         "chkKaseDev2",
         {{"txtKasePeriodMin2", "20"},
          {"txtKasePeriodMax2", "40"},
          {"txtKaseStdDevMin2", "1"},
          {"txtKaseStdDevMax2", "7"}},
         {}},
        {"chkDynamic",
         "Dynamic",
         {{"lblDynNom", "Nominal %"}, {"lblDynPeriod", "Period"}},
         {{"txtdynnommin", "5"},
          {"txtdynnommax", "20"},
          {"txtdynperiodmin", "20"},
          {"txtdynperiodmax", "40"}},
         {},
         {"txtDynDaysmin", "10"},
         {"txtDynDaysmax", "50"},
         "chkDynamic2",
         {{"txtDynNomMin2", "5"},
          {"txtDynNomMax2", "20"},
          {"txtDynPeriodMin2", "20"},
          {"txtDynPeriodMax2", "40"}},
         {}},
        {"chkEMA",
         "EMA",
         {{"lblEMAPeriod", "Period"}},
         {{"txtemamin", "25"}, {"txtemamax", "200"}},
         {},
         {"txtEMADaysmin", "10"},
         {"TxtEMADaysMax", "50"},
         "chkEMA2",
         {{"txtEMAMin2", "25"}, {"txtEMAMax2", "200"}},
         {}},
        {"chkSell",
         "ROR Sell",
         {{"lblSellAnn", "Ann %"}, {"lblSellDays", "Days"}},
         {{"txtsellannmin", "0"},
          {"txtsellannmax", "15"},
          {"txtselldaysmin", "5"},
          {"txtselldaysmax", "40"}},
         {},
         {"txtRSellDaysMin", "10"},
         {"txtRSellDaysMax", "50"},
         "chkSell2",
         {{"txtSellAnnMin2", "0"},
          {"txtSellAnnMax2", "15"},
          {"txtSellDaysMin2", "5"},
          {"txtSellDaysMax2", "40"}},
         {}},
        {"chkAMA",
         "BOSS",
         {{"lblAMA", "Value"}},
         {{"txtAMAMin", "10"}, {"txtAMAMax", "400"}},
         {},
         {"txtAMADaysMin", "10"},
         {"txtAMADaysMax", "50"},
         "chkAMA2",
         {{"txtAMAMin2", "10"}, {"txtAMAMax2", "400"}},
         {}},
        {"chkRSI",
         "RSI",
         {{"lblRSIPeriod", "Period"}, {"lblRSITrigger", "Trigger"}},
         {{"txtRSIPeriodMin", "6"},
          {"txtRSIPeriodMax", "25"},
          {"txtRSITriggerMin", "30"},
          {"txtRSITriggerMax", "60"}},
         {},
         {"txtRSIDaysMin", "10"},
         {"txtRSIDaysMax", "50"},
         "chkRSI2",
         {{"txtRSIPeriodMin2", "6"},
          {"txtRSIPeriodMax2", "25"},
          {"txtRSITriggerMin2", "30"},
          {"txtRSITriggerMax2", "60"}},
         {}},
        {"chkEMACross",
         "EMA Crossover",
         {{"lblShortEMACross", "Short EMA"}, {"lblLongEMACross", "Long EMA"}},
         {{"txtShortEMACrossMin", "1"},
          {"txtShortEMACrossMax", "25"},
          {"txtLongEMACrossMin", "25"},
          {"txtLongEMACrossMax", "200"}},
         {},
         {"txtEMACrossDaysMin", "10"},
         {"txtEMACrossDaysMax", "50"},
         "chkEMACross2",
         {{"txtShortEMACrossMin2", "1"},
          {"txtShortEMACrossMax2", "25"},
          {"txtLongEMACrossMin2", "25"},
          {"txtLongEMACrossMax2", "200"}},
         {}},
        {"chkTL",
         "Trendline",
         {{"lblTLSize", "Size"}},
         {{"txtTLSizeMin", "0"}, {"txtTLSizeMax", "10"}},
         {},
         {"txtTLDaysMin", "10"},
         {"txtTLDaysMax", "50"},
         "chkTL2",
         {{"txtTLSizeMin2", "0"}, {"txtTLSizeMax2", "10"}},
         {}},
    };
    return stops;
}

// The rows of a stop follow the order switch, labels, first set, hidden boxes, day range, second
// switch, second set, hidden boxes. The trailing loss thus gives 1 + 0 + 2 + 0 + 2 + 1 + 2 + 0 = 8
// rows, and the parabolic stop 1 + 2 + 4 + 2 + 2 + 1 + 4 + 2 = 18.
ScreenDesign Build() {
    ScreenDesign t;
    // Only the row's design part goes into the table, so Hidden or Ticked must be applied before
    // the row is passed in.
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };
    auto txt = [&](const Box& b) { return DesignOf(K::TextBox, b.key, b.text); };

    add(DesignOf(K::Label, "lblDayRange", "Day Range"));
    for (const StopRows& s : Stops()) {
        add(DesignOf(K::CheckBox, s.check, s.caption));
        for (const Box& l : s.labels) add(DesignOf(K::Label, l.key, l.text));
        for (const Box& b : s.firstSet) add(txt(b));
        for (const Box& b : s.hidden) add(txt(b).Hidden());
        add(txt(s.daysMin));
        add(txt(s.daysMax));
        add(DesignOf(K::CheckBox, s.check2, ""));
        for (const Box& b : s.secondSet) add(txt(b));
        for (const Box& b : s.hidden2) add(txt(b).Hidden());
    }

    // The two array names differ in the case of their first letter, so they are listed here, while
    // the label keys can be put together from k.
    const char* groups[2] = {"OptAdj0", "optAdj1"};
    const char* labels[2] = {"Adjust Trailing Loss", "Adjust EMA Stop"};
    for (int k = 0; k < 2; ++k) {
        add(DesignOf(K::Label, "lblAdj" + std::to_string(k), labels[k]));
        for (int i = 0; i < 3; ++i) {
            // The row is held in a variable so that the middle button alone can be ticked before
            // it is added. Each group then starts with exactly one button selected.
            DesignRow r = DesignOf(K::OptionButton, ElementKey(groups[k], i),
                                   ThreeWayCaptions[static_cast<std::size_t>(i)]);
            if (i == 1) r.Ticked(); // "No"
            add(r);
        }
    }
    add(DesignOf(K::Label, "lblAdjIndex", "Index"));
    add(DesignOf(K::Label, "lblAdjFac", "Factor"));
    add(DesignOf(K::Label, "lblAdjDays", "EMA Days"));
    // Both adjust rows start from the same values. All five boxes of element 0 (trailing loss)
    // come before those of element 1 (EMA stop).
    for (int k = 0; k < 2; ++k) {
        add(DesignOf(K::TextBox, ElementKey("txtAdjIndex", k), "SP-CP"));
        add(DesignOf(K::TextBox, ElementKey("txtAdjFacMin", k), ".25"));
        add(DesignOf(K::TextBox, ElementKey("txtAdjFacMax", k), "2.0"));
        add(DesignOf(K::TextBox, ElementKey("txtAdjDaysMin", k), "25"));
        add(DesignOf(K::TextBox, ElementKey("txtAdjDaysMax", k), "200"));
    }
    add(DesignOf(K::Label, "lblStopBegDay", "Stop Begin Day:"));
    // Day 1 lies below the "10" that every stop has as its day range minimum, so the design values
    // satisfy StopBeginDayLimit whichever second sets are ticked.
    add(DesignOf(K::TextBox, "txtStopBegDay", "1"));
    return t;
}

} // namespace

// The table is built on the first call, and the language makes that safe when threads race for it.
// The reference stays valid until the program ends, so callers may keep it.
const ScreenDesign& FrmOpt2Design() {
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
