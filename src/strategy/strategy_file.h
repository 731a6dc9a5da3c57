// The strategy (.DFT) file: the record written whole with no header, and read back from
// files of every version, told apart by their length alone.
#pragma once

#include "platform/runtime/file_bytes.h"
#include "platform/runtime/fixed_record.h"
#include "strategy/strategy_record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace kv {

/// The versions of strategy files.
enum class StrategyFileVersion {
    Oldest,  ///< exactly 268 bytes: no market risk, exclusion or later fields
    Middle,  ///< 269 to 414 bytes: no second day ranges
    Current, ///< 415 bytes or more: every field
};

/// The version a file of `length` bytes holds (lengths below 268 count as the middle one).
StrategyFileVersion StrategyFileVersionFor(std::uintmax_t length);

/// The record held by the first bytes of a file; fields (and parts of fields) past the end
/// read as zero, bytes past the record are ignored.
StrategyRecord DecodeStrategyRecord(std::span<const std::uint8_t> bytes);

/// The record's 873 bytes as a file holds them.
Bytes EncodeStrategyRecord(const StrategyRecord& record);

/// Reads the record at the start of the file at `path`: nullopt when the file is missing,
/// empty, not a regular file or cannot be read.
std::optional<StrategyRecord> ReadStrategyFile(const std::filesystem::path& path);

/// Writes `record` over the start of the file at `path`, keeping any bytes an older,
/// longer file holds past the record; safely, as ReplaceFileSafely.
void SaveStrategyRecordInPlace(const std::filesystem::path& path, const StrategyRecord& record,
                               const FileWriter& writer = {});

/// Writes `record` as the whole file at `path` (873 bytes); safely, as ReplaceFileSafely.
void SaveStrategyRecordAs(const std::filesystem::path& path, const StrategyRecord& record,
                          const FileWriter& writer = {});

} // namespace kv
