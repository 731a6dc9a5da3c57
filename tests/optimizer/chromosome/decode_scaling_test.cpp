// The gene scaling rule and the on/off rule on genes laid out by hand: the range split
// into 2^bits steps, the factor, halves to even, max clamp first and min clamp last.
#include "decode_test_support.h"

#include "optimizer/chromosome/decode_scaling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv::test {
namespace {

// One gene of `bits` bits laid out alone, scaled between two frmOpt2 boxes.
struct OneGene {
    // Gene 18 and the two loss boxes only serve as carriers. The scaling functions take the gene
    // number and the boxes as arguments, so the same gene can be tested as an Integer and as a
    // Single.
    DecodeWorld w;
    explicit OneGene(int bits, const std::string& minText, const std::string& maxText) {
        w.Layout({{18, bits}});
        w.o2.txtlossmin.SetText(minText);
        w.o2.txtlossmax.SetText(maxText);
    }
    // The code is written into the chromosome before each scaling, so one OneGene can be asked for
    // many codes in turn.
    Integer Int(int code, Single factor = 1.0f) {
        w.SetCode(18, code);
        return ScaleIntegerGene(w.ctx, 18, w.o2.txtlossmin, w.o2.txtlossmax, factor);
    }
    Single Sgl(int code, Single factor = 1.0f) {
        w.SetCode(18, code);
        return ScaleSingleGene(w.ctx, 18, w.o2.txtlossmin, w.o2.txtlossmax, factor);
    }
};

// Reaching 400 would take code 64, one more than six bits can hold. Code 0 gives the min box
// exactly.
TEST(DecodeScaling, HighestCodeFallsShortOfTheMaximum) {
    OneGene g(6, "10", "400"); // 10 + 390 x 63/64 = 393.90625
    EXPECT_EQ(g.Int(63), 394);
    EXPECT_EQ(g.Int(0), 10);
}

// The odd codes land on halves: 22.5 and 32.5 go down to an even number, 27.5 and 37.5 go up to
// one.
TEST(DecodeScaling, IntegersRoundHalvesToEven) {
    OneGene g(3, "20", "40");
    const std::array<Integer, 8> expected{20, 22, 25, 28, 30, 32, 35, 38};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(g.Int(code), expected[std::size_t(code)]) << code;
}

// The expected values are sums of powers of two, so they can be compared exactly. A box text
// without a leading zero, such as .25, is accepted.
TEST(DecodeScaling, SinglesKeepTheirFractions) {
    OneGene g(4, ".25", "2.0");
    EXPECT_EQ(g.Sgl(1), 0.359375f);
    EXPECT_EQ(g.Sgl(15), 1.890625f);
    OneGene h(3, "0", "20");
    EXPECT_EQ(h.Sgl(7), 17.5f);
}

TEST(DecodeScaling, FactorIsClampedToMaxAndMin) {
    OneGene g(4, "30", "60"); // 30 + 30 x 15/16 = 58.125; x 1.1 = 63.94 -> 64 -> 60
    EXPECT_EQ(g.Int(15, 1.1f), 60);
    OneGene h(5, "10", "50"); // 10 x 0.9 = 9 -> 10
    EXPECT_EQ(h.Int(0, 0.9f), 10);
    OneGene s(4, ".25", "2.0"); // 1.890625 x 1.1 = 2.08 -> 2
    EXPECT_EQ(s.Sgl(15, 1.1f), 2.0f);
    EXPECT_EQ(s.Sgl(0, 0.9f), 0.25f);
}

// An Integer is rounded first and then compared with the box's unrounded number. If it lies
// outside, the box's number is itself rounded, so the result can end up just under a min box of
// 10.5.
TEST(DecodeScaling, ClampsUseTheBoxesAsTheFieldsType) {
    // An Integer field clamped to a max box of 40.5 takes 40 (halves to even); to a min
    // box of 10.5, 10.
    OneGene g(3, "10.5", "40.5");
    EXPECT_EQ(g.Int(7, 1.2f), 40); // 37.375 x 1.2 = 44.85 -> 45 > 40.5 -> 40
    EXPECT_EQ(g.Int(0, 0.5f), 10); // 5.25 -> 5 < 10.5 -> 10
    // A Single field takes the box's number as a Single.
    OneGene s(3, ".1", ".3");
    EXPECT_EQ(s.Sgl(7, 2.0f), 0.3f);
    EXPECT_EQ(s.Sgl(0, 0.5f), 0.1f);
}

// For code 7 and factor 1, 50 - 30 x 7/8 = 23.75 rounds to 24, the max clamp makes it 20, and the
// min clamp, coming last, makes it 50.
TEST(DecodeScaling, MinBoxAboveMaxBoxWins) {
    for (int code : {0, 3, 7})
        for (Single f : {0.9f, 1.0f, 1.1f}) {
            OneGene g(3, "50", "20");
            EXPECT_EQ(g.Int(code, f), 50);
            OneGene s(3, "5", "2");
            EXPECT_EQ(s.Sgl(code, f), 5.0f);
        }
}

// The whole text must be one number; only blanks around it are allowed. The min box is valid here,
// so the error has to name the max box as the one that failed.
TEST(DecodeScaling, BoxesAreReadStrictlyAndNamed) {
    for (const char* bad : {"", "abc", "12x", "1 2"}) {
        OneGene g(3, "10", bad);
        try {
            g.Int(1);
            ADD_FAILURE() << "no error for '" << bad << "'";
        } catch (const ChromosomeDecodeError& e) {
            EXPECT_EQ(e.Number(), 13) << bad;
            EXPECT_EQ(e.Control(), "frmOpt2.txtlossmax") << bad;
        }
    }
    OneGene blanks(3, " 10 ", " 20 ");
    EXPECT_EQ(blanks.Int(4), 15);
}

// Code 7 gives 1 + 89999 x 7/8 = 78750.125, above the Integer limit of 32767. Each box is readable
// by itself, so the error names both of them along with the gene.
TEST(DecodeScaling, AValueBeyondAnIntegerIsOverflow) {
    OneGene g(3, "1", "90000");
    try {
        g.Int(7);
        ADD_FAILURE() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Gene(), 18);
        EXPECT_EQ(e.Control(), "frmOpt2.txtlossmin .. frmOpt2.txtlossmax");
    }
}

// The range check applies to the rounded value: -32768.5 goes to the even -32768 and fits, while
// 32767.5 goes to 32768 and does not. NaN is refused too, and 1e39 is beyond the largest Single.
TEST(DecodeScaling, ExtendedRounding) {
    EXPECT_EQ(RoundExtendedToInteger(2.5L), 2);
    EXPECT_EQ(RoundExtendedToInteger(3.5L), 4);
    EXPECT_EQ(RoundExtendedToInteger(-2.5L), -2);
    EXPECT_EQ(RoundExtendedToInteger(32767.49L), 32767);
    EXPECT_EQ(RoundExtendedToInteger(-32768.5L), -32768);
    EXPECT_THROW(RoundExtendedToInteger(32767.5L), RuntimeError);
    EXPECT_THROW(RoundExtendedToInteger(std::nanl("")), RuntimeError);
    EXPECT_EQ(RoundExtendedToSingle(0.1L), 0.1f);
    EXPECT_THROW(RoundExtendedToSingle(1e39L), RuntimeError);
}

// Gene 19 is laid out but never set, so it reads as 0. Gene 22 has no place in the table, which is
// an error and not a 0; with no box involved, the error names the gene itself.
TEST(DecodeScaling, OnOffGeneIsItsCharacter) {
    DecodeWorld w;
    w.Layout({{17, 1}, {19, 1}});
    w.SetGene(17, "1");
    EXPECT_EQ(DecodeOnOffGene(w.ctx, 17), 1);
    EXPECT_EQ(DecodeOnOffGene(w.ctx, 19), 0);
    try {
        DecodeOnOffGene(w.ctx, 22);
        ADD_FAILURE() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Gene(), 22);
        EXPECT_EQ(e.Control(), "gene 22");
    }
}

} // namespace
} // namespace kv::test
