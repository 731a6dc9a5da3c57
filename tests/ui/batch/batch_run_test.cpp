// Batch > Run end to end: two strategy files (and a missing one between them, named as not
// run) run on a small market through Execute, every dialog scripted; the results file is compared
// line by line with text laid out by hand, and the summary line with the run's summary file.
#include "ui/batch/batch_run.h"

#include "batch_test_support.h"
#include "engine/engine_context_fixture.h"
#include "engine/execute_strategy.h"
#include "marketdata/fund_loading.h"
#include "platform/file_size_limit.h"
#include "platform/fsync_log.h"
#include "platform/ordinary_user.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/app_settings.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/summary_grid.h"
#include "results/summary_record.h"
#include "strategy/collect_defaults.h"
#include "strategy/strategy_file.h"
#include "ui/batch/batch_results.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace kv {
namespace {

struct BatchRunTest : ::testing::Test {
    test::EngineFixture f{200};
    StrategyRecord record;
    FrmCancel cancelBox{f.control};
    DetailLoadContext detailLoad{f.frmTab, f.frmMain, f.control, cancelBox, f.ui};
    ListBox familyMembers{nullptr, "familyMembers"};
    int executes = 0;
    // The data and program folders are both the test's folder.
    AppSettings settings{"", f.folder.path.string(), "", f.folder.path.string(), " "};
    BatchRunContext ctx{f.ui,
                        f.control,
                        record,
                        f.frmTab,
                        &f.frmMain,
                        settings,
                        f.market,
                        FundRankSource{f.state.Ranking.SellRankOrder, f.state.Ranking.BuyRankOrder,
                                       f.state.Simulation.Holdings, f.state.Params.NumHoldingSlots,
                                       f.state.Simulation.TopCount, f.state.Params.TopHoldFraction},
                        {},
                        [this] { LoadDetailFile(detailLoad); },
                        {},
                        false};

    BatchRunTest() {
        // Steady growth, fastest first, so every ranking reads FUNDA, FUNDB, FUNDC, MMKT.
        f.service.issues.clear();
        f.AddIssue("FUNDA", [](int d) { return 10.0 * std::pow(1.004, d); });
        f.AddIssue("FUNDB", [](int d) { return 20.0 * std::pow(1.002, d); });
        f.AddIssue("FUNDC", [](int d) { return 30.0 * std::pow(1.001, d); });
        f.AddIssue("MMKT", [](int d) { return 1.0 + 0.0001 * d; });
        f.AddIssue("SP-CP", [](int d) { return 100.0 + 0.05 * d; });
        f.SetUpScreen();
        // One family, GROWTH, whose members are the three funds.
        f.frmTab.optSelect[0].SetValue(true);
        f.frmTab.lstNames.Clear();
        f.frmTab.lstNames.AddItem("GROWTH  Growth funds");
        f.frmTab.lstNames.SetSelected(0, true);
        familyMembers.SetMultiSelect(2);
        for (const char* s : {"FUNDA", "FUNDB", "FUNDC"}) {
            familyMembers.AddItem(std::string(s) + " " + s + " fund");
            familyMembers.SetSelected(familyMembers.NewIndex(), true);
        }
        f.state.Loaders.LoadSelectedFamilies = [this](const std::vector<std::string>&) {
            LoadSelectedListFunds(f.marketContext, familyMembers.SelectedLines());
        };
        ctx.Execute = [this] {
            // The main window's Execute, as far as the run is concerned.
            ++executes;
            if (f.control.NormalRun) f.control.EvaluationCount = 0;
            ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
            f.control.NormalRun = true;
        };
        SetupSummaryGrid(f.frmTab.grdSummary);
        SetupDetailGrid(f.frmTab.grdDetail);
        // No answer is scripted: a box the batch puts up fails the test, unless the test
        // expects it and answers it.
    }

    // A file a run wrote: its name as the strategy file's 40-character field holds it (the
    // run may keep the field's padding blanks), or else as given.
    std::string RunFile(const std::string& name) const {
        const std::string padded = TextForField(f.folder.File(name), 40);
        return std::filesystem::exists(padded) ? padded : f.folder.File(name);
    }

    // The screen's own checks of a person's entries, as the program has them.
    std::optional<FrmTabHandlers> screenChecks;

    // Three strategy files as a person may list them: one holding a value no person could
    // type (it opens with that value brought into range), one cut short, one sound. The
    // screen then checks its entries as in the program.
    struct ThreeFiles {
        std::string outOfRange, cut, sound;
    };
    ThreeFiles SaveThreeFiles() {
        ThreeFiles files;
        files.sound = SaveStrategy("sound.dft");
        const std::string bytes = test::ReadWhole(files.sound);
        files.cut = f.folder.File("cut.dft");
        test::WriteWhole(files.cut, bytes.substr(0, 100));
        f.frmTab.txtMany.SetText("27756");
        files.outOfRange = SaveStrategy("range.dft");
        f.frmTab.txtMany.SetText("1");
        screenChecks.emplace(f.frmTab, f.market, f.ui);
        return files;
    }

    // Saves the screen as a strategy file.
    std::string SaveStrategy(const std::string& name) {
        StrategyRecord r;
        CollectDefaults(r, f.frmTab);
        const std::string path = f.folder.File(name);
        SaveStrategyRecordAs(path, r);
        return path;
    }
};

TEST_F(BatchRunTest, TwoStrategiesIntoOneResultsFile) {
    // First: strategy 0, buy 20 to 40 by 10, one fund held, Top % 50, a detail file.
    f.frmTab.txtMany.SetText("1");
    f.frmTab.txtTopholdpcent.SetText("50");
    f.frmTab.chkPrintDetail.SetValue(1);
    f.frmTab.txtPrintdetail.SetText(f.folder.File("A.DET"));
    f.frmTab.txtSummaryFile.SetText(f.folder.File("A.SUM"));
    const std::string first = SaveStrategy("first.dft");
    // Second: strategy 5 over buy 30 alone, no detail file.
    f.frmTab.cboStrategy.SetListIndex(5);
    f.frmTab.txtBuymin.SetText("30");
    f.frmTab.txtBuymax.SetText("30");
    f.frmTab.chkPrintDetail.SetValue(0);
    f.frmTab.txtSummaryFile.SetText(f.folder.File("B.SUM"));
    const std::string second = SaveStrategy("second.dft");
    // The screen holds something else when the batch starts.
    f.frmTab.cboStrategy.SetListIndex(2);

    const std::string results = f.folder.File("results.txt");
    test::WriteWhole(results, "an old results file\r\n");
    const std::string list = f.folder.File("two.KVB");
    test::WriteWhole(list, results + "\r\n111\r\n 3 \r\n  " + first + "  \r\n" +
                               f.folder.File("missing.dft") + "\r\n" + second + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));

    RunBatch(ctx);

    // The viewer shows the results: no box is put up.
    EXPECT_TRUE(f.ui.CallsOf(UiCallKind::MessageBox).empty());
    EXPECT_EQ(executes, 2);
    const auto dialogs = f.ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Select DI Vud Batch File");
    EXPECT_EQ(f.frmTab.CMDialog1.Filter, "Batch (*.KVB)|*.KVB|All (*.*)|*.*");
    EXPECT_EQ(f.frmTab.CMDialog1.FileName, list);
    EXPECT_EQ(f.ui.OpenedPaths(), std::vector<std::string>{results});
    EXPECT_EQ(f.frmTab.lblDefault.Caption(), "Defaults : " + second);
    EXPECT_EQ(f.frmTab.cboStrategy.ListIndex(), 5);

    // What the runs wrote themselves: their first test cases.
    const auto a = ReadSummaryRecords(ReadFileBytes(RunFile("A.SUM")));
    const auto b = ReadSummaryRecords(ReadFileBytes(RunFile("B.SUM")));
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 1u);
    auto summaryLine = [](const SummaryRecord& r) {
        return r.TestCaseNo + "\t" + r.BuyPeriod + "\t" + r.SellPeriod + "\t" + r.SwitchesPerYear +
               "\t" + r.AnnualPct + "\t" + r.MaxDrawDownPct + "\t" + r.MaxDrawDownDate + "\t" +
               r.UlcerIndex + "\t" + r.UlcerPerfIndex + "\t" + r.WinnersPct + "\t" +
               r.AvgGainPerBuyPct + "\t" + r.AvgGainWinnersPct + "\t" + r.AvgLossLosersPct + "\t" +
               r.StrfPerYear;
    };
    EXPECT_EQ(a[0].BuyPeriod, "20  ");
    EXPECT_EQ(b[0].BuyPeriod, "30  ");

    // The first strategy's detail grid holds one trade per test case: FUNDA bought on the
    // start day, day 60 (Friday 24 March 2000), and held to the last day, day 200 (Friday
    // 6 October 2000): 196 calendar days, 140 trading days of 0.4 % growth, 1.004^140 =
    // 1.74872. Its loaded rows 2 to 4 are test cases 1 to 3; row 2 is never written.
    const std::vector<std::string> detailRows = {
        "3  \t40  \t40  \t1   \t03/24/00\t10/06/00\t196  \t FUNDA\tM\t74.872  \t100.000 \t0.000   "
        "\t74.872  ",
        "2  \t30  \t30  \t1   \t03/24/00\t10/06/00\t196  \t FUNDA\tM\t74.872  \t100.000 \t0.000   "
        "\t74.872  "};
    EXPECT_EQ(f.frmTab.grdDetail.Rows(), 5);

    std::vector<std::string> expected = {
        "******* " + first + " ******* ",
        "*******  SUMMARY  *******    ",
        "TEST                            AVG          MAX DRAW            MDD         ULCER    "
        "ULCER     %    % AVG GAIN    % AVG GAIN       % AVG LOSS         AVG",
        "CASE   BUY    SELL      S/Y   ANNUAL %         DOWN %            DATE        INDEX PERF "
        "INDEX WINNERS PER BUY        WINNERS           LOSERS         STRF",
        summaryLine(a[0]),
        "    ",
        "*******  DETAIL  *******    ",
        "TEST                              BUY             SELL        DAYS       FUND            "
        "TRADE          % IN             % IN           COMBINED",
        "CASE   BUY     SELL    ACC       SIGNAL          SIGNAL       HELD      SYMBOL S/L       "
        "GAIN%         ACCOUNT           MMKT            RETURN "};
    expected.insert(expected.end(), detailRows.begin(), detailRows.end());
    const std::vector<std::string> rank = {"*******  RANK  *******    ",
                                           "   Buy Rank              Sell Rank",
                                           "   1. FUNDA  ***          1. FUNDA  ***",
                                           "   2. FUNDB      50       2. FUNDB      50",
                                           "   3. FUNDC               3. FUNDC     ",
                                           "   4. MMKT                4. MMKT      "};
    expected.push_back("    ");
    expected.insert(expected.end(), rank.begin(), rank.end());
    // The missing file between them is named as not run, with why.
    const std::vector<std::string> missingPart = {
        "******* " + f.folder.File("missing.dft") + " ******* ", BatchMessagesBanner,
        "Message: Default file - " + f.folder.File("missing.dft") +
            " not found. Defaults not loaded.",
        BatchNotRunLine};
    expected.insert(expected.end(), missingPart.begin(), missingPart.end());
    const std::vector<std::string> secondPart = {"******* " + second + " ******* ",
                                                 "*******  SUMMARY  *******    ",
                                                 expected[2],
                                                 expected[3],
                                                 summaryLine(b[0]),
                                                 "    ",
                                                 "*******  DETAIL  *******    ",
                                                 "    "};
    expected.insert(expected.end(), secondPart.begin(), secondPart.end());
    expected.insert(expected.end(), rank.begin(), rank.end());

    const auto lines = test::CrLfLines(test::ReadWhole(results));
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

// A batch runs unattended: what its files said goes to the results file under each file's
// name, a file refused is named there, and the batch runs to its end without a box.
TEST_F(BatchRunTest, NoBoxStopsABatchWhatWasSaidIsInTheResultsFile) {
    const ThreeFiles files = SaveThreeFiles();
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("u.KVB");
    test::WriteWhole(list, results + "\r\n000\r\n 3 \r\n" + files.outOfRange + "\r\n" + files.cut +
                               "\r\n" + files.sound + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx); // no answer is scripted: any box fails here
    for (UiCallKind kind : {UiCallKind::MessageBox, UiCallKind::InputBox, UiCallKind::SaveFile})
        EXPECT_TRUE(f.ui.CallsOf(kind).empty());
    EXPECT_EQ(f.ui.CallsOf(UiCallKind::OpenFile).size(), 1u); // the list's own dialog
    EXPECT_EQ(executes, 2);
    EXPECT_EQ(f.ui.OpenedPaths(), std::vector<std::string>{results});

    const auto lines = test::CrLfLines(test::ReadWhole(results));
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto range = at("******* " + files.outOfRange + " ******* ");
    const auto cut = at("******* " + files.cut + " ******* ");
    const auto sound = at("******* " + files.sound + " ******* ");
    ASSERT_EQ(range, 0);
    ASSERT_LT(range, cut);
    ASSERT_LT(cut, sound);
    ASSERT_LT(sound, static_cast<std::ptrdiff_t>(lines.size()));
    // The file brought into range: its messages, then its run's sections.
    const std::vector<std::string> first(lines.begin() + range, lines.begin() + cut);
    EXPECT_EQ(first[1], BatchMessagesBanner);
    const std::string brought = "Message: Default file - " + files.outOfRange +
                                " holds values that cannot be entered on the screen; they were "
                                "brought into range:";
    EXPECT_NE(std::find(first.begin(), first.end(), brought), first.end())
        << test::ReadWhole(results);
    EXPECT_EQ(std::vector<std::string>(first.end() - 2, first.end()),
              (std::vector<std::string>{"    ", "    "}));
    // The cut file: named, what was said, and that it did not run.
    const std::vector<std::string> second(lines.begin() + cut, lines.begin() + sound);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1], BatchMessagesBanner);
    EXPECT_EQ(second[2], "Message: Default file - " + files.cut +
                             " is damaged: it holds 100 bytes, fewer than any strategy file. "
                             "Defaults not loaded.");
    EXPECT_EQ(second[3], BatchNotRunLine);
    // The sound file said nothing.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + sound, lines.end()),
              (std::vector<std::string>{"******* " + files.sound + " ******* ", "    ", "    "}));
}

// Without a results file, what the files said is shown once, when the batch is over.
TEST_F(BatchRunTest, WithoutAResultsFileWhatWasSaidIsShownAtTheEnd) {
    const ThreeFiles files = SaveThreeFiles();
    const std::string list = f.folder.File("w.KVB");
    test::WriteWhole(list, "   \r\n111\r\n 3 \r\n" + files.outOfRange + "\r\n" + files.cut +
                               "\r\n" + files.sound + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    auto execute = ctx.Execute;
    ctx.Execute = [&] {
        execute();
        EXPECT_TRUE(f.ui.MessageTexts().empty()); // nothing shown while the batch runs
    };
    RunBatch(ctx);
    EXPECT_EQ(executes, 2);
    const auto texts = f.ui.MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind(std::string(BatchSaidText) + "\n******* " + files.outOfRange +
                                 " ******* \n" + BatchMessagesBanner + "\n",
                             0),
              0u);
    EXPECT_NE(texts[0].find("\n******* " + files.cut + " ******* \n" + BatchMessagesBanner +
                            "\nMessage: Default file - " + files.cut + " is damaged: "),
              std::string::npos);
    EXPECT_NE(texts[0].find(std::string("\n") + BatchNotRunLine), std::string::npos);
    EXPECT_EQ(texts[0].find(files.sound), std::string::npos); // it said nothing
    EXPECT_TRUE(f.ui.OpenedPaths().empty());
}

TEST_F(BatchRunTest, CancelInTheListDialogDoesNothing) {
    f.ui.QueueOpenFile(FileDialogResult::Cancelled());
    RunBatch(ctx);
    EXPECT_EQ(executes, 0);
    EXPECT_TRUE(f.ui.MessageTexts().empty());
    EXPECT_TRUE(f.ui.OpenedPaths().empty());
}

// The list dialog starts in the program folder the settings name when the batch starts.
TEST_F(BatchRunTest, TheListDialogFollowsTheProgramFolderChosenSince) {
    settings.ProgramDirectory = f.folder.File("moved");
    f.ui.QueueOpenFile(FileDialogResult::Cancelled());
    RunBatch(ctx);
    EXPECT_EQ(f.frmTab.CMDialog1.InitDir, f.folder.File("moved"));
}

TEST_F(BatchRunTest, NoResultsFileRunsEveryEntryAndOpensNothing) {
    const std::string s = SaveStrategy("s.dft");
    const std::string list = f.folder.File("n.KVB");
    test::WriteWhole(list, "   \r\n111\r\n 2 \r\n" + s + "\r\n" + s + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    EXPECT_EQ(executes, 2);
    EXPECT_TRUE(f.ui.MessageTexts().empty());
    EXPECT_TRUE(f.ui.OpenedPaths().empty());
}

TEST_F(BatchRunTest, ResultsFileWithoutEntriesThatRunIsCreatedAnewAndOpened) {
    const std::string results = f.folder.File("empty.txt");
    test::WriteWhole(results, "old");
    const std::string list = f.folder.File("e.KVB");
    test::WriteWhole(list, results + "\r\n111\r\n 2 \r\n" + f.folder.File("none.dft") + "\r\n" +
                               f.folder.File("zero.dft") + "\r\n");
    test::WriteWhole(f.folder.File("zero.dft"), "");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    EXPECT_EQ(executes, 0);
    EXPECT_TRUE(f.ui.MessageTexts().empty());
    // Nothing of the old file; each entry is named as not run.
    const std::string text = test::ReadWhole(results);
    EXPECT_EQ(text.rfind("old", 0), std::string::npos);
    EXPECT_EQ(test::CrLfLines(text).size(), 8u) << text;
    EXPECT_EQ(f.ui.OpenedPaths(), std::vector<std::string>{results});
}

// Every entry of a list that does not run is named as not run, with why: in the results file,
// or shown at the end of a batch without one. A mistyped name in a list must be seen.
TEST_F(BatchRunTest, EveryEntryThatDoesNotRunIsNamedWithWhy) {
    const std::string sound = SaveStrategy("sound.dft");
    const std::string bytes = test::ReadWhole(sound);
    struct Entry {
        const char* kind;
        std::string path;
        std::function<void(const std::string&)> make; // none: nothing is made
        std::string why;                              // the message's words after the name
    };
    const std::vector<Entry> entries = {
        {"missing", f.folder.File("missing.dft"), {}, " not found. Defaults not loaded."},
        {"a mistyped name",
         sound.substr(0, sound.size() - 4) + ".dtf",
         {},
         " not found. Defaults not loaded."},
        {"empty", f.folder.File("empty.dft"), [](const std::string& p) { test::WriteWhole(p, ""); },
         " is empty: it holds no strategy. Defaults not loaded."},
        {"truncated", f.folder.File("cut.dft"),
         [&](const std::string& p) { test::WriteWhole(p, bytes.substr(0, 100)); },
         " is damaged: it holds 100 bytes, fewer than any strategy file. Defaults not loaded."},
        {"a folder", f.folder.File("folder.dft"),
         [](const std::string& p) { std::filesystem::create_directory(p); },
         " is a folder, not a strategy file. Defaults not loaded."},
        {"unreadable", f.folder.File("locked.dft"),
         [&](const std::string& p) {
             test::WriteWhole(p, bytes);
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         " cannot be read (Permission denied). Defaults not loaded."},
    };
    for (const Entry& e : entries)
        if (e.make) e.make(e.path);
    // The batch runs as an ordinary user, who writes the test's folder.
    std::filesystem::permissions(f.folder.path, std::filesystem::perms::all);
    for (const bool withResults : {true, false}) {
        SCOPED_TRACE(withResults ? "with a results file" : "without one");
        const std::string results = withResults ? f.folder.File("r.txt") : "   ";
        std::string listText =
            results + "\r\n000\r\n " + std::to_string(entries.size() + 1) + " \r\n";
        for (const Entry& e : entries) listText += e.path + "\r\n";
        listText += sound + "\r\n";
        const std::string list = f.folder.File("l.KVB");
        test::WriteWhole(list, listText);
        f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        const int executesBefore = executes;
        const std::size_t shownBefore = f.ui.MessageTexts().size();
        {
            testing::OrdinaryUser user; // the super-user could read the unreadable file
            RunBatch(ctx);
        }
        EXPECT_EQ(executes - executesBefore, 1); // the sound file alone
        std::string said;
        if (withResults) {
            said = test::ReadWhole(results);
            for (std::size_t at; (at = said.find("\r\n")) != std::string::npos;)
                said.replace(at, 2, "\n");
            EXPECT_EQ(f.ui.MessageTexts().size(), shownBefore);
        } else {
            ASSERT_EQ(f.ui.MessageTexts().size(), shownBefore + 1);
            said = f.ui.MessageTexts().back() + "\n";
        }
        for (const Entry& e : entries) {
            SCOPED_TRACE(e.kind);
            const std::string named = "******* " + e.path + " ******* \n" + BatchMessagesBanner +
                                      "\nMessage: Default file - " + e.path + e.why + "\n" +
                                      BatchNotRunLine + "\n";
            EXPECT_NE(said.find(named), std::string::npos) << said;
        }
    }
}

// With no program to show the results, the message still says where they are.
TEST_F(BatchRunTest, ResultsNoViewerCanShowAreNamedWithTheirFolder) {
    const std::string s = SaveStrategy("s.dft");
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("v.KVB");
    test::WriteWhole(list, results + "\r\n000\r\n 1 \r\n" + s + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    f.ui.SetShellOpenFails(true);
    f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    RunBatch(ctx);
    EXPECT_EQ(executes, 1);
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{"The batch has run. Its results are in " + results +
                                       "; no program was found to show them."});
}

TEST_F(BatchRunTest, NoFlagsGiveTheHeadingAndTwoSpacerLines) {
    const std::string s = SaveStrategy("s.dft");
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("f.KVB");
    test::WriteWhole(list, results + "\r\n000\r\n 1 \r\n" + s + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    EXPECT_EQ(test::ReadWhole(results), "******* " + s + " ******* \r\n    \r\n    \r\n");
}

TEST_F(BatchRunTest, DetailFlagWithoutDetailFileGivesTheBannerAlone) {
    const std::string s = SaveStrategy("s.dft"); // "Create Detail File" not ticked
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("d.KVB");
    test::WriteWhole(list, results + "\r\n010\r\n 1 \r\n" + s + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    EXPECT_EQ(test::ReadWhole(results),
              "******* " + s + " ******* \r\n    \r\n*******  DETAIL  *******    \r\n    \r\n");
}

// The results file reaches the disk with its folder before the batch says where it is; a flush
// that fails then is named with why: the file was written whole, so it is still shown.
TEST_F(BatchRunTest, ResultsFileReachesTheDiskBeforeItIsShown) {
    const std::string s = SaveStrategy("s.dft");
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("f.KVB");
    test::WriteWhole(list, results + "\r\n111\r\n 1 \r\n" + s + "\r\n");
    testing::FsyncLog& log = testing::FsyncLog::Get();
    log.Take();
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    const auto synced = log.Take();
    const auto fileSyncs = testing::FsyncLog::Of(synced, results);
    ASSERT_EQ(fileSyncs.size(), 1u);
    EXPECT_EQ(synced[fileSyncs[0]].size, static_cast<long long>(test::ReadWhole(results).size()));
    const auto folderSyncs = testing::FsyncLog::Of(synced, f.folder.path);
    EXPECT_TRUE(std::any_of(folderSyncs.begin(), folderSyncs.end(), [&](std::size_t at) {
        return at > fileSyncs[0];
    })) << "the folder was not flushed after the results file";
    EXPECT_EQ(f.ui.OpenedPaths(), std::vector<std::string>{results});

    log.failFor = results;
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    const std::size_t before = f.ui.MessageTexts().size();
    RunBatch(ctx);
    log.failFor.clear();
    ASSERT_EQ(f.ui.MessageTexts().size(), before + 1);
    EXPECT_EQ(f.ui.MessageTexts().back(),
              std::string(FileWrittenText) + "\n\n" + results + ": Device I/O error");
    EXPECT_EQ(f.ui.OpenedPaths(), (std::vector<std::string>{results, results}));
}

// A results file that cannot be created or written is named with why, after the program's
// own text: a missing folder or a folder at its name stops the batch before any run (and the
// folder is left alone); a disk that fills up is told at the end, with no viewer opened.
TEST_F(BatchRunTest, ResultsFileThatFailsIsNamedWithWhy) {
    const std::string cut = f.folder.File("cut.dft");
    test::WriteWhole(cut, test::ReadWhole(SaveStrategy("s.dft")).substr(0, 100));
    struct Case {
        std::string results;
        std::string what; // "created" or "written"
        std::string reason;
        bool fullDisk = false;
    };
    std::filesystem::create_directories(f.folder.File("dir.txt"));
    const std::vector<Case> cases = {
        {f.folder.File("no/such/folder/r.txt"), "created", "Path not found"},
        {f.folder.File("dir.txt"), "created", "Path/File access error"},
        {f.folder.File("full.txt"), "written", "Disk full", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        const std::string list = f.folder.File("c.KVB");
        test::WriteWhole(list, c.results + "\r\n111\r\n 1 \r\n" + cut + "\r\n");
        f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
        f.ui.QueueMessageAnswer(MessageAnswer::Ok);
        const std::size_t before = f.ui.MessageTexts().size();
        {
            std::optional<testing::FileSizeLimit> full;
            if (c.fullDisk) full.emplace(10);
            RunBatch(ctx);
        }
        ASSERT_EQ(f.ui.MessageTexts().size(), before + 1);
        EXPECT_EQ(f.ui.MessageTexts().back(), "Batch results file " + c.results + " could not be " +
                                                  c.what + ".\n\n" + c.results + ": " + c.reason);
    }
    EXPECT_EQ(executes, 0);
    EXPECT_TRUE(std::filesystem::is_directory(f.folder.File("dir.txt")));
    EXPECT_TRUE(f.ui.OpenedPaths().empty());
}

// The entries after the results file failed are told in the box that says it failed.
TEST_F(BatchRunTest, WhatTheEntriesAfterAFailedResultsFileSaidIsInItsBox) {
    // Enough refused entries that the disk fills while the batch still runs.
    const std::string damaged = test::ReadWhole(SaveStrategy("s.dft")).substr(0, 100);
    constexpr int Entries = 100;
    std::string names;
    std::string last;
    for (int i = 0; i < Entries; ++i) {
        last = f.folder.File("cut" + std::to_string(i) + ".dft");
        test::WriteWhole(last, damaged);
        names += last + "\r\n";
    }
    const std::string results = f.folder.File("full.txt");
    const std::string list = f.folder.File("f.KVB");
    test::WriteWhole(list, results + "\r\n111\r\n " + std::to_string(Entries) + " \r\n" + names);
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    {
        testing::FileSizeLimit full(10);
        RunBatch(ctx);
    }
    const auto texts = f.ui.MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    const std::string failed = "Batch results file " + results + " could not be written.\n\n" +
                               results + ": Disk full\n\n" + BatchSaidText + "\n";
    EXPECT_EQ(texts[0].rfind(failed, 0), 0u) << texts[0].substr(0, 400);
    EXPECT_NE(texts[0].find("\n******* " + last + " ******* \n" + BatchMessagesBanner +
                            "\nMessage: Default file - " + last + " is damaged: "),
              std::string::npos);
}

TEST_F(BatchRunTest, ShortOrBrokenListsAreReported) {
    const std::string s = SaveStrategy("s.dft");
    const std::string shortList = f.folder.File("s.KVB");
    test::WriteWhole(shortList, "   \r\n111\r\n 3 \r\n" + s + "\r\n");
    const std::string broken = f.folder.File("b.KVB");
    test::WriteWhole(broken, "   \r\n111\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(shortList));
    f.ui.QueueOpenFile(FileDialogResult::Chosen(broken));
    f.ui.QueueOpenFile(FileDialogResult::Chosen(f.folder.File("absent.KVB")));
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    RunBatch(ctx);
    RunBatch(ctx);
    RunBatch(ctx);
    EXPECT_EQ(executes, 1); // the short list's one entry ran
    EXPECT_EQ(f.ui.MessageTexts(),
              (std::vector<std::string>{
                  "Batch file " + shortList + " ends after 1 of its 3 strategy files.",
                  "Batch file " + broken + " could not be read: Input past end of file",
                  "Batch file " + f.folder.File("absent.KVB") + " could not be read."}));
}

TEST_F(BatchRunTest, AStrategyThatCannotBeAppliedIsReportedAndSkipped) {
    const std::string good = SaveStrategy("good.dft");
    StrategyRecord r;
    CollectDefaults(r, f.frmTab);
    r.Strategy = 20; // no such ranking method
    const std::string bad = f.folder.File("bad.dft");
    SaveStrategyRecordAs(bad, r);
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("a.KVB");
    test::WriteWhole(list, results + "\r\n000\r\n 2 \r\n" + bad + "\r\n" + good + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    // No box: the refusal stands in the results file under the file's name.
    EXPECT_TRUE(f.ui.MessageTexts().empty());
    EXPECT_EQ(executes, 1);
    const auto lines = test::CrLfLines(test::ReadWhole(results));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "******* " + bad + " ******* ");
    EXPECT_EQ(lines[1], BatchMessagesBanner);
    EXPECT_EQ(lines[2].rfind("Message: Default file - " + bad + " could not be applied: ", 0), 0u);
    EXPECT_EQ(lines[3], BatchNotRunLine);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
              (std::vector<std::string>{"******* " + good + " ******* ", "    ", "    "}));
    EXPECT_EQ(f.frmTab.lblDefault.Caption(), "Defaults : " + good);
}

TEST_F(BatchRunTest, AnEntryWhoseRunFailedReportsItsOwnMessageOnly) {
    // The run is refused before it writes a detail file; nothing of an earlier run's detail
    // file is reported under its name, and no box asks the absent person about it.
    f.frmTab.chkPrintDetail.SetValue(1);
    f.frmTab.txtPrintdetail.SetText(f.folder.File("RUN.DET"));
    f.frmTab.lstIndex.SetListIndex(-1);
    const std::string s = SaveStrategy("nomm.dft");
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("f.KVB");
    test::WriteWhole(list, results + "\r\n010\r\n 1 \r\n" + s + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    EXPECT_EQ(executes, 1);
    // The run's own message, in the results file; nothing about a detail file.
    EXPECT_TRUE(f.ui.MessageTexts().empty());
    EXPECT_EQ(test::ReadWhole(results), "******* " + s + " ******* \r\n" + BatchMessagesBanner +
                                            "\r\nMessage: Please select a money market "
                                            "fund\r\n    \r\n    \r\n");
}

TEST_F(BatchRunTest, ARefusedEntryReportsNoRowsOfTheEntryBefore) {
    const std::string good = SaveStrategy("good.dft");
    f.frmTab.lstIndex.SetListIndex(-1); // no money-market fund: the run is refused
    const std::string refused = SaveStrategy("refused.dft");
    const std::string results = f.folder.File("r.txt");
    const std::string list = f.folder.File("g.KVB");
    test::WriteWhole(list, results + "\r\n101\r\n 2 \r\n" + good + "\r\n" + refused + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    RunBatch(ctx);
    EXPECT_EQ(executes, 2);
    EXPECT_TRUE(f.ui.MessageTexts().empty());
    const auto lines = test::CrLfLines(test::ReadWhole(results));
    const auto second = std::find(lines.begin(), lines.end(), "******* " + refused + " ******* ");
    ASSERT_NE(second, lines.end());
    // The good entry has its summary row and rankings; the refused one its banners alone.
    EXPECT_GT(std::distance(lines.begin(), second), 9);
    const std::vector<std::string> refusedPart(second, lines.end());
    ASSERT_EQ(refusedPart.size(), 8u);
    EXPECT_EQ(refusedPart[1], BatchMessagesBanner);
    EXPECT_EQ(refusedPart[2], "Message: Please select a money market fund");
    EXPECT_EQ(refusedPart[3], "*******  SUMMARY  *******    ");
    EXPECT_EQ(refusedPart[6], "    ");
    EXPECT_EQ(refusedPart[7], "    ");
}

TEST_F(BatchRunTest, NoBatchStartsWhileARunOrABatchIsUnderWay) {
    bool executing = true;
    ctx.RunInProgress = [&] { return executing; };
    f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    RunBatch(ctx);
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{BatchBusyText});
    EXPECT_TRUE(f.ui.CallsOf(UiCallKind::OpenFile).empty());

    // Batch > Run chosen again while the batch's own run lets the event loop run: the
    // person who chose it is told, though the batch's own boxes wait for no one.
    executing = false;
    const std::string s = SaveStrategy("s.dft");
    const std::string list = f.folder.File("n.KVB");
    test::WriteWhole(list, "   \r\n111\r\n 1 \r\n" + s + "\r\n");
    f.ui.QueueOpenFile(FileDialogResult::Chosen(list));
    auto execute = ctx.Execute;
    bool chosen = false;
    f.ui.SetEventPumpHook([&] {
        if (std::exchange(chosen, true)) return;
        f.ui.QueueMessageAnswer(MessageAnswer::Ok);
        RunBatch(ctx);
    });
    ctx.Execute = [&] {
        f.ui.ProcessEvents();
        execute();
    };
    RunBatch(ctx);
    EXPECT_EQ(executes, 1);
    EXPECT_EQ(f.ui.MessageTexts(), (std::vector<std::string>{BatchBusyText, BatchBusyText}));
    EXPECT_FALSE(ctx.Running);
}

} // namespace
} // namespace kv
