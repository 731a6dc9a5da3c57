/*
 * Integer and Long arithmetic runs in 64 bits and is narrowed by ToInteger or ToLong, so a result
 * that does not fit raises an error. Reals turn into integers by rounding first and range-checking
 * the rounded value. Real operations test for bad arguments before computing, and CheckDouble
 * stops an infinite or NaN result. All these checks rely on RaiseError not returning.
 */
#include "platform/runtime/integer_math.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace kv {

Integer ToInteger(std::int64_t value) {
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
        RaiseError(err::Overflow);
    return static_cast<Integer>(value);
}

Long ToLong(std::int64_t value) {
    if (value < std::numeric_limits<Long>::min() || value > std::numeric_limits<Long>::max())
        RaiseError(err::Overflow);
    return static_cast<Long>(value);
}

Integer IntAdd(Integer a, Integer b) {
    return ToInteger(std::int64_t{a} + b);
}
Integer IntSub(Integer a, Integer b) {
    return ToInteger(std::int64_t{a} - b);
}
Integer IntMul(Integer a, Integer b) {
    return ToInteger(std::int64_t{a} * b);
}

Integer IntDiv(Integer a, Integer b) {
    if (b == 0) RaiseError(err::DivisionByZero);
    // Only -32768 / -1 can leave the range: it gives 32768, which ToInteger refuses.
    return ToInteger(std::int64_t{a} / b);
}

Integer IntMod(Integer a, Integer b) {
    if (b == 0) RaiseError(err::DivisionByZero);
    // No range check is needed, as the remainder is smaller in magnitude than b: -7 and 3 give -1.
    return static_cast<Integer>(std::int64_t{a} % b);
}

Long LngAdd(Long a, Long b) {
    return ToLong(std::int64_t{a} + b);
}
Long LngSub(Long a, Long b) {
    return ToLong(std::int64_t{a} - b);
}
Long LngMul(Long a, Long b) {
    return ToLong(std::int64_t{a} * b);
}

Long LngDiv(Long a, Long b) {
    if (b == 0) RaiseError(err::DivisionByZero);
    return ToLong(std::int64_t{a} / b);
}

Long LngMod(Long a, Long b) {
    if (b == 0) RaiseError(err::DivisionByZero);
    // Widening matters here: -2147483648 % -1 is undefined in 32 bits but 0 in 64.
    return static_cast<Long>(std::int64_t{a} % b);
}

double RoundHalfEven(double value) {
    if (std::isnan(value)) RaiseError(err::Overflow);
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return std::nearbyint(value);
}

Integer CInt(double value) {
    const double r = RoundHalfEven(value);
    // Tests the rounded value: 32767.4 passes as 32767, while 32767.5 becomes 32768 and fails.
    // Infinities also stop here.
    if (!(r >= -32768.0 && r <= 32767.0)) RaiseError(err::Overflow);
    return static_cast<Integer>(r);
}

Long CLng(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) RaiseError(err::Overflow);
    return static_cast<Long>(r);
}

double IntPart(double value) {
    return std::floor(value);
}
double FixPart(double value) {
    return std::trunc(value);
}

Single StoreSingle(double value) {
    if (!FitsSingle(value)) RaiseError(err::Overflow);
    return static_cast<float>(value);
}

Single SignlessZero(Single value) {
    // -0.0 compares equal to 0, so it too returns the positive zero.
    return value == 0 ? 0.0f : value;
}

bool FitsSingle(double value) {
    return !std::isnan(value) && std::isfinite(static_cast<float>(value));
}

double SingleRangeValue(double value) {
    constexpr double most = std::numeric_limits<Single>::max();
    // A value FitsSingle refuses stays unclamped, so 1E+39 still lies outside the caller's range.
    return FitsSingle(value) ? std::clamp(value, -most, most) : value;
}

double CheckDouble(double value) {
    if (!std::isfinite(value)) RaiseError(err::Overflow);
    return value;
}

double SafeDivide(double a, double b) {
    if (b == 0.0) RaiseError(a == 0.0 || std::isnan(a) ? err::Overflow : err::DivisionByZero);
    return CheckDouble(a / b);
}

double SafeSqrt(double value) {
    if (std::isnan(value) || value < 0.0) RaiseError(err::InvalidProcedureCall);
    return std::sqrt(value);
}

double SafeLog(double value) {
    if (std::isnan(value) || value <= 0.0) RaiseError(err::InvalidProcedureCall);
    return std::log(value);
}

double SafeExp(double value) {
    // The inner check is needed because exp of minus infinity is 0, which the outer one would
    // accept.
    return CheckDouble(std::exp(CheckDouble(value)));
}

double SafePow(double base, double exponent) {
    // Without these two tests, pow's NaN or infinity would surface as Overflow from CheckDouble.
    if (base < 0.0 && exponent != std::trunc(exponent)) RaiseError(err::InvalidProcedureCall);
    if (base == 0.0 && exponent < 0.0) RaiseError(err::InvalidProcedureCall);
    return CheckDouble(std::pow(base, exponent));
}

} // namespace kv
