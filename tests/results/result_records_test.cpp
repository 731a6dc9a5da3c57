// Result records against byte strings laid out by hand from the record tables.
#include "platform/runtime/date_serial.h"
#include "results/detail_records.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// Checks the fixed-width text records that hold test results, byte for byte. Values go from a
// statistics or trade struct through a Fill function into padded text fields, and an Encode
// function joins these with their separators into 119 bytes for a summary record or 94 for a
// detail record. Separators are filled by a call of their own, which the layout tests make before
// encoding. The way back is tested too: a 114-byte legacy record is converted, and whole files are
// split into records by their length.
std::string Text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}
Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The values are picked for their formatting: 12.3456 rounds to 12.346 and 3.25 to 3.3, while
// 1234.5 is cut to 1234 in a four-character field and -1234.5678 to -1234.56 in one of eight.
SummaryStatistics SampleStatistics() {
    SummaryStatistics v;
    v.TestCaseNo = Integer{7};
    v.BuyPeriod = Integer{60};
    v.SellPeriod = Integer{20};
    v.SwitchesPerYear = Integer{12};
    v.AnnualPct = 12.3456f;
    v.MaxDrawDownPct = 25.5f;
    v.MaxDrawDownDate = DateSerial(2001, 3, 15);
    v.UlcerIndex = 3.25f;
    v.UlcerPerfIndex = 1234.5f;
    v.WinnersPct = 0.0f;
    v.AvgGainPerBuyPct = -1234.5678;
    v.AvgGainWinnersPct = 0.0f;
    v.AvgLossLosersPct = -2.5f;
    v.StrfPerYear = 0.5f;
    v.Beta = 0.95f;
    v.Correlation = -0.001f;
    // The double nearest to 2.675 lies just below it, so rounding the binary value would give
    // 2.67; the expected text is 2.68.
    v.Alpha = 2.675;
    return v;
}

// Fields 1 to 13 with their TABs: 90 bytes.
const std::string SampleHead = std::string("7   \t") + "60  \t" + "20  \t" + "12.0\t" +
                               "12.346  \t" + "25.500  \t" + "03/15/01\t" + "3.3 \t" + "1234\t" +
                               "0.0  \t" + "-1234.56\t" + "0.000   \t" + "-2.500  \t";
// Fields 14 to 17 and the record's end: 5 + 7 + 7 + 6 + 4 = 29 bytes, which with the head makes
// 119. The last field has no TAB, and -0.001 keeps its sign as -0.00.
const std::string SampleTail =
    std::string("0.5 \t") + "0.95  \t" + "-0.00 \t" + "2.68  " + "\r\n  ";

TEST(SummaryRecordTest, FieldsFormattedFromValuesAndCutToWidth) {
    SummaryRecord r;
    FillSummarySeparators(r);
    FillSummaryRecord(r, SampleStatistics());
    ASSERT_EQ(SampleHead.size(), 90u);
    const Bytes bytes = EncodeSummaryRecord(r);
    ASSERT_EQ(bytes.size(), 119u);
    EXPECT_EQ(Text(bytes), SampleHead + SampleTail);
    // The numbers stay at hand: the cut texts are never read back.
    EXPECT_TRUE(r.HasValues);
    // The text field holds only 1234, but the value beside it is still 1234.5.
    EXPECT_FLOAT_EQ(static_cast<float>(r.Values.UlcerPerfIndex.Value), 1234.5f);
    EXPECT_DOUBLE_EQ(r.Values.AvgGainPerBuyPct.Value, -1234.5678);
}

TEST(SummaryRecordTest, FourDigitTestCaseKeepsItsDigits) {
    SummaryRecord r;
    SummaryStatistics v = SampleStatistics();
    v.TestCaseNo = Integer{1234};
    FillSummaryRecord(r, v);
    EXPECT_EQ(r.TestCaseNo, "1234");
}

TEST(SummaryRecordTest, SeparatorsAreZeroBytesUntilTheRunFillsThem) {
    SummaryRecord r;
    const Bytes bytes = EncodeSummaryRecord(r);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[115], 0);
    FillSummarySeparators(r);
    const Bytes filled = EncodeSummaryRecord(r);
    // Each offset is the previous one plus a field's width and one: the first field fills bytes 0
    // to 3, its TAB is byte 4, and four more characters put the next TAB at 9. Sixteen TABs part
    // seventeen fields, and the line end starts at 115.
    for (int at : {4, 9, 14, 19, 28, 37, 46, 51, 56, 62, 71, 80, 89, 94, 101, 108})
        EXPECT_EQ(filled[static_cast<std::size_t>(at)], '\t') << at;
    EXPECT_EQ(Text(Bytes(filled.begin() + 115, filled.end())), "\r\n  ");
}

TEST(SummaryRecordTest, LegacyRecordConverted) {
    // The 24 filler bytes after the head must not reach the converted record, whose last four
    // fields become fixed zero texts.
    const std::string legacy = SampleHead + std::string(24, 'x');
    ASSERT_EQ(legacy.size(), 114u);
    const SummaryRecord r = DecodeLegacySummaryRecord(ToBytes(legacy));
    EXPECT_EQ(Text(EncodeSummaryRecord(r)),
              SampleHead + " 0.0\t" + "0.00  \t" + "  0.00\t" + "  0.00" + "\r\n  ");
    // Decoding yields texts only, so a converted record has no numbers to offer.
    EXPECT_FALSE(r.HasValues);
}

struct FileCase {
    std::size_t length;
    std::size_t records;
    bool legacy;
};

class SummaryFileLengthTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SummaryFileLengthTest, LayoutChosenByLength) {
    const FileCase c = GetParam();
    // Each record starts with its test-case number.
    const std::size_t size = c.legacy ? 114 : 119;
    std::string file;
    for (std::size_t i = 0; file.size() < c.length; ++i) {
        std::string rec = std::to_string(i + 1);
        rec.resize(size, ' ');
        file += rec;
    }
    file.resize(c.length);
    EXPECT_EQ(IsLegacySummaryLength(c.length), c.legacy);
    const auto records = ReadSummaryRecords(ToBytes(file));
    ASSERT_EQ(records.size(), c.records);
    // An empty file gives no records, and front() or back() of an empty vector is undefined.
    if (!records.empty()) {
        EXPECT_EQ(records.front().TestCaseNo, "1   ");
        EXPECT_EQ(records.back().TestCaseNo.substr(0, std::to_string(c.records).size()),
                  std::to_string(c.records));
    }
}

// 13566 is both 114 x 119 and 119 x 114, so the length fits either layout; the current one wins
// and gives 114 records. 228 divides only by 114 and 238 only by 119.
INSTANTIATE_TEST_SUITE_P(Lengths, SummaryFileLengthTest,
                         ::testing::Values(FileCase{0, 0, false}, FileCase{228, 2, true},
                                           FileCase{238, 2, false}, FileCase{13566, 114, false}));

DetailTradeValues SampleTrade() {
    DetailTradeValues v;
    v.TestCaseNo = Integer{1234};
    v.BuyPeriod = Integer{60};
    v.SellPeriod = Integer{20};
    v.SlotNo = Integer{1};
    v.BuySignalDate = DateSerial(1999, 12, 31);
    v.SellSignalDate = DateSerial(2000, 2, 14);
    v.DaysHeld = Integer{45};
    v.TradeMark = '*';
    v.FundSymbol = "FUNDA";
    v.SellReason = 'R';
    v.TradeGainPct = 5.5f;
    v.SlotPctOfEquity = 100.0f;
    // A missing percentage is written as a bare 0 padded with blanks, not as 0.000.
    v.CashPctOfEquity = std::nullopt;
    v.CombinedReturnPct = 12.5;
    return v;
}

TEST(DetailRecordTest, TradeRecordLaidOut) {
    DetailTradeRecord t;
    DetailFundRecord f;
    FillDetailSeparators(t, f);
    FillDetailTradeRecord(t, SampleTrade());
    // Test case 1234 in the three-character field: the most it holds, never "123".
    const std::string expected = std::string("1\t") + "999\t" + "60  \t" + "20  \t" + "1   \t" +
                                 "12/31/99\t" + "02/14/00\t" + "45   \t" + "*\t" + "FUNDA\t" +
                                 "R\t" + "5.500   \t" + "100.000 \t" + "0       \t" + "12.500  " +
                                 "\r\n  ";
    ASSERT_EQ(expected.size(), 94u);
    EXPECT_EQ(Text(EncodeDetailTradeRecord(t)), expected);
    EXPECT_FALSE(t.IsNextBuyNotice());
}

TEST(DetailRecordTest, NextBuyNoticeIsTagSymbolAndBlanks) {
    DetailTradeRecord t;
    DetailFundRecord f;
    FillDetailSeparators(t, f);
    // The record is filled with a whole trade first, so that a field the notice fails to blank
    // would show up in the comparison.
    FillDetailTradeRecord(t, SampleTrade());
    FillNextBuyNotice(t, "FUNDB");
    const std::string b8(8, ' ');
    const std::string expected = std::string("1\t") + "   \t" + "    \t" + "    \t" + "    \t" +
                                 b8 + "\t" + b8 + "\t" + "     \t" + " \t" + "FUNDB\t" + " \t" +
                                 b8 + "\t" + b8 + "\t" + b8 + "\t" + b8 + "\r\n  ";
    ASSERT_EQ(expected.size(), 94u);
    EXPECT_EQ(Text(EncodeDetailTradeRecord(t)), expected);
    EXPECT_TRUE(t.IsNextBuyNotice());
}

TEST(DetailRecordTest, FundRecordOfAFundTradedOnce) {
    DetailTradeRecord t;
    DetailFundRecord f;
    FillDetailSeparators(t, f);
    DetailFundValues v;
    v.FundSymbol = "FUNDA";
    v.TradeCount = Integer{1};
    v.WinnersPct = 100.0f;
    v.SumOfGainsPct = 5.5f;
    v.MaxGainPct = 5.5f;
    v.MinGainPct = 5.5f;
    v.AvgGainPct = 5.5f;
    v.AnnualGainPct = 40.15;
    FillDetailFundRecord(f, v);
    // Built with a count, because a "\0" literal would be read as an empty string. The fund record
    // has zero bytes after its last two numbers and 24 more as filler, which bring it to the same
    // 94 bytes as a trade.
    const std::string nul(1, '\0');
    const std::string expected = std::string("2\t") + "FUNDA\t " + "1    \t" + "100.0\t" +
                                 "5.500   \t" + "5.500   \t" + "5.500   \t" + "5.500   " + nul +
                                 "40.150  " + nul + std::string(24, '\0') + "\r\n  ";
    ASSERT_EQ(expected.size(), 94u);
    EXPECT_EQ(Text(EncodeDetailFundRecord(f)), expected);
}

} // namespace
} // namespace kv
