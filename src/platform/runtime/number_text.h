// Number <-> text: reading typed numbers, the decimal and general texts, fixed masks and
// fixed-width fields. "." is the decimal point whatever the locale.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <string>
#include <string_view>

namespace kv {

/// The leading number of a text: optional sign, digits, "." and digits, optional exponent
/// ("E" or "D"); reading stops at the first other character and a text with no leading
/// number reads 0 ("12abc" -> 12, "abc" -> 0). Blanks, tabs and line feeds are skipped
/// wherever they stand, as the classic Val does (" 1 2" -> 12). Too large raises error 6.
double Val(std::string_view text);

/// The whole text, blanks and tabs trimmed at both ends, read as one number; error 13
/// "Type mismatch" when it is empty or anything else follows the number.
double StrictNumber(std::string_view text);

/// The decimal text of a double: at most 15 significant digits, no trailing zeros, no
/// leading zero before "." (" .25"), a leading blank for values >= 0 ("-1.5", " 3").
/// Exponent form (" 1E+15", " 1E-05") where the plain form would need more digits.
std::string Str(double value);
/// The decimal text of a Single: as Str with at most 7 significant digits.
std::string StrSingle(Single value);

/// The general text of a double as a text box shows it: 15 significant digits, no blank,
/// a zero before a leading "." ("0.25", "-0.5", "3").
std::string GeneralText(double value);
/// The general text of a Single: as GeneralText with at most 7 significant digits.
std::string GeneralTextSingle(Single value);
/// As GeneralTextSingle in the fewest significant digits, 7 or more, that read back as the
/// same Single: what a box shows of a Single a file holds, so that it saves back unchanged.
std::string GeneralTextSingleExact(Single value);
/// As GeneralTextSingle in the fewest significant digits, 7 to 9, whose number `savesBack`
/// accepts (9 when none does): GeneralTextSingleExact for a file that keeps the Single in
/// another form.
std::string GeneralTextSingleWhere(Single value, const std::function<bool(double)>& savesBack);

/// A number formatted with a fixed mask ("###0.000", "00.00;-0.00", "000"...).
///
/// The value is first taken as its decimal text (15 significant digits for a double, 7 for
/// a Single), and the mask rounds that decimal value half away from zero (2.675 -> "2.68"
/// with "0.00"), working on the decimal digits so that binary fractions never decide a
/// half. A negative value that rounds to zero keeps its "-" ("-0.000"). Mask grammar:
/// "0" shows a digit always, "#" only when significant, "." the decimal point, any other
/// character is copied; integer digits beyond the mask's are shown in full. Up to two
/// sections separated by ";": the second formats negative values by their magnitude and
/// carries its own "-". An empty section falls back to the first.
std::string FormatMask(double value, std::string_view mask);
/// FormatMask from a Single's 7-digit decimal text.
std::string FormatMask(Single value, std::string_view mask);
/// FormatMask of a whole number.
std::string FormatMask(Long value, std::string_view mask);

/// The text left-aligned in a fixed-width record field: blank-padded, or cut to `width`.
std::string FieldText(std::string_view text, int width);

/// A formatted number left-aligned in a fixed-width field. A text too long for the field
/// loses decimals only ("-1234.568" in 8 keeps "-1234.56"), and leading zeros of its whole
/// part when they alone are too many ("005" in 2 is "5 "); one whose whole part does not fit
/// is never cut into a smaller number: the field holds the most it can, all nines, after a
/// "-" for a negative number ("99999" for 130490 in 5, "-999" for -12345 in 4).
std::string NumberFieldText(std::string_view number, int width);

/// The text right-aligned in a report column of `width`: blanks in front; a text longer
/// than the column is kept whole.
std::string ColumnText(std::string_view text, int width);

} // namespace kv
