// Checked integer arithmetic, rounding halves to even, stored singles and checked reals.
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kv {
namespace {

// Tests the conversions and arithmetic that raise a numbered error where plain C++ would wrap, be
// undefined or give infinity. Tables of in-range values check results, and tables of failing calls
// go through ErrorOf, which returns the number of the RuntimeError raised or 0 if there was none.
// Many cases sit in pairs on both sides of a limit, so a bound that is off by one shows up.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

// The expected value is a long long so that one type serves both the CInt and the CLng tables.
struct RoundCase {
    double value;
    long long expected;
};

// A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. That makes
// -32768.5 valid, since it rounds to -32768.
TEST(CInt, RoundsHalvesToEven) {
    const RoundCase cases[] = {
        {100.5, 100}, {101.5, 102},     {12.5, 12},         {13.5, 14},         {2.5, 2},
        {3.5, 4},     {0.5, 0},         {1.5, 2},           {-0.5, 0},          {-1.5, -2},
        {-2.5, -2},   {-3.5, -4},       {2.4999, 2},        {2.5001, 3},        {-2.5001, -3},
        {0, 0},       {32767.4, 32767}, {-32768.5, -32768}, {-32767.6, -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(CInt(c.value), c.expected) << c.value;
}

// The range applies to the rounded value: 32767.4 becomes 32767 and fits, while 32767.5 goes to
// the even 32768 and overflows. NaN and infinity raise the same error.
TEST(CInt, OutOfRangeIsOverflow) {
    for (double v :
         {32767.5, 32768.0, -32768.6, -40000.0, 1e10, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ErrorOf([v] { CInt(v); }), err::Overflow) << v;
}

// The same rule at the Long limits: -2147483648.5 rounds to the even minimum and fits, but
// 2147483647.5 rounds to 2147483648, one too many.
TEST(CLng, RoundsHalvesToEvenWithOverflow) {
    const RoundCase cases[] = {
        {100.5, 100},
        {101.5, 102},
        {2147483647.4, 2147483647},
        {-2147483648.5, -2147483648LL},
        {70000.5, 70000},
        {70001.5, 70002},
    };
    for (const auto& c : cases) EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    for (double v : {2147483647.5, -2147483648.6, 1e12})
        EXPECT_EQ(ErrorOf([v] { CLng(v); }), err::Overflow) << v;
}

// The two differ below zero: IntPart goes down, from -2.2 to -3, and FixPart goes towards zero,
// from -2.7 to -2.
TEST(IntPartAndFix, FloorAndTruncate) {
    EXPECT_EQ(IntPart(2.7), 2);
    EXPECT_EQ(IntPart(-2.2), -3);
    EXPECT_EQ(FixPart(-2.7), -2);
    EXPECT_EQ(FixPart(2.7), 2);
}

// Division cuts towards zero and the remainder takes the sign of the dividend: -7 is -2 * 3 - 1,
// so IntMod(-7, 3) is -1. The product 181 * 181 = 32761 is close below the limit; 182 * 181 =
// 32942 would pass it.
TEST(IntegerArithmetic, InRangeResults) {
    EXPECT_EQ(IntAdd(32766, 1), 32767);
    EXPECT_EQ(IntSub(-32767, 1), -32768);
    EXPECT_EQ(IntMul(-256, 128), -32768);
    EXPECT_EQ(IntMul(181, 181), 32761);
    EXPECT_EQ(IntDiv(7, 2), 3);
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntMod(7, 3), 1);
    EXPECT_EQ(IntMod(-7, 3), -1);
    EXPECT_EQ(ToInteger(-32768), -32768);
}

TEST(IntegerArithmetic, OverflowAndDivisionByZero) {
    // Each call is wrapped in a function so that it raises inside ErrorOf and not while the table
    // is being built.
    struct Case {
        std::function<void()> op;
        int error;
        const char* what;
    };
    const Case cases[] = {
        {[] { IntAdd(32767, 1); }, err::Overflow, "32767 + 1"},
        {[] { IntSub(-32768, 1); }, err::Overflow, "-32768 - 1"},
        {[] { IntMul(256, 128); }, err::Overflow, "256 * 128"},
        {[] { IntMul(-182, 181); }, err::Overflow, "-182 * 181"},
        {[] { IntDiv(-32768, -1); }, err::Overflow, "-32768 \\ -1"},
        {[] { IntDiv(5, 0); }, err::DivisionByZero, "5 \\ 0"},
        {[] { IntMod(5, 0); }, err::DivisionByZero, "5 Mod 0"},
        {[] { ToInteger(32768); }, err::Overflow, "32768"},
        {[] { LngAdd(2147483647, 1); }, err::Overflow, "Long max + 1"},
        {[] { LngSub(-2147483647 - 1, 1); }, err::Overflow, "Long min - 1"},
        {[] { LngMul(65536, 32768); }, err::Overflow, "65536 * 32768"},
        {[] { LngDiv(-2147483647 - 1, -1); }, err::Overflow, "Long min \\ -1"},
        {[] { LngDiv(1, 0); }, err::DivisionByZero, "1 \\ 0"},
        {[] { LngMod(1, 0); }, err::DivisionByZero, "1 Mod 0"},
        {[] { ToLong(4294967296LL); }, err::Overflow, "2^32"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.op), c.error) << c.what;
}

// 65536 * -32768 is exactly the Long minimum and fits, though the same product with a positive
// sign overflows. The minimum is written as -2147483647 - 1 because 2147483648 is too large for a
// 32-bit int literal.
TEST(LongArithmetic, InRangeResults) {
    EXPECT_EQ(LngAdd(2147483646, 1), 2147483647);
    EXPECT_EQ(LngMul(65536, -32768), -2147483647 - 1);
    EXPECT_EQ(LngDiv(-7, 2), -3);
    EXPECT_EQ(LngMod(-7, 2), -1);
}

TEST(StoreSingle, RoundsOnceToSinglePrecision) {
    EXPECT_EQ(StoreSingle(0.1), 0.1f);
    // Evaluated in double, rounded once when stored: 16777217 is not a Single.
    EXPECT_EQ(StoreSingle(16777216.0 + 1.0), 16777216.0f);
    EXPECT_EQ(StoreSingle(3.4028234663852886e38), std::numeric_limits<float>::max());
    // A value too small for a Single becomes 0 without an error; just the upper end overflows.
    EXPECT_EQ(StoreSingle(1e-50), 0.0f);
    for (double v : {1e39, -1e39, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ErrorOf([v] { StoreSingle(v); }), err::Overflow) << v;
}

// A number a Single field holds is one StoreSingle takes: up to half the largest Single's
// last step past it, as that largest; a range check of a Single reads it so.
TEST(StoreSingle, TakesWhatRoundsToTheLargestSingle) {
    const double most = std::numeric_limits<float>::max();
    // The largest Single is 0x1.fffffep127 and the next step would be 2^128. The double just below
    // this midpoint still rounds down to the largest Single, while the midpoint itself doesn't
    // fit.
    const double tie = 0x1.ffffffp127; // halfway to the next power of two: rounds up, to even
    const struct {
        double value;
        bool fits;
        double ranged; ///< as a range check reads it
    } cases[] = {{3.4028235e38, true, most},
                 {-3.4028235e38, true, -most},
                 {std::nextafter(tie, 0.0), true, most},
                 {tie, false, tie},
                 {3.4028236e38, false, 3.4028236e38},
                 {-1e39, false, -1e39},
                 {most, true, most},
                 {3.4028234e38, true, 3.4028234e38},
                 {1.401298e-45, true, 1.401298e-45},
                 {1e-46, true, 1e-46},
                 {std::numeric_limits<double>::max(), false, std::numeric_limits<double>::max()}};
    // The three functions must agree on every row. SingleRangeValue changes a value just when it
    // lies past the largest Single and still fits: 3.4028235e38 reads as that largest, while
    // 3.4028236e38 stays as it is and so fails a range check.
    for (const auto& c : cases) {
        EXPECT_EQ(FitsSingle(c.value), c.fits) << c.value;
        EXPECT_EQ(SingleRangeValue(c.value), c.ranged) << c.value;
        EXPECT_EQ(ErrorOf([&c] { StoreSingle(c.value); }), c.fits ? 0 : err::Overflow) << c.value;
    }
    // NaN stands outside the table because it equals nothing, itself included, so the comparison
    // of the ranged value could not pass.
    EXPECT_FALSE(FitsSingle(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(StoreSingle(3.4028235e38), std::numeric_limits<float>::max());
}

TEST(CheckedReals, ResultsAndErrors) {
    EXPECT_DOUBLE_EQ(SafeDivide(1, 4), 0.25);
    EXPECT_DOUBLE_EQ(SafeSqrt(6.25), 2.5);
    EXPECT_DOUBLE_EQ(SafeSqrt(0), 0);
    EXPECT_DOUBLE_EQ(SafeLog(std::exp(2.0)), 2.0);
    EXPECT_DOUBLE_EQ(SafeExp(0), 1);
    EXPECT_DOUBLE_EQ(SafePow(2, 10), 1024);
    EXPECT_DOUBLE_EQ(SafePow(-2, 3), -8);
    EXPECT_DOUBLE_EQ(SafePow(0, 0), 1);
    EXPECT_DOUBLE_EQ(CheckDouble(1.5), 1.5);

    struct Case {
        std::function<void()> op;
        int error;
        const char* what;
    };
    // A nonzero number divided by zero is a division by zero, but 0 / 0 is expected as an
    // overflow. A negative base needs a whole exponent: (-2)^3 gives -8, while (-8)^(1/3) is
    // refused. Zero to the power 0 is 1, and to a negative power it is an invalid call.
    const Case cases[] = {
        {[] { SafeDivide(1, 0); }, err::DivisionByZero, "1 / 0"},
        {[] { SafeDivide(-1, 0); }, err::DivisionByZero, "-1 / 0"},
        {[] { SafeDivide(0, 0); }, err::Overflow, "0 / 0"},
        {[] { SafeDivide(1e308, 1e-10); }, err::Overflow, "too large"},
        {[] { SafeSqrt(-1); }, err::InvalidProcedureCall, "Sqr(-1)"},
        {[] { SafeLog(0); }, err::InvalidProcedureCall, "Log(0)"},
        {[] { SafeLog(-1); }, err::InvalidProcedureCall, "Log(-1)"},
        {[] { SafeExp(1000); }, err::Overflow, "Exp(1000)"},
        {[] { SafePow(-8, 1.0 / 3.0); }, err::InvalidProcedureCall, "(-8)^(1/3)"},
        {[] { SafePow(0, -1); }, err::InvalidProcedureCall, "0^-1"},
        {[] { SafePow(10, 400); }, err::Overflow, "10^400"},
        {[] { CheckDouble(std::numeric_limits<double>::infinity()); }, err::Overflow, "Inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.op), c.error) << c.what;
}

} // namespace
} // namespace kv
