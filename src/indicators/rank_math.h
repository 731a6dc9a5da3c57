// Checked arithmetic for the ranking measures' per-fund formulas, inline so that the
// checks cost a compare in the fund loops. The same errors as the run time's own checks.
#pragma once

#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <cmath>

/// Lets the compiler vectorise the loops of a pass over every fund on a day wherever that
/// pays, as the build's optimization level alone does not.
/// On x86-64 each such pass is also built for AVX2, taken where the processor has it: the
/// same operations on wider vectors give the same results, bit for bit. Not under the
/// sanitizers: the choice is made while the program loads, before they can run.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) &&                             \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define KV_FUND_PASS                                                                               \
    __attribute__((optimize("vect-cost-model=dynamic"), target_clones("avx2", "default")))
#elif defined(__GNUC__) && !defined(__clang__)
#define KV_FUND_PASS __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define KV_FUND_PASS
#endif

namespace kv::rank {

/// Raises the error of a division by zero: 6 for 0 / 0, 11 otherwise.
[[noreturn]] inline void RaiseDivisionByZero(double numerator) {
    RaiseError(numerator == 0 ? err::Overflow : err::DivisionByZero);
}

/// a / b, raising 11 (or 6 for 0 / 0) when b is 0.
inline double Div(double a, double b) {
    if (b == 0) [[unlikely]]
        RaiseDivisionByZero(a);
    return a / b;
}

/// The value stored in a Single; error 6 when it is not a number, the largest of its sign
/// past the largest Single.
inline Single Store(double value) {
    return StoreHeldSingle(value);
}

/// Square root of a sum-of-squares spread that exact arithmetic makes >= 0: a small
/// negative rounding residue is taken by its size, as the volatility tables do.
inline double SpreadRoot(double value) {
    return std::sqrt(std::fabs(value));
}

} // namespace kv::rank
