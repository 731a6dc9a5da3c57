// Reading typed numbers, the decimal and general texts, the fixed masks and the field
// alignment. Expected texts are worked out by hand from the rules, not from the code.
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv {
namespace {

// Tests both directions between numbers and text: the lenient Val and the strict StrictNumber for
// reading, and Str, GeneralText and FormatMask for writing. FieldText and ColumnText then fit a
// finished text to a width. Tables hold the inputs with their expected texts, and ErrorOf yields
// the number of a raised RuntimeError, or 0 if nothing was raised. Doubles are shown from fifteen
// digits and Singles from seven, which decides many of the roundings here.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

// Shared by the lenient and the strict reading tests.
struct ValCase {
    const char* text;
    double value;
};

// Val stops at the first character that can't continue a number and gives 0 if none was read.
// Blanks are skipped even between digits, so " 1 2 3" is 123. D works as an exponent letter like
// E, and an exponent without digits is dropped: "1e+" is 1. A number too small for a double
// becomes 0.
TEST(Val, ReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"12abc", 12},  {"abc", 0},      {"", 0},
        {"   ", 0},     {"42", 42},      {"  -3.5e2x", -350},
        {"\t+.5", 0.5}, {"-.25", -0.25}, {"1.2.3", 1.2},
        {".", 0},       {"-", 0},        {"--5", 0},
        {"+-5", 0},     {"0x10", 0},     {"1,000", 1},
        {"12%", 12},    {"2E3", 2000},   {"2e-2", 0.02},
        {"2D3", 2000},  {"1e", 1},       {"1e+", 1},
        {"1ex5", 1},    {"7.", 7},       {" 1 2 3", 123},
        {"1 . 5", 1.5}, {"\t9\t", 9},    {"12/31/1990", 12},
        {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

// A number too large raises an error, unlike the too small "1e-400", which reads as 0.
TEST(Val, HugeExponentIsOverflow) {
    EXPECT_EQ(ErrorOf([] { Val("1e400"); }), err::Overflow);
}

// Blanks and tabs are allowed around the number but not inside it.
TEST(StrictNumber, ReadsAWholeNumber) {
    const ValCase cases[] = {
        {"42", 42}, {" 42 ", 42},  {"\t-1.5\t", -1.5}, {".5", 0.5},
        {"+7", 7},  {"1e3", 1000}, {"7.", 7},          {"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrictNumber(c.text), c.value) << '"' << c.text << '"';
}

// Several of these texts are fine for Val: "1 2" reads there as 12, "1e" as 1 and "1,000" as 1.
// Here the whole text has to be a number, and an empty text is an error instead of 0.
TEST(StrictNumber, AnythingElseIsTypeMismatch) {
    for (const char* text :
         {"", "   ", "12abc", "abc", "1 2", ".", "+", "-", "1e", "1,000", "1.2.3", "5-"})
        EXPECT_EQ(ErrorOf([&] { StrictNumber(text); }), err::TypeMismatch) << '"' << text << '"';
}

struct TextCase {
    double value;
    const char* text;
};

// A blank stands where a negative number has its minus, and no zero comes before the point. The
// exponent form starts where fifteen digits no longer hold the whole part: 123456789012345 is
// written out, 1e15 is not. On the small side 0.0001 is still plain and 0.00001 becomes 1E-05.
// Negative zero shows as zero.
TEST(Str, DecimalTextOfADouble) {
    const TextCase cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {3, " 3"},
        {-1.5, "-1.5"},
        {0.25, " .25"},
        {-0.25, "-.25"},
        {1.0 / 3.0, " .333333333333333"},
        {2.0 / 3.0, " .666666666666667"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {1.5e20, " 1.5E+20"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-0.000015, "-1.5E-05"},
        {100, " 100"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;
}

struct SingleTextCase {
    Single value;
    const char* text;
};

// Seven digits set the limit here: 1234567 is written out, while 12345678 has eight and turns into
// 1.234568E+07, rounded in its last digit.
TEST(Str, DecimalTextOfASingleKeepsSevenDigits) {
    const SingleTextCase cases[] = {
        {0.1f, " .1"},
        {17.36842f, " 17.36842"},
        {1.0f / 3.0f, " .3333333"},
        {2.675f, " 2.675"},
        {-2.5f, "-2.5"},
        {1234567.0f, " 1234567"},
        {12345678.0f, " 1.234568E+07"},
        {0.0f, " 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(StrSingle(c.value), c.text) << c.value;
}

// The digits are those of Str, but there is no blank for the sign and a 0 stands before the point.
TEST(GeneralText, NoBlankAndAZeroBeforeThePoint) {
    const TextCase cases[] = {
        {0.25, "0.25"}, {-0.5, "-0.5"},  {2, "2"},
        {0, "0"},       {-0.0, "0"},     {30, "30"},
        {3.5, "3.5"},   {1e15, "1E+15"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.value;
    // A stepped box: 0.8 - 0.1 shows as 0.7 (15 digits hide the binary remainder).
    EXPECT_EQ(GeneralText(0.8 - 0.1), "0.7");
    EXPECT_EQ(GeneralText(29.0 + 1.0), "30");
}

TEST(GeneralText, SingleKeepsSevenDigits) {
    // The design text ".25" comes back as "0.25", "2.0" as "2".
    EXPECT_EQ(GeneralTextSingle(0.25f), "0.25");
    EXPECT_EQ(GeneralTextSingle(2.0f), "2");
    EXPECT_EQ(GeneralTextSingle(17.36842f), "17.36842");
    EXPECT_EQ(GeneralTextSingle(0.359375f), "0.359375");
    // 1.890625 is exactly 121/64 and takes all seven digits, so it comes back without loss.
    EXPECT_EQ(GeneralTextSingle(1.890625f), "1.890625");
    EXPECT_EQ(GeneralTextSingle(0.1f), "0.1");
}

// The value is a double, so these tables test rounding from fifteen digits; Singles and Longs have
// their own tests below.
struct MaskCase {
    double value;
    const char* mask;
    const char* text;
};

// A 0 in the mask forces a digit and a # does not. Whole digits beyond the mask are kept, so 12345
// under "0000" stays 12345. With two sections the minus comes from the text of the second one:
// -12.345 is formatted as 12.345 behind that minus and gives -12.35. Zero uses the first section.
TEST(FormatMask, MasksOfTheResultLines) {
    const MaskCase cases[] = {
        // "000.00": at least three integer digits and two decimals.
        {7.5, "000.00", "007.50"},
        {123.456, "000.00", "123.46"},
        {1234.5, "000.00", "1234.50"},
        {12.34, "000.00", "012.34"},
        {0.5, "000.00", "000.50"},
        {10, "000.00", "010.00"},
        {-7.5, "000.00", "-007.50"},
        // "000" and "0000": whole numbers with leading zeros.
        {5.6, "000", "006"},
        {3, "0000", "0003"},
        {0, "0000", "0000"},
        {12345, "0000", "12345"},
        // "0.00"
        {0, "0.00", "0.00"},
        {0.125, "0.00", "0.13"},
        // Two sections: the second formats the magnitude of a negative value.
        {0.85, "00.00;-0.00", "00.85"},
        {-0.25, "00.00;-0.00", "-0.25"},
        {-12.345, "00.00;-0.00", "-12.35"},
        {0, "00.00;-0.00", "00.00"},
        {1.5, "0000.0;-000.0", "0001.5"},
        {-12.3, "0000.0;-000.0", "-012.3"},
        {-1.234, "#0.00;-0.00", "-1.23"},
        {1.234, "#0.00;-0.00", "1.23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " with " << c.mask;
}

// Rounding starts from the decimal text: 1.005 lies a little below that value in binary, yet gives
// 1.01. With # alone, 0 leaves no digit, and 5 under "#.##" keeps its bare point. A percent sign
// multiplies by 100, so 0.1234 gives 12.3%. A third section serves zero, and an empty second one
// falls back to the first with a minus in front.
TEST(FormatMask, MasksOfTheRecordsAndReports) {
    const MaskCase cases[] = {
        {1.23456, "###0.000", "1.235"},
        {0, "###0.000", "0.000"},
        {12345.6789, "###0.000", "12345.679"},
        {-3.14159, "###0.000", "-3.142"},
        {2.0005, "###0.000", "2.001"},
        {0.05, "##0.0", "0.1"},
        {-0.05, "##0.0", "-0.1"},
        {99.95, "##0.0", "100.0"},
        {12.25, "#0.0", "12.3"},
        {12.35, "#0.0", "12.4"},
        {1234.56, "#0.0", "1234.6"},
        {2.675, "##0.00", "2.68"},
        {1.005, "##0.00", "1.01"},
        {-0.005, "##0.00", "-0.01"},
        {0.004, "##0.00", "0.00"},
        {1234.567, "###0.00", "1234.57"},
        {98765.4321, "####0.00", "98765.43"},
        {0.5, "###0", "1"},
        {7, "##0", "7"},
        {123456, "####0", "123456"},
        {0, "#0", "0"},
        {5, "##00", "05"},
        {1.25, "##0.000", "1.250"},
        {-2.5, "0.000", "-2.500"},
        {0, "#", ""},
        {0.5, "#.##", ".5"},
        {5, "#.##", "5."},
        {0.1234, "0.0%", "12.3%"},
        {1234567, "#,##0", "1,234,567"},
        {0, "0.0;(0.0);\"nil\"", "nil"},
        {-1.5, "0.0;(0.0);\"nil\"", "(1.5)"},
        {-1.5, "0.0;;\"nil\"", "-1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " with " << c.mask;
}

TEST(FormatMask, MaskRoundsHalvesAwayFromZero) {
    // Unlike the conversion to integers (halves to even), the masks round halves away from
    // zero: 100.5 -> 101, 12.5 -> 13, -12.5 -> -13, 13.5 -> 14.
    const MaskCase cases[] = {
        {100.5, "###0", "101"}, {101.5, "###0", "102"}, {12.5, "###0", "13"},
        {13.5, "###0", "14"},   {-12.5, "###0", "-13"}, {0.25, "0.0", "0.3"},
        {0.35, "0.0", "0.4"},   {-0.25, "0.0", "-0.3"}, {2.5, "000", "003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " with " << c.mask;
}

// The sign is taken from the value before rounding, so -0.04 under "##0.0" shows as -0.0.
TEST(FormatMask, NegativeRoundingToZeroKeepsItsMinus) {
    EXPECT_EQ(FormatMask(-0.0001, "###0.000"), "-0.000");
    EXPECT_EQ(FormatMask(-0.04, "##0.0"), "-0.0");
    EXPECT_EQ(FormatMask(-0.4, "###0"), "-0");
    EXPECT_EQ(FormatMask(-0.001, "00.00;-0.00"), "-0.00");
    // Zero itself, even a negative zero, has no sign.
    EXPECT_EQ(FormatMask(-0.0, "###0.000"), "0.000");
}

TEST(FormatMask, SingleIsRoundedFromItsSevenDigitText) {
    // 2.675f is 2.67499995231628 in binary: its 7-digit text 2.675 rounds up, while the
    // same value taken with 15 digits rounds down.
    EXPECT_EQ(FormatMask(2.675f, "0.00"), "2.68");
    EXPECT_EQ(FormatMask(static_cast<double>(2.675f), "0.00"), "2.67");
    EXPECT_EQ(FormatMask(0.1f, "0.000000000"), "0.100000000");
    // Widened to a double, 0.1f is about 0.10000000149, and its ninth decimal is then a 1. The
    // Single overload has just the digit 1 and fills up with zeros.
    EXPECT_EQ(FormatMask(static_cast<double>(0.1f), "0.000000000"), "0.100000001");
    EXPECT_EQ(FormatMask(12.345f, "#0.00"), "12.35");
    EXPECT_EQ(FormatMask(-0.0004f, "###0.000"), "-0.000");
}

TEST(FormatMask, WholeNumbers) {
    EXPECT_EQ(FormatMask(Long{7}, "###0"), "7");
    EXPECT_EQ(FormatMask(Long{-5}, "000"), "-005");
    EXPECT_EQ(FormatMask(Long{0}, "##0"), "0");
    EXPECT_EQ(FormatMask(Long{2147483647}, "0"), "2147483647");
    // The magnitude 2147483648 doesn't fit a Long, so negating the value as a Long first would
    // overflow.
    EXPECT_EQ(FormatMask(Long{-2147483647 - 1}, "0"), "-2147483648");
    EXPECT_EQ(FormatMask(Long{120}, "##0.00"), "120.00");
}

// A value that isn't finite has no digits to lay into the mask and raises an error instead of
// giving a text.
TEST(FormatMask, NotANumberIsOverflow) {
    EXPECT_EQ(ErrorOf([] { FormatMask(std::numeric_limits<double>::infinity(), "0"); }),
              err::Overflow);
}

// The result has exactly the given width, so width 0 gives an empty text.
TEST(FieldText, LeftAlignedPaddedAndCut) {
    EXPECT_EQ(FieldText("12.5", 6), "12.5  ");
    EXPECT_EQ(FieldText("1234567", 5), "12345");
    EXPECT_EQ(FieldText("", 3), "   ");
    EXPECT_EQ(FieldText("abc", 0), "");
    // A value too wide for its field loses its last characters.
    EXPECT_EQ(FieldText(FormatMask(12345.6789, "###0.000"), 7), "12345.6");
}

// The width is a minimum: a longer text comes back whole and makes its line wider, where FieldText
// would cut it.
TEST(ColumnText, RightAlignedAndNeverCut) {
    EXPECT_EQ(ColumnText("12.5", 6), "  12.5");
    EXPECT_EQ(ColumnText("1234567", 5), "1234567");
    EXPECT_EQ(ColumnText("", 2), "  ");
    // A rank place: "###0" right-aligned in four characters.
    EXPECT_EQ(ColumnText(FormatMask(Long{7}, "###0"), 4), "   7");
    // Four digits fill the four places exactly, so no blank is left in front.
    EXPECT_EQ(ColumnText(FormatMask(Long{1234}, "###0"), 4), "1234");
}

} // namespace
} // namespace kv
