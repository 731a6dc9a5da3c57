/*
 * Upper-cases its own copy, going through unsigned char because std::toupper is undefined for most
 * negative values.
 */
#include "platform/runtime/upper_case.h"

#include <cctype>

namespace kv {

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace kv
