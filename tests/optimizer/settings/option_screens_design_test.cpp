// The five option screens come up with the captions, texts, ticks and selections their
// designs give, worked out from the screens' own tables.
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Builds each form directly, without views or a market, and compares its starting values with
// literals. The helpers look a control up by key and cast it to the type they need, so a missing
// key and a control of the wrong type fail alike. They report through EXPECT and return a value
// that cannot pass for a real one, which lets the remaining checks of a screen run. Controls are
// read through these helpers or straight from the form's members. Texts are compared as strings,
// so .01 and 0.01 would differ.
std::string TextOf(const Form& f, const std::string& key) {
    auto* t = dynamic_cast<TextBox*>(f.Find(key));
    EXPECT_NE(t, nullptr) << f.Name() << "." << key;
    return t ? t->Text() : "<missing>";
}

// Returns -9 when the control is missing, a number that matches none of the ticks expected here.
int TickOf(const Form& f, const std::string& key) {
    auto* c = dynamic_cast<CheckBox*>(f.Find(key));
    EXPECT_NE(c, nullptr) << f.Name() << "." << key;
    return c ? c->Value() : -9;
}

// Which button of a three-way or two-way group is selected, -1 for none.
int SelectedOf(const Form& f, const std::string& name, int count) {
    // Goes through the buttons name(0) to name(count - 1), and remembers the one that is on.
    int sel = -1;
    for (int i = 0; i < count; ++i) {
        // The key is built from name and index, as in OptAdj0(2). The spelling has to be the
        // form's own, which is why the callers mix OptAdj0 and optAdj1.
        auto* o = dynamic_cast<OptionButton*>(f.Find(name + "(" + std::to_string(i) + ")"));
        EXPECT_NE(o, nullptr) << f.Name() << "." << name << "(" << i << ")";
        if (o && o->Value()) {
            // If an earlier button was already on, sel is no longer -1 and the group has broken
            // its rule of one selection. The later button is then returned.
            EXPECT_EQ(sel, -1) << name << ": two buttons selected";
            sel = i;
        }
    }
    return sel;
}

// Tries the control types that carry a caption one after another. A key that finds nothing gives
// null, every cast of null is null, and so it ends in the same failure as a control without a
// caption.
std::string CaptionOf(const Form& f, const std::string& key) {
    Control* c = f.Find(key);
    if (auto* b = dynamic_cast<CheckBox*>(c)) return b->Caption();
    if (auto* o = dynamic_cast<OptionButton*>(c)) return o->Caption();
    if (auto* l = dynamic_cast<CaptionControl*>(c)) return l->Caption();
    ADD_FAILURE() << f.Name() << "." << key << " has no caption";
    return {};
}

// One expected text, with the key of its box; array members are written with their index, as in
// txtAdjIndex(1).
struct TextCase {
    const char* key;
    const char* text;
};

// The message carries form and key, since the line number alone would not tell which entry of a
// long list failed.
void ExpectTexts(const Form& f, std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) EXPECT_EQ(TextOf(f, c.key), c.text) << f.Name() << "." << c.key;
}

// The boxes with a fixed key go through the list; the 13 strategy rows are checked in a loop on
// the form's arrays.
TEST(OptionScreensDesign, FirstScreen) {
    FrmOpt f;
    EXPECT_EQ(f.Name(), "frmOpt");
    EXPECT_EQ(f.Caption(), "Optimize Parameters");
    ExpectTexts(f, {{"txtFamily", ""},
                    {"txtMMKT", ""},
                    {"txtNumFunds", "15"},
                    {"txtSMAMin", "1"},
                    {"txtSMAMax", "10"},
                    {"txtemamin", "1"},
                    {"txtemamax", "10"},
                    {"txtAlphaIndex", "SP-CP"}});
    // All 13 rows start alike, with a range of 10 to 95 for both buying and selling and no tick.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(f.txtBuymin[i].Text(), "10");
        EXPECT_EQ(f.txtBuyMax[i].Text(), "95");
        EXPECT_EQ(f.txtSellMin[i].Text(), "10");
        EXPECT_EQ(f.txtSellMax[i].Text(), "95");
        EXPECT_EQ(f.chkStrategy[i].Value(), 0);
    }
    EXPECT_EQ(f.chkStrategy[4].Caption(), "Buy and Sell Using Tallisent");
    EXPECT_EQ(f.chkStrategy[9].Caption(), "GAM (General Anchored Momentum)");
    // The run of blanks is part of the caption and has to match exactly.
    EXPECT_EQ(f.chkOptFamily.Caption(), "Optimize Family        Min Family Size");
    EXPECT_EQ(f.chkAllStrat.Caption(), "Buy and Sell Strategies (All available)");
    // This caption and the next differ in one capital letter, and the comparison respects case.
    EXPECT_EQ(f.chkSlope1N.Caption(), "Non-linear");
    EXPECT_EQ(f.chkSlope2N.Caption(), "Non-Linear");
    EXPECT_EQ(f.chkEMAForce.Caption(), "Force Short < Long");
    // Locked, so the text is not meant for typing, though code can still set it.
    EXPECT_TRUE(f.txtFamily.Locked());
    // The two day-number boxes exist on the form but are hidden.
    EXPECT_FALSE(f.txtbegdate2.Visible());
    EXPECT_FALSE(f.txtOSenddate2.Visible());
    // Comparing addresses shows that both spellings are one control, so a value set through either
    // is seen through the other.
    EXPECT_EQ(&f.txtEMAMin, &f.txtemamin);
    EXPECT_EQ(CaptionOf(f, "lblBegDate"), "IS Start Date");
    EXPECT_EQ(CaptionOf(f, "lblOSenddate"), "OS End Date");
}

// Covers both sets of stops; keys ending in 2 mostly belong to the second set. The end of the test
// also changes a button, to check that the groups are independent.
TEST(OptionScreensDesign, StopLossScreen) {
    FrmOpt2 f;
    EXPECT_EQ(f.Caption(), "Stop Loss Parameters");
    ExpectTexts(f, {{"txtlossmin", "5"},
                    {"txtlossmax", "20"},
                    {"txtparastartmin", ".01"},
                    {"txtparaaccmin", ".0001"},
                    {"txtparastartmax", ".03"},
                    {"txtparaaccmax", ".003"},
                    {"txtkaseperiodmin", "20"},
                    {"txtKasestddevmax", "7"},
                    {"txtdynnommax", "20"},
                    {"txtdynperiodmax", "40"},
                    {"txtemamin", "25"},
                    {"txtemamax", "200"},
                    {"txtsellannmax", "15"},
                    {"txtselldaysmin", "5"},
                    {"txtAMAMax", "400"},
                    {"txtRSIPeriodMin", "6"},
                    {"txtRSITriggerMax", "60"},
                    {"txtShortEMACrossMax", "25"},
                    {"txtLongEMACrossMin", "25"},
                    {"txtTLSizeMin", "0"},
                    {"txtTLSizeMax", "10"},
                    {"txtLossdaysmin", "10"},
                    {"TxtEMADaysMax", "50"},
                    {"txtEMACrossDaysMax", "50"},
                    {"txtParaStartMax2", ".03"},
                    {"txtKaseStdDevMin2", "1"},
                    {"txtSellDaysMax2", "40"},
                    {"txtAMAMin2", "10"},
                    {"txtLongEMACrossMax2", "200"},
                    {"txtTLSizeMax2", "10"},
                    {"txtAdjIndex(1)", "SP-CP"},
                    {"txtAdjFacMin(0)", ".25"},
                    {"txtAdjFacMax(1)", "2.0"},
                    {"txtAdjDaysMax(0)", "200"},
                    {"txtStopBegDay", "1"},
                    {"txtparamaxmin", ".1"},
                    {"txtParaMaxMax2", ".3"}});
    // Hidden by design, unlike the other boxes, which are checked here only for their text.
    EXPECT_FALSE(f.txtparamaxmax.Visible());
    EXPECT_EQ(f.chKLoss.Caption(), "Loss %");
    EXPECT_EQ(f.chkAMA.Caption(), "BOSS");
    // The second-set tick box has no words of its own, so its caption is empty and not missing.
    EXPECT_EQ(f.chkLoss2.Caption(), "");
    // Button 1 is selected in both adjust groups before anything is changed.
    EXPECT_EQ(SelectedOf(f, "OptAdj0", 3), 1);
    EXPECT_EQ(SelectedOf(f, "optAdj1", 3), 1);
    EXPECT_EQ(f.optAdj1[2].Caption(), "Optimize");
    EXPECT_EQ(CaptionOf(f, "lblStopBegDay"), "Stop Begin Day:");
    EXPECT_EQ(CaptionOf(f, "lblKaseStdDev"), "Std dev");
    // Selecting one adjust choice leaves the other alone.
    f.OptAdj0[0].SetValue(true);
    EXPECT_EQ(SelectedOf(f, "OptAdj0", 3), 0);
    EXPECT_EQ(SelectedOf(f, "optAdj1", 3), 1);
}

// Here the pairs of buttons and their number boxes work together: each group has a selected
// button, while the boxes hold a value for every choice.
TEST(OptionScreensDesign, GeneticAlgorithmScreen) {
    FrmOpt3 f;
    EXPECT_EQ(f.Caption(), "Genetic Algorithm Parameters");
    ExpectTexts(f, {{"txtFirstPop(0)", "4"},  {"txtFirstPop(1)", "100"}, {"txtPopSize(0)", "2"},
                    {"txtPopSize(1)", "50"},  {"txtMutPct", "2"},        {"txtSelPct", "50"},
                    {"txtMaxGens", "20"},     {"txtMinDiversity", "20"}, {"txtOptCrit(0)", "0"},
                    {"txtOptCrit(2)", "0"},   {"txtPenStop", ".99"},     {"txtMinSY", "12"},
                    {"txtMinBeta", ".75"},    {"txtMinCorr", ".75"},     {"txtStratIndex", "SP-CP"},
                    {"txtStratPeriod", "50"}, {"txtRobust", "10"},       {"txtMaxRobust", ".85"},
                    {"txtSaveStrat", ""},     {"txtSys1Name", "SP-CP"},  {"txtSys2Weight", "30"}});
    // In the two size groups the second button is on, and the second box of each holds 100 and 50.
    EXPECT_EQ(SelectedOf(f, "optFirstPop", 2), 1);
    EXPECT_EQ(SelectedOf(f, "OptPopSize", 2), 1);
    // The selection begins at the first of three buttons, with both checked limit boxes at 0.
    EXPECT_EQ(SelectedOf(f, "optOptCrit", 3), 0);
    EXPECT_EQ(SelectedOf(f, "optMinBetaCorr", 2), 0);
    EXPECT_EQ(SelectedOf(f, "optRobtype", 2), 1);
    EXPECT_EQ(TickOf(f, "chkPenStop"), 1);
    EXPECT_EQ(TickOf(f, "chkSaveStrat"), 0);
    // The blank at the end belongs to the caption.
    EXPECT_EQ(f.chkMaxRobust.Caption(), "Maximize Robustness ");
    EXPECT_EQ(f.optOptCrit[2].Caption(), "MDD");
    EXPECT_EQ(f.optRobtype[0].Caption(), "Average");
    EXPECT_EQ(f.optMinBetaCorr[1].Caption(), "w/o Corr");
    EXPECT_EQ(CaptionOf(f, "lblOptCrit(2)"), "Max Acceptable");
    EXPECT_EQ(CaptionOf(f, "fraSystem"), "Optimize System With");
    // The file name starts empty and locked while its tick box is off.
    EXPECT_TRUE(f.txtSaveStrat.Locked());
}

// The only screen tested here on which some groups of buttons start with nothing selected.
TEST(OptionScreensDesign, OptionsScreen) {
    FrmOpt4 f;
    EXPECT_EQ(f.Caption(), "Options");
    ExpectTexts(f, {{"txtMaxcorrmin", ".8"},   {"txtMaxcorrmax", "1"},   {"txtpercorrmin", "50"},
                    {"txtpercorrmax", "70"},   {"txtMMKTHoldmin", "5"},  {"txtMMKTholdMax", "35"},
                    {"txtpopmin", "1.2"},      {"txtpopmax", "4"},       {"txtBOperiodmin", "20"},
                    {"txtbostddevmax", "8"},   {"txtBOminmax", "30"},    {"txtBatPeriodMax", "40"},
                    {"txtBatminMax", "30"},    {"txtAdjIndex", "SP-CP"}, {"txtAdjPctmin", ".25"},
                    {"txtadjpctmax", "2.0"},   {"txtAdjEmamin", "25"},   {"txtadjemamax", "200"},
                    {"txtAdjIndex3", "SP-CP"}, {"txtAdjPctMax3", "2.0"}, {"txtAdjemamax3", "200"},
                    {"txtSignal", ""},         {"txtRiskMin", "0"},      {"txtRiskMax", "100"},
                    {"txtShortLoss", ".75"},   {"txtDelay", "1"},        {"TxtNumFundsMin", "1"},
                    {"txtNumFundsMax", "3"},   {"txttoppctmin", "0"},    {"txttoppctmax", "50"},
                    {"txtMinhold", "30"},      {"txtUminholdmin", "15"}, {"txtUminholdmax", "45"}});
    // -1 means that none of the three buttons is on. That is an accepted starting state, so code
    // that reads such a group has to cope with no choice.
    EXPECT_EQ(SelectedOf(f, "optEXmmkt", 3), -1);
    // The third button, index 2, is on here and in the next group.
    EXPECT_EQ(SelectedOf(f, "OptBO", 3), 2);
    EXPECT_EQ(SelectedOf(f, "optBat", 3), 2);
    EXPECT_EQ(SelectedOf(f, "optLogTL", 3), -1);
    EXPECT_EQ(SelectedOf(f, "optRATS", 3), -1);
    EXPECT_EQ(SelectedOf(f, "optBRATS", 3), -1);
    EXPECT_EQ(SelectedOf(f, "optAdjust", 3), 1);
    // A hidden control still has its caption, which the next line reads.
    EXPECT_FALSE(f.chkToppct.Visible());
    EXPECT_EQ(f.chkToppct.Caption(), "Top % by Vesk");
    EXPECT_TRUE(f.txtSignal.Locked());
    // Two spellings of one control again, so there is a single text behind both.
    EXPECT_EQ(&f.txtAdjindex, &f.txtAdjIndex);
    EXPECT_EQ(CaptionOf(f, "lblAdjust"), "Adjust :");
    EXPECT_EQ(CaptionOf(f, "lblAdjPct3"), "Adjust Top % Pct");
}

// Checks the texts first, then the three groups of buttons, then captions of a tick box, a button
// and a label.
TEST(OptionScreensDesign, BuyFiltersScreen) {
    FrmOpt5 f;
    EXPECT_EQ(f.Caption(), "Buy Filters");
    // Some keys differ from their neighbours only in capitals, as TxtTLBuySizeMax does from
    // txtTLBuySizeMin. They are written as the form has them.
    ExpectTexts(f, {{"txtParaBuyStartMin", ".01"},   {"txtParaBuyAccMax", ".003"},
                    {"txtBetaBuyPeriodMin", "25"},   {"txtBetaBuyMax", "2.0"},
                    {"txtBetaBuyMin", ".5"},         {"txtCorrBuyMin", ".45"},
                    {"txtCorrBuyMax", ".99"},        {"txtCorrBuyPeriodMax", "100"},
                    {"txtEMABuyPeriodMax", "150"},   {"txtbuyannmax", "20"},
                    {"txtbuydaysmin", "5"},          {"txtbuydaysmax", "40"},
                    {"txtRSIBuyPeriodMin", "6"},     {"txtRSIBuyTriggerMin", "30"},
                    {"txtTLBuySizeMin", "0"},        {"TxtTLBuySizeMax", "10"},
                    {"txtShortEMACrossBuyMin", "1"}, {"txtLongEMACrossBuyMax", "200"},
                    {"txtAdjIndex(0)", "SP-CP"},     {"txtAdjFacMin(1)", ".25"},
                    {"txtAdjDaysMin(1)", "25"},      {"txtAdjDaysMax(1)", "200"}});
    // The first of two buttons is on, so the filter starts with correlation; the button at index 1
    // carries the opposite caption.
    EXPECT_EQ(SelectedOf(f, "optBetaBuyCorr", 2), 0);
    // Both adjust groups start at the middle button, like the two groups on the stop loss screen.
    EXPECT_EQ(SelectedOf(f, "optAdj2", 3), 1);
    EXPECT_EQ(SelectedOf(f, "optAdj3", 3), 1);
    EXPECT_EQ(f.chkBuy.Caption(), "ROR Buy");
    EXPECT_EQ(f.chkCorrForce.Caption(), "Force Use");
    EXPECT_EQ(f.optBetaBuyCorr[1].Caption(), "Without Correlation");
    EXPECT_EQ(CaptionOf(f, "lblAdj3"), "Adjust EMA Buy Filter");
}

} // namespace
} // namespace kv
