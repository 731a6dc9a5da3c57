// Gene layouts worked out by hand from the layout table for a few option combinations.
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/gene_table.h"

#include "chromosome_test_support.h"
#include "marketdata/family_file.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace kv {
namespace {

using test::ChoiceNo;
using test::ChoiceOptimize;
using test::ChoiceYes;

// Gene number -> (first bit, bit count); every gene not listed must be 0, 0.
using Layout = std::map<int, std::pair<int, int>>;

// Walks all 127 genes rather than the entries of `expected`, so a gene that is laid out but not
// listed fails as well. A partial table therefore cannot be passed here; tests that check a sample
// loop over their own `spot` table instead.
void ExpectLayout(const ChromosomeState& s, const Layout& expected, int chromLen) {
    EXPECT_EQ(s.ChromLen, chromLen);
    for (int g = 1; g <= 127; ++g) {
        auto it = expected.find(g);
        const auto want = it == expected.end() ? std::pair<int, int>{0, 0} : it->second;
        EXPECT_EQ(s.GeneTable[g].FirstBit, want.first) << "gene " << g;
        EXPECT_EQ(s.GeneTable[g].BitCount, want.second) << "gene " << g;
    }
    // The bits are indexed from 1, so their upper bound is the chromosome length itself.
    EXPECT_EQ(s.GeneBits.UBound(), chromLen);
}

// Genes 5, 6, 7, 8, 9 and 14, 15, 16 when nothing optional comes before them.
const Layout kAlwaysPresent = {{5, {1, 3}},  {6, {4, 5}},   {7, {9, 6}},   {8, {15, 6}},
                               {9, {21, 5}}, {14, {26, 5}}, {15, {31, 5}}, {16, {36, 3}}};

// Each test starts from a new fixture with all options off and then switches on what it needs.
// `state` and `buffers` live as long as the test, so a second Build() works on what the first one
// left; the rebuild and failure tests depend on that.
class GeneTableTest : public ::testing::Test {
protected:
    GeneTableTest() { screens.AllOff(); }
    void Build() { BuildGeneTable(screens.Refs(), buffers, state); }

    test::GeneScreens screens;
    FamilyFileBuffers buffers;
    ChromosomeState state;
};

TEST_F(GeneTableTest, EveryOptionalGroupOffLeavesTheEightAlwaysPresentGenes) {
    Build();
    ExpectLayout(state, kAlwaysPresent, 38);
}

// Gene 16 fills 36..38. The set-2 group does not start at 39 but reuses character 38 for gene 40,
// and gene 41 then takes 39..42, so five bits of genes lengthen the chromosome by four.
TEST_F(GeneTableTest, ASecondSetBoxAloneStartsOnTheLastCharacterLaidOut) {
    screens.o2.chkLoss2.SetValue(1); // its set-1 box chKLoss stays unchecked
    Build();
    Layout want = kAlwaysPresent;
    want[40] = {38, 1}; // the last character of gene 16
    want[41] = {39, 4};
    ExpectLayout(state, want, 42);
}

TEST_F(GeneTableTest, EveryGroupButTheFamilyGives403Characters) {
    screens.AllOnButFamily();
    Build();
    EXPECT_EQ(state.ChromLen, 403);
    // A sample, not the full table, so it is not given to ExpectLayout. It includes two shared
    // characters: gene 69 fills 164..168 and gene 40 starts on 168; gene 41 fills 169..172 and
    // gene 42 starts on 172.
    const Layout spot = {{1, {1, 1}},     {4, {9, 1}},     {5, {10, 3}},    {13, {39, 4}},
                         {16, {53, 3}},   {61, {135, 6}},  {37, {141, 1}},  {66, {160, 4}},
                         {69, {164, 5}},  {40, {168, 1}},  {41, {169, 4}},  {42, {172, 1}},
                         {53, {200, 1}},  {55, {204, 3}},  {62, {207, 1}},  {65, {219, 6}},
                         {78, {249, 3}},  {79, {252, 4}},  {110, {352, 5}}, {111, {357, 5}},
                         {120, {386, 3}}, {126, {398, 5}}, {127, {403, 1}}};
    for (const auto& [g, want] : spot) {
        EXPECT_EQ(state.GeneTable[g].FirstBit, want.first) << "gene " << g;
        EXPECT_EQ(state.GeneTable[g].BitCount, want.second) << "gene " << g;
    }
    // Genes 12 and 36 stay absent here; 36 is the family gene, whose group is the one left off.
    EXPECT_EQ(state.GeneTable[12].FirstBit, 0);
    EXPECT_EQ(state.GeneTable[36].BitCount, 0);
}

TEST_F(GeneTableTest, EveryGroupWithAFamilyOfTenFundsGives414Characters) {
    const auto folder = test::TestFolder();
    test::WriteFamilyFile(folder / "TEN.FAM", {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE", "FFFFF",
                                               "GGGGG", "HHHHH", "IIIII", "JJ"});
    screens.AllOnButFamily();
    screens.o1.chkOptFamily.SetValue(1);
    screens.o1.txtFamily.SetText((folder / "TEN.FAM").string());
    Build();
    EXPECT_EQ(state.ChromLen, 414);
    // The family gene takes one bit per fund, 141..150, and a spare character follows at 151.
    // Genes laid out after it move up by 11 against the layout without a family: gene 37 from 141
    // to 152, gene 127 from 403 to 414. Gene 61, laid out before it, stays at 135.
    const Layout spot = {{35, {132, 3}}, {61, {135, 6}}, {36, {141, 10}}, {37, {152, 1}},
                         {40, {179, 1}}, {78, {260, 3}}, {110, {363, 5}}, {127, {414, 1}}};
    for (const auto& [g, want] : spot) {
        EXPECT_EQ(state.GeneTable[g].FirstBit, want.first) << "gene " << g;
        EXPECT_EQ(state.GeneTable[g].BitCount, want.second) << "gene " << g;
    }
    // Ten members and one closing blank entry, each held as five characters, so "JJ" comes back
    // padded.
    ASSERT_EQ(state.FamilyFundSymbols.size(), 11u);
    EXPECT_EQ(state.FamilyFundSymbols[0], "AAAAA");
    EXPECT_EQ(state.FamilyFundSymbols[9], "JJ   ");
    EXPECT_EQ(state.FamilyFundSymbols[10], "     ");
    EXPECT_EQ(buffers.FamilyHeader.MemberCount, 10); // read through the shared buffers
}

TEST_F(GeneTableTest, AFamilyPathWithItsStoredFieldsBlanksStillReadsTheFamily) {
    // A parameter or restart file gives the family box back blank-padded to its field.
    const auto folder = test::TestFolder();
    test::WriteFamilyFile(folder / "PAD.FAM", {"AAAAA", "BBBBB", "CCCCC"});
    screens.o1.chkOptFamily.SetValue(1);
    screens.o1.txtFamily.SetText((folder / "PAD.FAM").string() + std::string(12, ' '));
    Build();
    // Three members and the closing blank entry.
    ASSERT_EQ(state.FamilyFundSymbols.size(), 4u);
    EXPECT_EQ(state.FamilyFundSymbols[2], "CCCCC");
    EXPECT_EQ(state.GeneTable[36].BitCount, 3);
}

TEST_F(GeneTableTest, AnEmptyFamilyStillAddsTheSpareCharacter) {
    const auto folder = test::TestFolder();
    test::WriteFamilyFile(folder / "NONE.FAM", {});
    screens.o1.chkOptFamily.SetValue(1);
    screens.o1.txtFamily.SetText((folder / "NONE.FAM").string());
    screens.o2.chkLoss2.SetValue(1);
    Build();
    Layout want = kAlwaysPresent;
    // The family gene gets a position but no bits. Character 39 is the spare one, and as the last
    // character laid out it is where gene 40 starts, instead of on 38 as without a family.
    want[36] = {39, 0};
    want[40] = {39, 1}; // a shared group right after the family starts on the spare one
    want[41] = {40, 4};
    ExpectLayout(state, want, 43);
    ASSERT_EQ(state.FamilyFundSymbols.size(), 1u);
    EXPECT_EQ(state.FamilyFundSymbols[0], "     ");
}

TEST_F(GeneTableTest, ChoicesThatOnlyOptimizeAreAbsentOnYes) {
    // Each turn ends by selecting No again, so the four choices are tried one at a time.
    for (auto* choice :
         {&screens.o4.optEXmmkt, &screens.o4.optLogTL, &screens.o4.optRATS, &screens.o4.optBRATS}) {
        (*choice)[ChoiceYes].SetValue(true);
        Build();
        ExpectLayout(state, kAlwaysPresent, 38);
        (*choice)[ChoiceNo].SetValue(true);
    }
}

TEST_F(GeneTableTest, ExcludeMoneyMarketOnOptimizeIsOneBitAfterTheCorrelationGroup) {
    screens.o4.optEXmmkt[ChoiceOptimize].SetValue(true);
    Build();
    // Gene 4 takes character 1 and moves the eight genes of kAlwaysPresent up by one, so the
    // length is 38 + 1.
    Layout want = {{4, {1, 1}},  {5, {2, 3}},   {6, {5, 5}},   {7, {10, 6}}, {8, {16, 6}},
                   {9, {22, 5}}, {14, {27, 5}}, {15, {32, 5}}, {16, {37, 3}}};
    ExpectLayout(state, want, 39);
}

// With No cleared and nothing else selected, neither Yes nor Optimize is true, and the group must
// not be laid out by default.
TEST_F(GeneTableTest, AChoiceWithNoButtonSelectedIsAbsent) {
    screens.o4.optLogTL[ChoiceNo].SetValue(false); // none of the three selected
    screens.o4.OptBO[ChoiceNo].SetValue(false);
    Build();
    ExpectLayout(state, kAlwaysPresent, 38);
}

// Each "Yes or Optimize" choice alone: its group follows gene 16, on Yes as on Optimize.
struct YesChoiceCase {
    const char* name;
    // Picks the choice out of the screens. It is a plain function pointer, which lambdas without
    // captures convert to, because the choices sit on different screens (o2, o4 and o5).
    ControlArray<OptionButton>& (*choice)(test::GeneScreens&);
    Layout genes; // relative to the first character after gene 16
    // Characters the group adds to the 38; it must equal the end of the last gene in `genes`, as
    // in optAdjust, where gene 69 at offset 23 with 5 bits gives 28.
    int width;
};

TEST_F(GeneTableTest, ChoicesThatAlsoTakeYesLayOutTheirGroupOnYesAndOnOptimize) {
    const YesChoiceCase cases[] = {
        {"optAdjust", [](test::GeneScreens & s) -> auto& {return s.o4.optAdjust;
}
, {{37, {0, 1}},  {38, {1, 4}},  {39, {5, 5}}, {67, {10, 4}},
   {68, {14, 5}}, {66, {19, 4}}, {69, {23, 5}}},
    28
} // namespace
, {"OptBO", [](test::GeneScreens& s) -> auto& {return s.o4.OptBO;
} // namespace kv
, {{70, {0, 1}}, {71, {1, 3}}, {72, {4, 3}}, {73, {7, 5}}}, 12
}
, {"OptAdj0", [](test::GeneScreens& s) -> auto& {return s.o2.OptAdj0;
}
, {{94, {0, 1}}, {95, {1, 4}}, {96, {5, 5}}}, 10
}
, {"optAdj1", [](test::GeneScreens& s) -> auto& {return s.o2.optAdj1;
}
, {{97, {0, 1}}, {98, {1, 4}}, {99, {5, 5}}}, 10
}
, {"optAdj2", [](test::GeneScreens& s) -> auto& {return s.o5.optAdj2;
}
, {{100, {0, 1}}, {101, {1, 4}}, {102, {5, 5}}}, 10
}
, {"optAdj3", [](test::GeneScreens& s) -> auto& {return s.o5.optAdj3;
}
, {{103, {0, 1}}, {104, {1, 4}}, {105, {5, 5}}}, 10
}
, {"optBat", [](test::GeneScreens& s) -> auto& {return s.o4.optBat;
}
, {{123, {0, 1}}, {124, {1, 3}}, {125, {4, 3}}, {126, {7, 5}}}, 12
}
,
}
;
for (const YesChoiceCase& c : cases) {
    for (int button : {ChoiceYes, ChoiceOptimize}) {
        SCOPED_TRACE(std::string(c.name) + (button == ChoiceYes ? " Yes" : " Optimize"));
        // The screens carry over from one turn to the next, so the previous choice has to be
        // cleared before the next one is set.
        screens.AllOff();
        c.choice(screens)[button].SetValue(true);
        Build();
        Layout want = kAlwaysPresent;
        // Offset 0 is character 39. For optBat, gene 126 at offset 7 lands on 46 and ends at 50,
        // which is 38 + 12.
        for (const auto& [g, at] : c.genes) want[g] = {39 + at.first, at.second};
        ExpectLayout(state, want, 38 + c.width);
    }
}
}

TEST_F(GeneTableTest, ForceUseAloneLaysOutItsBuyFilter) {
    screens.o5.chkCorrForce.SetValue(1); // chkCorrBuy unchecked
    Build();
    Layout want = kAlwaysPresent;
    want[88] = {39, 1};
    want[89] = {40, 3};
    want[90] = {43, 4};
    ExpectLayout(state, want, 46);

    // Without this the correlation group would still take 39..46 and the beta group could not
    // start at 39.
    screens.AllOff();
    screens.o5.chkBetaForce.SetValue(1);
    Build();
    want = kAlwaysPresent;
    want[91] = {39, 1};
    want[92] = {40, 3};
    want[93] = {43, 4};
    ExpectLayout(state, want, 46);
}

TEST_F(GeneTableTest, ASignalFileOfOneBlankStillGivesTheRiskGene) {
    screens.o4.txtSignal.SetText(" ");
    Build();
    // One blank counts as a signal file, so gene 13 appears between genes 9 and 14 with 4 bits and
    // moves genes 14, 15 and 16 up by four.
    const Layout want = {{5, {1, 3}},   {6, {4, 5}},   {7, {9, 6}},   {8, {15, 6}}, {9, {21, 5}},
                         {13, {26, 4}}, {14, {30, 5}}, {15, {35, 5}}, {16, {40, 3}}};
    ExpectLayout(state, want, 42);
}

TEST_F(GeneTableTest, TheRsiAndCrossoverSecondSetsShareTheirMostSignificantBit) {
    screens.o2.chkRSI.SetValue(1);
    screens.o2.chkRSI2.SetValue(1);
    screens.o2.chkEMACross.SetValue(1);
    screens.o2.chkEMACross2.SetValue(1);
    Build();
    Layout want = kAlwaysPresent;
    want[74] = {39, 1};
    want[75] = {40, 3};
    want[76] = {43, 4};
    want[77] = {47, 5}; // 47..51
    want[78] = {51, 3}; // shares 51 with gene 77
    want[79] = {54, 4}; // 54..57
    want[106] = {58, 1};
    want[107] = {59, 5};
    want[108] = {64, 5};
    want[109] = {69, 5}; // 69..73
    want[110] = {73, 5}; // shares 73 with gene 109
    want[111] = {78, 5};
    // The RSI genes hold 20 bits and the crossover genes 26, each group saving one by sharing: 38
    // + 19 + 25 = 82.
    ExpectLayout(state, want, 82);
}

TEST_F(GeneTableTest, TheSharedCharacterIsBothTheLastBitOfOneGeneAndTheFirstOfTheNext) {
    screens.o2.chkRSI.SetValue(1);
    screens.o2.chkRSI2.SetValue(1);
    Build();
    ASSERT_EQ(state.ChromLen, 57);
    // Gene 77 at 47..51 holds 00001; gene 78 at 51..53 reads that 1 then 01.
    state.Chromosome = std::string(46, '0') + "00001" + "01" + "0000";
    // GeneCode reads the Chromosome string; the bits were never filled here. Because of the shared
    // character, an odd code in gene 77 forces the top bit of gene 78: 00001 gives 1, and 1
    // followed by 01 gives 101, which is 5.
    EXPECT_EQ(GeneCode(state, gene::RsiDays), 1);
    EXPECT_EQ(GeneCode(state, gene::RsiPeriod2), 5);
    EXPECT_EQ(GeneCode(state, gene::RsiTrigger2), 0);
}

TEST_F(GeneTableTest, AChromosomeLongerThan32767CharactersIsAnOverflow) {
    const auto folder = test::TestFolder();
    // 38 characters, then the family gene from 39: 32740 members pass 32767.
    test::WriteFamilyFile(folder / "HUGE.FAM", std::vector<std::string>(32740, "AAAAA"));
    screens.o1.chkOptFamily.SetValue(1);
    screens.o1.txtFamily.SetText((folder / "HUGE.FAM").string());
    try {
        Build();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
    // No build has succeeded yet in this test, so the length must still be its initial 0.
    EXPECT_EQ(state.ChromLen, 0);

    // 32728 members end exactly at 32767: the spare character is the last one.
    test::WriteFamilyFile(folder / "HUGE.FAM", std::vector<std::string>(32728, "AAAAA"));
    Build();
    EXPECT_EQ(state.ChromLen, 32767);
    // The gene covers 39..32766, leaving 32767 for the spare character. One more member would
    // overflow.
    EXPECT_EQ(state.GeneTable[gene::FamilyMembers].FirstBit, 39);
    EXPECT_EQ(state.GeneTable[gene::FamilyMembers].BitCount, 32728);
}

TEST_F(GeneTableTest, SecondBossAndTrendlineSetsDoNotShare) {
    screens.o2.chkAMA2.SetValue(1);
    screens.o2.chkTL2.SetValue(1);
    Build();
    Layout want = kAlwaysPresent;
    // Gene 65 fills 39..44 and gene 120 starts on the next free character, 45. Neither reuses the
    // last character before it, unlike the second loss, RSI and crossover sets.
    want[65] = {39, 6};
    want[120] = {45, 3};
    ExpectLayout(state, want, 47);
}

TEST_F(GeneTableTest, BuildingAgainGivesTheSameTableAndEmptiesTheBits) {
    screens.AllOnButFamily();
    Build();
    const GeneTable first = state.GeneTable;
    // Fills the bits so that the second build has something to clear.
    for (int i = 1; i <= state.ChromLen; ++i) state.GeneBits.Set(i, '1');
    Build();
    EXPECT_EQ(state.GeneTable, first);
    EXPECT_EQ(state.GeneBits.UBound(), 403);
    // The bits are sized to 403 but hold empty entries, not "0" characters, so joining them gives
    // nothing.
    EXPECT_EQ(state.GeneBits.Join(), "");
}

TEST_F(GeneTableTest, ABuildWritesEveryEntrySoNoneKeepsAnEarlierRunsValue) {
    screens.AllOnButFamily();
    Build();
    // The first build filled many entries that the second one does not use; ExpectLayout then
    // checks that all of these are back to 0, 0.
    screens.AllOff();
    Build();
    ExpectLayout(state, kAlwaysPresent, 38);
}

TEST_F(GeneTableTest, ABuildWithoutTheFamilyKeepsTheFamilySymbols) {
    state.FamilyFundSymbols = {"OLD01", "     "};
    Build();
    EXPECT_EQ(state.FamilyFundSymbols, (std::vector<std::string>{"OLD01", "     "}));
}

TEST_F(GeneTableTest, AMissingFamilyFileRaisesFileNotFoundAndKeepsTheLastTable) {
    Build();
    const ChromosomeState before = state;
    screens.o1.chkOptFamily.SetValue(1);
    screens.o1.txtFamily.SetText((test::TestFolder() / "MISSING.FAM").string());
    // Also changes the layout that would be built, so a table partly written before the file error
    // would show up as genes 40 and 41.
    screens.o2.chkLoss2.SetValue(1);
    try {
        Build();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
    EXPECT_EQ(state.GeneTable, before.GeneTable);
    EXPECT_EQ(state.ChromLen, 38);
}

TEST_F(GeneTableTest, AFamilyHeaderCountingMoreMembersThanHeldIsRefused) {
    const auto folder = test::TestFolder();
    // The last argument is the member count written to the header, here 5 for two members held;
    // the next file has a negative count. Both must end in error 62, input past end of file.
    test::WriteFamilyFile(folder / "SHORT.FAM", {"AAAAA", "BBBBB"}, 5);
    test::WriteFamilyFile(folder / "NEG.FAM", {"AAAAA"}, -3);
    screens.o1.chkOptFamily.SetValue(1);
    for (const char* name : {"SHORT.FAM", "NEG.FAM"}) {
        SCOPED_TRACE(name);
        screens.o1.txtFamily.SetText((folder / name).string());
        try {
            Build();
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 62);
        }
        EXPECT_EQ(state.ChromLen, 0);
    }
}

TEST_F(GeneTableTest, GeneNumbersOutsideTheTableAreSubscriptErrors) {
    // The values just outside 1..127 on both sides, and a negative one; each must raise error 9,
    // subscript out of range.
    for (int g : {0, 128, -1}) {
        try {
            (void)state.GeneTable[g];
            FAIL() << "gene " << g;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
}

} // namespace
} // namespace kv
