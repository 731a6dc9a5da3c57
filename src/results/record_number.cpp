/*
 * Turns a record's numbers and dates into field text: the kind stored with a number picks the type
 * it is cast back to before the mask is applied.
 */
#include "results/record_number.h"

#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"

namespace kv {

std::string FormatRecordNumber(const RecordNumber& number, std::string_view mask) {
    switch (number.Kind) {
    case NumberKind::Whole:
        return FormatMask(static_cast<Long>(number.Value), mask);
    case NumberKind::Single:
        // Cast back first, so 0.1f formats as 0.1 and not from the double 0.10000000149.
        return FormatMask(static_cast<Single>(number.Value), mask);
    case NumberKind::Double:
        break;
    }
    return FormatMask(number.Value, mask);
}

std::string RecordField(const RecordNumber& number, std::string_view mask, int width) {
    return NumberFieldText(FormatRecordNumber(number, mask), width);
}

std::string RecordDate(Long serial) {
    return FormatDate(serial, "mm/dd/yy");
}

} // namespace kv
