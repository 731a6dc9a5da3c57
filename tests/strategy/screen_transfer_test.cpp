// Applying strategy records to the screen and collecting them back.
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "screen_fixture.h"
#include "strategy/collect_defaults.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kv::testing {
namespace {

// Runs strategy records through the screen and back. A record goes through Apply into the controls
// of frmTab and frmMain, a test may then edit those controls, and Collected reads frmTab back into
// a record. Each test gets a fresh screen and scratch folder from the fixture, so texts and ticks
// set before Apply stand for what an earlier strategy left behind.
class ScreenTransfer : public ScreenFixture {
protected:
    // ApplyDefaults gets the complete record in memory and, separately, the path of a file cut or
    // padded to fileLength. The file's length therefore decides how old the strategy counts as,
    // even when r holds values for the later fields: at 268 bytes the market risk in r is not
    // shown, at 269 it is.
    void Apply(const StrategyRecord& r, std::size_t fileLength) {
        const std::string path = WriteRecord(r, fileLength);
        auto target = Target();
        ApplyDefaults(r, path, target);
    }
    // Takes the record by value, so the caller's copy stays as it was. What CollectDefaults
    // doesn't read from the screen keeps its value from start; with the default argument that is
    // an empty record, so a value found there came from a control.
    StrategyRecord Collected(StrategyRecord start = {}) {
        CollectDefaults(start, frmTab);
        return start;
    }
};

TEST_F(ScreenTransfer, ApplyThenCollectGivesTheSameRecord) {
    const StrategyRecord r = FullScreenRecord();
    Apply(r, 873);
    // Starting from r carries over what the screen has no control for, such as the spares, which
    // would otherwise differ from r.
    const StrategyRecord back = Collected(r);
    // Compare field by field, so a failure names the field.
    StrategyRecord a = r, b = back;
    // Each field's ref gives a variant of pointers into the record. Printing the value behind
    // whichever type it holds lets numbers, texts and arrays be compared in one loop.
    for (const StrategyField& f : StrategyFields().Fields()) {
        EXPECT_EQ(std::visit([](auto* p) { return ::testing::PrintToString(*p); }, f.ref(a)),
                  std::visit([](auto* p) { return ::testing::PrintToString(*p); }, f.ref(b)))
            << f.name;
    }
    // The encoded bytes must agree too, since they are what a file holds and two values that print
    // alike may still encode differently.
    EXPECT_EQ(EncodeStrategyRecord(back), EncodeStrategyRecord(r));
}

TEST_F(ScreenTransfer, ApplyShowsEachCode) {
    StrategyRecord r = FullScreenRecord();
    // The loss is stored a hundred times over, so 75 has to show as 0.75.
    r.StrfLossPctX100 = 75;
    r.BuyRangeMin = -7;
    Apply(r, 873);
    EXPECT_EQ(frmTab.txtShortsaleloss.Text(), "0.75");
    EXPECT_EQ(frmTab.txtBuymin.Text(), "-7");
    // The correlation is a Single, and 0.8 has no exact Single. Widened to a Double it would print
    // as 0.800000011920929, so it must be shown with a Single's digits.
    EXPECT_EQ(frmTab.txtMaxCorr.Text(), "0.8");
    EXPECT_EQ(frmTab.txtSummaryFile.Text(), r.SummaryPath); // trailing blanks kept
    EXPECT_EQ(frmTab.cboStrategy.ListIndex(), 4);
    EXPECT_TRUE(frmTab.optBuySlope[1].Value());
    EXPECT_FALSE(frmTab.optBuySlope[0].Value());
    EXPECT_TRUE(frmTab.optTradingDays[2].Value());
    EXPECT_EQ(frmTab.chkStopLoss2[17].Value(), 1);
    // Start day from the record, end day the last data day, both dates shown.
    EXPECT_EQ(frmTab.txtDayone2.Text(), "7");
    // The fixture's calendar puts day n on n January 2020, so day 7 reads 01/07/2020 and day 20
    // reads 01/20/2020.
    EXPECT_EQ(frmTab.txtDayone.Text(), "01/07/2020");
    EXPECT_EQ(frmTab.TxtDayend2.Text(), "20");
    EXPECT_EQ(frmTab.txtDayend.Text(), "01/20/2020");
    // The family and the money-market fund are selected again.
    EXPECT_EQ(frmTab.lstNames.List(frmTab.lstNames.ListIndex()).substr(0, 6), "INCOME");
    // Selected lines are counted apart from ListIndex, so this also catches a second line left
    // selected beside INCOME.
    EXPECT_EQ(frmTab.lstNames.SelCount(), 1);
    EXPECT_EQ(frmTab.lstIndex.List(frmTab.lstIndex.ListIndex()).substr(0, 5), "VMMXX");
    // Output options shown with their companions.
    EXPECT_TRUE(frmTab.txtPrintdetail.Visible());
    EXPECT_TRUE(frmTab.tabMain.TabEnabled(6));
    EXPECT_TRUE(frmMain.cmdPrintDetail.Enabled());
    // This box goes the other way from its neighbours: hidden here with the options on, and
    // visible once they are cleared in the next test.
    EXPECT_FALSE(frmTab.chkBalanceFunds.Visible());
    EXPECT_TRUE(frmTab.spnMarketRisk.Visible());
    EXPECT_TRUE(frmTab.lblFnuSymbol.Visible());
    EXPECT_TRUE(frmTab.lblMakeSigDesc.Visible());
}

TEST_F(ScreenTransfer, ClearedOptionsEmptyAndHideTheirBoxes) {
    StrategyRecord r = FullScreenRecord();
    // Only the ticks are cleared; the record still carries its names, such as the path of run.det.
    // The boxes must come out empty because the option is off, not because there was nothing to
    // show.
    r.CreateDetailFile = 0;
    r.UseSignalFile = 0;
    r.MakeFnuFile = 0;
    r.UseTradeSignal = 0;
    r.MakeSignalFile = 0;
    Apply(r, 873);
    for (TextBox* b : {&frmTab.txtPrintdetail, &frmTab.txtSigfile, &frmTab.txtFnufile,
                       &frmTab.txtFnutitle, &frmTab.txtFnuSymbol, &frmTab.txtUseTradesig,
                       &frmTab.txtMakeSig, &frmTab.txtMakeSigDesc}) {
        EXPECT_FALSE(b->Visible()) << b->Key();
        EXPECT_EQ(b->Text(), "") << b->Key();
    }
    EXPECT_FALSE(frmTab.tabMain.TabEnabled(6));
    EXPECT_FALSE(frmMain.mnuFilePrintDetail.Enabled());
    EXPECT_FALSE(frmMain.cmdPrintDetail.Enabled());
    EXPECT_TRUE(frmTab.chkBalanceFunds.Visible());
    EXPECT_FALSE(frmTab.txtMarketRisk.Visible());
    EXPECT_FALSE(frmTab.lblFnutitle.Visible());
    EXPECT_FALSE(frmTab.lblMakeSigDesc.Visible());
}

// The handlers run in the middle of Apply and log what they can see at that moment, so the log
// proves the order of the steps. A name must be in its box before its option is ticked, or the
// handler would log an empty or old text.
TEST_F(ScreenTransfer, HandlersFindNamesAndRangesInOrder) {
    std::vector<std::string> log;
    frmTab.chkPrintDetail.Click = [&] { log.push_back("detail:" + frmTab.txtPrintdetail.Text()); };
    frmTab.chkMakeFNU.Click = [&] { log.push_back("fnu:" + frmTab.txtFnuSymbol.Text()); };
    frmTab.chkStopLoss[0].Click = [&] {
        log.push_back("first=" + std::to_string(frmTab.chkStopLoss[0].Value()) +
                      " second=" + std::to_string(frmTab.chkStopLoss2[0].Value()));
    };
    frmTab.chkStopLoss2[0].Click = [&] {
        log.push_back("second=" + std::to_string(frmTab.chkStopLoss2[0].Value()) +
                      " first=" + std::to_string(frmTab.chkStopLoss[0].Value()));
    };
    // Both ranges start ticked so that Apply has something to undo. It first unticks the second
    // range (second=0 first=1), leaves the first as it is, then ticks the second again (second=1
    // first=1).
    frmTab.chkStopLoss[0].SetValue(1);
    frmTab.chkStopLoss2[0].SetValue(1);
    // Drops the clicks caused by the two ticks above, leaving only those from Apply.
    log.clear();

    Apply(FullScreenRecord(), 873);
    const std::vector<std::string> expected = {
        "detail:/home/u/kv/run.det                      ",
        "fnu:EQTY", // the symbol without the blank that padded it to its field
        "second=0 first=1",
        // the first range stays ticked: no click; the second is ticked after it
        "second=1 first=1",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(ScreenTransfer, MiddleVersionGetsItsDefaults) {
    StrategyRecord r = FullScreenRecord();
    // These values differ from the expected defaults, so a box that Apply skipped would show its
    // old text, 77 instead of 9000 or 8 instead of 3.
    frmTab.txtSL1day[1].SetText("77");
    frmTab.txtSMAPeriod.SetText("8");
    frmTab.chkStopLoss2[1].SetValue(1);
    frmTab.txtcutlosspcent[1].SetText("17");
    Apply(r, 400);
    for (auto* box :
         {&frmTab.txtSL0day[1], &frmTab.txtSL1day[1], &frmTab.txtSL2day[1], &frmTab.txtSL3day[1],
          &frmTab.txtSL4day[1], &frmTab.txtSL6day[1], &frmTab.txtsl7day[1]})
        EXPECT_EQ(box->Text(), "9000") << box->Key();
    EXPECT_EQ(frmTab.txtSMAPeriod.Text(), "3");
    // The slots match the day boxes checked above; slot 5 is in neither list. Slot 1 was ticked
    // beforehand, so its 0 shows that Apply unticks a second range.
    for (int slot : {0, 1, 2, 3, 4, 6, 7}) EXPECT_EQ(frmTab.chkStopLoss2[slot].Value(), 0);
    EXPECT_EQ(frmTab.txtcutlosspcent[1].Text(), "17"); // second-range settings left alone
}

TEST_F(ScreenTransfer, MiddleVersionLeavesUntickedStopsAlone) {
    StrategyRecord r = FullScreenRecord();
    // With this stop off, its second-range box keeps the 45 typed before, while slot 1 still gets
    // 9000. The default is not handed to every stop alike.
    r.TrailingStopOn = 0;
    frmTab.txtSL0day[1].SetText("45");
    Apply(r, 414);
    EXPECT_EQ(frmTab.txtSL0day[1].Text(), "45");
    EXPECT_EQ(frmTab.txtSL1day[1].Text(), "9000");
}

TEST_F(ScreenTransfer, OldestVersionKeepsMarketRiskAndExclusion) {
    StrategyRecord r = FullScreenRecord();
    frmTab.txtMarketRisk.SetText("33");
    frmTab.chkExclude.SetValue(0);
    // The shorter file has to come first: once 269 bytes had put 40 and 1 on the screen, the old
    // 33 and 0 could no longer be seen to survive.
    Apply(r, 268);
    EXPECT_EQ(frmTab.txtMarketRisk.Text(), "33");
    EXPECT_EQ(frmTab.chkExclude.Value(), 0);
    // One byte more crosses the limit, and both values now come from the record.
    Apply(r, 269);
    EXPECT_EQ(frmTab.txtMarketRisk.Text(), "40");
    EXPECT_EQ(frmTab.chkExclude.Value(), 1);
}

TEST_F(ScreenTransfer, AnEmptyRecordShowsTheUsualDefaults) {
    // What a short old file leaves: zeros and empty texts.
    StrategyRecord r;
    r.TrendlineStopOn = {1, 0};
    Apply(r, 300);
    EXPECT_EQ(frmTab.txtStratIndex.Text(), "SP-CP");
    EXPECT_EQ(frmTab.txtStratPeriod.Text(), "50");
    EXPECT_EQ(frmTab.txtSL17day[1].Text(), "9000");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(frmTab.txtAdjIndex[k].Text(), "SP-CP");
        // The default is the text .5 itself, while a stored number is shown with a leading zero,
        // as in 0.8 or 0.75. Formatting this default like a number would change what the box
        // shows.
        EXPECT_EQ(frmTab.txtAdjFac[k].Text(), ".5");
        EXPECT_EQ(frmTab.txtAdjDays[k].Text(), "200");
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(frmTab.txtShortPeriod[k].Text(), "5");
        EXPECT_EQ(frmTab.txtLongPeriod[k].Text(), "50");
    }
    // The four boxes rise as 1, 30, 31 and 9999, so the second pair begins right after the first
    // ends.
    EXPECT_EQ(frmTab.txtSL14day[0].Text(), "1");
    EXPECT_EQ(frmTab.txtSL14day[1].Text(), "30");
    EXPECT_EQ(frmTab.txtSL14day[2].Text(), "31");
    EXPECT_EQ(frmTab.txtSL14day[3].Text(), "9999");
    EXPECT_EQ(frmTab.txtSys1Name.Text(), "SP-CP");
    EXPECT_EQ(frmTab.txtSys2Name.Text(), "SP-CP");
    EXPECT_EQ(frmTab.txtAdjustPct2.Text(), "1");
    EXPECT_EQ(frmTab.txtAdjustpct3.Text(), "1");
    // A code of zero still has to leave one option of the group on, which is the first.
    EXPECT_TRUE(frmTab.optBetaBuyCorr[0].Value());
    EXPECT_TRUE(frmTab.optMinBetaCorr[0].Value());
    // Start day 0 shows day 1; individual funds leave no line selected.
    EXPECT_EQ(frmTab.txtDayone2.Text(), "1");
    EXPECT_EQ(frmTab.txtDayone.Text(), "01/01/2020");
    EXPECT_TRUE(frmTab.optSelect[1].Value());
    EXPECT_EQ(frmTab.lstNames.SelCount(), 0);
    EXPECT_EQ(frmTab.lstIndex.ListIndex(), -1);
}

TEST_F(ScreenTransfer, AdjustSetOneStandsInForSetTwo) {
    // A file from before the second set holds neither its factor nor its index.
    StrategyRecord r = FullScreenRecord();
    // Both the factor and the symbol have to be empty before the set is replaced. Set three keeps
    // both and shows them unchanged.
    r.AdjustFactor2 = 0;
    r.AdjustSymbol2.clear();
    Apply(r, 873);
    EXPECT_EQ(frmTab.txtAdjustIndex2.Text(), "SP-CP");
    EXPECT_EQ(frmTab.txtAdjustdays2.Text(), "200");
    EXPECT_EQ(frmTab.txtAdjustPct2.Text(), "1");
    EXPECT_EQ(frmTab.txtAdjustIndex3.Text(), "RUT  ");
    EXPECT_EQ(frmTab.txtAdjustpct3.Text(), "0.75");
}

TEST_F(ScreenTransfer, AdjustFactorsOfZeroWithTheirIndexStayAsTheRunReadsThem) {
    StrategyRecord r = FullScreenRecord();
    r.AdjustFactor2 = 0;
    r.AdjustFactor3 = 0;
    Apply(r, 873);
    EXPECT_EQ(frmTab.txtAdjustIndex2.Text(), "NDX  ");
    EXPECT_EQ(frmTab.txtAdjustPct2.Text(), "0");
    EXPECT_EQ(frmTab.txtAdjustIndex3.Text(), "RUT  ");
    EXPECT_EQ(frmTab.txtAdjustpct3.Text(), "0");
}

TEST_F(ScreenTransfer, FamilyIsSelectedAfterTheChoiceRefillsTheList) {
    // Choosing families refills lstNames; the saved family must be picked from the new lines.
    frmTab.optSelect[1].SetValue(true);
    frmTab.optSelect[0].Click = [&] {
        frmTab.lstNames.Clear();
        for (const char* line : {"BONDS    Bond funds", "INCOME   Income funds"})
            frmTab.lstNames.AddItem(line);
    };
    Apply(FullScreenRecord(), 873);
    ASSERT_EQ(frmTab.lstNames.ListCount(), 2);
    EXPECT_EQ(frmTab.lstNames.ListIndex(), 1);
    EXPECT_TRUE(frmTab.lstNames.Selected(1));
}

TEST_F(ScreenTransfer, ApplyNeedsTheFileItCameFrom) {
    auto target = Target();
    try {
        // The record is complete, yet Apply must fail with error 53, file not found, because it
        // needs the file itself and not just its contents.
        ApplyDefaults(FullScreenRecord(), (dir / "gone.dft").string(), target);
        ADD_FAILURE() << "applied without a file";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

TEST_F(ScreenTransfer, UnknownMoneyMarketLeavesNoneSelected) {
    StrategyRecord r = FullScreenRecord();
    r.MoneyMarketSymbol = "ZZZZZ";
    // Selects a line beforehand, so that -1, no line, proves an unknown symbol clears the old
    // choice.
    frmTab.lstIndex.SetListIndex(0);
    Apply(r, 873);
    EXPECT_EQ(frmTab.lstIndex.ListIndex(), -1);
}

TEST_F(ScreenTransfer, OptimizerRequestsBecomeGeneratedNames) {
    StrategyRecord r = FullScreenRecord();
    // A request takes effect only while its own option is off; the next test shows a ticked option
    // keeping its path.
    r.MakeFnuFile = 0;
    r.CreateDetailFile = 0;
    r.GenFnuRequested = 1;
    r.GenDetailRequested = 1;
    // The result number becomes two digits in the name, so 3 gives kvp03. The fixture's folder has
    // blanks around /opt/kv, which must be gone from the path of the detail file.
    r.GenResultIndex = 3;
    Apply(r, 873);
    EXPECT_EQ(frmTab.txtFnufile.Text(), "/data/ft/kvp03.fnu");
    EXPECT_EQ(frmTab.txtFnutitle.Text(), "kvp03 FNU created from Kelvidore Pro");
    EXPECT_EQ(frmTab.txtFnuSymbol.Text(), "kvp03");
    EXPECT_EQ(frmTab.chkMakeFNU.Value(), 1);
    EXPECT_TRUE(frmTab.lblFnutitle.Visible());
    EXPECT_EQ(frmTab.txtPrintdetail.Text(), "/opt/kv/kvp03.det");
    EXPECT_EQ(frmTab.chkPrintDetail.Value(), 1);
    EXPECT_TRUE(frmTab.tabMain.TabEnabled(6));
    EXPECT_TRUE(frmMain.mnuFilePrintDetail.Enabled());

    // Saved from the screen, the strategy asks for nothing but keeps the names.
    const StrategyRecord back = Collected(r);
    EXPECT_EQ(back.GenFnuRequested, 0);
    EXPECT_EQ(back.GenResultIndex, 0);
    EXPECT_EQ(back.GenDetailRequested, 0);
    EXPECT_EQ(back.MakeFnuFile, 1);
    // Compares only the 18 characters of the name, as a collected text is padded with blanks to
    // the width of its field.
    EXPECT_EQ(back.FnuPath.substr(0, 18), "/data/ft/kvp03.fnu");
}

TEST_F(ScreenTransfer, RequestsLeaveTickedOptionsAlone) {
    StrategyRecord r = FullScreenRecord();
    r.GenFnuRequested = 1;
    r.GenResultIndex = 3;
    Apply(r, 873);
    EXPECT_EQ(frmTab.txtFnufile.Text(), r.FnuPath);
}

// --- collecting ------------------------------------------------------------------------

TEST_F(ScreenTransfer, CollectConvertsNumbersAsStored) {
    struct Case {
        const char* text;
        Integer integer;
    };
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2. Rounding
    // halves away from zero would give 13 and -3.
    for (const Case& c : {Case{"12.5", 12}, Case{"13.5", 14}, Case{" 7 ", 7}, Case{"-2.5", -2}}) {
        Apply(FullScreenRecord(), 873);
        frmTab.txtBuymin.SetText(c.text);
        EXPECT_EQ(Collected().BuyRangeMin, c.integer) << c.text;
    }
    frmTab.txtShortsaleloss.SetText(".75");
    EXPECT_EQ(Collected().StrfLossPctX100, 75.0f);
    frmTab.txtMaxCorr.SetText(".8");
    EXPECT_EQ(Collected().MaxCorrelation, 0.8f);
}

// The short loss is stored a hundred times over as a Single, and the box shows its hundredth.
// A percentage a file holds (a listed strategy's: 0.08615127 once came back as 0.08615126)
// reopens as the box showed it when saved; one typed that no file holds, as near the Single the
// run reads of it as a file holds: two steps of a Single at most.
TEST_F(ScreenTransfer, AShortLossReopensAsItWasSaved) {
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 rng(42056);
    std::vector<std::pair<std::string, bool>> texts = {
        {"0.08615127", true}, {".75", true}, {"0", true}, {"100", true}, {"97.99025", false}};
    for (int i = 0; i < 3000; ++i) {
        // Odd rounds store up to 100, a percentage below 1, and even rounds up to 10000, a
        // percentage up to 100. Small percentages thus get as many tries as large ones.
        const double top = i % 2 ? 100 : 10000;
        const Single stored = StoreSingle(std::uniform_real_distribution<double>(0, top)(rng));
        texts.push_back({GeneralTextSingle(StoreSingle(double(stored) / 100.0)), true});
        texts.push_back({GeneralText(std::uniform_real_distribution<double>(0, 100)(rng)), false});
    }
    int changed = 0;
    std::string first;
    for (const auto& [typed, fromFile] : texts) {
        Apply(FullScreenRecord(), 873);
        frmTab.txtShortsaleloss.SetText(typed);
        // Collected reads the typed text before Apply starts to overwrite the screen, so this one
        // line saves and reopens the strategy.
        Apply(Collected(), 873);
        const std::string back = frmTab.txtShortsaleloss.Text();
        // A percentage a file holds shows in seven digits; one typed reopens as near the Single
        // the run read of it as the file holds one.
        const std::string shown = GeneralTextSingle(StoreSingle(Val(typed)));
        const Single was = StoreSingle(Val(fromFile ? shown : typed)), is = StoreSingle(Val(back));
        // The gap between neighbouring Singles grows with the value: near 97.99 it is about
        // 0.0000076, near 0.086 about 0.0000000075. The tolerance has to be measured at the value
        // itself.
        const Single step = std::nextafter(was, 1e30f) - was;
        const bool kept = fromFile ? back == shown : std::fabs(is - was) <= 2 * step;
        // Counts the failures and keeps only the first text, as a message for each of some 6000
        // texts would bury the cause.
        if (!kept && changed++ == 0) first = typed + " reopened as " + back;
    }
    EXPECT_EQ(changed, 0) << first;
}

TEST_F(ScreenTransfer, FamilyCodeIsBlankWithIndividualFunds) {
    Apply(FullScreenRecord(), 873);
    EXPECT_EQ(Collected().FamilyCode, "INCOME  ");
    frmTab.optSelect[1].SetValue(true);
    frmTab.lstNames.SetListIndex(0);
    const StrategyRecord r = Collected();
    EXPECT_EQ(r.FamilyCode, "        ");
    EXPECT_EQ(r.UseFamilies, 0);
    EXPECT_EQ(EncodeStrategyRecord(r)[273], ' ');
}

TEST_F(ScreenTransfer, CollectKeepsSparesAndZeroesRequests) {
    Apply(FullScreenRecord(), 873);
    StrategyRecord start;
    start.Spare1 = 5;
    start.Spare2 = 6;
    start.Spare3 = 7;
    start.GenFnuRequested = 1;
    start.GenResultIndex = 9;
    const StrategyRecord r = Collected(start);
    EXPECT_EQ(r.Spare1, 5);
    EXPECT_EQ(r.Spare2, 6);
    EXPECT_EQ(r.Spare3, 7);
    EXPECT_EQ(r.GenFnuRequested, 0);
    EXPECT_EQ(r.GenResultIndex, 0);
}

TEST_F(ScreenTransfer, BoxesThatCannotBeStoredNameTheBox) {
    struct Case {
        const char* key;
        const char* text;
        int error;
    };
    // The BOOM period is read as one whole number; Sell max by its leading number.
    for (const Case& c : {Case{"txtBOperiod", "abc", 13}, Case{"txtBOperiod", "", 13},
                          Case{"txtBOperiod", "25abc", 13}, Case{"txtSelmax", "40000", 6}}) {
        Apply(FullScreenRecord(), 873);
        // The cast is unchecked, so each key in the table must name a TextBox of the screen.
        static_cast<TextBox*>(frmTab.Find(c.key))->SetText(c.text);
        try {
            Collected();
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const CollectDefaultsError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.text;
            // The error carries the key of the box, which tells the caller which control to point
            // the user to. 40000 fails with 6 because it is beyond an Integer's 32767.
            EXPECT_EQ(e.Control(), c.key);
        }
    }
}

// A box read by its leading number is kept as the number a run reads of it.
TEST_F(ScreenTransfer, ALeadingNumberIsKeptAsTheRunReadsIt) {
    // Blanks inside a number are skipped, so "2 5" is 25; a comma or a non-breaking space ends it,
    // so "2,5" is 2. A d marks an exponent, so "1d2" is 100, and a text with no leading number
    // counts as 0.
    const std::pair<const char*, Integer> cases[] = {{"25abc", 25}, {"2 5", 25}, {"25\xC2\xA0", 25},
                                                     {"2,5", 2},    {"abc", 0},  {"1d2", 100}};
    for (const auto& [text, kept] : cases) {
        Apply(FullScreenRecord(), 873);
        frmTab.txtSelmax.SetText(text);
        EXPECT_EQ(Collected().SellRangeMax, kept) << text;
    }
}

// The width counts bytes of UTF-8, not letters. When a character would be split, it is dropped
// whole and blanks fill its place: the euro sign needs three bytes, only two are left after AB, so
// the field ends in two blanks.
TEST(TextForField, CutsOnlyBetweenCharacters) {
    struct Case {
        std::string text;
        int width;
        std::string field;
    };
    const Case cases[] = {
        {"SP-CP", 5, "SP-CP"},
        {"ABC", 5, "ABC  "},
        {"ABCDEFG", 5, "ABCDE"},
        {"ABCD\xC3\xA9", 5, "ABCD "},       // a two-byte letter that does not fit
        {"ABC\xC3\xA9X", 5, "ABC\xC3\xA9"}, // one that just fits
        {"AB\xE2\x82\xAC", 4, "AB  "},      // a three-byte sign cut after two bytes
    };
    for (const Case& c : cases) EXPECT_EQ(TextForField(c.text, c.width), c.field) << c.text;
}

TEST_F(ScreenTransfer, EveryFieldNamesAControlOfTheScreen) {
    StrategyRecord r;
    for (const StrategyField& f : StrategyFields().Fields()) {
        // These two kinds of field have no place on the screen and must name no control. Any other
        // field must name one that can be found, so a renamed control or a new field without one
        // fails here.
        if (f.code == FieldCode::Z || f.code == FieldCode::Spare) {
            EXPECT_TRUE(f.control.empty()) << f.name;
            continue;
        }
        EXPECT_NO_THROW(FindScreenControl(frmTab, f.control)) << f.name;
    }
}

} // namespace
} // namespace kv::testing
