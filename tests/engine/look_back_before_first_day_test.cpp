// A look-back that reaches before the first day of data (an EMA stop adjusted over 200
// index days with the form's start day) still runs: the available funds are counted from
// day 1 instead of failing every test case.
#include "engine/test_case_loop.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Growing;
using test::SimulationFixture;

constexpr int Days = 120;

TEST(LookBackBeforeFirstDay, AvailableFundsCountFromDayOne) {
    SimulationFixture f;
    f.Load({"AAA", "BBB", "CCC", "MMF"},
           {Growing(Days, 10, 1.005), Growing(Days, 20, 1.002), Growing(Days, 20, 1.0),
            Growing(Days, 1, 1.0001)},
           Days);
    f.params.Lookbacks.EmaLookback = 200; // "Adjust EMA Stop" with its 200 EMA days
    f.Prepare();
    ASSERT_EQ(f.Run(), TestCaseLoopEnd::Completed);
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    // Four funds priced on day 1, Top % 25: the top group is the one leading fund.
    EXPECT_EQ(f.sim.FundsAvailable, 4);
    const auto& a = f.md.PriceTable[1].Price;
    const double ownReturn = static_cast<double>(a[Days]) / a[10];
    EXPECT_NEAR(f.sim.Equity, ownReturn, 2e-6 * ownReturn);
}

} // namespace
} // namespace kv
