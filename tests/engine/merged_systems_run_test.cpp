// Whole Executes with merged systems on a small market: the blend replaces the last test
// case's curve in the FNU file and its statistics in the summary, and a system that starts
// after the start day runs no test case.
#include "engine/execute_strategy.h"
#include "engine/run_end.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine_context_fixture.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "results/screen_run_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace kv {
namespace {

struct MergeRun : ::testing::Test {
    test::EngineFixture f;
    MergeRun() {
        WireRunCancel(f.frmTab, f.frmMain, f.control);
        f.frmTab.chkMakeFNU.SetValue(1);
        f.frmTab.txtFnufile.SetText(f.folder.File("RUN.FNU"));
        f.frmTab.txtFnuSymbol.SetText("KVF");
        f.frmTab.txtFnutitle.SetText("Blend");
    }
    // The FNU file's day values.
    std::vector<double> FnuValues() {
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
