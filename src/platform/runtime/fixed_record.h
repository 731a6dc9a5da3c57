// Fixed-width binary records: little-endian 16- and 32-bit integers, IEEE singles and
// one-byte-per-character text, no padding. A record type declares its fields once, in
// order, bound to its members; one reader/writer then serves every record.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

using Bytes = std::vector<std::uint8_t>; ///< raw record or file contents

/// Field kinds of a fixed-width record.
enum class FieldType { Integer, Long, Single, Text };

/// Size in bytes of a field type (Text: its width).
constexpr int FieldTypeSize(FieldType type, int width = 0) {
    return type == FieldType::Integer ? 2 : type == FieldType::Text ? width : 4;
}

// --- bytes at an offset --------------------------------------------------------------

/// Writes an Integer little-endian at `offset` (the span must hold it).
void PutInteger(std::span<std::uint8_t> bytes, std::size_t offset, Integer value);
/// Writes a Long little-endian at `offset`.
void PutLong(std::span<std::uint8_t> bytes, std::size_t offset, Long value);
/// Writes a Single's IEEE bits little-endian at `offset`.
void PutSingle(std::span<std::uint8_t> bytes, std::size_t offset, Single value);
/// Writes text left-aligned, blank-padded and cut to `width` bytes at `offset`.
void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view text, int width);

/// Reads an Integer at `offset`; bytes beyond the span read as 0.
Integer GetInteger(std::span<const std::uint8_t> bytes, std::size_t offset);
/// Reads a Long at `offset`; bytes beyond the span read as 0.
Long GetLong(std::span<const std::uint8_t> bytes, std::size_t offset);
/// Reads a Single at `offset`; bytes beyond the span read as 0.
Single GetSingle(std::span<const std::uint8_t> bytes, std::size_t offset);
/// Reads `width` bytes of text at `offset`: ends at the first zero byte (bytes beyond the
/// span read as 0), trailing blanks kept.
std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, int width);

/// Appends fields one after another (for files that are not a single record).
class ByteWriter {
public:
    /// Appends an Integer.
    void Integer16(Integer value);
    /// Appends a Long.
    void Long32(Long value);
    /// Appends a Single.
    void Single32(Single value);
    /// Appends text blank-padded and cut to `width`.
    void Text(std::string_view text, int width);
    /// Appends raw bytes.
    void Raw(std::span<const std::uint8_t> bytes);
    /// The bytes written so far.
    const Bytes& Data() const { return data_; }
    /// Takes the bytes out.
    Bytes Take() { return std::move(data_); }

private:
    Bytes data_;
};

/// Reads fields one after another; bytes past the end read as 0 (see AtEnd / Remaining).
class ByteReader {
public:
    /// A reader over `bytes` (which must outlive it) from `offset`.
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
        : bytes_(bytes), pos_(offset) {}
    /// Reads an Integer.
    Integer Integer16();
    /// Reads a Long.
    Long Long32();
    /// Reads a Single.
    Single Single32();
    /// Reads `width` bytes of text (ends at its first zero byte).
    std::string Text(int width);
    /// Skips `count` bytes.
    void Skip(std::size_t count) { pos_ += count; }
    /// Current offset.
    std::size_t Position() const { return pos_; }
    /// Bytes left before the end (0 when past it).
    std::size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    /// True when no bytes are left.
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// --- declared records ------------------------------------------------------------------

/// One field of a record layout as declared.
struct FieldInfo {
    std::string name;                    ///< field name ("BuyMin", "StopLoss(3)")
    int offset = 0;                      ///< byte offset in the record
    FieldType type = FieldType::Integer; ///< stored type
    int width = 0;                       ///< bytes taken (2, 4 or the text's width)
};

/// The layout of a record type R: fields in order, each bound to a member of R.
/// Declare it once, e.g.
///   static const RecordLayout<Rec>& Layout() {
///       static const auto layout = RecordLayout<Rec>()
///           .Int("Count", &Rec::Count).Sng("Gain", &Rec::Gain).Text("Name", &Rec::Name, 12);
///       return layout; }
template <class R> class RecordLayout {
public:
    /// A 16-bit integer field.
    RecordLayout& Int(std::string name, Integer R::*member) {
        return Add(
            std::move(name), FieldType::Integer, 2,
            [member](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                PutInteger(b, o, r.*member);
            },
            [member](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                r.*member = GetInteger(b, o);
            });
    }
    /// A 32-bit integer field.
    RecordLayout& Lng(std::string name, Long R::*member) {
        return Add(
            std::move(name), FieldType::Long, 4,
            [member](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                PutLong(b, o, r.*member);
            },
            [member](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                r.*member = GetLong(b, o);
            });
    }
    /// A single-precision field.
    RecordLayout& Sng(std::string name, Single R::*member) {
        return Add(
            std::move(name), FieldType::Single, 4,
            [member](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                PutSingle(b, o, r.*member);
            },
            [member](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                r.*member = GetSingle(b, o);
            });
    }
    /// A fixed-width text field of `width` bytes.
    RecordLayout& Text(std::string name, std::string R::*member, int width) {
        return Add(
            std::move(name), FieldType::Text, width,
            [member, width](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                PutText(b, o, r.*member, width);
            },
            [member, width](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                r.*member = GetText(b, o, width);
            });
    }
    /// Elements first..last of an Integer array member, one field each ("Name(i)").
    template <std::size_t N>
    RecordLayout& IntArray(const std::string& name, std::array<Integer, N> R::*member,
                           std::size_t first = 0, std::size_t last = N - 1) {
        for (std::size_t i = first; i <= last; ++i)
            Add(
                Indexed(name, i), FieldType::Integer, 2,
                [member, i](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                    PutInteger(b, o, (r.*member)[i]);
                },
                [member, i](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                    (r.*member)[i] = GetInteger(b, o);
                });
        return *this;
    }
    /// Elements first..last of a Long array member.
    template <std::size_t N>
    RecordLayout& LngArray(const std::string& name, std::array<Long, N> R::*member,
                           std::size_t first = 0, std::size_t last = N - 1) {
        for (std::size_t i = first; i <= last; ++i)
            Add(
                Indexed(name, i), FieldType::Long, 4,
                [member, i](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                    PutLong(b, o, (r.*member)[i]);
                },
                [member, i](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                    (r.*member)[i] = GetLong(b, o);
                });
        return *this;
    }
    /// Elements first..last of a Single array member.
    template <std::size_t N>
    RecordLayout& SngArray(const std::string& name, std::array<Single, N> R::*member,
                           std::size_t first = 0, std::size_t last = N - 1) {
        for (std::size_t i = first; i <= last; ++i)
            Add(
                Indexed(name, i), FieldType::Single, 4,
                [member, i](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                    PutSingle(b, o, (r.*member)[i]);
                },
                [member, i](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                    (r.*member)[i] = GetSingle(b, o);
                });
        return *this;
    }
    /// Elements first..last of a fixed-width text array member.
    template <std::size_t N>
    RecordLayout& TextArray(const std::string& name, std::array<std::string, N> R::*member,
                            int width, std::size_t first = 0, std::size_t last = N - 1) {
        for (std::size_t i = first; i <= last; ++i)
            Add(
                Indexed(name, i), FieldType::Text, width,
                [member, i, width](const R& r, std::span<std::uint8_t> b, std::size_t o) {
                    PutText(b, o, (r.*member)[i], width);
                },
                [member, i, width](R& r, std::span<const std::uint8_t> b, std::size_t o) {
                    (r.*member)[i] = GetText(b, o, width);
                });
        return *this;
    }
    /// `width` bytes written as zeros and skipped on reading (unused space in a record).
    RecordLayout& Filler(std::string name, int width) {
        return Add(
            std::move(name), FieldType::Text, width,
            [](const R&, std::span<std::uint8_t>, std::size_t) {},
            [](R&, std::span<const std::uint8_t>, std::size_t) {});
    }

    /// Record size in bytes: the sum of the field widths.
    int Size() const { return size_; }
    /// The declared fields with their offsets.
    const std::vector<FieldInfo>& Fields() const { return infos_; }
    /// The field named `name`, or nullptr.
    const FieldInfo* Find(std::string_view name) const {
        for (const auto& f : infos_)
            if (f.name == name) return &f;
        return nullptr;
    }

    /// The record's bytes (exactly Size() bytes).
    Bytes Encode(const R& record) const {
        Bytes bytes(static_cast<std::size_t>(size_), 0);
        for (std::size_t i = 0; i < infos_.size(); ++i)
            encoders_[i](record, bytes, static_cast<std::size_t>(infos_[i].offset));
        return bytes;
    }
    /// Fills `record` from `bytes` at `offset`; fields beyond the end read as zero bytes.
    void Decode(std::span<const std::uint8_t> bytes, R& record, std::size_t offset = 0) const {
        for (std::size_t i = 0; i < infos_.size(); ++i)
            decoders_[i](record, bytes, offset + static_cast<std::size_t>(infos_[i].offset));
    }
    /// Records in a file of `bytes`, a last partial record included (read with zeros).
    std::size_t Count(std::span<const std::uint8_t> bytes) const {
        const auto size = static_cast<std::size_t>(size_);
        return size == 0 ? 0 : (bytes.size() + size - 1) / size;
    }
    /// Record number `index` (0-based) of a file of such records, from a default-made R.
    R DecodeRecord(std::span<const std::uint8_t> bytes, std::size_t index) const {
        R record{};
        Decode(bytes, record, index * static_cast<std::size_t>(size_));
        return record;
    }
    /// A record decoded from `bytes` starting from a default-made R.
    R Decode(std::span<const std::uint8_t> bytes) const {
        R record{};
        Decode(bytes, record);
        return record;
    }

private:
    using Encoder = std::function<void(const R&, std::span<std::uint8_t>, std::size_t)>;
    using Decoder = std::function<void(R&, std::span<const std::uint8_t>, std::size_t)>;

    static std::string Indexed(const std::string& name, std::size_t i) {
        return name + "(" + std::to_string(i) + ")";
    }
    RecordLayout& Add(std::string name, FieldType type, int width, Encoder enc, Decoder dec) {
        infos_.push_back(FieldInfo{std::move(name), size_, type, width});
        encoders_.push_back(std::move(enc));
        decoders_.push_back(std::move(dec));
        size_ += width;
        return *this;
    }

    std::vector<FieldInfo> infos_;
    std::vector<Encoder> encoders_;
    std::vector<Decoder> decoders_;
    int size_ = 0;
};

} // namespace kv
