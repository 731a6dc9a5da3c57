// Every control that the program's other parts name on the strategy screen exists, under
// its name and with exactly its array elements.
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace kv {
namespace {

// Names the rest of the program uses for controls of the strategy screen, gathered from
// the code that reads and writes them (spellings vary in case, as the names are matched
// without regard to case).
const char* const ReferencedNames[] = {
    "CMDialog1",        "File1",           "TxtDayend2",      "cboStrategy",
    "chkAdj",           "chkAdjust",       "chkBO",           "chkBRats",
    "chkBalanceFunds",  "chkBat",          "chkBuySel",       "chkBuysel",
    "chkCorr",          "chkExclude",      "chkLogTL",        "chkMakeFNU",
    "chkMakeFnu",       "chkMakeSig",      "chkPrintDetail",  "chkPrintdetail",
    "chkRATS",          "chkShorttrading", "chkStopLoss",     "chkStopLoss2",
    "chkSys1",          "chkSys2",         "chkTrend",        "chkUseDravenhold",
    "chkUseSigFile",    "chkUseTradeSig",  "chkUsesigfile",   "chkstoploss",
    "cmdCancel",        "cmdSummary",      "grdDetail",       "grdSummary",
    "lblAMAPeriod",     "lblBuyDelta",     "lblBuymax",       "lblBuymin",
    "lblCancel",        "lblDayend",       "lblDayone",       "lblDefault",
    "lblFnuSymbol",     "lblFnutitle",     "lblIndex",        "lblMakeSigDesc",
    "lblMarketRisk",    "lblNames",        "lblSL1to",        "lblSMAPeriod",
    "lblSelDelta",      "lblSelmax",       "lblSelmin",       "lstIndex",
    "lstNames",         "optBetaBuyCorr",  "optBuySlope",     "optMinBetaCorr",
    "optSelect",        "optSellSlope",    "optTradingDays",  "opttradingdays",
    "spnBuyDelta",      "spnBuymax",       "spnBuymin",       "spnCorrPeriod",
    "spnDayend",        "spnDayone",       "spnDelay",        "spnDeltaTS1",
    "spnDeltaTS2",      "spnMany",         "spnMarketRisk",   "spnMaxCorr",
    "spnMaxTS1",        "spnMaxTS2",       "spnMinTS1",       "spnMinTS2",
    "spnMmktminhold",   "spnSMAPeriod",    "spnSMAperiod",    "spnSelDelta",
    "spnSelmax",        "spnSelmin",       "spnbuyMin",       "spnbuymax",
    "spndelay",         "spnmany",         "spnselmax",       "spnselmin",
    "tabMain",          "txtAdjDays",      "txtAdjFac",       "txtAdjIndex",
    "txtAdjustDays",    "txtAdjustIndex",  "txtAdjustIndex2", "txtAdjustIndex3",
    "txtAdjustPct",     "txtAdjustPct2",   "txtAdjustdays2",  "txtAdjustdays3",
    "txtAdjustpct3",    "txtAlphaIndex",   "txtAmaPeriod",    "txtAvgPeriod",
    "txtBOmin",         "txtBOperiod",     "txtBOstddev",     "txtBatPeriod",
    "txtBatmin",        "txtBatstddev",    "txtBetaBuy",      "txtBetaBuyPeriod",
    "txtBuyAnn",        "txtBuyDays",      "txtBuyDelta",     "txtBuyMax",
    "txtBuyMin",        "txtBuymax",       "txtBuymin",       "txtCorrBuy",
    "txtCorrBuyPeriod", "txtCorrPeriod",   "txtCutlosspcent", "txtDayend",
    "txtDayone",        "txtDayone2",      "txtDelay",        "txtDeltaTS1",
    "txtDeltaTS2",      "txtDevPeriod",    "txtDevperiod",    "txtDynPeriod",
    "txtDynamic",       "txtEMABuyPeriod", "txtFnuSymbol",    "txtFnufile",
    "txtFnutitle",      "txtIndex",        "txtLongPeriod",   "txtMakeSig",
    "txtMakeSigDesc",   "txtMany",         "txtMarketRisk",   "txtMaxCorr",
    "txtMaxTS1",        "txtMaxTS2",       "txtMinTS1",       "txtMinTS2",
    "txtMinhold",       "txtMmktminhold",  "txtNames",        "txtPBMax",
    "txtPBStart",       "txtPBacc",        "txtPBstart",      "txtParaBuyAcc",
    "txtParaBuyMax",    "txtParaBuyStart", "txtPrintdetail",  "txtRSIBuyPeriod",
    "txtRSIBuyTrigger", "txtRSIPeriod",    "txtRSITrigger",   "txtSL0day",
    "txtSL14day",       "txtSL17day",      "txtSL1day",       "txtSL2day",
    "txtSL3day",        "txtSL4day",       "txtSL6day",       "txtSL8day",
    "txtSMAPeriod",     "txtSelDelta",     "txtSellAnn",      "txtSellDays",
    "txtSelmax",        "txtSelmin",       "txtShortPeriod",  "txtShortsaleloss",
    "txtSigfile",       "txtStdDev",       "txtStratIndex",   "txtStratPeriod",
    "txtSummaryFile",   "txtSys1Name",     "txtSys1Weight",   "txtSys2Name",
    "txtSys2Weight",    "txtTLBuySize",    "txtTLSize",       "txtTopholdpcent",
    "txtTradingDays",   "txtTrend",        "txtUMinHold",     "txtUseTradesig",
    "txtavgPeriod",     "txtcutlosspcent", "txtsl7day",       "frmSelect",
};

// Folding both sides of a comparison to upper case gives the match without regard to case, so
// "txtsl7day" and "txtSL7day" become the same string. The argument is taken by value, so the
// caller's string stays as it was.
std::string Upper(std::string s) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char above 127 can become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The indexes of every control called `name` (ignoring case); -1 for a single control.
std::vector<int> IndexesOf(const Form& f, const std::string& name) {
    // An unknown name leaves this list empty, which is how the existence test below recognises a
    // missing control. Repeated indexes are kept: two controls that both claim element 1 would
    // give 0, 1, 1 and fail the comparison with 0, 1.
    std::vector<int> r;
    for (const Control* c : f.Controls())
        if (Upper(c->Name()) == Upper(name)) r.push_back(c->Index());
    // Sorting makes the result independent of the order in which the form lists its controls, so
    // the expected lists below can be written in ascending order.
    std::sort(r.begin(), r.end());
    return r;
}

// A name passes when at least one control carries it, whether that is a single control or one
// element of an array. Spellings that differ only in case, such as "chkBuySel" and "chkBuysel",
// therefore lead to the same controls. Which elements an array has is left to the next test.
TEST(FrmTabNames, EveryReferencedControlExists) {
    FrmTab f;
    // EXPECT rather than ASSERT keeps the loop going, so one run reports every missing name.
    for (const char* name : ReferencedNames) EXPECT_FALSE(IndexesOf(f, name).empty()) << name;
}

// The comparison is exact in both directions: an element too many fails just as one too few does.
// It also tells a single control from an array with one element. For example, txtBuyAnn must give
// 0, while txtEMABuyPeriod must give -1.
TEST(FrmTabNames, ArraysHaveExactlyTheirElements) {
    struct Case {
        const char* name;
        std::vector<int> indexes;
    };
    // The value -1 is the index that a control outside any array reports, so a control turned into
    // an array by mistake would give 0 or more and no longer match.
    const std::vector<int> single = {-1};
    const std::vector<int> two = {0, 1}, three = {0, 1, 2}, four = {0, 1, 2, 3};
    // Arrays may have gaps. chkStopLoss runs through all of 0 to 17, but chkStopLoss2 has only ten
    // elements and lacks 5, 9 to 13, 15 and 16. Code that walks the slots must not index the
    // second array with every slot number.
    const Case cases[] = {
        {"chkStopLoss", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"chkStopLoss2", {0, 1, 2, 3, 4, 6, 7, 8, 14, 17}},
        {"txtSL0day", four},
        {"txtSL1day", four},
        {"txtSL2day", four},
        {"txtSL3day", four},
        {"txtSL4day", four},
        {"txtSL6day", four},
        {"txtsl7day", four},
        {"txtSL8day", four},
        {"txtSL14day", four},
        {"txtSL17day", four},
        {"txtcutlosspcent", two},
        {"txtPBstart", two},
        {"txtPBMax", two},
        {"txtPBacc", two},
        {"txtDevperiod", two},
        {"txtStdDev", two},
        {"txtDynamic", two},
        {"txtDynPeriod", two},
        {"txtAvgPeriod", two},
        {"txtSellAnn", two},
        {"txtSellDays", two},
        {"txtAmaPeriod", two},
        {"txtRSIPeriod", two},
        {"txtRSITrigger", two},
        {"txtTLSize", two},
        {"txtShortPeriod", three},
        {"txtLongPeriod", three},
        {"txtBuyAnn", {0}},
        {"txtBuyDays", {0}},
        {"chkAdj", four},
        {"txtAdjIndex", four},
        {"txtAdjFac", four},
        {"txtAdjDays", four},
        {"optBuySlope", three},
        {"optSellSlope", three},
        {"optTradingDays", three},
        {"optSelect", two},
        {"optBetaBuyCorr", two},
        {"optMinBetaCorr", two},
        {"lblSL1to", two},
        {"txtEMABuyPeriod", single},
        {"txtRSIBuyPeriod", single},
        {"txtTLBuySize", single},
        {"txtBuymax", single},
        {"txtCorrBuy", single},
    };
    FrmTab f;
    for (const Case& c : cases) EXPECT_EQ(IndexesOf(f, c.name), c.indexes) << c.name;
}

// Slot 5 is one of the gaps in chkStopLoss2, so indexing it must throw a ControlError instead of
// creating the element or returning some neighbour.
TEST(FrmTabNames, MissingArrayElementRaisesError340) {
    FrmTab f;
    try {
        f.chkStopLoss2[5];
        // This line is reached only if the index was accepted. FAIL records the failure and
        // returns from the test, so the handler below runs only for a real ControlError.
        FAIL() << "element 5 exists";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.Number(), 340);
    }
}

// C++ tells txtBuyMax from txtBuymax, so the form offers both as members, but they must stand for
// one control. If they became two objects, a value written under one spelling would be lost to
// code that reads the other.
TEST(FrmTabNames, BothSpellingsOfBuyMaxAreOneBox) {
    FrmTab f;
    f.txtBuyMax.SetText("44");
    EXPECT_EQ(f.txtBuymax.Text(), "44");
    // Equal text alone could come from copying between two boxes; comparing the address with what
    // Find returns proves that there is one object.
    EXPECT_EQ(&f.txtBuyMax, f.Find("txtBuymax"));
}

// The form and the design table are checked against each other from both sides. Keys name a single
// element, as in "txtSL0day(0)", so an array needs a row for each of its elements.
TEST(FrmTabNames, EveryControlHasADesignRowAndEveryRowAControl) {
    FrmTab f;
    for (const Control* c : f.Controls())
        EXPECT_NE(FindFrmTabDesign(c->Key()), nullptr) << c->Key();
    for (const ControlDesign& d : FrmTabDesign()) EXPECT_NE(f.Find(d.key), nullptr) << d.key;
    // The two loops look keys up and cannot notice one that occurs twice on one side, since both
    // occurrences find the same partner. Comparing the sizes catches that.
    EXPECT_EQ(f.Controls().size(), FrmTabDesign().size());
}

} // namespace
} // namespace kv
