// A run that holds more funds than the market can fill: "Buy and sell using Tallisent"
// with the most funds the strategy screen accepts, on two steadily rising funds and a
// money market that never moves. The ranking never changes (the faster riser first), both
// funds stay inside the Top % group, so every slot past the second holds the money market
// from the first day to the last. The summary then follows from the prices alone: the
// equity ends at the two funds' growth plus one for each money-market slot, every slot
// buys once and is closed once, and the equity never falls.
#include "engine/execute_strategy.h"
#include "engine_context_fixture.h"
#include "strategy/run_parameter_rules.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kv {
namespace {

constexpr int Days = 300;
constexpr int StartDay = 60;

double PriceA(int d) {
    return 10.0 * std::pow(1.001, d);
}
double PriceB(int d) {
    return 20.0 * std::pow(1.0005, d);
}

struct Summary {
    std::vector<std::string> messages;
    int rows = 0;
    double switchesPerYear = 0, annualPct = 0, maxDrawDownPct = 0;
};

Summary RunHolding(int held) {
    test::EngineFixture f(Days);
    f.service.issues.clear();
    f.AddIssue("FUNDA", PriceA);
    f.AddIssue("FUNDB", PriceB);
    f.AddIssue("MMKT", [](int) { return 1.0; });
    f.AddIssue("SP-CP", [](int d) { return 100.0 + 0.05 * d; });
    f.SetUpScreen();
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.frmTab.cboStrategy.SetListIndex(4);
    for (TextBox* box :
         {&f.frmTab.txtMinTS1, &f.frmTab.txtMaxTS1, &f.frmTab.txtMinTS2, &f.frmTab.txtMaxTS2})
        box->SetText("20");
    f.frmTab.txtDayone2.SetText(std::to_string(StartDay));
    f.frmTab.txtMany.SetText(std::to_string(held));
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    Summary s;
    s.messages = f.Messages();
    const Grid& g = f.frmTab.grdSummary;
    s.rows = g.Rows() - 3;
    if (s.rows >= 1) {
        s.switchesPerYear = std::stod(g.TextMatrix(3, 3));
        s.annualPct = std::stod(g.TextMatrix(3, 4));
        s.maxDrawDownPct = std::stod(g.TextMatrix(3, 5));
    }
    return s;
}

TEST(FundsHeld, MoreThanTheMarketFillsHoldTheMoneyMarketAndTheSummaryFollowsFromThePrices) {
    const int most = static_cast<int>(FindRunParameterRule("txtMany")->range.highest);
    const std::vector<Long> days = test::TradingDays(DateSerial(2000, 1, 3), Days);
    const double years =
        static_cast<double>(days[Days - 1] - days[StartDay - 1]) / 365.0; // days 60..300
    const double growthA = PriceA(Days) / PriceA(StartDay);
    const double growthB = PriceB(Days) / PriceB(StartDay);
    // The funds loaded, and the most funds held.
    for (const int held : {3, most}) {
        SCOPED_TRACE(held);
        const Summary s = RunHolding(held);
        EXPECT_EQ(s.messages, std::vector<std::string>{});
        ASSERT_EQ(s.rows, 1);
        const double equity = growthA + growthB + (held - 2);
        const double annualPct = (std::pow(equity / held, 1.0 / years) - 1.0) * 100.0;
        EXPECT_NEAR(s.annualPct, annualPct, 0.002);
        // One purchase on the first day and one close on the last per slot, beyond the
        // purchases that open the test case.
        EXPECT_EQ(s.switchesPerYear, std::nearbyint(held / years));
        EXPECT_EQ(s.maxDrawDownPct, 0.0);
    }
}

} // namespace
} // namespace kv
