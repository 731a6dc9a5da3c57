/*
 * Turns a strategy record into file bytes and back through the shared field layout, and moves
 * those bytes to and from disk. Reading takes at most one record's length from the start of the
 * file, so a shorter file reaches the decoder short. Both saves hand complete contents to
 * ReplaceFileSafely and differ only in whether bytes past the record are carried over.
 */
#include "strategy/strategy_file.h"

#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/strategy_fields.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace kv {

// The exact match has to come first, since 268 also passes the middle test: 267 and 414 give
// Middle, 415 gives Current.
StrategyFileVersion StrategyFileVersionFor(std::uintmax_t length) {
    if (length == OldestStrategyFileSize) return StrategyFileVersion::Oldest;
    if (length <= MiddleStrategyFileMaxSize) return StrategyFileVersion::Middle;
    return StrategyFileVersion::Current;
}

StrategyRecord DecodeStrategyRecord(std::span<const std::uint8_t> bytes) {
    // The codec reads bytes past the end as zero; bytes past the record are never looked at.
    return StrategyFields().Layout().Decode(
        bytes.first(std::min<std::size_t>(bytes.size(), StrategyRecordSize)));
}

Bytes EncodeStrategyRecord(const StrategyRecord& record) {
    return StrategyFields().Layout().Encode(record);
}

namespace {

// Up to `limit` bytes from the start of a regular file; nullopt when it cannot be read.
std::optional<Bytes> ReadHead(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // A short file sets the end-of-file and fail bits but not the bad bit, so it is accepted and
    // cut to what arrived, such as 268 of 873 bytes.
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::optional<StrategyRecord> ReadStrategyFile(const fs::path& path) {
    auto head = ReadHead(path, StrategyRecordSize);
    if (!head || head->empty()) return std::nullopt;
    return DecodeStrategyRecord(*head);
}

void SaveStrategyRecordInPlace(const fs::path& path, const StrategyRecord& record,
                               const FileWriter& writer) {
    Bytes bytes = EncodeStrategyRecord(record);
    // A longer old file keeps what it holds past the record.
    std::error_code ec;
    const fs::path target = SaveTarget(path);
    // A failed file_size returns the largest value, which passes the size test, so ec is checked
    // after it. A 900-byte file keeps its last 27 bytes.
    if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) > StrategyRecordSize && !ec) {
        std::ifstream in(target, std::ios::binary);
        in.seekg(StrategyRecordSize);
        Bytes tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) RaiseError(err::DeviceIoError);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
    }
    ReplaceFileSafely(path, bytes, writer);
}

void SaveStrategyRecordAs(const fs::path& path, const StrategyRecord& record,
                          const FileWriter& writer) {
    ReplaceFileSafely(path, EncodeStrategyRecord(record), writer);
}

} // namespace kv
