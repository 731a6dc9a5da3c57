// Whole Executes with merged systems on a small market: the blend replaces the last test
// case's curve in the FNU file and its statistics in the summary, a blend that meets a
// wiped-out curve still lists every test case, and a system that starts after the start
// day runs no test case.
#include "engine/execute_strategy.h"
#include "engine/run_end.h"
#include "engine_context_fixture.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "results/screen_run_report.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kv {
namespace {

// Each run writes the FNU file, which the blend rewrites.
void MakeFnuFile(test::EngineFixture& f) {
    WireRunCancel(f.frmTab, f.frmMain, f.control);
    f.frmTab.chkMakeFNU.SetValue(1);
    f.frmTab.txtFnufile.SetText(f.folder.File("RUN.FNU"));
    f.frmTab.txtFnuSymbol.SetText("KVF");
    f.frmTab.txtFnutitle.SetText("Blend");
}

// The FNU file's day values.
std::vector<double> FnuValues(test::EngineFixture& f) {
    const Bytes bytes = ReadFileBytes(f.folder.File("RUN.FNU"));
    std::stringstream text(std::string(bytes.begin(), bytes.end()));
    std::vector<double> values;
    int line = 0;
    for (std::string l; std::getline(text, l); ++line) {
        if (line < 2) continue;
        const auto comma = l.find(',');
        values.push_back(Val(l.substr(comma + 1)));
    }
    return values;
}

struct MergeRun : ::testing::Test {
    test::EngineFixture f;
    MergeRun() { MakeFnuFile(f); }
    std::vector<double> FnuValues() { return kv::FnuValues(f); }
};

TEST_F(MergeRun, ThirtyPercentOfTheIndexBlendsIntoTheLastTestCase) {
    // The strategy alone first: its last test case's curve, days 60..300.
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const DayArray own = f.sim.EquityCurve;
    const Single years = f.params.Years;

    f.frmTab.chkSys1.SetValue(1);
    f.frmTab.txtSys1Name.SetText(" sp-cp");
    f.frmTab.txtSys1Weight.SetText("30");
    f.frmTab.txtSys2Weight.SetText("50"); // system 2 is not ticked: its weight is ignored
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});

    // Each day: 1 + 0.7 x the strategy's return + 0.3 x the index's, from 1.0 on day 60.
    const auto& index = f.service.issues[4].prices;
    ASSERT_EQ(f.service.issues[4].symbol, "SP-CP");
    std::vector<double> expected{1.0};
    for (int d = 61; d <= 300; ++d) {
        const double re = static_cast<double>(own[d]) / own[d - 1] - 1;
        const double ri = static_cast<double>(index[d]) / index[d - 1] - 1;
        expected.push_back(expected.back() * (1 + 0.7 * re + 0.3 * ri));
    }
    const std::vector<double> fnu = FnuValues();
    ASSERT_EQ(fnu.size(), expected.size()); // the last test case only, rewritten
    for (std::size_t i = 0; i < fnu.size(); i += 40)
        EXPECT_NEAR(fnu[i], expected[i], 2e-5 * expected[i]) << i;
    EXPECT_NEAR(fnu.back(), expected.back(), 2e-5 * expected.back());
    EXPECT_NEAR(f.sim.CaseAnnualPct, (std::pow(expected.back(), 1 / years) - 1) * 100, 2e-3);
    EXPECT_EQ(f.sim.EquityCurve[60], 1.0f);
}

// A blend that meets a wiped-out curve: the strategy worn to 0 by a short loss of 100 %, a
// system whose series falls to 0, or shares above 100 % that drive the blend below 0. Every
// test case is listed without a message: as wiped out (annual -100, draw-down 100, no beta
// or correlation) where the blend reaches 0, otherwise with the blend's own numbers. The
// FNU file holds the blend of the strategy's own curve and the systems' series, a share
// that reached 0 moving nothing from then on and the blend worn to 0 below 0.
TEST(MergedRun, ABlendMeetingAWipedOutCurveListsEveryTestCase) {
    struct System {
        const char* name; // "" when the box is not ticked
        double weight;
    };
    struct Case {
        const char* name;
        bool strategyWiped;
        System system1, system2;
        bool blendWiped;
    };
    for (const Case& c : {
             Case{"strategy wiped out, 30 % in the index", true, {"SP-CP", 30}, {"", 0}, false},
             Case{"strategy wiped out, nothing elsewhere", true, {"", 0}, {"SP-CP", 0}, true},
             Case{"strategy wiped out, 80 % and 70 % elsewhere",
                  true,
                  {"SP-CP", 80},
                  {"FUNDA", 70},
                  false},
             Case{"system falls to 0 at 30 %", false, {"GONE", 30}, {"", 0}, false},
             Case{"system falls to 0 at 100 %", false, {"", 0}, {"GONE", 100}, true},
             Case{"system falls 90 % at 150 %", false, {"DROP", 150}, {"", 0}, true},
         }) {
        SCOPED_TRACE(c.name);
        test::EngineFixture g;
        g.AddIssue("GONE", [](int d) { return d < 150 ? 50.0 + d : 0.0; });
        g.AddIssue("DROP", [](int d) { return d < 150 ? 100.0 : 10.0; });
        MakeFnuFile(g);
        g.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        if (c.strategyWiped) {
            g.frmTab.txtMinhold.SetText("1000"); // every sale is short-term
            g.frmTab.txtShortsaleloss.SetText("100");
            g.frmTab.txtBuymin.SetText("5");
            g.frmTab.txtBuymax.SetText("5");
        }
        ExecuteStrategy(g.ctx, TakeRunSetUpValues(g.frmTab));
        ASSERT_EQ(g.Messages(), std::vector<std::string>{});
        const DayArray own = g.sim.EquityCurve;
        const int rows = g.frmTab.grdSummary.Rows();
        EXPECT_EQ(own[300] == 0, c.strategyWiped);

        const auto series = [&](const char* name) {
            for (const auto& issue : g.service.issues)
                if (issue.symbol == name) return issue.prices;
            return std::vector<Single>{};
        };
        struct Share {
            std::vector<Single> values;
            double weight;
            bool gone = false;
        };
        std::vector<Share> shares{{own, 1 - (c.system1.weight + c.system2.weight) / 100}};
        g.frmTab.chkSys1.SetValue(*c.system1.name ? 1 : 0);
        g.frmTab.txtSys1Name.SetText(c.system1.name);
        g.frmTab.txtSys1Weight.SetText(std::to_string(c.system1.weight));
        if (*c.system1.name) shares.push_back({series(c.system1.name), c.system1.weight / 100});
        g.frmTab.chkSys2.SetValue(*c.system2.name ? 1 : 0);
        g.frmTab.txtSys2Name.SetText(c.system2.name);
        g.frmTab.txtSys2Weight.SetText(std::to_string(c.system2.weight));
        if (*c.system2.name) shares.push_back({series(c.system2.name), c.system2.weight / 100});
        ExecuteStrategy(g.ctx, TakeRunSetUpValues(g.frmTab));
        EXPECT_EQ(g.Messages(), std::vector<std::string>{});
        EXPECT_EQ(g.frmTab.grdSummary.Rows(), rows);
        if (g.frmTab.grdSummary.Rows() != rows) continue;

        for (int r = 3; r < rows; ++r) {
            const auto cell = [&](int col) { return g.frmTab.grdSummary.TextMatrix(r, col); };
            for (int col = 0; col < 17; ++col)
                EXPECT_EQ(cell(col).find_first_of("nNiI#"), std::string::npos) << "col " << col;
            if (c.blendWiped) {
                EXPECT_EQ(cell(4).find("-100.000"), 0u) << cell(4); // annual
                EXPECT_EQ(cell(5).find("100.000"), 0u) << cell(5);  // draw-down
                EXPECT_EQ(Val(cell(14)), 0.0) << "beta " << cell(14);
                EXPECT_EQ(Val(cell(15)), 0.0) << "correlation " << cell(15);
            } else {
                EXPECT_GT(Val(cell(4)), -100.0) << cell(4);
                EXPECT_LT(Val(cell(5)), 100.0) << cell(5);
            }
        }

        std::vector<double> expected{1.0};
        for (int d = 61; d <= 300; ++d) {
            double factor = 1;
            for (Share& s : shares) {
                s.gone = s.gone || s.values[d - 1] == 0;
                if (!s.gone)
                    factor += (static_cast<double>(s.values[d]) / s.values[d - 1] - 1) * s.weight;
            }
            expected.push_back(std::max(0.0, expected.back() * factor));
        }
        const std::vector<double> fnu = FnuValues(g);
        EXPECT_EQ(fnu.size(), expected.size());
        if (fnu.size() != expected.size()) continue;
        for (std::size_t i = 0; i < fnu.size(); ++i)
            EXPECT_NEAR(fnu[i], expected[i], 2e-5 * expected[i]) << "day " << 60 + i;
        EXPECT_EQ(fnu.back() == 0, c.blendWiped);
    }
}

// A run of one date has no yearly figures, blended or not: it lists its test cases as the
// same run without the blend does, with an annual return of 0.
TEST_F(MergeRun, ARunOfOneDateListsItsTestCasesWithoutAYearlyFigure) {
    f.frmTab.txtDayone2.SetText("200");
    f.frmTab.TxtDayend2.SetText("200");
    f.frmTab.chkSys1.SetValue(1);
    f.frmTab.txtSys1Name.SetText("SP-CP");
    f.frmTab.txtSys1Weight.SetText("30");
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(f.params.Years, 0.0f);
    EXPECT_EQ(f.sim.CaseAnnualPct, 0.0f);
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3 + 3); // a row for each of buy 20, 30 and 40
    EXPECT_EQ(FnuValues(), std::vector<double>{1.0});
}

TEST_F(MergeRun, ASystemStartingAfterTheStartDayRunsNoTestCase) {
    f.AddIssue("LATE", [](int d) { return d < 100 ? 0.0 : 50.0 + d; });
    f.service.issues.back().firstDay = 100;
    f.frmTab.chkSys1.SetValue(1);
    f.frmTab.txtSys1Name.SetText("LATE");
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0], "LATE does not exist on start date.  Pick a new merge system or "
                               "change start date to later value");
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3); // no summary row
}

} // namespace
} // namespace kv
