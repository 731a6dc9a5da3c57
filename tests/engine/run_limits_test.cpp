// Runs at the edges a new user reaches: test cases too short to reach a day that lets
// events through still answer Cancel, a run with more test cases than a test-case number
// holds is refused before it starts, and a short loss that wipes the equity out still
// gives every statistic as a number, also when the haircuts' rounding leaves it below 0.
#include "engine/execute_strategy.h"
#include "engine/run_end.h"
#include "engine/run_parameters.h"
#include "engine_context_fixture.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace kv {
namespace {

struct RunLimits : ::testing::Test {
    test::EngineFixture f;
    RunLimits() {
        WireRunCancel(f.frmTab, f.frmMain, f.control);
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    int DataRows() const { return f.frmTab.grdSummary.Rows() - 3; }
};

TEST_F(RunLimits, CancelAnswersBetweenTestCasesThatReachNoPumpDay) {
    // Days 60..70 hold no multiple of 75: the days themselves never let events through.
    f.frmTab.txtBuymin.SetText("10");
    f.frmTab.txtBuymax.SetText("50");
    f.frmTab.txtBuyDelta.SetText("1");
    f.frmTab.TxtDayend2.SetText("70");
    f.ui.SetEventPumpHook([&] { f.frmTab.cmdCancel.Press(); });
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_TRUE(f.control.CancelRequested);
    EXPECT_EQ(DataRows(), 1); // the first test case, then Cancel
}

TEST_F(RunLimits, MoreTestCasesThanANumberHoldsAreRefusedBeforeTheRun) {
    struct Case {
        const char *buyMin, *buyMax, *buyStep, *sellMin, *sellMax, *sellStep;
        int sellEqualsBuy;
        const char* message; // "" when the run starts
    };
    const std::string again =
        ".  Please narrow the period ranges or raise their steps, then press execute again";
    for (const Case& c : {
             Case{"1", "300", "1", "1", "300", "1", 0, "90,000"},
             Case{"1", "182", "1", "2", "181", "1", 0, "32,760"}, // 182 x 180 = 32,760
             Case{"1", "182", "1", "1", "181", "1", 0, "32,942"}, // 182 x 181
             Case{"10", "5212", "1", "10", "55", "1", 0, "239,338"},
         }) {
        test::EngineFixture g;
        g.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        g.frmTab.txtBuymin.SetText(c.buyMin);
        g.frmTab.txtBuymax.SetText(c.buyMax);
        g.frmTab.txtBuyDelta.SetText(c.buyStep);
        g.frmTab.txtSelmin.SetText(c.sellMin);
        g.frmTab.txtSelmax.SetText(c.sellMax);
        g.frmTab.txtSelDelta.SetText(c.sellStep);
        g.frmTab.chkBuysel.SetValue(c.sellEqualsBuy);
        // Only the refusal is looked at: a run that starts is stopped at once.
        g.ui.SetEventPumpHook([&] { g.control.CancelRequested = true; });
        g.frmTab.TxtDayend2.SetText("62");
        g.frmTab.txtDayone2.SetText("61");
        ExecuteStrategy(g.ctx, TakeRunSetUpValues(g.frmTab));
        const std::string count = c.message;
        if (count == "32,760") {
            // Short of the limit: the run starts (what it finds on so short a market aside).
            for (const std::string& m : g.Messages())
                EXPECT_EQ(m.find("test cases"), std::string::npos) << m;
            continue;
        }
        EXPECT_EQ(g.Messages(),
                  std::vector<std::string>{"These buy and sell periods make " + count +
                                           " test cases; a run holds at most "
                                           "32,767" +
                                           again})
            << count;
        EXPECT_FALSE(std::filesystem::exists(g.frmTab.txtSummaryFile.Text()));
        EXPECT_EQ(g.frmTab.grdSummary.Rows() - 3, 0);
    }
}

TEST(LoopTestCaseCount, CountsWhatTheLoopsRun) {
    struct Case {
        Integer min, max, step, smin, smax, sstep;
        bool sellEqualsBuy;
        long long count;
    };
    for (const Case& c :
         {Case{20, 40, 10, 0, 0, 1, true, 3}, Case{20, 45, 10, 5, 9, 2, false, 9},
          Case{40, 20, 1, 1, 2, 1, false, 0}, Case{1, 1, 1, 1, 32767, 1, false, 32767}}) {
        RunParameters p;
        p.BuyPeriodMin = c.min;
        p.BuyPeriodMax = c.max;
        p.BuyPeriodStep = c.step;
        p.SellPeriodMin = c.smin;
        p.SellPeriodMax = c.smax;
        p.SellPeriodStep = c.sstep;
        EXPECT_EQ(LoopTestCaseCount(p, c.sellEqualsBuy), c.count) << c.min << ".." << c.max;
    }
    RunParameters pairwise;
    pairwise.StrategyIndex = 4;
    pairwise.MinTS1 = 1;
    pairwise.MaxTS1 = 200;
    pairwise.DeltaTS1 = 1;
    pairwise.MinTS2 = 1;
    pairwise.MaxTS2 = 200;
    pairwise.DeltaTS2 = 1;
    EXPECT_EQ(LoopTestCaseCount(pairwise, false), 40000);
}

TEST_F(RunLimits, AShortLossOfAHundredPercentEndsWithNumbers) {
    for (const char* loss : {"100", "99.9", "99"}) {
        test::EngineFixture g;
        g.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        g.frmTab.txtMinhold.SetText("1000"); // every sale is short-term
        g.frmTab.txtShortsaleloss.SetText(loss);
        g.frmTab.txtBuymin.SetText("5");
        g.frmTab.txtBuymax.SetText("5");
        ExecuteStrategy(g.ctx, TakeRunSetUpValues(g.frmTab));
        EXPECT_EQ(g.Messages(), std::vector<std::string>{}) << loss;
        ASSERT_EQ(g.frmTab.grdSummary.Rows(), 4) << loss;
        for (int c = 0; c < 17; ++c) {
            const std::string cell = g.frmTab.grdSummary.TextMatrix(3, c);
            EXPECT_EQ(cell.find_first_of("nNiI#"), std::string::npos)
                << loss << " col " << c << ": " << cell;
        }
        EXPECT_EQ(g.frmTab.grdSummary.TextMatrix(3, 4).find("-100"), 0u) << loss;
    }
}

// Short losses of 99 % taken over and over by two balanced slots wear the equity down to
// a few of the smallest Single steps. There a haircut rounds to more than the slot's whole
// value, and balancing hands the deficit on: the equity is valued a step or two below 0,
// on some days (a) or up to the last (b). Either way the equity is wiped out: the test
// case is listed as one worn to exactly 0, and no day's value in the FNU file is below 0.
TEST(WornBelowZero, RepeatedShortLossesOfNinetyNinePercentListTheTestCaseAsWipedOut) {
    struct Case {
        int days, funds, cycleDays;
        double swing;
        const char *delay, *buyPeriod;
    };
    for (const Case& c : {
             Case{160, 4, 12, 0.1, "1", "1"}, // (b)
             Case{170, 5, 16, 0.2, "1", "2"}, // (b)
             Case{180, 5, 16, 0.2, "0", "1"}, // (b)
             Case{140, 6, 12, 0.2, "0", "2"}, // (a), worn to 0 by the last day
         }) {
        const std::string name = std::to_string(c.days) + " days, " + std::to_string(c.funds) +
                                 " funds, delay " + c.delay + ", buy " + c.buyPeriod;
        test::EngineFixture g(c.days);
        // The lead goes round the funds, each a sine a fraction of a cycle behind the last.
        g.service.issues.clear();
        for (int k = 0; k < c.funds; ++k) {
            g.AddIssue(std::string("FUND") + static_cast<char>('A' + k), [&c, k](int d) {
                const double phase =
                    static_cast<double>(d) / c.cycleDays - static_cast<double>(k) / c.funds;
                return 10.0 * (1 + c.swing * std::sin(2 * M_PI * phase));
            });
        }
        g.AddIssue("MMKT", [](int d) { return 1.0 + 0.0001 * d; });
        g.AddIssue("SP-CP", [](int d) { return 100.0 + 0.05 * d + 2 * std::sin(d / 11.0); });
        g.SetUpScreen();
        g.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        g.frmTab.txtDayone2.SetText("20");
        g.frmTab.txtMany.SetText("2");
        g.frmTab.chkBalanceFunds.SetValue(1);
        g.frmTab.txtDelay.SetText(c.delay);
        g.frmTab.txtBuymin.SetText(c.buyPeriod);
        g.frmTab.txtBuymax.SetText(c.buyPeriod);
        g.frmTab.txtUMinHold.SetText("1");
        g.frmTab.txtMmktminhold.SetText("1");
        g.frmTab.txtMinhold.SetText("1000"); // every sale is short-term
        g.frmTab.txtShortsaleloss.SetText("99");
        g.frmTab.chkMakeFNU.SetValue(1);
        g.frmTab.txtFnufile.SetText(g.folder.File("RUN.FNU"));
        g.frmTab.txtFnuSymbol.SetText("KVF");
        g.frmTab.txtFnutitle.SetText("Worn");
        ExecuteStrategy(g.ctx, TakeRunSetUpValues(g.frmTab));

        SCOPED_TRACE(name);
        EXPECT_EQ(g.Messages(), std::vector<std::string>{});
        EXPECT_EQ(g.frmTab.grdSummary.Rows(), 4);
        if (g.frmTab.grdSummary.Rows() != 4) continue;
        const auto cell = [&](int col) { return g.frmTab.grdSummary.TextMatrix(3, col); };
        for (int col = 0; col < 17; ++col)
            EXPECT_EQ(cell(col).find_first_of("nNiI#"), std::string::npos) << "col " << col;
        EXPECT_EQ(cell(4).find("-100.000"), 0u) << cell(4); // annual
        EXPECT_EQ(cell(5).find("100.000"), 0u) << cell(5);  // draw-down
        EXPECT_EQ(Val(cell(14)), 0.0) << "beta " << cell(14);
        EXPECT_EQ(Val(cell(15)), 0.0) << "correlation " << cell(15);

        // The FNU file: one line a day from the start day, none below 0, the last at 0.
        const Bytes bytes = ReadFileBytes(g.folder.File("RUN.FNU"));
        std::istringstream text(std::string(bytes.begin(), bytes.end()));
        std::vector<double> values;
        int line = 0;
        for (std::string l; std::getline(text, l); ++line) {
            if (line >= 2) values.push_back(Val(l.substr(l.find(',') + 1)));
        }
        EXPECT_EQ(values.size(), static_cast<std::size_t>(c.days - 20 + 1));
        bool belowZero = false;
        for (double v : values) belowZero = belowZero || v < 0;
        EXPECT_FALSE(belowZero);
        EXPECT_FALSE(values.empty() || values.back() != 0.0);
    }
}

} // namespace
} // namespace kv
