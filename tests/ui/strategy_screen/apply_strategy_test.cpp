// Applying a stored strategy sets the file options and merged systems from code: their
// handlers run as the person's changes would, but a stored file name means no dialog opens
// and the stored values pass their checks.
#include "services_test_support.h"

#include "strategy/apply_defaults.h"
#include "strategy/apply_for_run.h"
#include "strategy/collect_defaults.h"
#include "strategy/strategy_file.h"
#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// The strategy list's captions as the start-up fills it (only the count matters here).
void FillList(FrmTab& f) {
    for (int i = 0; i < 13; ++i) f.cboStrategy.AddItem("strategy " + std::to_string(i));
}

class ApplyStrategy : public ::testing::Test, protected test::ServicesScreen {
protected:
    ApplyStrategy() {
        FillList(f);
        f.cboStrategy.SetListIndex(0);
        FillList(source);
        source.cboStrategy.SetListIndex(0);
        source.txtDayone2.SetText("60");
        source.TxtDayend2.SetText("300");
    }
    // Saves the source screen as a strategy file and applies it to the wired screen.
    void Apply() {
        StrategyRecord record;
        CollectDefaults(record, source);
        const std::string path = (folder.path / "S.DFT").string();
        SaveStrategyRecordAs(path, record);
        ApplyDefaultsTarget target{f, &frmMain, market, settings.DataDirectory,
                                   settings.ProgramDirectory};
        ApplyDefaults(record, path, target);
    }

    FrmTab source;
};

TEST_F(ApplyStrategy, StoredFileOptionsOpenNoDialog) {
    source.chkPrintDetail.SetValue(1);
    source.txtPrintdetail.SetText("/p/RUN.DET");
    source.chkUseSigFile.SetValue(1);
    source.txtSigfile.SetText("/s/MKT.SIG");
    source.chkMakeFNU.SetValue(1);
    source.txtFnufile.SetText("/d/CURVE.FNU");
    source.txtFnutitle.SetText("Curve");
    source.txtFnuSymbol.SetText("CURVE");
    source.chkMakeSig.SetValue(1);
    source.txtMakeSig.SetText("/s/OUT.SIG");
    source.txtMakeSigDesc.SetText("Out");
    source.chkSys1.SetValue(1);
    source.txtSys1Name.SetText("FUNDA");
    source.txtSys1Weight.SetText("40");
    source.chkSys2.SetValue(1);
    source.txtSys2Name.SetText("SP-CP");
    source.txtSys2Weight.SetText("60");
    run.DetailGridLoaded = true;

    Apply(); // any dialog would fail the test: none is scripted

    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_EQ(f.chkPrintDetail.Value(), 1);
    EXPECT_EQ(f.txtPrintdetail.Text().substr(0, 10), "/p/RUN.DET");
    EXPECT_TRUE(f.txtPrintdetail.Visible());
    EXPECT_TRUE(f.tabMain.TabEnabled(6));
    EXPECT_FALSE(run.DetailGridLoaded);
    EXPECT_TRUE(f.txtSigfile.Visible());
    EXPECT_FALSE(f.chkBalanceFunds.Visible());
    EXPECT_TRUE(f.txtMarketRisk.Visible());
    EXPECT_TRUE(f.txtFnufile.Visible());
    EXPECT_TRUE(f.txtMakeSigDesc.Visible());
    EXPECT_EQ(f.txtSys1Weight.Text(), "40");
    EXPECT_EQ(f.txtSys2Weight.Text(), "60");
}

TEST_F(ApplyStrategy, StoredWeightsAboveTheSumAreCorrectedAsTheyAreApplied) {
    source.chkSys1.SetValue(1);
    source.txtSys1Name.SetText("FUNDA");
    source.txtSys1Weight.SetText("40");
    source.chkSys2.SetValue(1);
    source.txtSys2Name.SetText("SP-CP");
    source.txtSys2Weight.SetText("70");
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    Apply();
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"System 1 weight + System 2 weight must be <= 100"});
    EXPECT_EQ(f.txtSys2Weight.Text(), "0");
}

TEST_F(ApplyStrategy, OptionsStoredOffEndEmptyAndHidden) {
    f.chkUseSigFile.SetVisible(true);
    ui.QueueOpenFile(FileDialogResult::Chosen("/s/MKT.SIG"));
    f.chkUseSigFile.PersonClick();
    ASSERT_EQ(f.txtSigfile.Text(), "/s/MKT.SIG");
    Apply();
    EXPECT_EQ(f.chkUseSigFile.Value(), 0);
    EXPECT_EQ(f.txtSigfile.Text(), "");
    EXPECT_FALSE(f.txtSigfile.Visible());
    EXPECT_TRUE(f.chkBalanceFunds.Visible());
    EXPECT_FALSE(f.txtMarketRisk.Visible());
}

// An optimizer evaluation's start day is its begin day raised for the strategy's own
// look-backs, whatever the screen held before: the same strategy after itself, after one
// without the stop, or on a fresh screen starts on the same day.
TEST_F(ApplyStrategy, ARunsStartDayDependsOnItsStrategyAlone) {
    source.txtBuymax.SetText("10");
    source.txtSelmax.SetText("10");
    auto record = [this](bool emaStop) {
        source.chkStopLoss[4].SetValue(emaStop ? 1 : 0);
        source.txtAvgPeriod[0].SetText("100");
        StrategyRecord r;
        CollectDefaults(r, source);
        r.StartDayIndex = 30; // before the EMA stop's 100 days of look-back
        return r;
    };
    const StrategyRecord withStop = record(true);
    const StrategyRecord without = record(false);
    const std::string path = (folder.path / "kvpro.dft").string();
    SaveStrategyRecordAs(path, withStop);
    ApplyDefaultsTarget target{f, &frmMain, market, settings.DataDirectory,
                               settings.ProgramDirectory};
    auto startAfter = [&](const std::vector<const StrategyRecord*>& shown) {
        for (const StrategyRecord* r : shown) ApplyDefaultsForRun(*r, path, target, {}, "250");
        return f.txtDayone2.Text();
    };
    EXPECT_EQ(startAfter({&without}), "30");
    EXPECT_EQ(startAfter({&withStop}), "101");
    EXPECT_EQ(startAfter({&withStop, &withStop}), "101");
    EXPECT_EQ(startAfter({&without, &withStop, &without, &withStop}), "101");
    // An out-of-sample begin day is raised the same way, and a later one kept.
    ApplyDefaultsForRun(withStop, path, target, std::string("50"), "250");
    EXPECT_EQ(f.txtDayone2.Text(), "101");
    ApplyDefaultsForRun(withStop, path, target, std::string("120"), "250");
    EXPECT_EQ(f.txtDayone2.Text(), "120");
}

// A slope strategy's periods are its own whatever slope types the screen held before: linear
// slopes with a sell range of 2..2 shown after quadratic ones keep their 2 (the buy type's
// handler checked the new sell range against the old sell type, and the quadratic floor of 3
// left a range of 3..2 that ran nothing), and nobody is told of a floor it does not need.
TEST_F(ApplyStrategy, ASlopeStrategysPeriodsDoNotDependOnTheSlopeTypesShownBefore) {
    auto record = [this](int slope, const char* sell) {
        source.cboStrategy.SetListIndex(3); // buy and sell using slope
        source.chkBuysel.SetValue(0);
        source.txtBuymin.SetText("5");
        source.txtBuymax.SetText("5");
        source.optBuySlope[slope].SetValue(true);
        source.optSellSlope[slope].SetValue(true);
        source.txtSelmin.SetText(sell);
        source.txtSelmax.SetText(sell);
        StrategyRecord r;
        CollectDefaults(r, source);
        return r;
    };
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    const StrategyRecord quadratic = record(2, "10");
    const StrategyRecord shortLinear = record(0, "2");
    const std::string path = (folder.path / "kvpro.dft").string();
    SaveStrategyRecordAs(path, shortLinear);
    ApplyDefaultsTarget target{f, &frmMain, market, settings.DataDirectory,
                               settings.ProgramDirectory};
    for (const StrategyRecord* before : {&shortLinear, &quadratic}) {
        ApplyDefaultsForRun(*before, path, target, {}, "250");
        const std::size_t told = ui.MessageTexts().size();
        ApplyDefaultsForRun(shortLinear, path, target, {}, "250");
        EXPECT_EQ(f.txtSelmin.Text(), "2");
        EXPECT_EQ(f.txtSelmax.Text(), "2");
        EXPECT_TRUE(f.optSellSlope[0].Value());
        EXPECT_FALSE(f.optSellSlope[2].Value());
        EXPECT_EQ(ui.MessageTexts().size(), told);
    }
}

} // namespace
} // namespace kv
