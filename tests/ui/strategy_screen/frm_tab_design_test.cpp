// The strategy screen as it is created: captions, texts, ticks, visibility, enabled
// states and length limits as the screen's design states them.
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// Caption of a captioned control, text of a text box.
std::string Shown(const Control& c) {
    // The first type that matches decides. A text box answers with its text, the captioned kinds
    // with their caption, so one column of the tables can serve both.
    if (auto* t = dynamic_cast<const TextBox*>(&c)) return t->Text();
    if (auto* b = dynamic_cast<const CheckBox*>(&c)) return b->Caption();
    if (auto* o = dynamic_cast<const OptionButton*>(&c)) return o->Caption();
    if (auto* l = dynamic_cast<const CaptionControl*>(&c)) return l->Caption();
    // A control of none of these types has nothing to show, so its row in a table must expect an
    // empty string.
    return "";
}

// The defaults describe an ordinary control, visible and enabled, so a row spells out a flag only
// where the design departs from that. Enabled comes last, so a control that is visible but
// disabled needs both flags written: true, false.
struct Expect {
    // The name as Find takes it. An element of a control array carries its index, as in
    // "optBuySlope(0)".
    const char* key;
    const char* shown;
    bool visible = true;
    bool enabled = true;
};

// Looks each control up by name and compares its text and its two states. It must return void,
// because ASSERT_NE leaves the function with a plain return.
void CheckAll(const FrmTab& f, std::initializer_list<Expect> cases) {
    for (const Expect& e : cases) {
        const Control* c = f.Find(e.key);
        // Stops before a null pointer is used. This ends only CheckAll: the rows after the unknown
        // name go unchecked, while the test that called it carries on.
        ASSERT_NE(c, nullptr) << e.key;
        // These three do not stop the run, so one pass reports each difference of a control, with
        // its name.
        EXPECT_EQ(Shown(*c), e.shown) << e.key;
        EXPECT_EQ(c->Visible(), e.visible) << e.key;
        EXPECT_EQ(c->Enabled(), e.enabled) << e.key;
    }
}

TEST(FrmTabDesign, StrategyFields) {
    FrmTab f;
    // The TS boxes and their labels start hidden and disabled. The buy slope options start visible
    // but disabled, while the sell slope options are open. The box for the number of trading days
    // is closed as well, and its option "User Defined" is not the one chosen at the start. Texts
    // are compared as strings, so ".75" is not the same as "0.75", and the trailing space in
    // "Non-linear " counts.
    CheckAll(f, {
                    {"lblStrategy", "Buy and sell strategy:"},
                    {"txtBuymin", "29"},
                    {"txtBuymax", "29"},
                    {"txtBuyDelta", "1"},
                    {"txtSelmin", "5"},
                    {"txtSelmax", "50"},
                    {"txtSelDelta", "1"},
                    {"lblBuymin", "Buy min"},
                    {"lblBuymax", "Buy max"},
                    {"lblBuyDelta", "Buy Delta"},
                    {"lblSelmin", "Sell min"},
                    {"lblSelmax", "Sell max"},
                    {"lblSelDelta", "Sell Delta"},
                    {"txtMinTS1", "2", false, false},
                    {"txtMaxTS1", "50", false, false},
                    {"txtDeltaTS1", "1", false, false},
                    {"txtMinTS2", "2", false, false},
                    {"txtMaxTS2", "50", false, false},
                    {"txtDeltaTS2", "1", false, false},
                    {"lblMinTS1", "Min TS 1", false, false},
                    {"lblMaxTS2", "Max TS 2", false, false},
                    {"lblDeltaTS2", "Delta TS 2", false, false},
                    {"txtSMAPeriod", "3"},
                    {"lblSMAPeriod", "GAM SMA Period"},
                    {"chkBuysel", "Set sell rank = buy rank"},
                    {"chkBO", "BOOM"},
                    {"txtBOperiod", "30"},
                    {"txtBOstddev", "4"},
                    {"txtBOmin", "1"},
                    {"chkBat", "BAT"},
                    {"txtBatPeriod", "30"},
                    {"txtBatmin", "1"},
                    {"chkBRats", "RAT with BAT"},
                    {"chkRATS", "RAT except BAT"},
                    {"chkTrend", "Use POP"},
                    {"txtTrend", "1"},
                    {"txtMany", "1"},
                    {"lblMany", "# funds"},
                    {"txtTopholdpcent", "50"},
                    {"lblTopholdpcent", "Top %"},
                    {"txtDelay", "0"},
                    {"txtMinhold", "30"},
                    {"lblMinhold", "STRF Min hold"},
                    {"txtUMinHold", "30"},
                    {"lblUMinHold", "User Min Hold"},
                    {"txtShortsaleloss", ".75"},
                    {"lblShortsaleloss", "Short loss"},
                    {"lblDayone", "Start date"},
                    {"lblDayend", "End date"},
                    {"txtDayone2", "", false},
                    {"TxtDayend2", "", false},
                    {"fraBuySlope", " Buy Slope Type "},
                    {"fraSellSlope", " Sell Slope Type "},
                    {"optBuySlope(0)", "Linear", true, false},
                    {"optBuySlope(1)", "Non-linear ", true, false},
                    {"optBuySlope(2)", "Quadratic", true, false},
                    {"optSellSlope(0)", "Linear"},
                    {"optSellSlope(1)", "Non-linear"},
                    {"optSellSlope(2)", "Quadratic"},
                    {"optTradingDays(0)", "Daily"},
                    {"optTradingDays(1)", "Weekly"},
                    {"optTradingDays(2)", "User Defined"},
                    {"lblTradingDays", "Days"},
                    {"txtTradingDays", "30", true, false},
                    {"chkShorttrading", "Use Short Trading"},
                    {"chkLogTL", "Use Log Trendline"},
                    {"chkUseDravenhold", "Use Dravenhold Option", false},
                    {"txtAlphaIndex", "", false},
                });
    // The spin buttons keep their own states: those of the TS fields are visible and enabled
    // although the boxes beside them are neither. The names listed must exist on the screen,
    // because the result of Find is used directly here.
    for (const char* spin :
         {"spnBuymin", "spnBuymax", "spnBuyDelta", "spnSelmin", "spnSelmax", "spnSelDelta",
          "spnMinTS1", "spnMaxTS1", "spnDeltaTS1", "spnMinTS2", "spnMaxTS2", "spnDeltaTS2",
          "spnSMAperiod", "spnMany", "spnDelay", "spnMmktminhold", "spnDayone", "spnDayend"}) {
        EXPECT_TRUE(f.Find(spin)->Visible()) << spin;
        EXPECT_TRUE(f.Find(spin)->Enabled()) << spin;
    }
    // A period takes up to five characters. A date takes ten, the length of "03/02/2020".
    EXPECT_EQ(f.txtBuymin.MaxLength(), 5);
    EXPECT_EQ(f.txtDayone.MaxLength(), 10);
    EXPECT_EQ(f.txtDayend.MaxLength(), 10);
    EXPECT_EQ(f.chkBuysel.Value(), 0);
    EXPECT_EQ(f.chkBO.Value(), 0);
    EXPECT_EQ(f.chkTrend.Value(), 0);
    // The middle option, Non-linear, is chosen in both slope groups. For the buy side this holds
    // although its options are disabled, since a disabled option still has a value.
    EXPECT_TRUE(f.optBuySlope[1].Value());
    EXPECT_FALSE(f.optBuySlope[0].Value());
    EXPECT_TRUE(f.optSellSlope[1].Value());
    // Daily is the starting choice, which goes with the closed box for a user-defined number of
    // days.
    EXPECT_TRUE(f.optTradingDays[0].Value());
}

TEST(FrmTabDesign, AdjustIndexAndMergedSystems) {
    FrmTab f;
    // The keys follow the controls' own spelling, which is not uniform: "txtAdjustDays" stands
    // beside "txtAdjustdays2" and "txtAdjustPct2" beside "txtAdjustpct3". The two systems to
    // combine start with no name and a weight of 0.
    CheckAll(f, {
                    {"chkAdjust", "Adjust "},
                    {"txtAdjustIndex", "SP-CP"},
                    {"txtAdjustPct", ".5"},
                    {"txtAdjustDays", "100"},
                    {"txtAdjustIndex2", "SP-CP"},
                    {"txtAdjustPct2", ".5"},
                    {"txtAdjustdays2", "100"},
                    {"txtAdjustIndex3", "SP-CP"},
                    {"txtAdjustpct3", ".5"},
                    {"txtAdjustdays3", "100"},
                    {"lblAdjustIndex", "Adjust Index"},
                    {"lblAdjustPct", "Adjust Strategy Parm1"},
                    {"lblAdjustPct2", "Adjust Strategy Parm2"},
                    {"lblAdjustpct3", "Adjust Top % Pct"},
                    {"lblAdjustDays", "Adjust EMA Days"},
                    {"fraCombine", "Combine System With"},
                    {"chkSys1", ""},
                    {"chkSys2", ""},
                    {"txtSys1Name", ""},
                    {"txtSys2Name", ""},
                    {"txtSys1Weight", "0"},
                    {"txtSys2Weight", "0"},
                    {"lblSysName", "System Name"},
                    {"lblSysWeight", "Weight%"},
                });
    // In the order of the chkAdj index, so position 2 is the caption of chkAdj[2].
    const char* adj[] = {"Adjust Trailing Loss", "Adjust EMA Stop", "Adjust EMA Buy Filter",
                         "Adjust Beta Buy Filter"};
    // Each of the four rows has its own tick, index, factor and days. They start with 200 days,
    // unlike the 100 of the three adjust sets above.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.chkAdj[k].Caption(), adj[k]);
        EXPECT_EQ(f.chkAdj[k].Value(), 0);
        EXPECT_EQ(f.txtAdjIndex[k].Text(), "SP-CP");
        EXPECT_EQ(f.txtAdjFac[k].Text(), ".5");
        EXPECT_EQ(f.txtAdjDays[k].Text(), "200");
    }
}

TEST(FrmTabDesign, FundsIndexTab) {
    FrmTab f;
    // The frame frmSelect is hidden while its two options are expected visible, so Visible must
    // give a control's own setting and not whether its container shows it.
    CheckAll(f, {
                    {"lblIndex", "Money Market Fund:"},
                    {"txtNames", ""},
                    {"txtIndex", ""},
                    {"frmSelect", "Families/Individual", false},
                    {"optSelect(0)", "Families"},
                    {"optSelect(1)", "Individual"},
                    {"txtStratIndex", "SP-CP"},
                    {"txtStratPeriod", "50"},
                    {"lblStratIndex", "Beta/Corr Index"},
                    {"lblStratPeriod", "Beta/Corr Period"},
                    {"optMinBetaCorr(0)", "With Correlation"},
                    {"optMinBetaCorr(1)", "Without Correlation"},
                    {"chkCorr", "Correlation"},
                    {"txtMaxCorr", ".8", true, false},
                    {"txtCorrPeriod", "50", true, false},
                    {"lblMaxCorr", "Max Corr"},
                    {"lblCorrPeriod", "Period"},
                    {"txtMmktminhold", "30"},
                    {"lblMmktminhold", "Money Market Min Hold"},
                    {"chkExclude", "Exclude Money Market From Ranking"},
                });
    // Each option group needs one chosen member from the start: Families here, and With
    // Correlation below.
    EXPECT_TRUE(f.optSelect[0].Value());
    EXPECT_FALSE(f.optSelect[1].Value());
    EXPECT_TRUE(f.optMinBetaCorr[0].Value());
    // Both lists sort their entries but differ in how many can be selected: the two MultiSelect
    // values are not interchangeable.
    EXPECT_TRUE(f.lstNames.Sorted());
    EXPECT_EQ(f.lstNames.MultiSelect(), 2);
    EXPECT_TRUE(f.lstIndex.Sorted());
    EXPECT_EQ(f.lstIndex.MultiSelect(), 0);
    // The design puts no entries in either list, so whatever fills them comes after the screen is
    // created.
    EXPECT_EQ(f.lstNames.ListCount(), 0);
    EXPECT_EQ(f.lstIndex.ListCount(), 0);
    // The two spin buttons are closed together with the boxes they belong to, txtMaxCorr and
    // txtCorrPeriod.
    EXPECT_FALSE(f.spnMaxCorr.Enabled());
    EXPECT_FALSE(f.spnCorrPeriod.Enabled());
}

TEST(FrmTabDesign, FileOptions) {
    FrmTab f;
    // Most file boxes start hidden, while the labels for the FNU title and symbol are already
    // visible. The texts of those two boxes are a single space, not empty, so code that tests them
    // for emptiness has to allow for that.
    CheckAll(f, {
                    {"cmdSummary", "Output Files"},
                    {"txtSummaryFile", ""},
                    {"chkPrintDetail", "Create Detail File"},
                    {"txtPrintdetail", "", false},
                    {"chkMakeSig", "Make Signal File"},
                    {"txtMakeSig", "", false},
                    {"txtMakeSigDesc", "", false},
                    {"lblMakeSigDesc", "Signal Description:", false},
                    {"chkMakeFNU", "Make FNU File"},
                    {"txtFnufile", "", false},
                    {"txtFnutitle", " ", false},
                    {"txtFnuSymbol", " ", false},
                    {"lblFnutitle", "FNU Title:"},
                    {"lblFnuSymbol", "FNU Symbol:"},
                    {"chkUseSigFile", "Use Signal File"},
                    {"txtSigfile", "", false},
                    {"chkBalanceFunds", "Balance Multiple Funds"},
                    {"txtMarketRisk", "0", false},
                    {"lblMarketRisk", "Market Risk", false},
                    {"chkUseTradeSig", "Use Trade Signal", false},
                    {"txtUseTradesig", "", false},
                });
    // Hidden along with the Market Risk box and label in the table above, so the three start in
    // the same state.
    EXPECT_FALSE(f.spnMarketRisk.Visible());
    // Balancing starts ticked, in contrast to the five file options checked next.
    EXPECT_EQ(f.chkBalanceFunds.Value(), 1);
    // Pointers, so that the loop reads the controls of f itself. Name in the message tells which
    // one failed.
    for (const CheckBox* c :
         {&f.chkPrintDetail, &f.chkMakeSig, &f.chkMakeFNU, &f.chkUseSigFile, &f.chkUseTradeSig})
        EXPECT_EQ(c->Value(), 0) << c->Name();
    // Read-only boxes change only through their options; the two editable ones are the
    // signal file to make and its description.
    for (const TextBox* t : {&f.txtSummaryFile, &f.txtPrintdetail, &f.txtFnufile, &f.txtFnutitle,
                             &f.txtFnuSymbol, &f.txtSigfile, &f.txtUseTradesig})
        EXPECT_TRUE(t->Locked()) << t->Name();
    // Both boxes are hidden at the start, yet they are not locked: being visible and being
    // editable are set separately.
    EXPECT_FALSE(f.txtMakeSig.Locked());
    EXPECT_FALSE(f.txtMakeSigDesc.Locked());
}

TEST(FrmTabDesign, ResultTabsAndCancel) {
    FrmTab f;
    // The Cancel button and its hint are hidden on a new screen. The label lblDefault is visible
    // but has no caption.
    CheckAll(f, {
                    {"lblCancel", "Press CANCEL to stop execution", false},
                    {"cmdCancel", "Cancel", false},
                    {"lblDefault", ""},
                });
    // The position in this array is the tab's index, so moving a tab changes what a number means
    // wherever tabs are chosen by index.
    const char* tabs[] = {"Funds/Index",  "Strategy",     "Stop Loss",  "Buy Filters",
                          "Output Files", "Summary Grid", "Detail Grid"};
    // An assertion that stops the test, because the loop below relies on there being seven tabs to
    // ask about.
    ASSERT_EQ(f.tabMain.Tabs(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(f.tabMain.TabCaption(i), tabs[i]);
        EXPECT_TRUE(f.tabMain.TabEnabled(i));
    }
    // The screen opens on tab 0, Funds/Index.
    EXPECT_EQ(f.tabMain.Tab(), 0);
}

TEST(FrmTabDesign, GridsHaveTheirHeadingsAndWidths) {
    FrmTab f;
    // Columns are numbered 0 to 16. Two of the three rows are fixed headings, which leaves a
    // single row for results on a new screen.
    EXPECT_EQ(f.grdSummary.Cols(), 17);
    EXPECT_EQ(f.grdSummary.FixedRows(), 2);
    EXPECT_EQ(f.grdSummary.Rows(), 3);
    // A heading is split over the two fixed rows and reads downwards, "TEST" above "CASE". A
    // heading of one line uses the lower row and leaves the upper cell empty.
    EXPECT_EQ(f.grdSummary.TextMatrix(0, 0), "TEST");
    EXPECT_EQ(f.grdSummary.TextMatrix(1, 0), "CASE");
    EXPECT_EQ(f.grdSummary.TextMatrix(0, 1), "");
    EXPECT_EQ(f.grdSummary.TextMatrix(1, 4), "ANNUAL %");
    EXPECT_EQ(f.grdSummary.TextMatrix(0, 5), "MAX DRAW");
    // The spaces around the words belong to the text and are compared too.
    EXPECT_EQ(f.grdSummary.TextMatrix(1, 5), " DOWN % ");
    EXPECT_EQ(f.grdSummary.TextMatrix(1, 16), "ALPHA");
    // Only some columns are sampled, so a change to the width of another column would not show
    // here.
    EXPECT_EQ(f.grdSummary.ColWidth(0), 650);
    EXPECT_EQ(f.grdSummary.ColWidth(4), 1220);
    EXPECT_EQ(f.grdSummary.ColWidth(13), 800);
    EXPECT_EQ(f.grdSummary.ColWidth(16), 1000);

    // Columns 0 to 21, with the same two heading rows and single blank row as the summary grid.
    EXPECT_EQ(f.grdDetail.Cols(), 22);
    EXPECT_EQ(f.grdDetail.FixedRows(), 2);
    EXPECT_EQ(f.grdDetail.Rows(), 3);
    EXPECT_EQ(f.grdDetail.TextMatrix(0, 7), "FUND");
    EXPECT_EQ(f.grdDetail.TextMatrix(1, 7), "SYMBOL");
    EXPECT_EQ(f.grdDetail.TextMatrix(1, 8), "WHY");
    EXPECT_EQ(f.grdDetail.TextMatrix(0, 13), "");
    EXPECT_EQ(f.grdDetail.TextMatrix(1, 15), "PURCHASED");
    EXPECT_EQ(f.grdDetail.TextMatrix(0, 21), "% ANNUAL");
    EXPECT_EQ(f.grdDetail.ColWidth(0), 500);
    EXPECT_EQ(f.grdDetail.ColWidth(4), 1050);
    EXPECT_EQ(f.grdDetail.ColWidth(15), 1200);
    // Starts below the two fixed rows. With three rows in total this is row 2 alone, whose 22
    // cells must be blank.
    for (int r = 2; r < 3; ++r)
        for (int c = 0; c < 22; ++c) EXPECT_EQ(f.grdDetail.TextMatrix(r, c), "");
}

TEST(FrmTabDesign, StrategyListIsFilledByTheStartUpNotTheDesign) {
    FrmTab f;
    // The design leaves the list empty, so a test that picks a strategy by index has to fill it
    // first.
    EXPECT_EQ(f.cboStrategy.ListCount(), 0);
    EXPECT_EQ(f.cboStrategy.ComboStyle(), ComboBox::DropDownList);
    // The order is part of the contract, because strategies are chosen by position: 9 is General
    // Anchored Momentum, 10 Most Anchored Momentum and 11 Alpha. An entry inserted in the middle
    // would shift the meaning of the later numbers.
    const char* expected[] = {"Buy and sell using rank",
                              "Buy using rank, sell using slope",
                              "Buy using slope, sell using rank",
                              "Buy and sell using slope",
                              "Buy and sell using Tallisent",
                              "Buy & Sell: Long Gain * Short Gain",
                              "Buy & Sell: Long Rank * Short Rank",
                              "Buy and Sell using UPI",
                              "Buy & Sell: Short EMA / Long EMA",
                              "Buy & Sell: General Anchored Momentum",
                              "Buy & Sell: Most Anchored Momentum",
                              "Buy and Sell using Alpha",
                              "Buy and Sell using Sharpe Ratio"};
    // Stops the test when the size is wrong, before the loop reads thirteen entries.
    ASSERT_EQ(StrategyListCaptions.size(), 13u);
    // EXPECT_STREQ compares the characters. Comparing the pointers would say nothing about the
    // wording.
    for (std::size_t i = 0; i < 13; ++i) EXPECT_STREQ(StrategyListCaptions[i], expected[i]);
}

TEST(FrmTabDesign, CommonDialogAndFileListAreHidden) {
    FrmTab f;
    EXPECT_FALSE(f.CMDialog1.Visible());
    EXPECT_FALSE(f.CMDialog1.CancelError);
    EXPECT_FALSE(f.File1.Visible());
    // The pattern is already set, yet a new screen lists no files.
    EXPECT_EQ(f.File1.Pattern(), "*.FAM");
    EXPECT_EQ(f.File1.ListCount(), 0);
}

TEST(FrmTabDesign, OptionGroupsAreSeparate) {
    FrmTab f;
    // Choosing one option clears the other of its own group. The With Correlation option, which
    // belongs to a different group, must keep its value.
    f.optBetaBuyCorr[1].SetValue(true);
    EXPECT_FALSE(f.optBetaBuyCorr[0].Value());
    EXPECT_TRUE(f.optMinBetaCorr[0].Value());
    f.optSelect[1].SetValue(true);
    EXPECT_FALSE(f.optSelect[0].Value());
    // The slope groups hold three options each under the same captions. Choosing the sell side's
    // Quadratic clears its Non-linear and must leave the buy side's Non-linear chosen.
    f.optSellSlope[2].SetValue(true);
    EXPECT_TRUE(f.optBuySlope[1].Value());
    EXPECT_FALSE(f.optSellSlope[1].Value());
    // A last choice in another group, after which the sell slope chosen above must still stand.
    f.optTradingDays[2].SetValue(true);
    EXPECT_TRUE(f.optSellSlope[2].Value());
}

TEST(FrmTabDesign, TwoScreensShareNothing) {
    // Both screens exist before either is changed, so the test would notice state held in common
    // as well as defaults altered for later screens.
    FrmTab a, b;
    a.txtBuymin.SetText("7");
    // Covers an element of a control array in addition to the single box, as the elements must
    // belong to their own screen too.
    a.chkStopLoss[3].SetValue(1);
    EXPECT_EQ(b.txtBuymin.Text(), "29");
    EXPECT_EQ(b.chkStopLoss[3].Value(), 0);
}

} // namespace
} // namespace kv
