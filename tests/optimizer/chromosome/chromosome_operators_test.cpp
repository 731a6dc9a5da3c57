// The chromosome operators with scripted draws: how many draws each takes, in which
// order they fill which positions, and which strategy codes the boxes admit.
#include "optimizer/chromosome/chromosome_operators.h"

#include "chromosome_test_support.h"
#include "marketdata/family_file.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kv {
namespace {

// Draws that give these bits: "1" as 0.75, "0" as 0.25.
std::vector<Single> DrawsFor(const std::string& bits) {
    std::vector<Single> draws;
    for (char c : bits) draws.push_back(c == '1' ? 0.75f : 0.25f);
    return draws;
}

class OperatorsTest : public ::testing::Test {
protected:
    OperatorsTest() {
        screens.AllOff();
        for (int i = 0; i <= 12; ++i) screens.o1.chkStrategy[i].SetValue(0);
        for (CheckBox* b : SlopeBoxes()) b->SetValue(0);
        // Only genes 5-9 and 14-16: gene 6 at 4..8, gene 7 at 9..14, gene 8 at 15..20,
        // gene 9 at 21..25; 38 characters.
        BuildGeneTable(screens.Refs(), buffers, state);
    }

    std::vector<CheckBox*> SlopeBoxes() {
        FrmOpt& o = screens.o1;
        return {&o.chkSlope1L, &o.chkSlope1N, &o.chkSlope1Q, &o.chkSlope2L,
                &o.chkSlope2N, &o.chkSlope2Q, &o.chkSlope3L, &o.chkSlope3N,
                &o.chkSlope3Q, &o.chkSlope4L, &o.chkSlope4N, &o.chkSlope4Q};
    }

    StrategyAdmissionScreens Admission() const { return {screens.o1, screens.o4}; }

    // Fills GeneBits from a 38-character text.
    void Fill(const std::string& bits) {
        ASSERT_EQ(bits.size(), 38u);
        state.GeneBits.LoadFrom(bits);
    }

    test::GeneScreens screens;
    FamilyFileBuffers buffers;
    ChromosomeState state;
};

TEST_F(OperatorsTest, RandomBitIsOneFromHalfUpComparedAsSingle) {
    ScriptedRandom r({0.5f, 0.49999997f, 0.0f, 0.99999994f});
    EXPECT_EQ(RandomBit(r), '1');
    EXPECT_EQ(RandomBit(r), '0');
    EXPECT_EQ(RandomBit(r), '0');
    EXPECT_EQ(RandomBit(r), '1');
}

TEST_F(OperatorsTest, RandomizeChromosomeDrawsOncePerPositionInOrder) {
    const std::string bits = "1011001110"
                             "0001111010"
                             "1100110011"
                             "01011010";
    ScriptedRandom r(DrawsFor(bits));
    RandomizeChromosome(state, r);
    EXPECT_EQ(r.Used(), 38u);
    EXPECT_EQ(state.GeneBits.Join(), bits);
    EXPECT_EQ(state.Chromosome, ""); // joined only by the next repair
}

TEST_F(OperatorsTest, RandomizeChromosomeFromTheProgramsGeneratorStartsWithItsFirstDraws) {
    UniformRandom r; // 0.7055475, 0.5334240, 0.5795186, ...
    RandomizeChromosome(state, r);
    EXPECT_EQ(state.GeneBits.Join().substr(0, 3), "111");
    EXPECT_EQ(state.GeneBits.Join().size(), 38u);
}

// Boxes that must all be checked for each code, written out from the admission table.
const std::map<int, std::vector<std::string>> kAdmission = {
    {0, {"S0"}},
    {1, {"S1", "1L"}},
    {2, {"S1", "1N"}},
    {3, {"S1", "1Q"}},
    {4, {"S2", "2L"}},
    {5, {"S2", "2N"}},
    {6, {"S2", "2Q"}},
    {7, {"S3", "3L", "4L"}},
    {8, {"S3", "3L", "4N"}},
    {9, {"S3", "3L", "4Q"}},
    {10, {"S3", "3N", "4L"}},
    {11, {"S3", "3N", "4N"}},
    {12, {"S3", "3N", "4Q"}},
    {13, {"S3", "3Q", "4L"}},
    {14, {"S3", "3Q", "4N"}},
    {15, {"S3", "3Q", "4Q"}},
    {16, {"S4"}},
    {17, {"S5"}},
    {18, {"S6"}},
    {19, {"S7"}},
    {20, {"S8"}},
    {21, {"S9"}},
    {22, {"S10"}},
    {23, {"S0", "POP"}},
    {24, {"S11"}},
    {25, {"S5", "POP"}},
    {26, {"S6", "POP"}},
    {27, {"S7", "POP"}},
    {28, {"S12"}},
};

TEST_F(OperatorsTest, EachCodeIsAdmittedByExactlyItsBoxes) {
    std::map<std::string, CheckBox*> box;
    for (int i = 0; i <= 12; ++i) box["S" + std::to_string(i)] = &screens.o1.chkStrategy[i];
    const char* slopes[] = {"1L", "1N", "1Q", "2L", "2N", "2Q", "3L", "3N", "3Q", "4L", "4N", "4Q"};
    for (int i = 0; i < 12; ++i) box[slopes[i]] = SlopeBoxes()[static_cast<std::size_t>(i)];
    box["POP"] = &screens.o4.chkPOP;
    auto clearAll = [&] {
        for (auto& [name, b] : box) b->SetValue(0);
    };

    for (const auto& [code, needed] : kAdmission) {
        SCOPED_TRACE("code " + std::to_string(code));
        clearAll();
        for (const std::string& n : needed) box[n]->SetValue(1);
        EXPECT_TRUE(IsStrategyCodeAdmitted(code, Admission()));
        // Admitted codes are only this one, or codes whose boxes are a subset of these.
        for (const std::string& n : needed) {
            box[n]->SetValue(0);
            EXPECT_FALSE(IsStrategyCodeAdmitted(code, Admission())) << "without " << n;
            box[n]->SetValue(1);
        }
    }
    // With every box checked, 0 to 28 are admitted and 29 to 31 never.
    for (auto& [name, b] : box) b->SetValue(1);
    for (int code = 0; code <= 31; ++code)
        EXPECT_EQ(IsStrategyCodeAdmitted(code, Admission()), code <= 28) << code;
}

TEST_F(OperatorsTest, ASlopeBoxOfAnotherTypeAdmitsNothing) {
    screens.o1.chkStrategy[3].SetValue(1);
    screens.o1.chkSlope3L.SetValue(1);
    screens.o1.chkSlope1L.SetValue(1); // a sell type of strategy 1, not of strategy 3
    EXPECT_FALSE(IsStrategyCodeAdmitted(7, Admission()));
    EXPECT_FALSE(AnyStrategyAdmitted(Admission()));
}

TEST_F(OperatorsTest, RepairKeepsAnAdmittedCodeWithoutDrawing) {
    screens.o1.chkStrategy[0].SetValue(1);
    Fill("101"
         "00000"
         "111111"
         "000000"
         "10101"
         "0000000000000");
    ScriptedRandom r({});
    RepairStrategyGene(state, Admission(), r);
    EXPECT_EQ(state.Chromosome, "101"
                                "00000"
                                "111111"
                                "000000"
                                "10101"
                                "0000000000000");
}

TEST_F(OperatorsTest, RepairRedrawsCodesAboveTwentyEightWhateverTheBoxes) {
    for (int i = 0; i <= 12; ++i) screens.o1.chkStrategy[i].SetValue(1);
    for (CheckBox* b : SlopeBoxes()) b->SetValue(1);
    screens.o4.chkPOP.SetValue(1);
    for (const char* code : {"11101", "11110", "11111"}) { // 29, 30, 31
        SCOPED_TRACE(code);
        Fill(std::string("111") + code +
             "111111"
             "111111"
             "11111"
             "1111111111111");
        ScriptedRandom r(DrawsFor("00001"));
        RepairStrategyGene(state, Admission(), r);
        EXPECT_EQ(r.Used(), 5u);
        EXPECT_EQ(state.Chromosome, "111"
                                    "00001"
                                    "111111"
                                    "111111"
                                    "11111"
                                    "1111111111111");
        EXPECT_EQ(GeneCode(state, gene::StrategyCode), 1);
    }
}

TEST_F(OperatorsTest, RepairRedrawsUntilTheBoxesAdmitTheCode) {
    screens.o1.chkStrategy[0].SetValue(1); // code 0; code 23 also needs "Use POP"
    Fill("000"
         "10111"
         "000000"
         "000000"
         "00000"
         "0000000000000");
    // First redraw 23 again (POP unchecked), then 17 (strategy 5 unchecked), then 0.
    ScriptedRandom r(DrawsFor("10111"
                              "10001"
                              "00000"));
    RepairStrategyGene(state, Admission(), r);
    EXPECT_EQ(r.Used(), 15u);
    EXPECT_EQ(GeneCode(state, gene::StrategyCode), 0);
    EXPECT_EQ(state.Chromosome, std::string(38, '0'));
}

TEST_F(OperatorsTest, RepairWithNoAdmissibleCodeRefusesInsteadOfDrawingForEver) {
    screens.o1.chkStrategy[3].SetValue(1); // a slope strategy with no slope types
    Fill("000"
         "00111"
         "000000"
         "000000"
         "00000"
         "0000000000000");
    ScriptedRandom r({}); // any draw would fail the test
    try {
        RepairStrategyGene(state, Admission(), r);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_NE(e.Description().find("strategy"), std::string::npos);
    }
    EXPECT_EQ(r.Used(), 0u);
}

TEST_F(OperatorsTest, IsStrategyGeneValidOnlyEverClearsTheFlag) {
    screens.o1.chkStrategy[0].SetValue(1);
    const std::vector<std::string> population = {
        "",
        "000"
        "00000"
        "1111111111111111111111111111111", // code 0
        "000"
        "11110"
        "0000000000000000000000000000000", // code 30
        "111"
        "10111"
        "0000000000000000000000000000000", // code 23, POP unchecked
    };
    Integer valid = -1;
    IsStrategyGeneValid(1, population, valid, state.GeneTable, Admission());
    EXPECT_EQ(valid, -1);
    IsStrategyGeneValid(2, population, valid, state.GeneTable, Admission());
    EXPECT_EQ(valid, 0);
    IsStrategyGeneValid(1, population, valid, state.GeneTable, Admission());
    EXPECT_EQ(valid, 0); // one refusal among several calls survives

    valid = -1;
    IsStrategyGeneValid(3, population, valid, state.GeneTable, Admission());
    EXPECT_EQ(valid, 0);
    screens.o4.chkPOP.SetValue(1); // the boxes are read at every call
    valid = -1;
    IsStrategyGeneValid(3, population, valid, state.GeneTable, Admission());
    EXPECT_EQ(valid, -1);

    try {
        IsStrategyGeneValid(4, population, valid, state.GeneTable, Admission());
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
}

TEST_F(OperatorsTest, RandomizeStrategyGeneDrawsFiveAndKeepsTheNeighbours) {
    Fill(std::string(38, '1'));
    state.Chromosome = "unchanged";
    ScriptedRandom r(DrawsFor("01010"));
    RandomizeStrategyGene(state, r);
    EXPECT_EQ(r.Used(), 5u);
    EXPECT_EQ(state.GeneBits.Join(), "111"
                                     "01010" +
                                         std::string(30, '1'));
    EXPECT_EQ(state.GeneBits(9), '1'); // gene 7's first character
    EXPECT_EQ(state.Chromosome, "unchanged");
}

TEST_F(OperatorsTest, RandomizeBuySellPeriodGenesDrawsSixThenSixAndJoins) {
    Fill(std::string(38, '1'));
    ScriptedRandom r(DrawsFor("000001"
                              "100000"));
    RandomizeBuySellPeriodGenes(state, r);
    EXPECT_EQ(r.Used(), 12u);
    const std::string want = "111"
                             "11111"
                             "000001"
                             "100000"
                             "11111"
                             "1111111111111";
    EXPECT_EQ(state.Chromosome, want);
    EXPECT_EQ(GeneCode(state, gene::BuyParm), 1);
    EXPECT_EQ(GeneCode(state, gene::SellParm), 32);
    EXPECT_EQ(GeneCode(state, gene::AnchorPeriod), 31); // gene 9 untouched
}

TEST_F(OperatorsTest, RepairReadsGeneSixWhereTheLayoutPutsIt) {
    // With the correlation group on, gene 6 moves to 12..16.
    screens.o4.chkCorr.SetValue(1);
    BuildGeneTable(screens.Refs(), buffers, state);
    ASSERT_EQ(state.ChromLen, 46);
    screens.o1.chkStrategy[12].SetValue(1); // code 28 only
    state.GeneBits.LoadFrom(std::string(11, '0') + "00000" + std::string(30, '0'));
    ScriptedRandom r(DrawsFor("11100"));
    RepairStrategyGene(state, Admission(), r);
    EXPECT_EQ(r.Used(), 5u);
    EXPECT_EQ(state.Chromosome, std::string(11, '0') + "11100" + std::string(30, '0'));
}

} // namespace
} // namespace kv
