// The family file's records, read from and written to bytes laid out by hand.
#include "marketdata/family_file.h"

#include "market_fixture.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kv {
namespace {

using test::FamilyFileBytes;
using Bytes8 = std::vector<std::uint8_t>;

// Built from iterators, not from a C string, so the zero bytes inside a record do not end the text
// early.
std::string AsString(const Bytes8& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes8 AsBytes(const std::string& text) {
    return Bytes8(text.begin(), text.end());
}

// The header is name 8 + title 72 + count 2 + reserved 34 = 116 bytes, which puts the count at 80
// and the reserved bytes at 82. A member is symbol 5 + data 14 = 19. Changing a field's width
// moves everything behind it and makes existing files unreadable.
TEST(FamilyFile, LayoutIs116ByteHeaderAnd19ByteMembers) {
    EXPECT_EQ(FamilyHeaderLayout().Size(), FamilyHeaderLength);
    EXPECT_EQ(FamilyHeaderLayout().Find("MemberCount")->offset, 80);
    EXPECT_EQ(FamilyHeaderLayout().Find("HeaderReserved")->offset, 82);
    EXPECT_EQ(FamilyMemberLayout().Size(), 19);
    EXPECT_EQ(FamilyFileBuffers().FamilyMemberLength, 19);
}

// Symbols and titles come back with their padding blanks, so code that compares them must allow
// for the full field width.
TEST(FamilyFile, ReadsHeaderAndMembersByIndex) {
    const Bytes8 bytes = FamilyFileBytes("GROWTH", "Growth Funds", 3, {"AAAAA", "BB", "CCCCC"});
    ASSERT_EQ(bytes.size(), 116u + 3 * 19);
    std::istringstream file(AsString(bytes));
    FamilyFileBuffers buffers;
    ReadFamilyHeader(file, buffers);
    EXPECT_EQ(buffers.FamilyHeader.FamilyName, "GROWTH  ");
    EXPECT_EQ(buffers.FamilyHeader.FamilyTitle, "Growth Funds" + std::string(60, ' '));
    EXPECT_EQ(buffers.FamilyHeader.MemberCount, 3);
    EXPECT_EQ(buffers.FamilyHeader.HeaderReserved[0], 0);
    EXPECT_EQ(buffers.FamilyHeader.HeaderReserved[33], 33);
    // File positions count from 1: the header fills 1..116 and member 0 starts at 117.
    EXPECT_EQ(buffers.FamilyFirstMemberPos, 117);

    // Member indexes count from 0, so member 2 starts at 117 + 2 * 19 = 155. Reading 2 before 1
    // shows that each read finds its own position and does not rely on the previous one.
    ReadFamilyMember(file, 2, buffers);
    EXPECT_EQ(buffers.FamilyMember.MemberSymbol, "CCCCC");
    ReadFamilyMember(file, 1, buffers);
    EXPECT_EQ(buffers.FamilyMember.MemberSymbol, "BB   ");
    EXPECT_EQ(buffers.FamilyMember.MemberData[0], 0xA0);
    EXPECT_EQ(buffers.FamilyMember.MemberData[13], 0xAD);
    EXPECT_EQ(FamilyMembersHeld(bytes.size(), buffers), 3);
}

// The header is taken from where the stream stands, and the members are placed relative to it:
// after 10 leading bytes the first one is at 10 + 116 + 1 = 127.
TEST(FamilyFile, HeaderReadFromTheCurrentPosition) {
    const Bytes8 family = FamilyFileBytes("ONE", "One", 1, {"ONE01"});
    std::istringstream file("0123456789" + AsString(family));
    file.seekg(10);
    FamilyFileBuffers buffers;
    ReadFamilyHeader(file, buffers);
    EXPECT_EQ(buffers.FamilyHeader.FamilyName, "ONE     ");
    EXPECT_EQ(buffers.FamilyFirstMemberPos, 127);
    ReadFamilyMember(file, 0, buffers);
    EXPECT_EQ(buffers.FamilyMember.MemberSymbol, "ONE01");
}

TEST(FamilyFile, ReadingPastTheEndGivesEmptyRecords) {
    const Bytes8 bytes = FamilyFileBytes("SHORT", "Short", 5, {"S0001"});
    std::istringstream file(AsString(bytes));
    FamilyFileBuffers buffers;
    ReadFamilyHeader(file, buffers);
    // The count comes from the file's size, not from the header, which claims 5: (135 - 116) / 19
    // = 1.
    EXPECT_EQ(FamilyMembersHeld(bytes.size(), buffers), 1);
    // Member 3 would start 173 bytes in, beyond the 135 there are. Its symbol comes back empty,
    // not as five blanks, which tells it from a blank record.
    ReadFamilyMember(file, 3, buffers);
    EXPECT_EQ(buffers.FamilyMember.MemberSymbol, "");
    ReadFamilyMember(file, 0, buffers); // the stream still works afterwards
    EXPECT_EQ(buffers.FamilyMember.MemberSymbol, "S0001");

    // The buffers still hold the previous header with its count of 5. A cut header must replace
    // that with 0, and a size below 116 must give no members, not a negative number.
    std::istringstream tiny("AB");
    ReadFamilyHeader(tiny, buffers);
    EXPECT_EQ(buffers.FamilyHeader.FamilyName, "AB");
    EXPECT_EQ(buffers.FamilyHeader.MemberCount, 0);
    EXPECT_EQ(FamilyMembersHeld(2, buffers), 0);
}

TEST(FamilyFile, MemberBeforeTheFileStartIsBadRecordNumber) {
    std::istringstream file(AsString(FamilyFileBytes("X", "X", 1, {"X"})));
    FamilyFileBuffers buffers;
    ReadFamilyHeader(file, buffers);
    try {
        // Ten members before the first is position 117 - 190 = -73, ahead of the file's first
        // byte.
        ReadFamilyMember(file, -10, buffers);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 63);
    }
}

// The buffers hold unpadded texts, and the writers bring them to the field widths. They write
// where the stream stands, so the header has to go first and the members in their final order.
TEST(FamilyFile, WritersPutTheBuffersAsTheyStand) {
    FamilyFileBuffers buffers;
    buffers.FamilyHeader.FamilyName = "kvpro";
    buffers.FamilyHeader.FamilyTitle = "Family created by DI Vud";
    buffers.FamilyHeader.MemberCount = 2;
    std::ostringstream out;
    WriteFamilyHeader(out, buffers);
    for (const char* symbol : {"AAAAA", "BB"}) {
        buffers.FamilyMember.MemberSymbol = symbol;
        WriteFamilyMember(out, buffers);
    }
    // Laid out by hand: name, title, count 2 little-endian, 34 zero bytes, members with
    // 14 zero bytes of data each.
    std::string expected = "kvpro   " + std::string("Family created by DI Vud") +
                           std::string(48, ' ') + std::string("\x02\x00", 2) +
                           std::string(34, '\0') + "AAAAA" + std::string(14, '\0') + "BB   " +
                           std::string(14, '\0');
    EXPECT_EQ(out.str(), expected);
}

TEST(FamilyFile, ReadThenWrittenBackIsTheSameFile) {
    const Bytes8 bytes = FamilyFileBytes("COPY", "Copy me", 2, {"C0001", "C0002"});
    std::istringstream in(AsString(bytes));
    std::ostringstream out;
    FamilyFileBuffers buffers;
    ReadFamilyHeader(in, buffers);
    WriteFamilyHeader(out, buffers);
    // Reads go by index while writes append, so k must rise from 0 for the copy to keep the order.
    // The reserved and data bytes are not zero in the fixture and have to survive the round trip
    // too.
    for (Long k = 0; k < buffers.FamilyHeader.MemberCount; ++k) {
        ReadFamilyMember(in, k, buffers);
        WriteFamilyMember(out, buffers);
    }
    EXPECT_EQ(AsBytes(out.str()), bytes);
}

} // namespace
} // namespace kv
