// A test case is wiped out (annual -100 %, no beta, no correlation) only when its equity
// stays at 0 to its end day. An equity worn to 0 that comes back above it later is measured
// from its return on; one that ends at 0 is wiped out.
#include "engine/execute_strategy.h"
#include "engine_context_fixture.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

struct Outcome {
    bool cameBack = false; ///< the curve stood at 0 once valued and above 0 later
    bool endsAtZero = false;
    Single annual = 0, beta = 0, correlation = 0;
};

// One test case of buy period 5 where every sale is short-term and loses `loss` %.
Outcome RunWithShortLoss(const std::string& loss, const std::string& slots) {
    test::EngineFixture f;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.frmTab.txtMinhold.SetText("1000");
    f.frmTab.txtShortsaleloss.SetText(loss);
    f.frmTab.txtMany.SetText(slots);
    f.frmTab.txtBuymin.SetText("5");
    f.frmTab.txtBuymax.SetText("5");
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    EXPECT_EQ(f.Messages(), std::vector<std::string>{}) << loss << " " << slots;
    Outcome o;
    bool valued = false, zero = false;
    const DayArray& curve = f.sim.EquityCurve;
    for (int d = 60; d <= f.market.NumDays; ++d) {
        const Single e = curve[static_cast<std::size_t>(d)];
        if (valued && e == 0) zero = true;
        if (zero && e != 0) o.cameBack = true;
        valued = valued || e != 0;
    }
    o.endsAtZero = curve[static_cast<std::size_t>(f.market.NumDays)] == 0;
    o.annual = f.sim.CaseAnnualPct;
    o.beta = f.sim.CaseBeta;
    o.correlation = f.sim.CaseCorrelation;
    return o;
}

TEST(ShortLossWipe, OnlyAnEquityThatStaysAtZeroIsWipedOut) {
    int cameBack = 0, wiped = 0;
    for (const char* loss : {"100", "120", "150", "200"}) {
        for (const char* slots : {"1", "2", "3"}) {
            SCOPED_TRACE(std::string("loss ") + loss + ", " + slots + " funds");
            const Outcome o = RunWithShortLoss(loss, slots);
            if (o.endsAtZero) {
                ++wiped;
                EXPECT_EQ(o.annual, -100.0f);
                EXPECT_EQ(o.beta, 0.0f);
                EXPECT_EQ(o.correlation, 0.0f);
            } else if (o.cameBack) {
                ++cameBack;
                EXPECT_GT(o.annual, -100.0f);
                EXPECT_TRUE(o.beta != 0 || o.correlation != 0);
            }
        }
    }
    // Both kinds of curve were met.
    EXPECT_GT(wiped, 0);
    EXPECT_GT(cameBack, 0);
}

} // namespace
} // namespace kv
