// The run's parameter snapshot: conversions, the balancing rule, the checks that keep a
// run from hanging, and the test-case count.
#include "engine/run_parameters.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/loaded_value_bounds.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

// One row of the count table: the two period ranges, the choice that sell equals buy, and the
// number of test cases expected from them.
struct CountCase {
    Integer buyMin, buyMax, buyStep, sellMin, sellMax, sellStep;
    bool sellEqualsBuy;
    Long expected;
};

class TestCaseCountTest : public ::testing::TestWithParam<CountCase> {};

// Copies the row into an otherwise default RunParameters, so the count can depend on nothing but
// the six range fields and the flag.
TEST_P(TestCaseCountTest, FromThePeriodRanges) {
    const CountCase c = GetParam();
    RunParameters p;
    p.BuyPeriodMin = c.buyMin;
    p.BuyPeriodMax = c.buyMax;
    p.BuyPeriodStep = c.buyStep;
    p.SellPeriodMin = c.sellMin;
    p.SellPeriodMax = c.sellMax;
    p.SellPeriodStep = c.sellStep;
    EXPECT_EQ(CountTestCases(p, c.sellEqualsBuy), c.expected);
}

// Without the flag, the count is the number of buy periods times the number of sell periods. For
// example, 29..29 is one buy period and 5..50 step 1 is 46 sell periods, so 46.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TestCaseCountTest,
    ::testing::Values(CountCase{10, 50, 10, 0, 0, 1, true, 5},    // sell fields ignored
                      CountCase{10, 50, 10, 5, 20, 5, false, 20}, // 5 x 4
                      CountCase{10, 30, 10, 1, 1, 1, true, 3},
                      CountCase{10, 20, 10, 5, 15, 5, false, 6}, // 2 x 3
                      CountCase{29, 29, 1, 5, 50, 1, false, 46},
                      CountCase{10, 10, 100, 5, 5, 1, true, 0})); // R(0.5) is 0

// The number in the box name is the index into StopDays, and the box's own index picks the field:
// 0 FirstFrom, 1 FirstTo, 2 SecondFrom, 3 SecondTo. Text after a leading number is dropped, text
// without one gives 0, and spaces around a number do no harm.
TEST(RunParametersTest, LeadingNumbersAndDayWindows) {
    FrmTab t;
    t.txtSL0day[0].SetText("12abc");
    t.txtSL0day[1].SetText("abc");
    t.txtSL17day[3].SetText(" 7 ");
    t.txtsl7day[2].SetText("2.5");
    RunParameters p;
    ReadStopDays(p, TakeRunSetUpValues(t).Parameters);
    EXPECT_EQ(p.StopDays[0].FirstFrom, 12);
    EXPECT_EQ(p.StopDays[0].FirstTo, 0);
    EXPECT_EQ(p.StopDays[17].SecondTo, 7);
    EXPECT_EQ(p.StopDays[7].SecondFrom, 2); // halves to even
}

TEST(RunParametersTest, ScreenFieldsAndTopPercent) {
    FrmTab t;
    // Two entries are added so that index 1 exists to be selected; StrategyIndex is that
    // zero-based list index.
    t.cboStrategy.AddItem("a");
    t.cboStrategy.AddItem("b");
    t.cboStrategy.SetListIndex(1);
    t.txtTopholdpcent.SetText("25");
    t.txtBuymin.SetText("20");
    t.txtBuymax.SetText("60");
    t.txtBuyDelta.SetText("10");
    t.txtDelay.SetText("1");
    t.optSellSlope[2].SetValue(true);
    RunParameters p;
    ReadScreenParameters(p, TakeRunSetUpValues(t).Parameters);
    EXPECT_EQ(p.StrategyIndex, 1);
    // The screen holds a percentage and the run a fraction: 25 becomes 0.25.
    EXPECT_FLOAT_EQ(p.TopHoldFraction, 0.25f);
    EXPECT_EQ(p.BuyPeriodMin, 20);
    EXPECT_EQ(p.BuyPeriodMax, 60);
    EXPECT_EQ(p.DelayDays, 1);
    EXPECT_EQ(p.BuySlopeType, 1); // the design selects "Non-linear"
    EXPECT_EQ(p.SellSlopeType, 2);
}

// A market risk of 1 switches balancing off in the run's parameters but leaves the box on the
// screen ticked. That is why setting the risk back to 0 brings balancing back without another
// tick. The second read reuses p, so it must overwrite the earlier value.
TEST(RunParametersTest, BalancingOffWithMarketRisk) {
    FrmTab t;
    t.chkBalanceFunds.SetValue(1);
    t.txtMarketRisk.SetText("1");
    RunParameters p;
    ReadScreenParameters(p, TakeRunSetUpValues(t).Parameters);
    EXPECT_NE(p.BalanceFunds, 1);
    EXPECT_EQ(t.chkBalanceFunds.Value(), 1);
    t.txtMarketRisk.SetText("0");
    ReadScreenParameters(p, TakeRunSetUpValues(t).Parameters);
    EXPECT_EQ(p.BalanceFunds, 1);
}

// These boxes do not take a leading number as txtBuymin does: "8x" is a problem, not 8. The
// problem text names the box by its screen title and quotes what it holds.
TEST(RunParametersTest, StrictTextsAreRefusedWhenTaken) {
    FrmTab t;
    t.txtBuyAnn[0].SetText("8x");
    std::string problem;
    TakeRunSetUpValues(t, &problem);
    EXPECT_NE(problem.find(StrategyBoxTitle("txtBuyAnn(0)") + " holds 8x"), std::string::npos)
        << problem;
    // Puts the first box right, so that the next problem comes from txtSellDays alone.
    t.txtBuyAnn[0].SetText("8");
    t.txtSellDays[1].SetText("40000"); // past an Integer
    TakeRunSetUpValues(t, &problem);
    EXPECT_NE(problem.find(StrategyBoxTitle("txtSellDays(1)") + " holds 40000"), std::string::npos)
        << problem;
}

TEST(RunParametersTest, SettingsThatWouldHangOrOverstepAreRefused) {
    // The smallest settings that pass. They are checked first, because the refusals below mean
    // something only if the unchanged settings are accepted.
    RunParameters ok;
    ok.NumHoldingSlots = 1;
    ok.BuyPeriodStep = 1;
    ok.SellPeriodStep = 1;
    ok.DeltaTS1 = 1;
    ok.DeltaTS2 = 1;
    EXPECT_EQ(ParameterProblem(ok), "");
    // Each change is made to a fresh copy of ok, so one refusal cannot be caused by an earlier
    // change.
    auto problem = [&](auto change) {
        RunParameters p = ok;
        change(p);
        return ParameterProblem(p);
    };
    EXPECT_EQ(problem([](RunParameters& p) { p.BuyPeriodStep = 0; }),
              "The buy period step must be 1 or more.  Please correct it, then press execute "
              "again");
    EXPECT_NE(problem([](RunParameters& p) { p.SellPeriodStep = -1; }), "");
    // Strategy 4 steps through the TS1 and TS2 ranges, so a zero DeltaTS2 is refused there, while
    // the next check shows that a zero buy period step is accepted.
    EXPECT_NE(problem([](RunParameters& p) {
                  p.StrategyIndex = 4;
                  p.DeltaTS2 = 0;
              }),
              "");
    EXPECT_EQ(problem([](RunParameters& p) {
                  p.StrategyIndex = 4;
                  p.BuyPeriodStep = 0;
              }),
              "");
    EXPECT_NE(problem([](RunParameters& p) { p.DelayDays = 2; }), "");
    EXPECT_NE(problem([](RunParameters& p) { p.NumHoldingSlots = 0; }), "");
    // 101 and -1 lie just outside the range of a percentage.
    EXPECT_NE(problem([](RunParameters& p) { p.MarketRisk = 101; }), "");
    EXPECT_NE(problem([](RunParameters& p) { p.MarketRisk = -1; }), "");
}

// TS1 takes 3, 6 and 9, and TS2 takes 2, 3 and 4, which makes 3 x 3 = 9. The count works on the
// period fields, so 9 shows that the ranges were copied there; the copy has to come before the
// count.
TEST(RunParametersTest, PairwiseRangesReplaceThePeriods) {
    RunParameters p;
    p.MinTS1 = 3;
    p.MaxTS1 = 9;
    p.DeltaTS1 = 3;
    p.MinTS2 = 2;
    p.MaxTS2 = 4;
    p.DeltaTS2 = 1;
    ApplyPairwiseRanges(p);
    EXPECT_EQ(CountTestCases(p, false), 9);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// What one box's text gives the run when its values are taken, and whether it is refused.
struct TakeCase {
    const char* what;
    std::function<void(FrmTab&)> setUp;
    // Picks the one converted value that the row is about. It is not called for a refused row, so
    // expected has no effect there.
    std::function<double(const RunSetUpValues&)> value;
    double expected;
    bool refused;
};

class TakenValueTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(TakenValueTest, ConvertedAsTheRunReadsIt) {
    const TakeCase& c = GetParam();
    FrmTab t;
    c.setUp(t);
    std::string problem;
    const RunSetUpValues v = TakeRunSetUpValues(t, &problem);
    // A refusal shows as a problem text that is not empty.
    EXPECT_EQ(!problem.empty(), c.refused) << c.what << ": " << problem;
    if (!c.refused) {
        EXPECT_EQ(c.value(v), c.expected) << c.what;
    }
}

// This and the next three functions fill the value column. They widen to double, which holds an
// Integer or a Single exactly, so the table can compare with plain equality.
double BuyMin(const RunSetUpValues& v) {
    return v.Parameters.BuyPeriodMin;
}
double BoomMin(const RunSetUpValues& v) {
    return v.Ranking.txtBOmin;
}
double BatMin(const RunSetUpValues& v) {
    return v.Ranking.txtBatmin;
}
// The row for this box expects 0.1f, not 0.1: the Single nearest to 0.1 stays a different number
// after widening.
double Pop(const RunSetUpValues& v) {
    return v.Ranking.txtTrend;
}

// Builds a row's setUp step. The optional further step runs first and the text is set last; an
// empty one is skipped, since calling an empty std::function throws.
std::function<void(FrmTab&)> Text(TextBox FrmTab::*box, const char* text,
                                  std::function<void(FrmTab&)> more = {}) {
    // Captures by value because the step runs long after this function has returned. For text that
    // copies just the pointer, so pass string literals, which live as long as the program.
    return [=](FrmTab& t) {
        if (more) more(t);
        (t.*box).SetText(text);
    };
}

const auto BoomOn = [](FrmTab& t) { t.chkBO.SetValue(1); };
// Both the ticked box and the strategy matter: "NaN" in txtBatmin is refused under index 3 but
// gives 0 without a problem under index 1. The loop adds entries until the index exists, four of
// them for index 3.
const auto BatOn = [](int strategy) {
    return [strategy](FrmTab& t) {
        while (t.cboStrategy.ListCount() <= strategy) t.cboStrategy.AddItem("strategy");
        t.cboStrategy.SetListIndex(strategy);
        t.chkBat.SetValue(1);
    };
};

// Halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and 4.5 gives 4. An Integer ends at
// 32767, so 32768 is refused, as is -40000 below its lower end of -32768. The BOOM minimum is
// checked only while its box is ticked: 4294967296 passes as 0 without it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TakenValueTest,
    ::testing::Values(
        TakeCase{"half to even down", Text(&FrmTab::txtBuymin, "2.5"), BuyMin, 2, false},
        TakeCase{"half to even up", Text(&FrmTab::txtBuymin, "3.5"), BuyMin, 4, false},
        TakeCase{"the leading number", Text(&FrmTab::txtBuymin, "12 abc"), BuyMin, 12, false},
        TakeCase{"no leading number", Text(&FrmTab::txtBuymin, "abc"), BuyMin, 0, false},
        TakeCase{"past an Integer", Text(&FrmTab::txtBuymin, "32768"), BuyMin, 0, true},
        TakeCase{"a single", Text(&FrmTab::txtTrend, "0.1"), Pop, 0.1f, false},
        TakeCase{"BOOM min read", Text(&FrmTab::txtBOmin, "-40000", BoomOn), BoomMin, 0, true},
        TakeCase{"BOOM min strict", Text(&FrmTab::txtBOmin, "12 abc", BoomOn), BoomMin, 0, true},
        TakeCase{"BOOM min rounded", Text(&FrmTab::txtBOmin, "4.5", BoomOn), BoomMin, 4, false},
        TakeCase{"BOOM min unread", Text(&FrmTab::txtBOmin, "4294967296"), BoomMin, 0, false},
        TakeCase{"BAT min under SlopeSlope", Text(&FrmTab::txtBatmin, "NaN", BatOn(3)), BatMin, 0,
                 true},
        TakeCase{"BAT min under another slope strategy", Text(&FrmTab::txtBatmin, "NaN", BatOn(1)),
                 BatMin, 0, false}));

} // namespace
} // namespace kv
