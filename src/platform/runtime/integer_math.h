// Checked 16-bit and 32-bit integer arithmetic, real -> integer rounding and checked real
// operations: every overflow is run-time error 6, never a wrapped or infinite value.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

/// The Integer holding `value`; error 6 when it leaves -32768..32767.
Integer ToInteger(std::int64_t value);
/// The Long holding `value`; error 6 when it leaves the 32-bit range.
Long ToLong(std::int64_t value);

/// a + b as Integer; error 6 on overflow.
Integer IntAdd(Integer a, Integer b);
/// a - b as Integer; error 6 on overflow.
Integer IntSub(Integer a, Integer b);
/// a * b as Integer; error 6 on overflow.
Integer IntMul(Integer a, Integer b);
/// Integer division a \ b truncating toward zero; error 11 when b is 0, 6 on overflow.
Integer IntDiv(Integer a, Integer b);
/// a Mod b (sign of a); error 11 when b is 0.
Integer IntMod(Integer a, Integer b);

/// a + b as Long; error 6 on overflow.
Long LngAdd(Long a, Long b);
/// a - b as Long; error 6 on overflow.
Long LngSub(Long a, Long b);
/// a * b as Long; error 6 on overflow.
Long LngMul(Long a, Long b);
/// Integer division a \ b truncating toward zero; error 11 when b is 0, 6 on overflow.
Long LngDiv(Long a, Long b);
/// a Mod b (sign of a); error 11 when b is 0.
Long LngMod(Long a, Long b);

/// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4); NaN raises error 6.
double RoundHalfEven(double value);
/// Real -> Integer, halves to even (100.5 -> 100, 101.5 -> 102); error 6 out of range.
Integer CInt(double value);
/// Real -> Long, halves to even; error 6 out of range.
Long CLng(double value);
/// Largest whole number <= value (the classic Int).
double IntPart(double value);
/// Whole part toward zero (the classic Fix).
double FixPart(double value);

/// The value as it is stored in a Single: rounded to single precision; error 6 when it is
/// too large for a Single or not a number.
Single StoreSingle(double value);
/// The value stored in a Single, one past the largest Single held at the largest of its
/// sign; error 6 when it is not a number. For a measure that is only ranked or compared:
/// of prices that multiply day after day it still stands above (or below) every other.
inline Single StoreHeldSingle(double value) {
    if (std::isnan(value)) [[unlikely]]
        RaiseError(err::Overflow);
    if (std::fabs(value) > std::numeric_limits<Single>::max()) [[unlikely]]
        return value > 0 ? std::numeric_limits<Single>::max() : -std::numeric_limits<Single>::max();
    return static_cast<Single>(value);
}
/// A Single as a file keeps a box's number: a zero without its sign, as the box shows it
/// ("-0" shows "0"), so that a file opened and saved untouched keeps its bytes.
Single SignlessZero(Single value);
/// Whether StoreSingle takes the value: its nearest Single is a number. Past the largest
/// Single by less than half its last step ("3.4028235E+38") it still is, as that largest.
bool FitsSingle(double value);
/// The value as a range check of a Single field reads it: one FitsSingle takes past the
/// largest Single reads as that largest, any other as it is.
double SingleRangeValue(double value);
/// The value checked as a double result: error 6 when it is infinite or not a number.
double CheckDouble(double value);

/// a / b; error 11 when b is 0 and a is not, 6 when both are 0 or the result overflows.
double SafeDivide(double a, double b);
/// Square root; error 5 for a negative argument.
double SafeSqrt(double value);
/// Natural logarithm; error 5 for an argument <= 0.
double SafeLog(double value);
/// e^value; error 6 when the result overflows.
double SafeExp(double value);
/// base^exponent; error 5 for a negative base with a fractional exponent or 0 to a
/// negative power, 6 on overflow.
double SafePow(double base, double exponent);

} // namespace kv
