// Reading the option screens' boxes as numbers, the lenient way every rule of the screens
// reads them: the leading number of the text, 0 when there is none.
#pragma once

#include <string>

namespace kv {

class TextBox;

/// The leading number of the box's text (blanks skipped), 0 when the text does not begin
/// with one. A number too large for a double reads as the largest double, never an error.
double BoxNumber(const TextBox& box);
/// BoxNumber of a text.
double LenientNumber(const std::string& text);

/// The decimal text written back into a box for a number ("41", "40.5").
std::string BoxNumberText(double value);

} // namespace kv
