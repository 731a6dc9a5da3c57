#include "optimizer/settings/box_number.h"

#include "platform/controls/text_box.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <limits>

namespace kv {

double BoxNumber(const TextBox& box) {
    return LenientNumber(box.Text());
}

double LenientNumber(const std::string& text) {
    try {
        return Val(text);
    } catch (const RuntimeError&) {
        // Only an overflowing exponent gets here: the text means a huge number.
        const bool negative = text.find('-') < text.find_first_of("0123456789");
        const double huge = std::numeric_limits<double>::max();
        return negative ? -huge : huge;
    }
}

std::string BoxNumberText(double value) {
    return GeneralText(value);
}

} // namespace kv
