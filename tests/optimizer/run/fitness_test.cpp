// The fitness with its penalties, robustness and gate, worked out by hand from the rules.
#include "optimizer/run/fitness.h"

#include "optimizer/settings/frm_opt3.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Only the annual return, UPI and MDD have to be given. The defaults of 4 switches, beta 0.5 and
// correlation 0.5 matter only to a test that turns on a limit for them, and Alpha keeps its own
// default.
EvaluationStatistics Stats(Single ann, Single upi, Single mdd, Single sy = 4, Single beta = 0.5f,
                           Single corr = 0.5f) {
    EvaluationStatistics s;
    s.Ann = ann;
    s.Upi = upi;
    s.Mdd = mdd;
    s.Sy = sy;
    s.Beta = beta;
    s.Corr = corr;
    return s;
}

// Every limit 0 and every penalty off.
FitnessOptions Plain(Integer criterion) {
    FitnessOptions o;
    o.criterion = criterion;
    // Robust() keeps this text, and the robustness tests expect a 10 to move the runs by the
    // factors 1.1 and 0.9.
    o.robustText = "10";
    return o;
}

// Passes no function for moved runs, so it suits only options with maxRobust off; robustness tests
// call ScoreFitness themselves.
FitnessResult Score(const EvaluationStatistics& st, const FitnessOptions& o, Integer rules = 0) {
    return ScoreFitness(st, rules, o, nullptr);
}

TEST(Fitness, ScreenDefaultsAreAnnualWithTheStopPenalty) {
    FrmOpt3 o3;
    const FitnessOptions o = ReadFitnessOptions(o3);
    EXPECT_EQ(o.criterion, 0);
    EXPECT_TRUE(o.penStop);
    EXPECT_DOUBLE_EQ(o.penStopFactor, 0.99);
    EXPECT_FALSE(o.minSy || o.minBeta || o.minCorr || o.maxRobust);
    EXPECT_FALSE(o.average); // "Lowest"
    EXPECT_EQ(o.minAnnual, 0);
    // ANN 12.5 with 4 enabled rules: 12.5 x 0.99^4 = 12.5 x 0.96059601 = 12.007450125.
    const FitnessResult r = ScoreFitness(Stats(12.5f, 1, 10), 4, o, nullptr);
    EXPECT_EQ(r.Fitness, 12.007450125f);
    EXPECT_EQ(r.RobustnessRatio, 0);
    EXPECT_TRUE(r.Accepted);
}

TEST(Fitness, CriterionFollowsTheSelectedButton) {
    FrmOpt3 o3;
    o3.optOptCrit[1].SetValue(true);
    EXPECT_EQ(FitnessCriterionOf(o3), 1);
    // Button 1 is not cleared first, so this also checks that the later selection wins.
    o3.optOptCrit[2].SetValue(true);
    EXPECT_EQ(FitnessCriterionOf(o3), 2);
}

TEST(Fitness, MinimumUpiUnderAnnual) {
    FitnessOptions o = Plain(0);
    o.minUpi = 2;
    EXPECT_EQ(Score(Stats(10, 1.5f, 5), o).Fitness, 7.5f); // x 1.5 / 2 = x 0.75
    EXPECT_EQ(Score(Stats(10, 2.5f, 5), o).Fitness, 10.0f);
    // Scaling by 0 / 2 would give a fitness of 0. The penalty is left out instead, and the
    // rejection shows in Accepted alone.
    const FitnessResult zero = Score(Stats(10, 0, 5), o);
    EXPECT_EQ(zero.Fitness, 10.0f); // unchanged, and the gate refuses it
    EXPECT_FALSE(zero.Accepted);
}

TEST(Fitness, MaximumDrawDownUnderAnnualAndUpiButNotMdd) {
    FitnessOptions o = Plain(0);
    o.maxMdd = 20;
    EXPECT_EQ(Score(Stats(10, 3, 25), o).Fitness, 8.0f); // x 20 / 25
    o.criterion = 1;
    EXPECT_EQ(Score(Stats(10, 3, 25), o).Fitness, 2.4f); // 3 x 0.8
    // Here the drawdown is itself the fitness, so its own limit does not scale it and 25 stays 25.
    o.criterion = 2;
    EXPECT_EQ(Score(Stats(10, 3, 25), o).Fitness, 25.0f);
}

TEST(Fitness, MinimumAnnualUnderUpiAndMdd) {
    FitnessOptions o = Plain(1);
    o.minAnnual = 20;
    EXPECT_EQ(Score(Stats(10, 3, 8), o).Fitness, 1.5f); // 3 x 10 / 20
    // Under criterion 2 a penalty has to raise the fitness, so the ratio is turned over: limit /
    // return, not return / limit.
    o.criterion = 2;
    EXPECT_EQ(Score(Stats(10, 3, 8), o).Fitness, 16.0f); // 8 x 20 / 10
    EXPECT_EQ(Score(Stats(25, 3, 8), o).Fitness, 8.0f);  // 25 is not below the limit
}

TEST(Fitness, MinimumUpiUnderMdd) {
    FitnessOptions o = Plain(2);
    o.minUpi = 2;
    EXPECT_EQ(Score(Stats(10, 1, 8), o).Fitness, 16.0f); // 8 x 2 / 1
}

TEST(Fitness, StopRulePenaltyRaisesMdd) {
    FitnessOptions o = Plain(2);
    o.penStop = true;
    // 0.99^5 is 0.9509900499, the divisor in the expected value. The division is done in double
    // and rounded once to Single, because the comparison is exact.
    o.penStopFactor = 0.99;
    // (1 / 0.99)^5 x 10 = 10.5152...
    EXPECT_EQ(Score(Stats(10, 1, 10), o, 5).Fitness, static_cast<Single>(10.0 / 0.9509900499));
}

TEST(Fitness, SwitchesBetaAndCorrelationPenalties) {
    struct Case {
        Integer criterion;
        bool sy, beta, corr;
        Single expected;
    };
    // Limits: 12 switches, beta 0.5, correlation 0.8; statistics 24, 1.0, 0.8; base 10.
    const std::vector<Case> cases = {
        {0, true, false, false, 5.0f},  {2, true, false, false, 20.0f},
        {1, false, true, false, 5.0f},  {2, false, true, false, 20.0f},
        {0, false, false, true, 10.0f}, // 0.8 is not above the limit
        {0, true, true, false, 2.5f},
    };
    for (const Case& c : cases) {
        FitnessOptions o = Plain(c.criterion);
        o.minSy = c.sy;
        o.sy = 12;
        o.minBeta = c.beta;
        o.beta = 0.5;
        o.minCorr = c.corr;
        o.corr = 0.8;
        // Annual return, UPI and MDD are all 10, so every criterion starts from the same base and
        // the expected value shows the penalty factor alone.
        EXPECT_EQ(Score(Stats(10, 10, 10, 24, 1.0f, 0.8f), o).Fitness, c.expected)
            << c.criterion << c.sy << c.beta << c.corr;
    }
}

// Stands in for the moved runs: it notes each factor it is asked for and answers with the prepared
// returns in call order. `returns` needs one entry for each call, and the object must outlive the
// function from Fn(), which holds its address.
struct MovedRuns {
    std::vector<Single> factors;
    std::vector<Single> returns;
    MovedAnnualReturn Fn() {
        return [this](Single f) {
            factors.push_back(f);
            // The factor has already been added, so the first call sees a size of 1 and reads
            // returns[0].
            return returns[factors.size() - 1];
        };
    }
};

FitnessOptions Robust(Integer criterion, bool average) {
    FitnessOptions o = Plain(criterion);
    o.maxRobust = true;
    o.robustTarget = 0.85;
    o.average = average;
    return o;
}

// The lowest of the returns 10, 11 and 7 is 7, so the ratio is 7 / 10 = 0.7. That is under the
// target of 0.85, and the fitness becomes 10 x 0.7 / 0.85, about 8.24. Under criterion 2 the
// factor is turned over: 20 x 0.85 / 0.7, about 24.29.
TEST(Fitness, LowestRobustnessBelowTheTarget) {
    MovedRuns runs{{}, {11, 7}};
    const FitnessResult r = ScoreFitness(Stats(10, 2, 20), 0, Robust(0, false), runs.Fn());
    // The order counts too: the upward move is run before the downward one, and the returns 11 and
    // 7 are handed out in that order.
    ASSERT_EQ(runs.factors, (std::vector<Single>{1.1f, 0.9f}));
    EXPECT_EQ(r.RobustnessRatio, 0.7f);
    // The ratio is already rounded to Single when it scales the fitness, so the expected value
    // starts from 0.7f; a plain 0.7 could differ in the last digit.
    EXPECT_EQ(r.Fitness, static_cast<Single>(10 * static_cast<double>(0.7f) / 0.85));
    EXPECT_TRUE(r.Accepted);

    MovedRuns mdd{{}, {11, 7}};
    const FitnessResult m = ScoreFitness(Stats(10, 2, 20), 0, Robust(2, false), mdd.Fn());
    EXPECT_EQ(m.Fitness, static_cast<Single>(20 * 0.85 / static_cast<double>(0.7f)));
}

TEST(Fitness, AverageRobustnessAboveTheTargetLeavesTheFitness) {
    MovedRuns runs{{}, {11, 7}};
    const FitnessResult r = ScoreFitness(Stats(10, 2, 20), 0, Robust(0, true), runs.Fn());
    // The unmoved run counts in the average: (10 + 11 + 7) / 3 = 9.333, divided by the base return
    // of 10.
    EXPECT_EQ(r.RobustnessRatio, static_cast<Single>(28.0 / 3 / 10)); // 0.9333...
    EXPECT_EQ(r.Fitness, 10.0f);
}

// The lowest return of -4 would make the ratio -0.4. It is raised to 0 under the annual criterion,
// but to 0.1 under criterion 2, where the ratio is a divisor and 0 would leave no finite result.
TEST(Fitness, LosingMovedRunFloorsTheRatio) {
    MovedRuns runs{{}, {11, -4}};
    const FitnessResult r = ScoreFitness(Stats(10, 2, 20), 0, Robust(0, false), runs.Fn());
    EXPECT_EQ(r.RobustnessRatio, 0.0f);
    EXPECT_EQ(r.Fitness, 0.0f);
    EXPECT_TRUE(r.Accepted); // a fitness of 0 still passes

    MovedRuns mdd{{}, {11, -4}};
    const FitnessResult m = ScoreFitness(Stats(10, 2, 20), 0, Robust(2, false), mdd.Fn());
    EXPECT_EQ(m.RobustnessRatio, 0.1f);
    EXPECT_EQ(m.Fitness, static_cast<Single>(20 * 0.85 / static_cast<double>(0.1f))); // 170
}

TEST(Fitness, RobustFactorThatIsNotANumberIsAnError) {
    FitnessOptions o = Robust(0, false);
    o.robustText = "ten";
    MovedRuns runs{{}, {11, 7}};
    try {
        ScoreFitness(Stats(10, 2, 20), 0, o, runs.Fn());
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 13);
    }
    // The text is converted before the first moved run, so a bad entry costs no evaluation.
    EXPECT_TRUE(runs.factors.empty());
}

// The base return divides the ratio, so a return of 0 leaves none to compute. Both moved runs are
// still made, and the outcome is a rejection, not an error.
TEST(Fitness, ZeroAnnualWithRobustnessIsRejectedAfterItsRuns) {
    MovedRuns runs{{}, {1, 1}};
    const FitnessResult r = ScoreFitness(Stats(0, 2, 20), 0, Robust(0, false), runs.Fn());
    EXPECT_EQ(runs.factors.size(), 2u);
    EXPECT_FALSE(r.Accepted);
}

// The annual return must be above 0, and the UPI above 0 and below 1000. The drawdown must be
// below 1000 under criterion 2 only, so 5000 passes under criterion 1. The gate looks at the
// statistics, which is why a fitness that robustness brings down to 0 can still be accepted.
TEST(Fitness, Gate) {
    struct Case {
        Integer criterion;
        EvaluationStatistics st;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {0, Stats(10, 1, 10), true},     {0, Stats(0, 1, 10), false},
        {0, Stats(-1, 1, 10), false},    {0, Stats(10, 0, 10), false},
        {0, Stats(10, 1000, 10), false}, {0, Stats(10, 999.9f, 10), true},
        {2, Stats(10, 1, 999), true},    {2, Stats(10, 1, 1000), false},
        {1, Stats(10, 1, 5000), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Score(c.st, Plain(c.criterion)).Accepted, c.accepted)
            << c.criterion << " " << c.st.Ann << " " << c.st.Upi << " " << c.st.Mdd;
}

TEST(Fitness, PenaltiesThatDivideByZeroRejectInsteadOfStopping) {
    FitnessOptions o = Plain(2);
    o.penStop = true;
    o.penStopFactor = 0; // 1 / 0 under "MDD"
    EXPECT_FALSE(Score(Stats(10, 1, 10), o, 3).Accepted);

    FitnessOptions s = Plain(2);
    s.minSy = true;
    s.sy = 0; // SY above a limit of 0: x SY / 0
    // The 4 switches are above the limit of 0, so the penalty applies and its factor is 4 / 0.
    EXPECT_FALSE(Score(Stats(10, 1, 10, 4), s).Accepted);

    FitnessOptions b = Plain(0);
    b.minBeta = true;
    b.beta = -1; // beta 0 above a negative limit: x Lb / 0
    EXPECT_FALSE(Score(Stats(10, 1, 10, 4, 0), b).Accepted);
}

} // namespace
} // namespace kv
