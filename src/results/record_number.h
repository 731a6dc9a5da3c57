// A number bound for a text field of a result record, kept with the precision it was
// computed in: the field's text is formatted from it, and anyone who needs the statistic
// back reads the number, never the cut text.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <string_view>

namespace kv {

/// How a record number turns into its decimal text before the mask is applied.
enum class NumberKind {
    Whole,  ///< an Integer or Long: every digit
    Single, ///< a Single: at most 7 significant digits
    Double, ///< a double: at most 15 significant digits
};

/// A value with its precision. Converts implicitly from the engine's number types, so a
/// statistic is handed over in the type it was computed in.
struct RecordNumber {
    double Value = 0;                    ///< the number itself
    NumberKind Kind = NumberKind::Whole; ///< its precision

    RecordNumber() = default;
    /// A 16-bit whole number.
    RecordNumber(Integer v) : Value(v), Kind(NumberKind::Whole) {}
    /// A 32-bit whole number.
    RecordNumber(Long v) : Value(v), Kind(NumberKind::Whole) {}
    /// A single-precision value.
    RecordNumber(Single v) : Value(v), Kind(NumberKind::Single) {}
    /// A double-precision value.
    RecordNumber(double v) : Value(v), Kind(NumberKind::Double) {}
};

/// The number formatted with `mask` from its decimal text of its own precision.
std::string FormatRecordNumber(const RecordNumber& number, std::string_view mask);

/// The number formatted with `mask` in a field of `width` (NumberFieldText): blank-padded,
/// decimals cut when it is longer, the most the field holds when its whole part is.
std::string RecordField(const RecordNumber& number, std::string_view mask, int width);

/// The date of a day serial as "mm/dd/yy" (serial 0 gives "12/30/99").
std::string RecordDate(Long serial);

} // namespace kv
