// Execute with an index the run cannot fetch, a RAT correction over a minimum hold of no
// days, or dates too close for yearly figures: one message names the box, its tab and what
// to change, and no run starts; usable boxes run.
#include "app/frm_main.h"
#include "app/program_optimizer_windows.h"
#include "app/program_runs.h"
#include "app/run_input_check.h"

#include "engine/engine_context_fixture.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"
#include "random_seeds.h"
#include "ui/strategy_screen/screen_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <random>

namespace kv {
namespace {

// The fixture market's date of a day, worked out from its calendar of weekdays.
std::string Date(int day) {
    const std::vector<Long> days = test::TradingDays(DateSerial(2000, 1, 3), 300);
    return FormatDate(days[static_cast<std::size_t>(day - 1)], "mm/dd/yyyy");
}

constexpr int AlphaMethod = 11;
constexpr int RankSlope = 1;
constexpr int SlopeRank = 2;
constexpr int SlopeSlope = 3;

// The strategy with the linear slope on both sides and the RAT boxes as given.
void LinearSlopes(FrmTab& t, int strategy, bool ratExceptBat, bool ratWithBat, bool bat) {
    t.cboStrategy.SetListIndex(strategy);
    t.optBuySlope[0].SetValue(true);
    t.optSellSlope[0].SetValue(true);
    t.chkRATS.SetValue(ratExceptBat ? 1 : 0);
    t.chkBRats.SetValue(ratWithBat ? 1 : 0);
    t.chkBat.SetValue(bat ? 1 : 0);
}

// The program as the person presses Execute, over the fixture market.
struct Program {
    test::EngineFixture f;
    AppSettings settings;
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};
    std::unique_ptr<FrmMain> main;

    Program() {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        FrmMainHooks hooks;
        hooks.Runner = &runs;
        hooks.tabMain = &f.frmTab.tabMain;
        hooks.chkPrintDetail = &f.frmTab.chkPrintDetail;
        main = std::make_unique<FrmMain>(f.frmMain, f.control, f.ui, hooks);
        // An index whose prices start on day 100.
        f.AddIssue("LATE", [](int d) { return d < 100 ? 0.0 : 50.0 + 0.1 * d; });
        f.service.issues.back().firstDay = 100;
    }

    void Execute() { f.frmMain.cmdExecute.Press(); }
};

// A screen Execute refuses: `set` changes the boxes, and the one message holds each of `parts`.
struct Refusal {
    const char* what;
    std::function<void(FrmTab&)> set;
    std::vector<std::string> parts;
};

void ExpectRefused(const Refusal& c) {
    Program p;
    c.set(p.f.frmTab);
    p.Execute();
    ASSERT_EQ(p.f.Messages().size(), 1u) << c.what << "\n"
                                         << (p.f.Messages().empty() ? "" : p.f.Messages()[0]);
    for (const std::string& part : c.parts)
        EXPECT_NE(p.f.Messages()[0].find(part), std::string::npos) << c.what << ": " << part << "\n"
                                                                   << p.f.Messages()[0];
    EXPECT_EQ(p.f.frmTab.grdSummary.Rows(), 3) << c.what; // no run
    EXPECT_TRUE(p.f.frmMain.cmdExecute.Enabled()) << c.what;
}

TEST(RunInputCheck, AnIndexOrDatesTheRunCannotUseAreNamedBeforeTheRun) {
    const std::string again = "then press execute again";
    for (const Refusal& c : std::vector<Refusal>{
             {"Beta/Corr index not in the data",
              [](FrmTab& t) { t.txtStratIndex.SetText("zzzzz "); },
              {"Unable to get prices for ZZZZZ: no issue of the data has that symbol",
               "in the Beta/Corr Index box on the Funds/Index tab", "(SP-CP, for example)", again}},
             {"Beta/Corr index empty",
              [](FrmTab& t) { t.txtStratIndex.SetText("  "); },
              {"the Beta/Corr Index box on the Funds/Index tab is empty", again}},
             {"Beta/Corr index starting after the start day",
              [](FrmTab& t) { t.txtStratIndex.SetText("LATE"); },
              {"Pick new index for alpha or change start date to later value.",
               "The Beta/Corr Index LATE has prices from " + Date(100) +
                   " on, after the start date " + Date(60),
               "in the Beta/Corr Index box on the Funds/Index tab",
               "move the start date on the Strategy tab to " + Date(100) + " or later", again}},
             {"Alpha method without an alpha index",
              [](FrmTab& t) {
                  t.cboStrategy.SetListIndex(AlphaMethod);
                  t.txtAlphaIndex.SetText("");
              },
              {"The Alpha method ranks the funds against an index",
               "the Alpha index box on the Strategy tab is empty", "(SP-CP, for example)", again}},
             {"Alpha index not in the data",
              [](FrmTab& t) {
                  t.cboStrategy.SetListIndex(AlphaMethod);
                  t.txtAlphaIndex.SetText("QQQQ");
              },
              {"Unable to get prices for QQQQ", "in the Alpha index box on the Strategy tab"}},
             {"end date one day after the start date",
              [](FrmTab& t) { t.TxtDayend2.SetText("61"); },
              {"The start date " + Date(60) + " and the end date " + Date(61) +
                   " leave 2 market days to test",
               "fewer than 20 market days mean nothing",
               "move the end date on the Strategy tab to " + Date(79) + " or later, or the " +
                   "start date to " + Date(42) + " or earlier",
               again}},
             {"start date on the end date",
              [](FrmTab& t) { t.TxtDayend2.SetText("60"); },
              {"leave 1 market day to test"}},
         }) {
        ExpectRefused(c);
    }
}

// The RAT correction spreads a slope's distance from the last price over the fund's minimum
// hold: a hold of no days used to end the run with "An totals error has occurred.  Error is:
// 11 Division by zero".
TEST(RunInputCheck, ARatCorrectionOverAHoldOfNoDaysIsNamedBeforeTheRun) {
    const std::string again = "then press execute again";
    for (const Refusal& c : std::vector<Refusal>{
             {"RAT except BAT, slope on both sides, user hold 0",
              [](FrmTab& t) {
                  LinearSlopes(t, SlopeSlope, true, false, false);
                  t.txtUMinHold.SetText("0");
              },
              {"RAT except BAT spreads each linear slope's distance from the last price over the "
               "minimum hold, but the User Min Hold box on the Strategy tab holds 0 days.  Please "
               "type a hold of 1 day or more there, or untick RAT except BAT on the Strategy "
               "tab, " +
               again}},
             {"RAT except BAT, slope selling, money-market hold 0",
              [](FrmTab& t) {
                  LinearSlopes(t, RankSlope, true, false, false);
                  t.txtMmktminhold.SetText(" 0 ");
              },
              {"but the Money Market Min Hold box on the Funds/Index tab holds 0 days", again}},
             {"RAT with BAT under BAT, user hold rounding to 0",
              [](FrmTab& t) {
                  LinearSlopes(t, SlopeSlope, false, true, true);
                  t.txtUMinHold.SetText(".4");
              },
              {"RAT with BAT spreads", "the User Min Hold box on the Strategy tab holds .4 days",
               "or untick RAT with BAT on the Strategy tab"}},
         }) {
        ExpectRefused(c);
    }
}

// Execute from the tool bar takes no focus, so the box the person typed in was never left
// and its checks never ran: a User Min Hold typed as 0 reached the run. The box is left
// first, as a click elsewhere would leave it.
// An optimizer's individual is drawn onto the screen without the boxes' own checks: one whose
// RAT correction would divide by a hold of no days is refused as Execute refuses it, so its
// evaluation fails quietly rather than ending the run in a division by zero.
TEST(RunInputCheck, AnIndividualWithARatOverAHoldOfNoDaysIsRefusedAsExecuteRefusesIt) {
    Program p;
    ProgramOptimizerWindows windows{p.f.frmTab, p.f.frmMain, *p.main, p.f.market,
                                    p.settings, {},          &p.runs};
    for (const char* hold : {"txtUMinHold", "txtMmktminhold"}) {
        SCOPED_TRACE(hold);
        FrmTab& t = p.f.frmTab;
        LinearSlopes(t, SlopeSlope, true, false, false);
        TextBox& box = hold == std::string("txtUMinHold") ? t.txtUMinHold : t.txtMmktminhold;
        box.SetText("0");
        EXPECT_NE(windows.ExecuteRefusal().find("RAT except BAT"), std::string::npos);
        box.SetText("1");
        EXPECT_EQ(windows.ExecuteRefusal().find("RAT except BAT"), std::string::npos);
        LinearSlopes(t, SlopeSlope, false, false, false);
        box.SetText("0");
        EXPECT_EQ(windows.ExecuteRefusal().find("RAT"), std::string::npos);
        box.SetText("1");
    }
}

// The optimizer asks Execute's own check of each individual: dates that leave fewer than 20
// market days, an index without a price on the start date and every other refusal are the
// same words, and a screen Execute runs passes both. Random screens: the seed is printed,
// KV_SEED repeats it and KV_RANDOM_RUNS runs that many seeds from it. Each seed draws its
// cases until both kinds are among them.
TEST(RunInputCheck, TheOptimizersRefusalIsExecutesOnTheSameScreen) {
    for (const unsigned seed : test::RandomSeedsFrom({1u, 1400065u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        std::mt19937 rng(seed);
        const auto between = [&rng](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(rng);
        };
        constexpr int Cases = 60, Enough = 6, MostCases = 600;
        int refused = 0, ran = 0;
        for (int i = 0; i < MostCases && (i < Cases || refused < Enough || ran < Enough); ++i) {
            Program p;
            ProgramOptimizerWindows windows{p.f.frmTab, p.f.frmMain, *p.main, p.f.market,
                                            p.settings, {},          &p.runs};
            FrmTab& t = p.f.frmTab;
            // The in-sample days 100 to 111 of a short set-up, and others around 20 days.
            const int start = between(1, 290);
            t.txtDayone2.SetText(std::to_string(start));
            t.TxtDayend2.SetText(std::to_string(std::min(300, start + between(0, 40))));
            t.txtBuymax.SetText(std::to_string(between(1, 60)));
            if (between(0, 3) == 0) t.txtStratIndex.SetText(between(0, 1) ? "LATE" : "NONE");
            if (between(0, 3) == 0) {
                LinearSlopes(t, SlopeSlope, true, false, false);
                t.txtUMinHold.SetText(between(0, 1) ? "0" : "2");
            }
            const std::string optimizer = windows.ExecuteRefusal();
            SCOPED_TRACE("case " + std::to_string(i) + " KV_SEED=" + std::to_string(seed) + ": " +
                         optimizer);
            p.Execute();
            const std::vector<std::string> said = p.f.Messages();
            if (optimizer.empty()) {
                ++ran;
                EXPECT_EQ(said, std::vector<std::string>{});
                EXPECT_GT(p.f.frmTab.grdSummary.Rows(), 3); // a row for each test case run
            } else {
                ++refused;
                EXPECT_EQ(said, std::vector<std::string>{optimizer});
            }
        }
        EXPECT_GE(refused, Enough) << "KV_SEED=" << seed;
        EXPECT_GE(ran, Enough) << "KV_SEED=" << seed;
        if (HasFailure()) break;
    }
}

TEST(RunInputCheck, AnIndividualOfTooFewMarketDaysIsRefusedAsExecuteRefusesIt) {
    Program p;
    ProgramOptimizerWindows windows{p.f.frmTab, p.f.frmMain, *p.main, p.f.market,
                                    p.settings, {},          &p.runs};
    // In-sample days 100 to 111: twelve days.
    p.f.frmTab.txtDayone2.SetText("100");
    p.f.frmTab.TxtDayend2.SetText("111");
    const std::string refusal = windows.ExecuteRefusal();
    EXPECT_NE(refusal.find(" leave 12 market days to test"), std::string::npos) << refusal;
    p.Execute();
    EXPECT_EQ(p.f.Messages(), std::vector<std::string>{refusal});
}

TEST(RunInputCheck, TheBoxThePersonTypedInIsLeftBeforeTheRun) {
    struct Case {
        const char* what;
        std::function<void(FrmTab&)> set;
        TextBox FrmTab::*box;
        std::string shown;
        std::vector<std::string> messages;
    };
    for (const Case& c : std::vector<Case>{
             {"a hold of no days under RAT, typed",
              [](FrmTab& t) {
                  LinearSlopes(t, SlopeSlope, true, false, false);
                  t.txtUMinHold.TypeText("0");
              },
              &FrmTab::txtUMinHold,
              "1",
              {}},
             {"more funds than a run holds, typed",
              [](FrmTab& t) { t.txtMany.TypeText("1000"); },
              &FrmTab::txtMany,
              "999",
              {"999 is the maximum number of funds"}},
             {"more funds than ten, typed, run as typed",
              [](FrmTab& t) { t.txtMany.TypeText("11"); },
              &FrmTab::txtMany,
              "11",
              {}},
             {"a box left before Execute is not left again",
              [](FrmTab& t) {
                  t.txtMany.TypeText("1000");
                  t.txtMany.PersonLeaves();
                  t.txtMany.SetText("11");
              },
              &FrmTab::txtMany,
              "11",
              {"999 is the maximum number of funds"}},
         }) {
        Program p;
        WireFieldHandlers(p.f.frmTab, p.f.market, p.f.ui);
        c.set(p.f.frmTab);
        p.Execute();
        EXPECT_EQ(p.f.Messages(), c.messages) << c.what;
        EXPECT_EQ((p.f.frmTab.*c.box).Text(), c.shown) << c.what;
        EXPECT_EQ(p.f.frmTab.grdSummary.Rows(), 6) << c.what; // the run went ahead
    }
}

TEST(RunInputCheck, UsableIndexesAndDatesRun) {
    struct Case {
        const char* what;
        std::function<void(FrmTab&)> set;
    };
    for (const Case& c : std::vector<Case>{
             {"the defaults", [](FrmTab&) {}},
             {"a Beta/Corr index starting on the start day",
              [](FrmTab& t) {
                  t.txtStratIndex.SetText("late");
                  t.txtDayone2.SetText("100");
              }},
             {"the Alpha method with its index",
              [](FrmTab& t) {
                  t.cboStrategy.SetListIndex(AlphaMethod);
                  t.txtAlphaIndex.SetText("SP-CP");
              }},
             {"twenty market days", [](FrmTab& t) { t.TxtDayend2.SetText("79"); }},
             // A hold of no days with no RAT correction to spread over it.
             {"RAT except BAT, ranks on both sides",
              [](FrmTab& t) {
                  LinearSlopes(t, 0, true, false, false);
                  t.txtUMinHold.SetText("0");
              }},
             {"RAT except BAT, the slope side non-linear",
              [](FrmTab& t) {
                  LinearSlopes(t, SlopeRank, true, false, false);
                  t.optBuySlope[1].SetValue(true);
                  t.txtUMinHold.SetText("0");
              }},
             {"RAT with BAT without BAT",
              [](FrmTab& t) {
                  LinearSlopes(t, SlopeSlope, false, true, false);
                  t.txtUMinHold.SetText("0");
              }},
             {"RAT except BAT over a hold of a day",
              [](FrmTab& t) {
                  LinearSlopes(t, SlopeSlope, true, false, false);
                  t.txtUMinHold.SetText("1");
                  t.txtMmktminhold.SetText("1");
              }},
         }) {
        Program p;
        c.set(p.f.frmTab);
        p.Execute();
        EXPECT_EQ(p.f.Messages(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(p.f.frmTab.grdSummary.Rows(), 6) << c.what;
    }
}

// A short loss above 100 % took more than a sale held, and the run then listed a test case
// whose equity came back as wiped out: the loss is named before the run.
TEST(RunInputCheck, AShortLossAbove100IsNamedBeforeTheRun) {
    for (const Refusal& c : std::vector<Refusal>{
             {"short loss 150",
              [](FrmTab& t) { t.txtShortsaleloss.SetText("150"); },
              {"\"Short loss\" on the Strategy tab holds 150",
               "Please type a number from 0 to 100 there, then press execute again"}},
             {"short loss 100.5",
              [](FrmTab& t) { t.txtShortsaleloss.SetText("100.5"); },
              {"\"Short loss\" on the Strategy tab holds 100.5"}},
         }) {
        ExpectRefused(c);
    }
    Program p;
    p.f.frmTab.txtShortsaleloss.SetText("100");
    p.Execute();
    EXPECT_EQ(p.f.Messages(), std::vector<std::string>{});
    EXPECT_GT(p.f.frmTab.grdSummary.Rows(), 3);
}

} // namespace
} // namespace kv
