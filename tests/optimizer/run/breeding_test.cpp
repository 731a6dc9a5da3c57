// Breeding with scripted draws: population and survivor sizes, parent slots, diversity,
// the roulette wheel, crossover, mutations matched by attempt, refused children and the
// rows kept afterwards.
#include "optimizer/run/breeding.h"

#include "platform/runtime/runtime_error.h"
#include "run_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct BreedingTest : ::testing::Test {
    test::RunWorld w;
    FrmOpt3& o3 = w.screens.frmOpt3();
    FrmResults& res = w.state.frmResults;

    BreedingTest() {
        w.SmallLayout(8);
        w.OnlyStrategy(0); // code 0 ("00000") is admitted, code 16 ("10000") is not
        o3.optFirstPop[1].SetValue(true);
        o3.OptPopSize[1].SetValue(true);
        o3.txtPopSize[1].SetText("4");
        o3.txtSelPct.SetText("50");
        o3.txtMutPct.SetText("0");
        o3.chkrandomMate.SetValue(0);
        o3.chkMinDiversity.SetValue(0);
        o3.optOptCrit[0].SetValue(true);
        w.state.Generation = 2;
    }
    void Ranked(const std::vector<std::string>& rows) {
        for (const auto& r : rows) {
            res.lstResult2.AddItem(r);
            res.lstResults.AddItem(r);
        }
    }
    void Best(const std::vector<std::string>& rows) {
        for (const auto& r : rows) {
            res.lstBest2.AddItem(r);
            res.lstBest.AddItem(r);
        }
    }
};

TEST_F(BreedingTest, ScriptedMatingWithMutationsAndARefusedPair) {
    const std::string high = test::Row("030.00", "00000111");
    const std::string low = test::Row("010.00", "00000000");
    Best({high});
    Ranked({high, low});
    // 6.25 % of 8 x 4 characters: two mutations.
    o3.txtMutPct.SetText("6.25");
    ScriptedRandom random({
        0.0f, 0.99f, // mutation 1: child 1, position Int(0.99 x 8 + 1) = 8
        0.5f, 0.0f,  // mutation 2: child 3, position 1
        0.7f, 0.8f,  // attempt 1: 71 -> slot 1 (c = 75), 81 -> slot 2
        0.2f, 0.9f,  // attempt 2: slot 1, slot 2; mutation 2 turns child 3 into code 16
        0.0f, 0.0f,  // attempt 3: slot 1 twice
    });
    OptimizerContext ctx = w.Context(random);
    BreedNextGeneration(ctx);

    EXPECT_EQ(random.Used(), 10u);
    ASSERT_EQ(w.state.Population.size(), 5u);
    // Crossover after 4 characters: child 1 = slot 1's "0000" + slot 2's "0000".
    EXPECT_EQ(w.state.Population[1], "00000001");
    EXPECT_EQ(w.state.Population[2], "00000111");
    // The refused attempt's children were bred again in the same slots.
    EXPECT_EQ(w.state.Population[3], "00000111");
    EXPECT_EQ(w.state.Population[4], "00000111");
    EXPECT_EQ(w.state.PopulationSize, 4);
    EXPECT_EQ(w.state.Generation, 3);
    EXPECT_EQ(w.state.NextIndividual, 1);
    EXPECT_EQ(w.state.EvaluatedInGeneration, 0);

    // Parents: S = 2, M = 1, so both slots come from the ranked rows. Three of eight
    // positions are split half and half: 3 x 0.5 / 8 = 0.1875 for each parent.
    ASSERT_EQ(w.state.Parents.size(), 3u);
    EXPECT_EQ(w.state.Parents[1], "00000111");
    EXPECT_EQ(w.state.Parents[2], "00000000");
    ASSERT_EQ(res.lstDiversity.ListCount(), 1);
    EXPECT_EQ(res.lstDiversity.List(0), "2   18.75");

    // Kept rows, cut to 151 + 8 characters; the current population starts empty.
    EXPECT_EQ(w.state.BestRows, std::vector<std::string>{high});
    EXPECT_EQ(w.state.RankedRows, (std::vector<std::string>{high, low}));
    EXPECT_EQ(w.state.BestRowsLast, 0);
    EXPECT_EQ(w.state.RankedRowsLast, 1);
    ASSERT_EQ(w.state.HistoryRows.size(), 11u);
    EXPECT_EQ(w.state.HistoryRows[0], high);
    EXPECT_EQ(w.state.HistoryCount, 10);
    EXPECT_EQ(res.lstResults.ListCount(), 0);
    EXPECT_EQ(res.lstResult2.ListCount(), 0);
    EXPECT_EQ(res.lstBest.ListCount(), 1);
}

TEST_F(BreedingTest, PopulationSizeIsAlwaysEven) {
    struct Case {
        bool timesGenes;
        std::string text;
        Integer chromLen;
        Integer expected;
    };
    const std::vector<Case> cases = {
        {false, "50", 8, 50}, {false, "51", 8, 52}, {false, "53", 8, 52}, {true, "2", 37, 74}};
    for (const Case& c : cases) {
        test::RunWorld world;
        world.SmallLayout(c.chromLen);
        world.OnlyStrategy(0);
        FrmOpt3& o = world.screens.frmOpt3();
        o.OptPopSize[c.timesGenes ? 0 : 1].SetValue(true);
        o.txtPopSize[c.timesGenes ? 0 : 1].SetText(c.text);
        o.txtMutPct.SetText("0");
        world.state.Generation = 2;
        const std::string row = test::Row("010.00", std::string(c.chromLen, '0'));
        for (int i = 0; i < 30; ++i) world.state.frmResults.lstResults.AddItem(row);
        world.state.frmResults.lstBest.AddItem(row);
        UniformRandom random;
        OptimizerContext ctx = world.Context(random);
        BreedNextGeneration(ctx);
        EXPECT_EQ(world.state.PopulationSize, c.expected) << c.text;
        EXPECT_EQ(world.state.Population.size(), static_cast<std::size_t>(c.expected) + 1);
    }
}

TEST_F(BreedingTest, SurvivorsOfTheFirstGenerationCountItsSize) {
    w.state.Generation = 1;
    w.state.FirstPopulationSize = 50;
    o3.txtSelPct.SetText("25");
    std::vector<std::string> rows;
    for (int i = 0; i < 51; ++i) rows.push_back(test::Row("010.00", "00000000"));
    Ranked(rows);
    Best({rows[0]});
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    BreedNextGeneration(ctx);
    EXPECT_EQ(w.state.Parents.size(), 39u); // CLng(0.75 x 50) = CLng(37.5) = 38
    EXPECT_EQ(w.state.Generation, 2);
}

TEST_F(BreedingTest, BestListGivesOneSlotFewerThanItCould) {
    o3.txtPopSize[1].SetText("10"); // S = 5 of the bred size 10
    std::vector<std::string> best, ranked;
    for (int i = 0; i < 10; ++i)
        best.push_back(test::Row("0" + std::to_string(90 - i) + ".00",
                                 "00000" + std::string(3, char('0' + i % 2))));
    for (int i = 0; i < 10; ++i) ranked.push_back(test::Row("020.00", "00000010"));
    Best(best);
    Ranked(ranked);
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    BreedNextGeneration(ctx);
    ASSERT_EQ(w.state.Parents.size(), 6u);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(w.state.Parents[static_cast<std::size_t>(s)],
                  best[static_cast<std::size_t>(s - 1)].substr(151));
    EXPECT_EQ(w.state.Parents[5], "00000010");
}

TEST_F(BreedingTest, AfterARestartLoadNoDiversityItemIsAdded) {
    w.state.RestartFlag = -1;
    Best({test::Row("010.00", "00000000")});
    Ranked({test::Row("010.00", "00000000"), test::Row("005.00", "00000000")});
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    BreedNextGeneration(ctx);
    EXPECT_EQ(res.lstDiversity.ListCount(), 0);
    EXPECT_EQ(w.state.Generation, 3);
    EXPECT_EQ(w.state.HistoryCount, 10);
}

TEST_F(BreedingTest, FailuresChangeNothing) {
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    // No best row.
    Ranked({test::Row("010.00", "00000000"), test::Row("005.00", "00000000")});
    EXPECT_THROW(BreedNextGeneration(ctx), RuntimeError);
    // A box that is not a number.
    Best({test::Row("010.00", "00000000")});
    o3.txtSelPct.SetText("half");
    EXPECT_THROW(BreedNextGeneration(ctx), RuntimeError);
    o3.txtSelPct.SetText("50");
    EXPECT_EQ(w.state.Generation, 2);
    EXPECT_EQ(w.state.PopulationSize, 0);
    EXPECT_EQ(res.lstResults.ListCount(), 2);
    EXPECT_EQ(res.lstDiversity.ListCount(), 0);
    EXPECT_TRUE(w.state.Population.empty());
}

// Parents bred under a strategy the screens no longer admit (ticked off during the run):
// past its attempts, mating takes the children as bred, for each individual's own repair to
// draw an admitted strategy; the generation is bred, no error.
TEST_F(BreedingTest, ChildrenOfParentsNoLongerAdmittedAreTakenAsBred) {
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    Best({test::Row("010.00", "00000000")});
    Ranked({test::Row("010.00", "00000000"), test::Row("005.00", "00000000")});
    w.OnlyStrategy(4);
    ASSERT_NO_THROW(BreedNextGeneration(ctx));
    EXPECT_EQ(w.state.Generation, 3);
    EXPECT_EQ(w.state.PopulationSize, 4);
    EXPECT_EQ(w.state.Population.size(), 5u);
    EXPECT_EQ(res.lstResults.ListCount(), 0);
}

TEST_F(BreedingTest, FewerRankedRowsThanSurvivorsAllSurvive) {
    o3.txtPopSize[1].SetText("20"); // S would be 10
    Best({test::Row("010.00", "00000000")});
    Ranked({test::Row("010.00", "00000000"), test::Row("005.00", "00000001"),
            test::Row("004.00", "00000011")});
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    BreedNextGeneration(ctx);
    EXPECT_EQ(w.state.Parents.size(), 4u);
    EXPECT_EQ(w.state.PopulationSize, 20);
}

TEST(Roulette, CumulativePercentagesAndPicks) {
    const std::vector<double> c = CumulativeSelection({0, 1, 1, 1}, {0, 30, 20, 10}, true);
    EXPECT_DOUBLE_EQ(c[1], 50);
    EXPECT_NEAR(c[2], 83.3333333333, 1e-9);
    EXPECT_DOUBLE_EQ(c[3], 100);
    EXPECT_EQ(PickSlot(c, 1), 1);
    EXPECT_EQ(PickSlot(c, 50), 1);
    EXPECT_EQ(PickSlot(c, 51), 2);
    EXPECT_EQ(PickSlot(c, 83), 2);
    EXPECT_EQ(PickSlot(c, 84), 3);
    const std::vector<double> mdd = CumulativeSelection({0, 1, 1}, {0, 5, 10}, false);
    EXPECT_NEAR(mdd[1], 66.6666666667, 1e-9);
    EXPECT_DOUBLE_EQ(mdd[2], 100);
    // A slot of fitness 0 is never picked; a total of 0 shares equally.
    const std::vector<double> zero = CumulativeSelection({0, 1, 1}, {0, 0, 10}, true);
    EXPECT_EQ(PickSlot(zero, 1), 2);
    const std::vector<double> none = CumulativeSelection({0, 1, 1}, {0, 0, 0}, true);
    EXPECT_DOUBLE_EQ(none[1], 50);
}

TEST(Roulette, DampedWeights) {
    EXPECT_FLOAT_EQ(SelectionWeight(true, 20, 12, 8), 0.4f);
    EXPECT_EQ(SelectionWeight(true, 20, 12, 25), 1.0f);
    EXPECT_EQ(SelectionWeight(true, 20, 20, 8), 1.0f);
    EXPECT_EQ(SelectionWeight(false, 20, 12, 8), 1.0f);
}

TEST(Diversity, IdenticalAndHalfSplitParents) {
    const ParentDiversity same = MeasureDiversity({"", "0101", "0101", "0101"}, 4);
    EXPECT_EQ(same.population, 0.0f);
    const ParentDiversity half = MeasureDiversity({"", "1111", "0000"}, 4);
    EXPECT_EQ(half.population, 50.0f);
    EXPECT_EQ(half.individual[1], 50.0f);
    EXPECT_EQ(DiversityItem(4, 17.36842f), "4   17.36842");
}

} // namespace
} // namespace kv
