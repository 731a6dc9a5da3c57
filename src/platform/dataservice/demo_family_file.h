// Family files (.FAM) as the demo data writes them: a 116-byte header, then 19 bytes per
// member.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// The bytes of a family file: the code (8 bytes) and title (72 bytes) blank-padded, the
/// member count as a little-endian 16-bit integer, 34 reserved zero bytes, then per member
/// the symbol blank-padded to 5 bytes and 14 zero bytes.
std::string FamilyFileBytes(std::string_view code, std::string_view title,
                            const std::vector<std::string>& symbols);

} // namespace kv
