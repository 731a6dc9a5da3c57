// The last step of decoding while the family itself is optimized: the family characters
// (gene 36) are brought up to the minimum family size and the funds they choose are
// written as the working family file "kvpro" that the decoded strategy ranks
// (DecodeOptimizedFamily, declared with the other stretches).
#pragma once

#include "platform/runtime/types.h"
#include "strategy/strategy_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

struct FamilyFileBuffers;

/// Code of the optimized family, as the decoded strategy names it.
inline constexpr const char* OptimizedFamilyCode = "kvpro";
/// Title line of the optimized family's file.
inline constexpr const char* OptimizedFamilyTitle = "Family created by DI Vud";

/// The redraw threshold for a family of `familySize` funds and a minimum of `minSize`:
/// 1 - (N + M) / (2 x N) as a Single, so a redrawn character is "1" with probability
/// (N + M) / (2 x N). Error 6 when 2 x N passes an Integer; `familySize` must not be 0.
Single FamilyRedrawThreshold(Integer familySize, double minSize);

/// The "1" characters among `bitCount` characters of `chromosome` from position
/// `firstBit` (from 1); characters past the string's end count as "0".
Integer CountFamilyMembers(const std::string& chromosome, int firstBit, int bitCount);

/// The working family file: "kvpro.fam" in the data folder's USERDEF folder, both found
/// whatever their letter case (an existing file keeps its spelling). Error 76 when the
/// data folder has no USERDEF folder.
std::filesystem::path OptimizedFamilyPath(const std::filesystem::path& dataDirectory);

/// Writes the family chosen by the `bitCount` characters of `chromosome` from `firstBit`:
/// the header "kvpro" / "Family created by DI Vud" counting the members, then one member
/// record per "1" character, in the order of `symbols` (the source family file's). Goes
/// through the shared `buffers`, whose other bytes are written as they stand. The new
/// bytes go over the start of the file and an older, longer file keeps its tail; the file
/// is replaced whole, so a failed write leaves the old one as it was (`writer` as for
/// ReplaceFileSafely). Returns the member count.
Integer WriteOptimizedFamilyFile(const std::filesystem::path& path, const std::string& chromosome,
                                 int firstBit, int bitCount,
                                 const std::vector<std::string>& symbols,
                                 FamilyFileBuffers& buffers, const FileWriter& writer = {});

} // namespace kv
