// A tiny whole optimizer run: two generations of four over the small market, through the
// real engine, ending at the maximum generation with every dialog answered by the fake.
#include "marketdata/day_index.h"
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/optimizer_parts.h"
#include "optimizer/run/run_start_checks.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/lookback_guard.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

namespace kv {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

struct WholeRun : ::testing::Test, test::WholeRunFixture {
    WholeRun() {
        // A run that never ends its first generation is stopped, so the test cannot hang.
        f.ui.SetEventPumpHook([this] {
            if (++pumps > 4000) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
    }
    int pumps = 0;
};

TEST_F(WholeRun, TwoGenerationsOfFourEndAtTheMaximum) {
    FrmOpt3& o3 = screens.frmOpt3();
    const std::filesystem::path saved = f.folder.path / "saved.prn";
    f.ui.QueueSaveFile(FileDialogResult::Chosen(saved.string())); // ticking asks for the file
    o3.chkSaveStrat.SetValue(1);
    ASSERT_EQ(o3.txtSaveStrat.Text(), saved.string());
    f.frmMain.cmdVexil.SetEnabled(true);

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    // The first generation ends with its fifth accepted individual; the second holds the
    // four bred ones; the stop comes after the third generation has been bred.
    EXPECT_EQ(state.FirstPopulationSize, 4);
    EXPECT_GE(state.AcceptedCount, 5);
    EXPECT_EQ(state.Generation, 3);
    EXPECT_EQ(state.PopulationSize, 4);
    EXPECT_EQ(state.NextIndividual, 1);
    EXPECT_EQ(state.frmResults.txtCurrGen.Text(), "3");
    EXPECT_EQ(state.frmResults.txtCurrPop.Text(), "0");
    ASSERT_EQ(state.frmResults.lstDiversity.ListCount(), 2);
    EXPECT_EQ(state.frmResults.lstDiversity.List(0).substr(0, 4), "1   ");
    EXPECT_EQ(state.frmResults.lstDiversity.List(1).substr(0, 4), "2   ");
    EXPECT_EQ(state.HistoryCount, 20);
    EXPECT_GE(state.frmResults.lstBest.ListCount(), 1);
    EXPECT_LE(state.frmResults.lstBest.ListCount(), 10);
    EXPECT_EQ(state.frmResults.lstResults.ListCount(), 0); // emptied by the last breeding
    EXPECT_EQ(state.frmOS.lstOS.ListCount(), 2);           // one out-of-sample line a generation
    ASSERT_EQ(state.Population.size(), 5u);
    for (std::size_t i = 1; i < state.Population.size(); ++i)
        EXPECT_EQ(state.Population[i].size(), static_cast<std::size_t>(chromosome.ChromLen));

    // Every evaluation went through the tool-bar Execute as an optimizer run.
    EXPECT_GE(f.control.EvaluationCount, 9);
    EXPECT_GE(executes, f.control.EvaluationCount);
    EXPECT_TRUE(f.control.NormalRun);
    EXPECT_EQ(windows.shown, 1);
    EXPECT_FALSE(state.RunActive);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
    EXPECT_TRUE(f.frmMain.mnuVexilExecute.Enabled());
    EXPECT_FALSE(state.frmResults.cmdCont.Visible());
    EXPECT_EQ(state.frmResults.lblResults.Caption().size(), 102u);

    // The working strategy file holds one whole record.
    EXPECT_EQ(std::filesystem::file_size(programDir / "kvpro.dft"), 873u);
    // The saved-strategies file: the header, then one line per accepted individual.
    const std::vector<std::string> lines = Lines(saved);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "ADJ %,ANN %,UPI,MDD,S/Y,Gen#,Rob#,Strategy,Beta,Corr,Alpha,CAHPB,BEW,"
                        "LPKDESBRXT,LE,OEPRCBXT,BE\r");
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(state.AcceptedCount) + 1);
    EXPECT_FALSE(state.SavedStrategies.IsOpen());
}

TEST_F(WholeRun, AnOutOfSampleBeginInsideTheLookBackIsMovedPastItBeforeTheRun) {
    // The strategy rows reach back 30 days; an out-of-sample test from day 20 would rank
    // before the first day and stop every generation's test with a subscript error.
    FrmOpt& o1 = screens.frmOpt();
    o1.txtOSbegdate2.SetText("20");
    f.frmMain.cmdVexil.SetEnabled(true);

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    // Moved as the option screens' full guard moves it, past every range's maximum.
    EXPECT_GT(std::stoi(o1.txtOSbegdate2.Text()), 30);
    EXPECT_GE(std::stoi(o1.txtbegdate2.Text()), 60); // never moved earlier
    EXPECT_EQ(state.frmOS.lstOS.ListCount(), 2);
}

TEST_F(WholeRun, ANewRunEmptiesTheHiddenListsButShowsTheOldRowsUntilRefilled) {
    FrmOpt3& o3 = screens.frmOpt3();
    const std::filesystem::path saved = f.folder.path / "saved.prn";
    f.ui.QueueSaveFile(FileDialogResult::Chosen(saved.string()));
    o3.chkSaveStrat.SetValue(1);
    VuderavAri(ctx);
    const int oldBest = state.frmResults.lstBest.ListCount();
    ASSERT_GT(oldBest, 0);
    ASSERT_GT(Lines(saved).size(), 1u);

    // The next run ends at its first evaluation: its family's file is in no folder.
    f.frmTab.lstNames.AddItem("NOFAM    No family");
    screens.frmOpt().txtFamily.SetText((dataDir / "NOFAM.FAM").string());
    VuderavAri(ctx);
    EXPECT_EQ(state.frmResults.lstBest.ListCount(), oldBest);
    EXPECT_EQ(state.frmResults.lstBest2.ListCount(), 0);
    EXPECT_EQ(state.frmResults.lstResult2.ListCount(), 0);
    EXPECT_EQ(state.frmResults.lstDiversity.ListCount(), 0);
    EXPECT_EQ(state.frmOS.lstOS.ListCount(), 0);
    EXPECT_EQ(state.Generation, 1);
    EXPECT_EQ(state.HistoryCount, 0);
    EXPECT_EQ(f.control.EvaluationCount, 1);
    // The saved-strategies file was made anew: only its header.
    EXPECT_EQ(Lines(saved).size(), 1u);
}

TEST_F(WholeRun, RefusalsComeBeforeAnythingChanges) {
    FrmOpt& o1 = screens.frmOpt();
    o1.txtFamily.SetText("   ");
    o1.txtMMKT.SetText("");
    state.Generation = 7;
    VuderavAri(ctx);
    o1.txtFamily.SetText("x");
    VuderavAri(ctx);
    EXPECT_EQ(f.ui.MessageTexts(),
              (std::vector<std::string>{NoFamilyMessage, NoMoneyMarketMessage}));
    EXPECT_EQ(state.Generation, 7);
    EXPECT_EQ(executes, 0);
}

TEST_F(WholeRun, AnIndexNoEvaluationCanFetchIsRefusedBeforeTheRun) {
    // An index whose prices start on day 100, after the in-sample begin at day 60.
    f.AddIssue("LATE", [](int d) { return d < 100 ? 0.0 : 50.0 + 0.1 * d; });
    f.service.issues.back().firstDay = 100;
    struct Case {
        const char* what;
        std::function<void(FrmOpt&, FrmOpt3&)> set;
        std::vector<std::string> parts;
    };
    const std::string betaCorrBox =
        "Beta/Corr Index box of the Genetic Algorithm Parameters screen";
    for (const Case& c : std::vector<Case>{
             {"unknown Beta/Corr index",
              [](FrmOpt&, FrmOpt3&o3) { o3.txtStratIndex.SetText("zzzzz"); },
              {"Unable to get prices for ZZZZZ", betaCorrBox}},
             {"empty Beta/Corr index",
              [](FrmOpt&, FrmOpt3&o3) { o3.txtStratIndex.SetText(" "); },
              {"The " + betaCorrBox + " is empty."}},
             {"Beta/Corr index starting after the in-sample begin",
              [](FrmOpt&, FrmOpt3&o3) { o3.txtStratIndex.SetText("LATE"); },
              {"The Beta/Corr Index LATE has prices from " + DayIndexDateText(f.market, 100) +
                   " on, after the begin date ",
               betaCorrBox}},
             {"Alpha strategy without its index",
              [](FrmOpt&o1, FrmOpt3&) {
                  o1.chkStrategy[11].SetValue(1);
                  o1.txtAlphaIndex.SetText("");
              },
              {"The Alpha Index box of the Optimize Parameters screen is empty."}},
         }) {
        FrmOpt& o1 = screens.frmOpt();
        FrmOpt3& o3 = screens.frmOpt3();
        const std::string index = o3.txtStratIndex.Text();
        c.set(o1, o3);
        const std::string held = o1.txtbegdate2.Text() + " " + o1.txtOSbegdate2.Text();
        const std::size_t before = f.ui.MessageTexts().size();
        VuderavAri(ctx);
        const std::vector<std::string> messages = f.ui.MessageTexts();
        ASSERT_EQ(messages.size(), before + 1) << c.what;
        for (const std::string& part : c.parts)
            EXPECT_NE(messages.back().find(part), std::string::npos)
                << c.what << ": " << part << "\n"
                << messages.back();
        EXPECT_EQ(executes, 0) << c.what;
        // A refused start moves no begin date; a begin date named is the one the look-back
        // guard would give.
        EXPECT_EQ(o1.txtbegdate2.Text() + " " + o1.txtOSbegdate2.Text(), held) << c.what;
        GuardLookbackStart(screens);
        const std::string begin =
            DayIndexDateText(f.market, static_cast<Integer>(Val(o1.txtbegdate2.Text())));
        if (messages.back().find("after the begin date") != std::string::npos) {
            EXPECT_NE(messages.back().find("after the begin date " + begin), std::string::npos)
                << messages.back();
        }
        o3.txtStratIndex.SetText(index);
        o1.chkStrategy[11].SetValue(0);
    }
}

TEST_F(WholeRun, WithoutItsOwnFamilyTheRunNamesTheOptimizeParametersBoxes) {
    // The strategy screen has a family and a money market fund; the optimizer's screen not.
    f.frmTab.lstNames.SetSelected(0, true);
    FrmOpt& o1 = screens.frmOpt();
    o1.txtFamily.SetText("");
    VuderavAri(ctx);
    o1.txtFamily.SetText((dataDir / "FTDEF" / "TESTFAM.FAM").string());
    o1.txtMMKT.SetText(" ");
    VuderavAri(ctx);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& [message, parts] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {messages[0],
              {"Please select a family", "Family box of the Optimize Parameters screen",
               "not on the families chosen on the strategy screen"}},
             {messages[1],
              {"Please select a money market fund", "MMKT box of the Optimize Parameters screen"}},
         })
        for (const std::string& part : parts)
            EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
    EXPECT_EQ(executes, 0);
}

TEST_F(WholeRun, ABeginDayTheLookBackPushesPastItsEndIsRefusedBeforeTheRun) {
    // The strategy rows reach back 30 days: the in-sample begin moves from day 20 to day 31,
    // past the end at day 28, where no evaluation could run.
    FrmOpt& o1 = screens.frmOpt();
    o1.txtBegDate.SetText(DayIndexDateText(f.market, 20));
    o1.txtenddate2.SetText("28");
    state.Generation = 7;
    VuderavAri(ctx);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    // The date as the person set it, where the look-backs would move it, and the box.
    EXPECT_EQ(messages[0], "The In Sample begin date " + DayIndexDateText(f.market, 20) +
                               " on the Optimize Parameters screen would move to " +
                               DayIndexDateText(f.market, 31) + ", after its end date " +
                               DayIndexDateText(f.market, 28) +
                               ". The options look back 30 days (the highest Parm1 of \"Buy "
                               "and Sell Using Rank\" on the Optimize Parameters screen), so "
                               "the begin date cannot be earlier.  Please type " +
                               DayIndexDateText(f.market, 50) +
                               " or later in the \"IS End Date\" box on the Optimize Parameters "
                               "screen, or 8 or less in the highest Parm1 of \"Buy "
                               "and Sell Using Rank\" on the Optimize Parameters screen, then "
                               "dates 20 market days apart or more, then start the optimizer "
                               "again.");
    EXPECT_EQ(o1.txtBegDate.Text(), DayIndexDateText(f.market, 20));
    EXPECT_EQ(executes, 0);
    EXPECT_EQ(state.Generation, 7);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
}

// The last generation accepted nothing bred: the run has nothing to breed from, but no
// generation is bred after the last one either, so it ends as any run at its last generation.
TEST_F(WholeRun, ALastGenerationThatAcceptsNoneEndsTheRun) {
    const auto execute = windows.execute;
    windows.execute = [this, execute] {
        execute();
        // Every individual of the bred generation loses money.
        if (state.Generation == 2) f.records.Summary.Values.AnnualPct = RecordNumber(-5.0f);
    };
    screens.frmOpt3().txtMaxGens.SetText("2");
    VuderavAri(ctx);
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(state.Generation, 2);
    EXPECT_EQ(state.frmResults.lstResults.ListCount(), 0);
    EXPECT_GE(state.frmResults.lstBest.ListCount(), 1);
    EXPECT_FALSE(state.RunActive);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
}

// Nothing ticked can be drawn: Start refuses as Execute's refusals read, naming the screen.
TEST_F(WholeRun, NoStrategyToDrawIsRefusedBeforeTheRun) {
    FrmOpt& o1 = screens.frmOpt();
    o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(0); });
    VuderavAri(ctx);
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{
                  "No strategy can be drawn: no strategy is ticked on the Optimize Parameters "
                  "screen, or a slope strategy is ticked without any of its slope types.  "
                  "Please tick a strategy there, such as \"Buy and Sell Using Rank\", and for "
                  "a slope strategy at least one of its slope types, then start the optimizer "
                  "again."});
    EXPECT_EQ(executes, 0);
}

// Execute refuses a run of fewer than 20 market days: a range of dates that leaves fewer,
// as typed or once the look-backs moved its begin day, is refused before the run, naming the
// dates and the end date that works.
TEST_F(WholeRun, DatesThatLeaveFewerThanTwentyMarketDaysAreRefusedBeforeTheRun) {
    struct Case {
        const char* what;
        int begin, end, osBegin, osEnd;
        int strategyMax; // the highest Parm1 and Parm2 of "Buy and Sell Using Rank"
        std::string expected;
    };
    const auto date = [this](int day) { return DayIndexDateText(f.market, day); };
    const std::string tail = " market days to test; figures per year (annual %, S/Y, UPI) from "
                             "fewer than 20 market days mean nothing, and Execute refuses such "
                             "a run.  ";
    for (const Case& c : std::vector<Case>{
             {"in-sample days 100 to 111", 100, 111, 250, 300, 30,
              "The In Sample begin date " + date(100) + " and its end date " + date(111) +
                  " on the Optimize Parameters screen leave 12" + tail + "Please type " +
                  date(119) +
                  " or later in the \"IS End Date\" box on the "
                  "Optimize Parameters screen, then start the optimizer again."},
             {"periods to 95 over days 60 to 105", 60, 105, 250, 300, 95,
              "The In Sample begin date " + date(60) +
                  " on the Optimize Parameters screen would move to " + date(96) +
                  ", and with its end date " + date(105) + " would leave 10" + tail +
                  "The options look back 95 days (the highest Parm1 of \"Buy and Sell Using "
                  "Rank\" on the Optimize Parameters screen), so the begin date cannot be "
                  "earlier.  Please type " +
                  date(115) +
                  " or later in the \"IS End Date\" box on the Optimize Parameters screen, or type "
                  "85 or less in the highest Parm1 of \"Buy and "
                  "Sell Using Rank\" on the Optimize Parameters screen, then start the "
                  "optimizer again."},
             {"out-of-sample days 250 to 260", 100, 200, 250, 260, 30,
              "The Out of Sample begin date " + date(250) + " and its end date " + date(260) +
                  " on the Optimize Parameters screen leave 11" + tail + "Please type " +
                  date(269) +
                  " or later in the \"OS End Date\" box on the "
                  "Optimize Parameters screen, then start the optimizer again."},
         }) {
        SCOPED_TRACE(c.what);
        test::WholeRunFixture w;
        FrmOpt& o1 = w.screens.frmOpt();
        o1.txtBuyMax[0].SetText(std::to_string(c.strategyMax));
        o1.txtSellMax[0].SetText(std::to_string(c.strategyMax));
        // Both maxima reach back: the sell period is not the buy period.
        o1.chkBuySell.SetValue(0);
        o1.txtBegDate.SetText(DayIndexDateText(w.f.market, c.begin));
        o1.txtenddate2.SetText(std::to_string(c.end));
        o1.txtOSbegdate2.SetText(std::to_string(c.osBegin));
        o1.txtOSenddate2.SetText(std::to_string(c.osEnd));
        VuderavAri(w.ctx);
        EXPECT_EQ(w.f.ui.MessageTexts(), std::vector<std::string>{c.expected});
        // A refused start moves no date.
        EXPECT_EQ(o1.txtBegDate.Text(), DayIndexDateText(w.f.market, c.begin));
        EXPECT_EQ(w.executes, 0);
    }
}

// A day the data does not reach, in a day box of either range, is refused before the run,
// naming the box, in the same words up to what a day number holds and past it; the last
// market day and the first run.
TEST_F(WholeRun, DaysTheDataDoesNotReachAreRefusedBeforeTheRun) {
    struct Case {
        const char* box;
        int begin, end, osBegin, osEnd;
        std::string refused; ///< the range and date named; "" for a run
        std::string day;
    };
    for (const Case& c : std::vector<Case>{
             {"in-sample end on the last day", 60, 300, 220, 300, "", ""},
             {"in-sample end one past it", 60, 301, 220, 300, "In Sample end", "301"},
             {"out-of-sample end on the last day", 60, 220, 200, 300, "", ""},
             {"out-of-sample end one past it", 60, 220, 220, 301, "Out of Sample end", "301"},
             {"out-of-sample end below a day's most", 60, 220, 220, 32766, "Out of Sample end",
              "32766"},
             {"out-of-sample end past a day's most", 60, 220, 220, 40000, "Out of Sample end",
              "40000"},
             {"out-of-sample begin on the first day", 60, 220, 1, 300, "", ""},
         }) {
        SCOPED_TRACE(c.box);
        test::WholeRunFixture w;
        FrmOpt& o1 = w.screens.frmOpt();
        o1.txtBegDate.SetText(DayIndexDateText(w.f.market, c.begin));
        o1.txtenddate2.SetText(std::to_string(c.end));
        o1.txtOSbegdate2.SetText(std::to_string(c.osBegin));
        o1.txtOSenddate2.SetText(std::to_string(c.osEnd));
        VuderavAri(w.ctx);
        if (c.refused.empty()) {
            for (const std::string& m : w.f.ui.MessageTexts())
                EXPECT_EQ(m.find("does not reach"), std::string::npos) << m;
            EXPECT_GT(w.executes, 0);
            continue;
        }
        const std::string range = c.refused.substr(0, c.refused.rfind(' '));
        EXPECT_EQ(w.f.ui.MessageTexts(),
                  std::vector<std::string>{
                      "The " + c.refused + " date on the Optimize Parameters screen is day " +
                      c.day + ", which the data does not reach: its market days run from " +
                      DayIndexDateText(w.f.market, 1) + " (day 1) to " +
                      DayIndexDateText(w.f.market, 300) + " (day 300).  Please choose " + range +
                      " dates between the first and the last market day, then start the "
                      "optimizer again."});
        EXPECT_EQ(w.executes, 0);
    }
}

TEST_F(WholeRun, AForceShortBelowLongThatNoPeriodsMeetIsRefusedBeforeTheRun) {
    // "Short EMA / Long EMA" with every sell period above every buy period: the first
    // individual of that type could never be decoded.
    FrmOpt& o1 = screens.frmOpt();
    o1.chkStrategy[8].SetValue(1);
    o1.txtBuymin[8].SetText("10");
    o1.txtBuyMax[8].SetText("20");
    o1.txtSellMin[8].SetText("25");
    o1.txtSellMax[8].SetText("30");
    o1.chkEMAForce.SetValue(1);
    state.Generation = 7;
    VuderavAri(ctx);
    const std::vector<std::string> messages = f.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    // A refusal as Execute's read, naming the boxes and the values that work there.
    EXPECT_EQ(messages[0],
              "\"Force Short < Long\" on the Optimize Parameters screen keeps each sell period "
              "of \"Short EMA / Long EMA\" at or below its buy period, but every sell period of "
              "its ranges is longer than every buy period: the shortest sell period is 25, the "
              "longest buy period 20.  Please type 20 or less in the lowest Parm2 of \"Short "
              "EMA / Long EMA\" on the Optimize Parameters screen, or 25 or more in the highest "
              "Parm1 of \"Short EMA / Long EMA\" on the Optimize Parameters screen, or untick "
              "\"Force Short < Long\", then start the optimizer again.");
    EXPECT_EQ(messages[0].find("error has occurred"), std::string::npos);
    EXPECT_EQ(executes, 0);
    EXPECT_EQ(state.Generation, 7);
}

TEST_F(WholeRun, FirstPopulationSizeThatIsNotANumberStartsNoRun) {
    screens.frmOpt3().txtFirstPop[1].SetText("many");
    VuderavAri(ctx);
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{
                  "The First Population Size (Population #) on the Genetic Algorithm Parameters "
                  "screen is \"many\", not a number, but a run can use only values from 2 to "
                  "32766 there.  Please change it, then start the optimizer again."});
    EXPECT_EQ(executes, 0);
    EXPECT_TRUE(f.frmMain.cmdVexil.Enabled());
}

TEST_F(WholeRun, FirstPopulationSizes) {
    struct Case {
        int button;
        std::string text;
        Integer expected;
    };
    FrmOpt3& o3 = screens.frmOpt3();
    // Each run ends at its first evaluation: the family's file is in no family folder.
    f.frmTab.lstNames.AddItem("NOFAM    No family");
    screens.frmOpt().txtFamily.SetText((dataDir / "NOFAM.FAM").string());
    for (const Case& c : std::vector<Case>{{1, "100", 100}, {1, "101", 100}, {1, "103", 104}}) {
        o3.optFirstPop[c.button].SetValue(true);
        o3.txtFirstPop[c.button].SetText(c.text);
        VuderavAri(ctx);
        EXPECT_EQ(state.FirstPopulationSize, c.expected) << c.text;
    }
    // "Times # Genes": 4 x ChromLen, always even.
    o3.optFirstPop[0].SetValue(true);
    o3.txtFirstPop[0].SetText("4");
    VuderavAri(ctx);
    EXPECT_EQ(state.FirstPopulationSize, 4 * chromosome.ChromLen);
    EXPECT_EQ(executes, 4);
    // A multiplier past 32766 individuals names its box and the values that work; the
    // highest of them, typed, starts the run.
    const std::size_t before = f.ui.MessageTexts().size();
    o3.txtFirstPop[0].SetText("30000");
    VuderavAri(ctx);
    ASSERT_EQ(f.ui.MessageTexts().size(), before + 1);
    const std::string said = f.ui.MessageTexts().back();
    const double most = std::floor(32766.0 / chromosome.ChromLen);
    EXPECT_NE(said.find("The First Population Size (Times # Genes) on the Genetic Algorithm "
                        "Parameters screen is 30000"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("values from 1 to " + BoxNumberText(most) + " there"), std::string::npos)
        << said;
    EXPECT_EQ(executes, 4);
    o3.txtFirstPop[0].SetText(BoxNumberText(most));
    VuderavAri(ctx);
    EXPECT_EQ(state.FirstPopulationSize, 2 * RoundHalfEven(most * chromosome.ChromLen / 2));
    EXPECT_EQ(executes, 5);
}

// A resumed run sizes its first population after Start's check: a box that cannot give one
// still names itself and the values that work, whatever reached it.
TEST_F(WholeRun, AFirstPopulationSizeThatGivesNoneNamesItsBoxAndValues) {
    FrmOpt3& o3 = screens.frmOpt3();
    struct Case {
        int button;
        const char* text;
        const char* values;
    };
    for (const Case& c :
         {Case{1, "many", "values from 2 to 32766"}, Case{0, "1e9", "values up to 862.263"},
          Case{0, "12abc", "values from 1 to "}}) {
        SCOPED_TRACE(c.text);
        o3.optFirstPop[c.button].SetValue(true);
        o3.txtFirstPop[c.button].SetText(c.text);
        const std::size_t before = f.ui.MessageTexts().size();
        EXPECT_FALSE(FirstPopulationSize(screens, 38, f.ui));
        ASSERT_EQ(f.ui.MessageTexts().size(), before + 1);
        const std::string said = f.ui.MessageTexts().back();
        EXPECT_EQ(said.rfind(std::string("The First Population Size (") +
                                 (c.button ? "Population #" : "Times # Genes") +
                                 ") on the Genetic Algorithm Parameters screen is ",
                             0),
                  0u)
            << said;
        EXPECT_NE(said.find(c.values), std::string::npos) << said;
    }
}

TEST_F(WholeRun, TheProgramsPartsMakeTheSameRun) {
    // The program holds the optimizer's own parts and links them to its shared ones.
    OptimizerParts parts(f.control);
    OptimizerLinks links{screens,         record,  f.control,         f.ui,
                         f.market,        windows, f.records.Summary, programDir.string(),
                         dataDir.string()};
    OptimizerContext program = MakeOptimizerContext(parts, links);
    program.PausePoll = std::chrono::milliseconds(0);
    EXPECT_EQ(&program.familyBuffers, &f.market.FamilyBuffers);
    VuderavAri(program);
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(parts.state.Generation, 3);

    // Continue and Stop answer a paused run through the run words.
    parts.state.frmResults.cmdCont.Press();
    EXPECT_EQ(f.control.PauseAnswer, "cont");
    parts.state.frmResults.cmdStop.Press();
    EXPECT_EQ(f.control.PauseAnswer, "stop");
}

} // namespace
} // namespace kv
