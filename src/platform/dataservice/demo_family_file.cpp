/*
 * Lays out a family file in one string of fixed-width fields, cutting text too long for its field,
 * so each part sits at a known offset.
 */
#include "platform/dataservice/demo_family_file.h"

namespace kv {

namespace {

void Padded(std::string& out, std::string_view text, std::size_t width) {
    const std::size_t n = text.size() < width ? text.size() : width;
    out.append(text.substr(0, n));
    out.append(width - n, ' ');
}

} // namespace

std::string FamilyFileBytes(std::string_view code, std::string_view title,
                            const std::vector<std::string>& symbols) {
    std::string out;
    out.reserve(116 + 19 * symbols.size());
    Padded(out, code, 8);
    Padded(out, title, 72);
    const auto count = static_cast<unsigned>(symbols.size());
    // Low byte first, from the count's low 16 bits: 300 symbols, 0x012C, are written as 0x2C and
    // then 0x01.
    out.push_back(static_cast<char>(count & 0xFF));
    out.push_back(static_cast<char>((count >> 8) & 0xFF));
    out.append(34, '\0');
    for (const std::string& symbol : symbols) {
        Padded(out, symbol, 5);
        out.append(14, '\0');
    }
    return out;
}

} // namespace kv
