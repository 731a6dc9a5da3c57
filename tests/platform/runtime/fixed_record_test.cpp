// One declared record written and read against bytes laid out by hand.
#include "platform/runtime/fixed_record.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct SampleRecord {
    Integer Count = 0;
    Long Serial = 0;
    Single Gain = 0;
    std::string Name;
    std::array<Integer, 3> Flags{};
    std::array<Single, 2> Levels{};
    std::array<std::string, 2> Codes;

    static const RecordLayout<SampleRecord>& Layout() {
        static const auto layout = RecordLayout<SampleRecord>()
                                       .Int("Count", &SampleRecord::Count)
                                       .Lng("Serial", &SampleRecord::Serial)
                                       .Sng("Gain", &SampleRecord::Gain)
                                       .Text("Name", &SampleRecord::Name, 6)
                                       .IntArray("Flags", &SampleRecord::Flags)
                                       .SngArray("Levels", &SampleRecord::Levels, 1, 1)
                                       .Filler("Spare", 2)
                                       .TextArray("Codes", &SampleRecord::Codes, 1);
        return layout;
    }
};

SampleRecord Sample() {
    SampleRecord r;
    r.Count = -2;
    r.Serial = 0x01020304;
    r.Gain = 1.5f;
    r.Name = "AB";
    r.Flags = {1, 256, -32768};
    r.Levels = {9.0f, -2.0f};
    r.Codes = {"X", "YZ"};
    return r;
}

// The sample's bytes worked out by hand: -2 is FFFE; 1.5f is 0x3FC00000; -2.0f is
// 0xC0000000; "AB" padded to six; Flags 1, 256, -32768; only Levels(1); two zero bytes;
// Codes of width 1 cut "YZ" to "Y".
const Bytes SampleBytes = {
    0xFE, 0xFF,                         // Count
    0x04, 0x03, 0x02, 0x01,             // Serial
    0x00, 0x00, 0xC0, 0x3F,             // Gain
    'A',  'B',  ' ',  ' ',  ' ',  ' ',  // Name
    0x01, 0x00, 0x00, 0x01, 0x00, 0x80, // Flags(0..2)
    0x00, 0x00, 0x00, 0xC0,             // Levels(1)
    0x00, 0x00,                         // Spare
    'X',  'Y',                          // Codes(0), Codes(1)
};

TEST(RecordLayout, FieldsOffsetsAndSize) {
    const auto& layout = SampleRecord::Layout();
    EXPECT_EQ(layout.Size(), 30);
    ASSERT_EQ(layout.Fields().size(), 11u);
    const auto* flags2 = layout.Find("Flags(2)");
    ASSERT_NE(flags2, nullptr);
    EXPECT_EQ(flags2->offset, 20);
    EXPECT_EQ(flags2->type, FieldType::Integer);
    const auto* name = layout.Find("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->offset, 10);
    EXPECT_EQ(name->width, 6);
    EXPECT_EQ(layout.Find("Levels(1)")->offset, 22);
    EXPECT_EQ(layout.Find("Levels(0)"), nullptr);
    EXPECT_EQ(layout.Find("Codes(1)")->offset, 29);
}

TEST(RecordLayout, EncodesByteForByte) {
    EXPECT_EQ(SampleRecord::Layout().Encode(Sample()), SampleBytes);
}

TEST(RecordLayout, DecodesWhatItEncoded) {
    const SampleRecord r = SampleRecord::Layout().Decode(SampleBytes);
    EXPECT_EQ(r.Count, -2);
    EXPECT_EQ(r.Serial, 0x01020304);
    EXPECT_EQ(r.Gain, 1.5f);
    EXPECT_EQ(r.Name, "AB    "); // trailing blanks kept
    EXPECT_EQ(r.Flags, (std::array<Integer, 3>{1, 256, -32768}));
    EXPECT_EQ(r.Levels[1], -2.0f);
    EXPECT_EQ(r.Levels[0], 0.0f); // not in the record
    EXPECT_EQ(r.Codes[0], "X");
    EXPECT_EQ(r.Codes[1], "Y");
}

TEST(RecordLayout, ShortBufferLeavesMissingBytesZero) {
    // Eight bytes: Count, Serial and half of Gain (its low bytes 00 00).
    const Bytes shortBytes(SampleBytes.begin(), SampleBytes.begin() + 8);
    SampleRecord r = Sample();
    SampleRecord::Layout().Decode(shortBytes, r);
    EXPECT_EQ(r.Count, -2);
    EXPECT_EQ(r.Serial, 0x01020304);
    EXPECT_EQ(r.Gain, 0.0f);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.Flags, (std::array<Integer, 3>{0, 0, 0}));
    // A field cut in the middle keeps the bytes that are there: 0x04 0x03 then zeros.
    const Bytes cut = {0xFE, 0xFF, 0x04, 0x03};
    SampleRecord::Layout().Decode(cut, r);
    EXPECT_EQ(r.Serial, 0x0304);
}

TEST(RecordLayout, TextEndsAtItsFirstZeroByte) {
    Bytes bytes = SampleBytes;
    bytes[10] = 'A';
    bytes[11] = 0;
    bytes[12] = 'B';
    EXPECT_EQ(SampleRecord::Layout().Decode(bytes).Name, "A");
    EXPECT_EQ(GetText(Bytes{'a', 'b', ' ', ' '}, 0, 4), "ab  ");
    EXPECT_EQ(GetText(Bytes{'a', 'b'}, 0, 4), "ab");
    EXPECT_EQ(GetText(Bytes{'a', 'b'}, 5, 4), "");
}

TEST(RecordLayout, DecodesAtAnOffset) {
    Bytes twice = SampleBytes;
    twice.insert(twice.end(), SampleBytes.begin(), SampleBytes.end());
    twice[30] = 0x07;
    twice[31] = 0x00;
    SampleRecord r;
    SampleRecord::Layout().Decode(twice, r, 30);
    EXPECT_EQ(r.Count, 7);
    EXPECT_EQ(r.Name, "AB    ");
}

TEST(RecordLayout, FileOfRecords) {
    const auto& layout = SampleRecord::Layout();
    Bytes file = SampleBytes;
    file.insert(file.end(), SampleBytes.begin(), SampleBytes.begin() + 12); // a cut record
    EXPECT_EQ(layout.Count(file), 2u);
    EXPECT_EQ(layout.Count(Bytes{}), 0u);
    EXPECT_EQ(layout.DecodeRecord(file, 0).Name, "AB    ");
    const SampleRecord cut = layout.DecodeRecord(file, 1);
    EXPECT_EQ(cut.Count, -2);
    EXPECT_EQ(cut.Name, "AB"); // the rest of the cut record reads as zero bytes
    EXPECT_EQ(cut.Flags[0], 0);
}

TEST(ByteWriterAndReader, SequentialFields) {
    ByteWriter w;
    w.Integer16(2);
    w.Integer16(-1);
    w.Long32(-2);
    w.Single32(0.25f);
    w.Text("Hi", 3);
    const Bytes expected = {0x02, 0x00, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF,
                            0x00, 0x00, 0x80, 0x3E, 'H',  'i',  ' '};
    EXPECT_EQ(w.Data(), expected);

    ByteReader r(expected);
    EXPECT_EQ(r.Integer16(), 2);
    EXPECT_EQ(r.Integer16(), -1);
    EXPECT_EQ(r.Long32(), -2);
    EXPECT_EQ(r.Single32(), 0.25f);
    EXPECT_EQ(r.Remaining(), 3u);
    EXPECT_EQ(r.Text(3), "Hi ");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Integer16(), 0); // past the end reads zeros
    EXPECT_EQ(r.Remaining(), 0u);
}

} // namespace
} // namespace kv
