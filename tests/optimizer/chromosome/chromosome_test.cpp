// The bit array, joining it into the chromosome, and reading a gene's code.
#include "optimizer/chromosome/chromosome.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Runs f and gives the number of the RuntimeError it raises, or 0 if it returns normally. Other
// exception types are not caught here.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(DecodeBinaryString, ReadsBaseTwoWithTheFirstCharacterMostSignificant) {
    const struct {
        const char* text;
        int count;
        double code;
    } cases[] = {
        {"00000", 5, 0},  {"11111", 5, 31}, {"011100", 6, 28}, {"1", 1, 1},
        {"10110", 5, 22}, {"000001", 6, 1}, {"100000", 6, 32}, {"", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeBinaryString(c.text, c.count), c.code) << c.text;
}

// The weights come from the count, not from the characters present: with count 3 the first
// character is worth 4 even when the text ends early, so "10" gives 4 and not 2.
TEST(DecodeBinaryString, StopsAtACharacterThatIsNotANumberKeepingFullWeights) {
    EXPECT_EQ(DecodeBinaryString("10", 3), 4);  // the missing third character ends it
    EXPECT_EQ(DecodeBinaryString("1x1", 3), 4); // so does a letter
    EXPECT_EQ(DecodeBinaryString(" 11", 3), 0); // and a blank
    EXPECT_EQ(DecodeBinaryString("", 5), 0);
    EXPECT_EQ(DecodeBinaryString("111", 2), 3); // characters past the count are not read
}

TEST(GeneBitArray, StartsEmptyAndJoinsOnlyTheFilledElements) {
    GeneBitArray bits;
    bits.Recreate(4);
    EXPECT_EQ(bits.UBound(), 4);
    EXPECT_EQ(bits.Join(), "");
    bits.Set(1, '1');
    // Element 2 stays empty between two filled ones. Join skips it and closes the gap, so a
    // position in the joined text need not match the array index.
    bits.Set(3, '0');
    EXPECT_EQ(bits(1), '1');
    EXPECT_EQ(bits(2), 0);
    EXPECT_EQ(bits.Join(), "10");
}

TEST(GeneBitArray, IndexesOutsideOneToUBoundAreSubscriptErrors) {
    GeneBitArray bits;
    bits.Recreate(3);
    EXPECT_EQ(ErrorOf([&] { (void)bits(0); }), 9);
    EXPECT_EQ(ErrorOf([&] { (void)bits(4); }), 9);
    EXPECT_EQ(ErrorOf([&] { bits.Set(4, '1'); }), 9);
}

TEST(GeneBitArray, LoadFromCopiesCharacterByCharacterAndEmptiesPastTheEnd) {
    GeneBitArray bits;
    bits.Recreate(5);
    bits.LoadFrom("101");
    EXPECT_EQ(bits(3), '1');
    EXPECT_EQ(bits(4), 0);
    EXPECT_EQ(bits.Join(), "101");
    // Seven characters for five elements: the last two are dropped without an error.
    bits.LoadFrom("0110011");
    EXPECT_EQ(bits.Join(), "01100");
}

TEST(JoinGeneBits, JoinsOneToChromLenIntoTheChromosome) {
    ChromosomeState s;
    s.ChromLen = 4;
    s.GeneBits.Recreate(4);
    s.GeneBits.LoadFrom("1001");
    JoinGeneBits(s);
    EXPECT_EQ(s.Chromosome, "1001");

    s.ChromLen = 5; // a length the array was not built for
    // Element 5 does not exist, so the join raises error 9, and the chromosome still reads as it
    // did before the call.
    EXPECT_EQ(ErrorOf([&] { JoinGeneBits(s); }), 9);
    EXPECT_EQ(s.Chromosome, "1001");
}

TEST(GeneCode, ReadsTheGenesCharactersThroughTheTable) {
    ChromosomeState s;
    // Each entry is the gene's first character, counted from 1, and its length: {4, 5} covers
    // characters 4 to 8, "10110", which is 16 + 4 + 2 = 22.
    s.GeneTable[gene::MmktHold] = {1, 3};
    s.GeneTable[gene::StrategyCode] = {4, 5};
    s.GeneTable[gene::Loss2On] = {8, 1};
    s.Chromosome = "011"
                   "10110";
    EXPECT_EQ(GeneCode(s, gene::MmktHold), 3);
    EXPECT_EQ(GeneCode(s, gene::StrategyCode), 22);
    EXPECT_EQ(GeneCode(s, gene::Loss2On), 0); // the shared last character of gene 6
    EXPECT_EQ(GeneText(s.Chromosome, s.GeneTable[gene::StrategyCode]), "10110");
}

TEST(GeneCode, AGeneReadPastTheChromosomesEndKeepsTheWeightsOfWhatIsThere) {
    ChromosomeState s;
    s.GeneTable[gene::BuyParm] = {3, 6};
    s.Chromosome = "0011"; // only two of the six characters are there
    // A six-character gene starts at weight 32, so the two ones present give 32 + 16.
    EXPECT_EQ(GeneCode(s, gene::BuyParm), 48);
    s.GeneTable[gene::BuyParm] = {9, 6};
    EXPECT_EQ(GeneCode(s, gene::BuyParm), 0);
}

TEST(GeneCode, AnAbsentGeneIsAnInvalidCall) {
    ChromosomeState s;
    s.Chromosome = "1111";
    // An entry left at its default counts as absent and raises error 5; a gene number outside the
    // table raises error 9.
    EXPECT_EQ(ErrorOf([&] { (void)GeneCode(s, gene::CorrOn); }), 5);
    EXPECT_EQ(ErrorOf([&] { (void)GeneCode(s, 128); }), 9);
}

} // namespace
} // namespace kv
