// A whole Execute from the screen's values alone: values built without any screen run the
// test cases; values taken from the screen are not touched by later changes to it; and a
// bad box among the values fails only a run that reads it, with the run's own message.
#include "engine/execute_strategy.h"
#include "engine/run_set_up_values.h"
#include "engine_context_fixture.h"
#include "platform/runtime/file_bytes.h"
#include "recording_report.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

struct ExecuteFromValues : ::testing::Test {
    test::EngineFixture f;
    test::RecordingReport report;
    // The run reaches no window: its report is the recording one.
    EngineContext ctx = MakeEngineContext(f.state, f.market, f.service, f.ui, report, f.control);

    ExecuteFromValues() { f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok); }

    // FUNDA..FUNDC with MMKT as the money-market fund, RankRank with buy periods 20, 30 and
    // 40 and the sell period following the buy period, days 60 to the last, daily trading.
    RunSetUpValues PlainRun(const std::string& summaryFile) const {
        RunSetUpValues v;
        v.Funds.Names = {"FUNDA FUNDA fund", "FUNDB FUNDB fund", "FUNDC FUNDC fund"};
        v.Funds.MoneyMarket = {"MMKT  MMKT fund"};
        v.Signals.Days = TradingDays::Daily;
        v.Output.SummaryFile = summaryFile;
        v.Output.SellEqualsBuy = true;
        v.Output.BetaCorrIndex = "SP-CP";
        v.TestCases.BetaCorrPeriod = 50;
        v.TestCases.SellEqualsBuy = true;
        ParameterValues& b = v.Parameters;
        b.BuyPeriodMin = 20;
        b.BuyPeriodMax = 40;
        b.BuyPeriodStep = 10;
        b.SellPeriodStep = 1;
        b.NumHoldingSlots = 1;
        b.StartDay = 60;
        b.EndDay = f.market.NumDays;
        return v;
    }
};

TEST_F(ExecuteFromValues, ValuesBuiltWithoutTheScreenRunEveryTestCase) {
    const std::string summary = f.folder.File("PLAIN.SUM");
    ExecuteStrategy(ctx, PlainRun(summary));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    ASSERT_EQ(report.records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const double period = 20.0 + 10.0 * static_cast<double>(i);
        EXPECT_EQ(report.records[i].Values.BuyPeriod.Value, period);
        EXPECT_EQ(report.records[i].Values.SellPeriod.Value, period);
    }
    EXPECT_EQ(f.market.NumLoadedFunds, 4); // three funds and the money-market fund
    EXPECT_EQ(ReadFileBytes(summary).size(), 3u * 119u);
}

TEST_F(ExecuteFromValues, TheScreenChangedAfterTheValuesWereTakenIsNotRead) {
    const std::string untouched = f.folder.File("UNTOUCHED.SUM");
    f.frmTab.txtSummaryFile.SetText(untouched);
    ExecuteStrategy(ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});

    const std::string taken = f.folder.File("TAKEN.SUM");
    f.frmTab.txtSummaryFile.SetText(taken);
    const RunSetUpValues values = TakeRunSetUpValues(f.frmTab);
    // Every change below would refuse, fail or alter the run if the run read the screen.
    for (int i = 0; i < f.frmTab.lstNames.ListCount(); ++i) f.frmTab.lstNames.SetSelected(i, false);
    f.frmTab.txtBuymin.SetText("abc");
    f.frmTab.txtMany.SetText("0");
    f.frmTab.chkStopLoss[8].SetValue(1);
    f.frmTab.txtRSIPeriod[0].SetText("14 days");
    f.frmTab.txtSummaryFile.SetText(f.folder.File("OTHER.SUM"));
    report = test::RecordingReport{};
    ExecuteStrategy(ctx, values);

    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(report.finished, 3);
    EXPECT_EQ(ReadFileBytes(taken), ReadFileBytes(untouched));
    EXPECT_FALSE(std::filesystem::exists(f.folder.File("OTHER.SUM")));
}

TEST_F(ExecuteFromValues, AValueTheSetUpDoesNotReadChangesNothing) {
    const RunSetUpValues plain = PlainRun(f.folder.File("PLAIN.SUM"));
    ExecuteStrategy(ctx, plain);
    RunSetUpValues values = PlainRun(f.folder.File("RSI.SUM"));
    // Without the RSI stop no period of it is read, however unusable.
    values.Indicators.RSIPeriod[0] = -32768;
    values.TestCases.RsiTrigger[0] = 1e30f;
    report = test::RecordingReport{};
    ExecuteStrategy(ctx, values);
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(report.finished, 3);
    EXPECT_EQ(ReadFileBytes(f.folder.File("RSI.SUM")), ReadFileBytes(f.folder.File("PLAIN.SUM")));
}

} // namespace
} // namespace kv
