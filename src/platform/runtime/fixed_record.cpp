/*
 * Converts numbers and fixed-width text to and from little-endian byte records. The free functions
 * work at a given offset; ByteWriter grows its buffer and fills the new tail through them, while
 * ByteReader reads at its position and then steps over the field. Nothing in the bytes marks a
 * field's type or width, so reads must follow the order and widths of the writes.
 */
#include "platform/runtime/fixed_record.h"

#include <bit>

namespace kv {
namespace {

// Lowest byte first: 0x1234 in two bytes is stored as 34 12. The span must already reach offset +
// size, as no bounds are checked here.
void PutLittle(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t bits, int size) {
    for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::uint32_t GetLittle(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
    std::uint32_t bits = 0;
    for (int i = 0; i < size; ++i) {
        const std::size_t at = offset + static_cast<std::size_t>(i);
        // Bytes beyond the end count as zero, so a short record still gives a value: 34 12 read as
        // four bytes is 0x1234.
        if (at < bytes.size()) bits |= std::uint32_t{bytes[at]} << (8 * i);
    }
    return bits;
}

} // namespace

void PutInteger(std::span<std::uint8_t> bytes, std::size_t offset, Integer value) {
    PutLittle(bytes, offset, static_cast<std::uint16_t>(value), 2);
}

void PutLong(std::span<std::uint8_t> bytes, std::size_t offset, Long value) {
    PutLittle(bytes, offset, static_cast<std::uint32_t>(value), 4);
}

void PutSingle(std::span<std::uint8_t> bytes, std::size_t offset, Single value) {
    PutLittle(bytes, offset, std::bit_cast<std::uint32_t>(value), 4);
}

void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view text, int width) {
    for (int i = 0; i < width; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Longer text is cut at the width and shorter text padded: "AB" in width 4 becomes "AB"
        // and two blanks.
        bytes[offset + at] = at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ';
    }
}

Integer GetInteger(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<Integer>(static_cast<std::uint16_t>(GetLittle(bytes, offset, 2)));
}

Long GetLong(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<Long>(GetLittle(bytes, offset, 4));
}

Single GetSingle(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<Single>(GetLittle(bytes, offset, 4));
}

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, int width) {
    std::string text;
    for (int i = 0; i < width; ++i) {
        const std::size_t at = offset + static_cast<std::size_t>(i);
        // A zero byte or the end of the data ends the text early; padding blanks are kept.
        if (at >= bytes.size() || bytes[at] == 0) break;
        text += static_cast<char>(bytes[at]);
    }
    return text;
}

void ByteWriter::Integer16(Integer value) {
    data_.resize(data_.size() + 2);
    PutInteger(data_, data_.size() - 2, value);
}

void ByteWriter::Long32(Long value) {
    data_.resize(data_.size() + 4);
    PutLong(data_, data_.size() - 4, value);
}

void ByteWriter::Single32(Single value) {
    data_.resize(data_.size() + 4);
    PutSingle(data_, data_.size() - 4, value);
}

void ByteWriter::Text(std::string_view text, int width) {
    data_.resize(data_.size() + static_cast<std::size_t>(width));
    PutText(data_, data_.size() - static_cast<std::size_t>(width), text, width);
}

void ByteWriter::Raw(std::span<const std::uint8_t> bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}

Integer ByteReader::Integer16() {
    const Integer v = GetInteger(bytes_, pos_);
    pos_ += 2;
    return v;
}

Long ByteReader::Long32() {
    const Long v = GetLong(bytes_, pos_);
    pos_ += 4;
    return v;
}

Single ByteReader::Single32() {
    const Single v = GetSingle(bytes_, pos_);
    pos_ += 4;
    return v;
}

std::string ByteReader::Text(int width) {
    std::string v = GetText(bytes_, pos_, width);
    // Steps the full width even when the text ended early, which keeps the next field aligned.
    pos_ += static_cast<std::size_t>(width);
    return v;
}

} // namespace kv
