// A whole Execute on a small market: the summary grid fills, the summary file is written,
// and Cancel keeps the finished rows.
#include "engine/execute_strategy.h"
#include "engine/run_end.h"
#include "engine/run_output_choices.h"
#include "engine/run_parameters.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine/run_simulation.h"
#include "engine_context_fixture.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "results/screen_run_report.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv {
namespace {

// Connects the Cancel button to the run's control, so a test can press it from inside a run. No
// default message answer is set here; the tests that expect a message set Ok themselves.
// SummaryBytes throws when the summary file does not exist, so use it only after a run that writes
// one.
struct RunFixture : ::testing::Test {
    test::EngineFixture f;
    RunFixture() { WireRunCancel(f.frmTab, f.frmMain, f.control); }
    std::uintmax_t SummaryBytes() {
        return std::filesystem::file_size(f.frmTab.txtSummaryFile.Text());
    }
};

TEST_F(RunFixture, ExecuteFillsTheGridAndWritesTheSummaryFile) {
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const Grid& g = f.frmTab.grdSummary;
    // The grid has three heading rows, so row 3 is the first test case and row 5 the third.
    ASSERT_EQ(g.Rows(), 3 + 3); // buy periods 20, 30, 40 with sell = buy
    EXPECT_EQ(g.TextMatrix(3, 0), "1   ");
    EXPECT_EQ(g.TextMatrix(5, 1), "40  ");
    EXPECT_EQ(g.TextMatrix(5, 2), "40  ");
    // Each test case adds one line of 119 bytes to the file, 357 for the three. The file begins
    // with the same padded text as the grid's first cell, followed by a tab.
    EXPECT_EQ(SummaryBytes(), 3u * 119u);
    const Bytes file = ReadFileBytes(f.frmTab.txtSummaryFile.Text());
    EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "1   \t");
    EXPECT_TRUE(f.control.SummaryGridLoaded);
    EXPECT_TRUE(f.records.Summary.HasValues);
    // The summary record is overwritten by each test case, so it ends up holding the third.
    EXPECT_EQ(f.records.Summary.Values.TestCaseNo.Value, 3);
    // The meter keeps its last value after it is hidden, so the percentage can still be read here.
    EXPECT_EQ(f.frmMain.pnlMeter.FloodPercent(), 100);
    EXPECT_FALSE(f.frmMain.pnlMeter.Visible());
    EXPECT_FALSE(f.frmMain.pnlAction.Visible());
    EXPECT_FALSE(f.frmTab.cmdCancel.Visible());
    EXPECT_FALSE(f.frmTab.lblCancel.Visible());
    EXPECT_EQ(f.frmTab.Pointer(), MousePointer::Default);
    EXPECT_EQ(f.frmTab.tabMain.Tab(), 5);
    // Final rankings: the 40-day gain as of the last day, best first, on both sides.
    std::vector<std::pair<double, Integer>> gains;
    for (Integer fund = 1; fund <= f.market.NumLoadedFunds; ++fund) {
        const auto& price = f.market.PriceTable[static_cast<std::size_t>(fund)].Price;
        // Day 300 is the last day and 260 lies 40 days before it, matching the buy period of the
        // last test case.
        gains.push_back({static_cast<double>(price[300]) / price[260], fund});
    }
    // Sorting through reverse iterators puts the largest gain first.
    std::sort(gains.rbegin(), gains.rend());
    // Fund numbers and ranks both start at 1, so place 0 holds a 0 and the best fund stands at
    // index 1.
    std::vector<Integer> expected{0};
    for (const auto& g : gains) expected.push_back(g.second);
    EXPECT_EQ(f.ranking.SellRankOrder, expected);
    EXPECT_EQ(f.ranking.BuyRankOrder, expected);
}

// Looks at the choices left in f.params after the run. One system is ticked and the other is not,
// so a mix-up of the two boxes would show.
TEST_F(RunFixture, TheSetUpCopiesTheFilesToWriteAndTheSystemsToMerge) {
    f.frmTab.chkBuysel.SetValue(1);
    f.frmTab.chkSys2.SetValue(1);
    f.frmTab.txtSys2Name.SetText("SP-CP");
    f.frmTab.txtStratIndex.SetText("SP-CP");
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const RunOutputChoices& out = f.params.Output;
    EXPECT_EQ(out.SummaryFile, f.folder.File("RUN.SUM"));
    EXPECT_EQ(out.BetaCorrIndex, "SP-CP");
    EXPECT_TRUE(out.SellEqualsBuy);
    EXPECT_FALSE(out.System1);
    EXPECT_TRUE(out.System2);
    EXPECT_EQ(out.System2Symbol, "SP-CP");
    EXPECT_FALSE(out.MakeSignalFile);
}

// The hook presses Cancel when the run lets events through. The first test case is still finished
// and kept in both places: one row under the three headings, and one line of 119 bytes. The
// request stays set after the run ends.
TEST_F(RunFixture, CancelKeepsTheFinishedRows) {
    f.ui.SetEventPumpHook([&] { f.frmTab.cmdCancel.Press(); });
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 4);
    EXPECT_EQ(SummaryBytes(), 119u);
    EXPECT_TRUE(f.control.CancelRequested);
    EXPECT_FALSE(f.frmTab.cmdCancel.Visible());
}

// With NormalRun off, the three test cases still reach the grid, but no summary file is made.
TEST_F(RunFixture, EvaluationWritesNoSummaryFileAndShowsNoMeter) {
    f.control.NormalRun = false;
    f.control.EvaluationCount = 1;
    bool meterShown = false;
    // The meter is hidden again at the end of a normal run, so a check afterwards could not tell
    // whether it had been shown. The listener is set before the run and remembers any moment at
    // which the meter was visible.
    f.frmMain.pnlMeter.SetListener(
        [&](Aspect, int, int) { meterShown = meterShown || f.frmMain.pnlMeter.Visible(); });
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_FALSE(std::filesystem::exists(f.frmTab.txtSummaryFile.Text()));
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 6);
    EXPECT_FALSE(meterShown);
}

// The refusal must come before the summary file is created and must leave no action panel on the
// screen.
TEST_F(RunFixture, StepZeroFromAStrategyFileIsRefusedBeforeAnyFile) {
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.frmTab.txtBuyDelta.SetText("0");
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{"The buy period step must be 1 or more.  "
                                                     "Please correct it, then press execute "
                                                     "again"});
    EXPECT_FALSE(std::filesystem::exists(f.frmTab.txtSummaryFile.Text()));
    EXPECT_FALSE(f.frmMain.pnlAction.Visible());
}

TEST_F(RunFixture, SummaryFileThatCannotOpenEndsTheRunWithItsMessage) {
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    // The folder in this path was not made, so the file cannot be opened. The run ends with no
    // test case in the grid and with the Cancel button hidden again.
    f.frmTab.txtSummaryFile.SetText(f.folder.File("nofolder/RUN.SUM"));
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    // Stops the test when there is no message, because reading element 0 of an empty vector is
    // undefined.
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].substr(0, 23), "Summary path not found.");
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3);
    EXPECT_FALSE(f.frmTab.cmdCancel.Visible());
}

TEST_F(RunFixture, FullDiskEndsTheRunWithDiskFullNamingTheFile) {
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    const std::string signal = f.folder.File("FULL.SIG");
    // On Linux, /dev/full can be opened but refuses writes with a disk-full error, so the run
    // fails while writing and not at the open. The link gives it a name in the test folder, and
    // the message must show that name.
    std::filesystem::create_symlink("/dev/full", signal);
    f.frmTab.chkMakeSig.SetValue(1);
    f.frmTab.txtMakeSig.SetText(signal);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{"An totals error has occurred.  Error is: 61 "
                                                     "Disk full (writing " +
                                                     signal + ")"});
    EXPECT_FALSE(f.frmTab.cmdCancel.Visible());
}

TEST_F(RunFixture, SignalAndFnuFilesWritten) {
    f.frmTab.chkMakeSig.SetValue(1);
    f.frmTab.txtMakeSig.SetText(f.folder.File("RUN.SIG"));
    f.frmTab.txtMakeSigDesc.SetText("Test");
    f.frmTab.chkMakeFNU.SetValue(1);
    f.frmTab.txtFnufile.SetText(f.folder.File("RUN.FNU"));
    f.frmTab.txtFnuSymbol.SetText("KVF");
    f.frmTab.txtFnutitle.SetText("Title");
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const Bytes sig = ReadFileBytes(f.folder.File("RUN.SIG"));
    const std::string head = "\"314Test\"\r\nB,09/01/1988\r\n";
    EXPECT_EQ(std::string(sig.begin(), sig.end()).substr(0, head.size()), head);
    const Bytes fnu = ReadFileBytes(f.folder.File("RUN.FNU"));
    const std::string text(fnu.begin(), fnu.end());
    EXPECT_EQ(text.substr(0, 12), "KVF\r\nTitle\r\n");
    // Three test cases of days 60..300.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 3 * 241);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// A detail file is a row of 94-byte records with no header. Each begins with its type, '1' or '2',
// and ends at bytes 90 to 93 with CR, LF and two spaces.
TEST_F(RunFixture, DetailFileHoldsWholeRecords) {
    f.frmTab.chkPrintDetail.SetValue(1);
    f.frmTab.txtPrintdetail.SetText(f.folder.File("RUN.DET"));
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const Bytes det = ReadFileBytes(f.folder.File("RUN.DET"));
    // An empty file would pass the remainder check and skip the loop, so it is ruled out first.
    ASSERT_GT(det.size(), 0u);
    ASSERT_EQ(det.size() % 94, 0u);
    for (std::size_t at = 0; at < det.size(); at += 94) {
        EXPECT_TRUE(det[at] == '1' || det[at] == '2') << at;
        EXPECT_EQ(std::string(det.begin() + at + 90, det.begin() + at + 94), "\r\n  ") << at;
    }
}

// The Alpha strategy's index starts on day 100, which leaves a run room from day 100 + 40
// (the buy periods' longest, the sell period following them) + 2: an earlier start day is
// moved there on the screen, with its date, for the next run; a later one stays.
TEST_F(RunFixture, AnAlphaIndexThatStartsLateMovesAnEarlierStartDay) {
    f.AddIssue("LATE", [](int d) { return d < 100 ? -1.0 : 50.0 + 0.1 * d; });
    // back() is the issue added on the line above, so nothing may be added in between.
    f.service.issues.back().firstDay = 100;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.frmTab.cboStrategy.SetListIndex(11);
    f.frmTab.txtAlphaIndex.SetText("LATE");
    // Gives the date expected for a moved start day. The list counts from 0, so day 142 is
    // days[141].
    const std::vector<Long> days = test::TradingDays(DateSerial(2000, 1, 3), 300);
    // The earliest start is 100 + 40 + 2 = 142: a start of 60 is moved there, while 150 is already
    // later and stays.
    for (const auto& [start, moved] : {std::pair{"60", "142"}, std::pair{"150", "150"}}) {
        f.frmTab.txtDayone2.SetText(start);
        // A marker that is not a date: if it is still there after the run, the date box was not
        // rewritten.
        f.frmTab.txtDayone.SetText("unchanged");
        ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
        EXPECT_EQ(f.frmTab.txtDayone2.Text(), moved) << start;
        EXPECT_EQ(f.frmTab.txtDayone.Text(),
                  std::string(start) == moved ? "unchanged" : FormatDate(days[141], "mm/dd/yyyy"))
            << start;
    }
}

} // namespace
} // namespace kv
