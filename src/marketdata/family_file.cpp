/*
 * Reads and writes a family file made of one fixed-size header and fixed-size member records. The
 * layouts convert the named fields, while the reserved stretches are copied separately as raw
 * bytes. ReadFamilyHeader notes where the members begin, and ReadFamilyMember and
 * FamilyMembersHeld work from that position, so the header comes first. The writers put their
 * record at the stream's current position, so the caller sets the order.
 */
#include "marketdata/family_file.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace kv {

namespace {

constexpr int BadRecordNumber = 63;

// The uninterpreted parts are declared in the layout for their place and size, and copied
// byte for byte here: a text field would end them at a zero byte.
template <class R, std::size_t N>
void CopyRawIn(const RecordLayout<R>& layout, const char* name, const Bytes& bytes,
               std::array<std::uint8_t, N>& raw) {
    // The result of Find is used directly, so the name must be one declared in the layout. The
    // array's length N sets how much is copied and has to agree with the size given to Filler.
    const auto offset = static_cast<std::size_t>(layout.Find(name)->offset);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, raw.begin());
}

// Overwrites part of a record that is already encoded, so it must follow Encode; the buffer is not
// resized here.
template <class R, std::size_t N>
void CopyRawOut(const RecordLayout<R>& layout, const char* name,
                const std::array<std::uint8_t, N>& raw, Bytes& bytes) {
    const auto offset = static_cast<std::size_t>(layout.Find(name)->offset);
    std::copy_n(raw.begin(), N, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Reads `count` bytes at the current position; what lies past the end reads as zeros and
// the position still moves on by `count`, as a record read past the end does.
Bytes ReadAt(std::istream& file, std::streamoff position, std::size_t count) {
    // Tested before the clear, which would wipe the sign of an earlier device error.
    if (file.bad()) RaiseError(err::DeviceIoError);
    file.clear();
    file.seekg(position);
    Bytes bytes(count, 0);
    if (file.good()) file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    if (file.bad()) RaiseError(err::DeviceIoError);
    // A short read sets the end and fail flags, and with fail set the seek below would not move
    // the position.
    file.clear();
    file.seekg(position + std::streamoff(count));
    return bytes;
}

void WriteBytes(std::ostream& file, const Bytes& bytes) {
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) RaiseError(err::DeviceIoError);
}

} // namespace

const RecordLayout<FamilyHeaderRecord>& FamilyHeaderLayout() {
    static const auto layout = RecordLayout<FamilyHeaderRecord>()
                                   .Text("FamilyName", &FamilyHeaderRecord::FamilyName, 8)
                                   .Text("FamilyTitle", &FamilyHeaderRecord::FamilyTitle, 72)
                                   .Int("MemberCount", &FamilyHeaderRecord::MemberCount)
                                   .Filler("HeaderReserved", 34);
    return layout;
}

const RecordLayout<FamilyMemberRecord>& FamilyMemberLayout() {
    static const auto layout = RecordLayout<FamilyMemberRecord>()
                                   .Text("MemberSymbol", &FamilyMemberRecord::MemberSymbol, 5)
                                   .Filler("MemberData", 14);
    return layout;
}

void ReadFamilyHeader(std::istream& file, FamilyFileBuffers& buffers) {
    file.clear();
    // The header is read from wherever the stream stands, not necessarily from the start. A
    // position that cannot be told comes back as -1 and is raised as an error.
    const std::streamoff start = file.tellg();
    if (start < 0) RaiseError(err::DeviceIoError);
    const auto& layout = FamilyHeaderLayout();
    const Bytes bytes = ReadAt(file, start, std::size_t(layout.Size()));
    FamilyHeaderRecord header = layout.Decode(bytes);
    CopyRawIn(layout, "HeaderReserved", bytes, header.HeaderReserved);
    // The buffers change only after reading and decoding have succeeded, so an error leaves the
    // previous header in place.
    buffers.FamilyHeader = std::move(header);
    // Kept as a position counted from 1: a 100-byte header at offset 0 would give 101.
    buffers.FamilyFirstMemberPos = Long(start + layout.Size() + 1);
}

void ReadFamilyMember(std::istream& file, Long index, FamilyFileBuffers& buffers) {
    // Index 0 is the first member, and the - 1 turns the stored position back into an offset. With
    // a position of 101 and a length of 19, index 2 starts at 100 + 38 = 138. The sum is done in
    // 64 bits so that a large index does not overflow.
    const std::int64_t position = std::int64_t(buffers.FamilyFirstMemberPos) - 1 +
                                  std::int64_t(index) * buffers.FamilyMemberLength;
    if (position < 0) throw RuntimeError(BadRecordNumber, "Bad record number");
    const auto& layout = FamilyMemberLayout();
    const Bytes bytes = ReadAt(file, std::streamoff(position), std::size_t(layout.Size()));
    FamilyMemberRecord member = layout.Decode(bytes);
    CopyRawIn(layout, "MemberData", bytes, member.MemberData);
    buffers.FamilyMember = std::move(member);
}

void WriteFamilyHeader(std::ostream& file, const FamilyFileBuffers& buffers) {
    const auto& layout = FamilyHeaderLayout();
    Bytes bytes = layout.Encode(buffers.FamilyHeader);
    CopyRawOut(layout, "HeaderReserved", buffers.FamilyHeader.HeaderReserved, bytes);
    WriteBytes(file, bytes);
}

void WriteFamilyMember(std::ostream& file, const FamilyFileBuffers& buffers) {
    const auto& layout = FamilyMemberLayout();
    Bytes bytes = layout.Encode(buffers.FamilyMember);
    CopyRawOut(layout, "MemberData", buffers.FamilyMember.MemberData, bytes);
    WriteBytes(file, bytes);
}

Long FamilyMembersHeld(std::uintmax_t fileSize, const FamilyFileBuffers& buffers) {
    // A position of 0, as before any header is read, would otherwise become a huge unsigned
    // number.
    const auto first = std::uintmax_t(std::max<Long>(buffers.FamilyFirstMemberPos - 1, 0));
    // Guards the unsigned subtraction against wrapping round and the division against a zero
    // length.
    if (fileSize <= first || buffers.FamilyMemberLength <= 0) return 0;
    // Only whole records count: 50 bytes after the header at 19 bytes each hold 2 members, and the
    // last 12 bytes are ignored.
    const std::uintmax_t held = (fileSize - first) / std::uintmax_t(buffers.FamilyMemberLength);
    return held > 0x7fffffff ? 0x7fffffff : Long(held);
}

// Returns an empty string when the count fits the file, otherwise a phrase for the caller to put
// after a subject. More records than the header lists is not a fault.
std::string MemberCountFault(std::uintmax_t fileSize, const FamilyFileBuffers& buffers) {
    const Integer count = buffers.FamilyHeader.MemberCount;
    // Tested first, because a negative count would pass the comparison with the records held.
    if (count < 0) return "gives a member count of " + std::to_string(count);
    const Long held = FamilyMembersHeld(fileSize, buffers);
    if (held >= count) return {};
    return "lists " + std::to_string(count) + " members but holds " + std::to_string(held);
}

} // namespace kv
