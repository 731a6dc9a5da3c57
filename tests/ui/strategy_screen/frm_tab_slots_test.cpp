// The 18 stop and buy-filter slots as the screen is created: switch captions, day bounds,
// parameter texts and which boxes are enabled.
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

// The position in this list is the slot number, and both the switches on the form and the slot
// table are compared with it. The order therefore matters: slot 5 is the Min ROR buy filter and
// slot 6 the Min ROR sell stop.
const char* const SlotCaptions[18] = {"Trailing",
                                      "Parabolic",
                                      "Kase Dev",
                                      "Dynamic",
                                      "Exponential Moving Avg",
                                      "Min ROR Buy Filter",
                                      "Min ROR Sell Stop",
                                      "BOSS",
                                      "RSI",
                                      "Exponential Moving Avg Buy Filter",
                                      "Parabolic Buy Filter",
                                      "RSI Buy Filter",
                                      "Correlation Buy Filter",
                                      "Beta Buy Filter",
                                      "EMA Crossover",
                                      "EMA Crossover Buy",
                                      "Trendline Buy Filter",
                                      "Trendline"};

// A new form must start with all 18 slots switched off, yet with their switches visible and
// enabled so that each can be turned on.
TEST(FrmTabSlots, SwitchesAreOffWithTheirCaptions) {
    FrmTab f;
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(f.chkStopLoss[i].Caption(), SlotCaptions[i]) << i;
        EXPECT_EQ(f.chkStopLoss[i].Value(), 0) << i;
        EXPECT_TRUE(f.chkStopLoss[i].Visible()) << i;
        EXPECT_TRUE(f.chkStopLoss[i].Enabled()) << i;
    }
    // ForEach visits only the elements that exist. A loop over 0 to 17 like the one above would
    // raise an error at 5, where this array has a gap.
    f.chkStopLoss2.ForEach([](int i, const CheckBox& c) {
        EXPECT_EQ(c.Caption(), "") << i;
        EXPECT_EQ(c.Value(), 0) << i;
    });
}

// Each of the ten stop slots has four day boxes, whose starting texts form two adjoining ranges, 1
// to 30 and 31 to 9999. The boxes of slots 0 to 4 and 6 start disabled, while those of 7, 8, 14
// and 17 start enabled even though their switches are off. Code that derives the enabled state
// from the switch alone would not reproduce this.
TEST(FrmTabSlots, DayBoundsAndTheirEnabledState) {
    FrmTab f;
    struct Case {
        ControlArray<TextBox>* days;
        bool enabled;
    };
    const Case cases[] = {{&f.txtSL0day, false}, {&f.txtSL1day, false}, {&f.txtSL2day, false},
                          {&f.txtSL3day, false}, {&f.txtSL4day, false}, {&f.txtSL6day, false},
                          {&f.txtsl7day, true},  {&f.txtSL8day, true},  {&f.txtSL14day, true},
                          {&f.txtSL17day, true}};
    const char* bounds[] = {"1", "30", "31", "9999"};
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ((*c.days)[i].Text(), bounds[i]) << c.days->Name() << i;
            EXPECT_EQ((*c.days)[i].Enabled(), c.enabled) << c.days->Name() << i;
        }
}

// Texts are compared as strings, not as numbers, so ".02" must not become "0.02". The enabled flag
// is listed per box because it differs between parameters: txtAvgPeriod(0) starts disabled and
// txtAmaPeriod(0) enabled.
TEST(FrmTabSlots, ParameterValues) {
    FrmTab f;
    struct Case {
        const char* key;
        const char* text;
        bool enabled;
    };
    const Case cases[] = {
        {"txtcutlosspcent(0)", "10", false}, {"txtcutlosspcent(1)", "10", false},
        {"txtPBstart(0)", ".02", false},     {"txtPBstart(1)", ".02", false},
        {"txtPBMax(0)", ".2", false},        {"txtPBMax(1)", ".2", false},
        {"txtPBacc(0)", ".0001", false},     {"txtPBacc(1)", ".0001", false},
        {"txtDevperiod(0)", "30", false},    {"txtDevperiod(1)", "30", false},
        {"txtStdDev(0)", "5", false},        {"txtStdDev(1)", "5", false},
        {"txtDynamic(0)", "8", false},       {"txtDynamic(1)", "8", false},
        {"txtDynPeriod(0)", "30", false},    {"txtDynPeriod(1)", "30", false},
        {"txtAvgPeriod(0)", "50", false},    {"txtAvgPeriod(1)", "50", false},
        {"txtBuyAnn(0)", "8", false},        {"txtBuyDays(0)", "50", false},
        {"txtSellAnn(0)", "5", false},       {"txtSellAnn(1)", "5", false},
        {"txtSellDays(0)", "50", false},     {"txtSellDays(1)", "50", false},
        {"txtAmaPeriod(0)", "100", true},    {"txtAmaPeriod(1)", "100", true},
        {"txtRSIPeriod(0)", "14", true},     {"txtRSIPeriod(1)", "14", true},
        {"txtRSITrigger(0)", "50", true},    {"txtRSITrigger(1)", "50", true},
        {"txtEMABuyPeriod", "50", true},     {"txtParaBuyStart", ".02", true},
        {"txtParaBuyMax", ".2", true},       {"txtParaBuyAcc", ".0001", true},
        {"txtRSIBuyPeriod", "14", true},     {"txtRSIBuyTrigger", "50", true},
        {"txtCorrBuyPeriod", "50", true},    {"txtCorrBuy", ".75", true},
        {"txtBetaBuyPeriod", "50", true},    {"txtBetaBuy", "1.5", true},
        {"txtShortPeriod(0)", "5", true},    {"txtShortPeriod(1)", "5", true},
        {"txtShortPeriod(2)", "5", true},    {"txtLongPeriod(0)", "50", true},
        {"txtLongPeriod(1)", "50", true},    {"txtLongPeriod(2)", "50", true},
        {"txtTLBuySize", "3", true},         {"txtTLSize(0)", "3", true},
        {"txtTLSize(1)", "3", true},
    };
    for (const Case& c : cases) {
        // The cast gives null both when Find returns null and when the control is not a text box,
        // so the one check below covers the two cases.
        auto* t = dynamic_cast<TextBox*>(f.Find(c.key));
        // ASSERT is needed because the next lines use the pointer. It ends the whole test, so
        // later rows and the option checks after the loop do not run once a key fails.
        ASSERT_NE(t, nullptr) << c.key;
        EXPECT_EQ(t->Text(), c.text) << c.key;
        EXPECT_EQ(t->Enabled(), c.enabled) << c.key;
        EXPECT_TRUE(t->Visible()) << c.key;
    }
    EXPECT_TRUE(f.optBetaBuyCorr[0].Value());
    EXPECT_EQ(f.optBetaBuyCorr[0].Caption(), "With Correlation");
    EXPECT_EQ(f.optBetaBuyCorr[1].Caption(), "Without Correlation");
    EXPECT_EQ(f.lblAMAPeriod.Caption(), "Value");
    // The two leading spaces belong to the caption and are compared with it.
    EXPECT_EQ(f.lblSL1to[0].Caption(), "  to");
    EXPECT_EQ(f.lblSL1to[1].Caption(), "  to");
}

// The tab of a slot and its sellStop flag must agree: a slot is a sell stop exactly when it sits
// on the stop tab.
TEST(FrmTabSlots, TableSaysWhichTabHoldsEachSlot) {
    std::set<int> stops, filters;
    for (const SlotDesign& s : FrmTabSlots()) {
        (s.tab == StopLossTab ? stops : filters).insert(s.slot);
        EXPECT_EQ(s.sellStop, s.tab == StopLossTab) << s.slot;
        EXPECT_EQ(s.caption, SlotCaptions[s.slot]);
    }
    // The two sets share no slot and together hold 10 + 8 = 18, so every slot is on one of the two
    // kinds of tab. The stops are also exactly the elements that chkStopLoss2 has.
    EXPECT_EQ(stops, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 14, 17}));
    EXPECT_EQ(filters, (std::set<int>{5, 9, 10, 11, 12, 13, 15, 16}));
    // Left column of the stop tab, then the right column.
    EXPECT_EQ(std::vector<int>(StopLossTabOrder.begin(), StopLossTabOrder.end()),
              (std::vector<int>{0, 1, 2, 3, 4, 7, 6, 8, 14, 17}));
}

// The cases fix the pattern rules: letter case is ignored, the pattern must cover the whole name,
// and "?" takes one character. "*.*" accepts even a name without a dot, and semicolons separate
// alternatives, so "X.DET" fails "*.SUM" but passes through "*.DET".
TEST(FrmTabSlots, FileListMatchesPatterns) {
    EXPECT_TRUE(FileListBox::Matches("FIDELITY.FAM", "*.FAM"));
    EXPECT_TRUE(FileListBox::Matches("vanguard.fam", "*.FAM"));
    EXPECT_FALSE(FileListBox::Matches("vanguard.fam.bak", "*.FAM"));
    EXPECT_TRUE(FileListBox::Matches("A1.SIG", "A?.SIG"));
    EXPECT_TRUE(FileListBox::Matches("README", "*.*"));
    EXPECT_TRUE(FileListBox::Matches("X.DET", "*.SUM;*.DET"));
}

} // namespace
} // namespace kv
