// The indicator preparation's look-backs, its strict boxes and the merged systems' check.
#include "engine/execute_strategy.h"
#include "engine/indicator_preparation.h"
#include "engine/run_end.h"
#include "engine/run_output_choices.h"
#include "engine_context_fixture.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/loaded_value_bounds.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Each test fills in boxes on the form, calls Prepare and then reads the outcome from the run's
// parameters, the tables or the messages shown. The boxes have to be set before Prepare, because
// it takes the screen's values itself.
struct PrepFixture : ::testing::Test {
    test::EngineFixture f;

    PrepFixture() {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        for (int k = 0; k <= 3; ++k) f.frmTab.txtAdjIndex[k].SetText("SP-CP");
    }
    // Loads the market (the run itself is stopped by a missing signal file), then prepares.
    PreparationEnd Prepare() {
        // The same tick is taken off again below, before the values are taken a second time, so
        // the preparation under test sees a run without a signal file.
        f.frmTab.chkUseSigFile.SetValue(1);
        f.frmTab.txtSigfile.SetText(f.folder.File("NONE.SIG"));
        ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
        f.frmTab.chkUseSigFile.SetValue(0);
        // The merge tests rely on day 60: a system first priced on day 100 does not exist yet on
        // this start day.
        f.params.StartDay = 60;
        f.params.EndDay = f.market.NumDays;
        // The choices the run's set-up copies.
        const RunSetUpValues screen = TakeRunSetUpValues(f.frmTab);
        f.params.Output = screen.Output;
        SizeIndicatorTables(f.ctx, screen);
        return PrepareIndicators(f.ctx, screen);
    }
    // Window 0 ticks the EMA stop in the first stop-loss group and window 1 the one in the second.
    // Both go through the same adjust boxes at index 1, so a second-window test can show that
    // these are ignored.
    void EmaStop(int window, const char* period, const char* factor, const char* days) {
        (window == 0 ? f.frmTab.chkStopLoss[4] : f.frmTab.chkStopLoss2[4]).SetValue(1);
        f.frmTab.txtAvgPeriod[window].SetText(period);
        f.frmTab.chkAdj[1].SetValue(1);
        f.frmTab.txtAdjFac[1].SetText(factor);
        f.frmTab.txtAdjDays[1].SetText(days);
    }
};

// The adjusted period is 50 x .5 = 25, shorter than the plain 50, so the look-back comes from the
// 200 adjust days.
TEST_F(PrepFixture, AdjustedEmaStopShorterThanItsPeriodTakesTheAdjustDays) {
    EmaStop(0, "50", ".5", "200");
    ASSERT_EQ(Prepare(), PreparationEnd::Ready);
    EXPECT_EQ(f.params.Lookbacks.EmaLookback, 200);
}

// Here 50 x 1.5 = 75 exceeds the plain 50 and is taken although the adjust days are still 200. The
// look-back is therefore not simply the largest of the numbers.
TEST_F(PrepFixture, AdjustedEmaStopLongerThanItsPeriodWins) {
    EmaStop(0, "50", "1.5", "200");
    ASSERT_EQ(Prepare(), PreparationEnd::Ready);
    EXPECT_EQ(f.params.Lookbacks.EmaLookback, 75);
}

// Neither 30 x .5 = 15 nor the 200 adjust days count for this window; its plain period of 30
// stands.
TEST_F(PrepFixture, SecondEmaWindowIgnoresTheAdjustDays) {
    EmaStop(1, "30", ".5", "200");
    ASSERT_EQ(Prepare(), PreparationEnd::Ready);
    EXPECT_EQ(f.params.Lookbacks.EmaLookback, 30);
}

TEST_F(PrepFixture, KaseLookbackIsTheLongerWindow) {
    f.frmTab.chkStopLoss[2].SetValue(1);
    f.frmTab.chkStopLoss2[2].SetValue(1);
    f.frmTab.txtDevperiod[0].SetText("20");
    f.frmTab.txtDevperiod[1].SetText("10");
    f.frmTab.txtStdDev[0].SetText("2");
    f.frmTab.txtStdDev[1].SetText("2");
    ASSERT_EQ(Prepare(), PreparationEnd::Ready);
    EXPECT_EQ(f.params.Lookbacks.KaseLookback, 20);
    // The Kase windows must not leak into the dynamic stop's look-back, which stays at 0.
    EXPECT_EQ(f.params.Lookbacks.DynamicLookback, 0);
}

TEST_F(PrepFixture, SwitchedOffOptionsAreNeverRead) {
    f.frmTab.txtDevperiod[0].SetText("abc");
    f.frmTab.txtAvgPeriod[0].SetText("x");
    EXPECT_EQ(Prepare(), PreparationEnd::Ready);
}

// The BOOM and BAT bands take memory only while their option is ticked; a run without one
// frees the table an earlier run sized.
TEST_F(PrepFixture, BoomAndBatBandsAreSizedOnlyWhenTheirOptionIsTicked) {
    f.frmTab.chkBO.SetValue(1);
    ASSERT_EQ(Prepare(), PreparationEnd::Ready);
    EXPECT_TRUE(f.tables.BoomTable.IsSized());
    EXPECT_FALSE(f.tables.BatTable.IsSized());
    // The second Prepare works on the same tables as the first, so the BOOM table has to be
    // released here and not merely left unsized.
    f.frmTab.chkBO.SetValue(0);
    f.frmTab.chkBat.SetValue(1);
    ASSERT_EQ(Prepare(), PreparationEnd::Ready);
    EXPECT_FALSE(f.tables.BoomTable.IsSized());
    EXPECT_TRUE(f.tables.BatTable.IsSized());
    EXPECT_EQ(f.tables.BatTable.LastFund(), f.market.NumLoadedFunds);
}

// The same bad text is taken twice: it gives no problem while its stop is unticked, and is
// reported with the box's title and the text once the stop is ticked.
TEST_F(PrepFixture, BadTextOfAnEnabledOptionIsRefusedWhenTaken) {
    f.frmTab.txtRSIPeriod[0].SetText("14 days");
    std::string problem;
    TakeRunSetUpValues(f.frmTab, &problem);
    EXPECT_EQ(problem, "");
    f.frmTab.chkStopLoss[8].SetValue(1);
    TakeRunSetUpValues(f.frmTab, &problem);
    EXPECT_NE(problem.find(StrategyBoxTitle("txtRSIPeriod(0)") + " holds 14 days"),
              std::string::npos)
        << problem;
}

TEST_F(PrepFixture, MergedSystemMissingOnTheStartDayStopsBeforeTheTestCases) {
    f.AddIssue("LATE", [](int d) { return 5.0 + d; });
    f.service.issues.back().firstDay = 100;
    f.frmTab.chkSys1.SetValue(1);
    // The message shows LATE, so the typed name is trimmed and put in capitals before it is looked
    // up.
    f.frmTab.txtSys1Name.SetText(" late ");
    EXPECT_EQ(Prepare(), PreparationEnd::MergeFailed);
    EXPECT_EQ(f.Messages().back(), "LATE does not exist on start date.  Pick a new merge system "
                                   "or change start date to later value");
}

TEST_F(PrepFixture, MergedSystemWithoutPricesStopsBeforeTheTestCases) {
    // The service knows no such symbol: its start day falls back to 1 and every value is 0.
    f.frmTab.chkSys1.SetValue(1);
    f.frmTab.txtSys1Name.SetText(" nosuch ");
    EXPECT_EQ(Prepare(), PreparationEnd::MergeFailed);
    EXPECT_EQ(f.Messages().back(), "NOSUCH has no prices.  Pick a new merge system");
}

// System 1 is valid, so the check has to go on to system 2. GONE has a price function, and it is
// the status of -3 that makes it count as having no prices.
TEST_F(PrepFixture, SecondMergedSystemWithoutPricesStopsBeforeTheTestCases) {
    f.frmTab.chkSys1.SetValue(1);
    f.frmTab.txtSys1Name.SetText("SP-CP");
    f.frmTab.chkSys2.SetValue(1);
    f.frmTab.txtSys2Name.SetText("gone");
    f.AddIssue("GONE", [](int d) { return 5.0 + d; });
    f.service.issues.back().status = -3;
    EXPECT_EQ(Prepare(), PreparationEnd::MergeFailed);
    EXPECT_EQ(f.Messages().back(), "GONE has no prices.  Pick a new merge system");
}

TEST_F(PrepFixture, FailedMergeLeavesAnEmptyGridAndEmptyFiles) {
    f.AddIssue("LATE", [](int d) { return 5.0 + d; });
    f.service.issues.back().firstDay = 100;
    f.frmTab.chkSys1.SetValue(1);
    f.frmTab.txtSys1Name.SetText("LATE");
    f.frmTab.chkMakeFNU.SetValue(1);
    f.frmTab.txtFnufile.SetText(f.folder.File("RUN.FNU"));
    f.frmTab.txtFnuSymbol.SetText("S");
    f.frmTab.txtFnutitle.SetText("T");
    // A whole Execute runs here instead of Prepare, so that the clearing up after a failed merge
    // is seen too.
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3);
    EXPECT_EQ(std::filesystem::file_size(f.frmTab.txtSummaryFile.Text()), 0u);
    EXPECT_EQ(std::filesystem::file_size(f.folder.File("RUN.FNU")), 6u); // "S\r\nT\r\n"
    EXPECT_FALSE(f.frmTab.cmdCancel.Visible());
    EXPECT_FALSE(f.frmMain.pnlMeter.Visible());
}

TEST_F(PrepFixture, OneRankingServesBothSidesForGainProduct) {
    f.frmTab.cboStrategy.SetListIndex(5);
    f.frmTab.txtSelmin.SetText("10");
    f.frmTab.txtSelmax.SetText("10");
    f.frmTab.chkBuysel.SetValue(0);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(f.ranking.SellRankOrder, f.ranking.BuyRankOrder);
    // Two empty orders would also compare equal; the size shows that a ranking was really made.
    EXPECT_EQ(f.ranking.SellRankOrder.size(), 5u);
}

} // namespace
} // namespace kv
