// The fund-family file (.FAM): one 116-byte header, then MemberCount member records of
// 19 bytes. The readers and writers work through shared buffers, so a family can be read,
// changed by name and written back with its uninterpreted bytes as they stood.
#pragma once

#include "platform/runtime/fixed_record.h"
#include "platform/runtime/types.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace kv {

/// Bytes of a family file's header record.
constexpr int FamilyHeaderLength = 116;

/// A family file's header.
struct FamilyHeaderRecord {
    std::string FamilyName;                        ///< family code, 8 characters, blank-padded
    std::string FamilyTitle;                       ///< family title, 72 characters, blank-padded
    Integer MemberCount = 0;                       ///< number of member records that follow
    std::array<std::uint8_t, 34> HeaderReserved{}; ///< not interpreted; copied as it stands
};

/// One member of a family.
struct FamilyMemberRecord {
    std::string MemberSymbol;                  ///< the fund's symbol, 5 characters, blank-padded
    std::array<std::uint8_t, 14> MemberData{}; ///< not interpreted; copied as it stands
};

/// The last header and member read (or to be written) and where the members start.
struct FamilyFileBuffers {
    FamilyHeaderRecord FamilyHeader; ///< last header read, or the one to write
    FamilyMemberRecord FamilyMember; ///< last member read, or the one to write
    Long FamilyFirstMemberPos = 0;   ///< 1-based file position of member 0 (117 from the start)
    Long FamilyMemberLength = 19;    ///< bytes of a member record; the start-up sets it to 19
};

/// The header's fields in file order.
const RecordLayout<FamilyHeaderRecord>& FamilyHeaderLayout();
/// The member record's fields in file order.
const RecordLayout<FamilyMemberRecord>& FamilyMemberLayout();

/// Reads one header at the file's current position into FamilyHeader and sets
/// FamilyFirstMemberPos just after it. Bytes past the end read as zeros; a failing stream
/// raises a run-time error for the caller.
void ReadFamilyHeader(std::istream& file, FamilyFileBuffers& buffers);

/// Reads member `index` (from 0), found at FamilyFirstMemberPos + index x FamilyMemberLength,
/// into FamilyMember. Bytes past the end read as zeros; a position before the file's start
/// is error 63.
void ReadFamilyMember(std::istream& file, Long index, FamilyFileBuffers& buffers);

/// Writes FamilyHeader as one header record at the file's current position.
void WriteFamilyHeader(std::ostream& file, const FamilyFileBuffers& buffers);

/// Writes FamilyMember as one member record at the file's current position.
void WriteFamilyMember(std::ostream& file, const FamilyFileBuffers& buffers);

/// Whole member records a file of `fileSize` bytes holds after the header read last
/// (0 when it ends before them).
Long FamilyMembersHeld(std::uintmax_t fileSize, const FamilyFileBuffers& buffers);

/// Why the header read last gives a member count a file of `fileSize` bytes cannot hold
/// ("lists 12 members but holds 0", "gives a member count of -1"); empty when it can. No run
/// loads such a file, so the lists do not offer it.
std::string MemberCountFault(std::uintmax_t fileSize, const FamilyFileBuffers& buffers);

} // namespace kv
