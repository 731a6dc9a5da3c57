// The summary sort: keys, record counts, the order of equal keys fixed by the partition,
// descending output, legacy files rewritten as current records. Files are laid out here
// byte by byte from the record's table.
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "results/summary_sort.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

// Checks the summary sort from its parts up to the whole: the key taken from a field, the record
// count taken from a file length, then a file sorted in place. Files are made from fixed-width
// records with a numbered test case in front, written to a temporary folder, sorted by
// SortSummaryFile and read back as a list of those numbers. SummarySortCount supplies the count
// that SortSummaryFile needs, and both raise error 6 when there are too many records. The widths
// below, with tabs and 4 closing bytes, give records of 119 bytes.
constexpr std::array<std::size_t, 17> Widths{4, 4, 4, 4, 8, 8, 8, 4, 4, 5, 8, 8, 8, 4, 6, 6, 6};

// Fills a short text with blanks and cuts a long one, so the fields after it keep their offsets.
std::string Pad(const std::string& s, std::size_t width) {
    return (s + std::string(width, ' ')).substr(0, width);
}

// A 119-byte record: test case `id`, every other field a fixed text unless given.
std::string Record(int id, int field = 4, const std::string& value = "1.000") {
    std::array<std::string, 17> f{std::to_string(id), "10",  "20",   "12.0", "1.000", "2.000",
                                  "01/02/95",         "1.5", "2.5",  "50.0", "3.000", "4.000",
                                  "-1.000",           "0.0", "1.00", "0.50", "0.25"};
    // Fields are numbered from 0 here, and the value goes in after the test case number. Passing
    // field 0 would therefore replace the number that Order reads back.
    f[static_cast<std::size_t>(field)] = value;
    std::string r;
    for (std::size_t i = 0; i < 17; ++i) {
        r += Pad(f[i], Widths[i]);
        r += i < 16 ? "\t" : "\r\n  ";
    }
    return r;
}

// The test case numbers of a sorted file, in file order.
std::vector<int> Order(const Bytes& file) {
    std::vector<int> ids;
    // Steps through whole records, so a leftover shorter than 119 bytes is not read. Of a record
    // the first four characters are enough, as stoi stops at the padding blanks.
    for (std::size_t at = 0; at + 119 <= file.size(); at += 119)
        ids.push_back(std::stoi(std::string(file.begin() + at, file.begin() + at + 4)));
    return ids;
}

struct SortFixture : ::testing::Test {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kv_sort_" + std::to_string(::getpid()));
    // Built from folder, and so declared after it.
    std::string path = (folder / "RUN.SUM").string();

    SortFixture() { std::filesystem::create_directories(folder); }
    ~SortFixture() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& bytes) {
        WriteFileBytes(path, Bytes(bytes.begin(), bytes.end()));
    }
    std::string Read() {
        const Bytes b = ReadFileBytes(path);
        return std::string(b.begin(), b.end());
    }
    // Sorts records whose field 4 holds `keys` (test cases 1, 2, 3...) and gives the order.
    std::vector<int> SortKeys(const std::vector<std::string>& keys, bool descending) {
        // The test case numbers follow the position in the list, starting from 1. A result of {3,
        // 2, 1} thus says that the third key came out first.
        std::string file;
        for (std::size_t i = 0; i < keys.size(); ++i)
            file += Record(static_cast<int>(i + 1), 4, keys[i]);
        Write(file);
        SortSummaryFile(static_cast<Integer>(keys.size()), descending, 4, path);
        return Order(ReadFileBytes(path));
    }
};

TEST(SummarySortKeyTest, NumbersAreReadByTheLeadingNumberRule) {
    EXPECT_DOUBLE_EQ(SummarySortKey("9.5     ", 4), 9.5);
    // As text "10.0" would come before "9.5"; the keys must compare as numbers. A blank field
    // counts as 0.
    EXPECT_LT(SummarySortKey("9.5     ", 4), SummarySortKey("10.0    ", 4));
    EXPECT_DOUBLE_EQ(SummarySortKey("-12.500 ", 4), -12.5);
    EXPECT_DOUBLE_EQ(SummarySortKey("        ", 4), 0);
    EXPECT_DOUBLE_EQ(SummarySortKey("7   ", 0), 7);
    EXPECT_DOUBLE_EQ(SummarySortKey("0.00  ", 14), 0);
}

TEST(SummarySortKeyTest, DatesAreWidenedAroundEighty) {
    // The key is the date turned into year, month, day. Years above 80 get 19 in front and the
    // others 20, so 81 becomes 1981 while 80 becomes 2080. A blank date gives 20, far below a real
    // date's eight digits, and comes first in ascending order.
    EXPECT_DOUBLE_EQ(SummarySortKey("01/02/81", 6), 19810102);
    EXPECT_DOUBLE_EQ(SummarySortKey("06/30/99", 6), 19990630);
    EXPECT_DOUBLE_EQ(SummarySortKey("01/05/00", 6), 20000105);
    EXPECT_DOUBLE_EQ(SummarySortKey("12/31/80", 6), 20801231);
    EXPECT_DOUBLE_EQ(SummarySortKey("        ", 6), 20);
    EXPECT_DOUBLE_EQ(SummarySortKey("", 6), 20);
}

TEST(SummarySortCountTest, CurrentLegacyAndTooMany) {
    // A length that divides by 119 is taken as current records; otherwise it is divided by 114 and
    // rounded. 392 bytes give 3.44 and so 3.
    EXPECT_EQ(SummarySortCount(0), 0);
    EXPECT_EQ(SummarySortCount(238), 2);
    EXPECT_EQ(SummarySortCount(228), 2);
    EXPECT_EQ(SummarySortCount(119 * 114), 114);
    EXPECT_EQ(SummarySortCount(2 * 114 + 57), 2); // 2.5 goes to the even neighbour
    EXPECT_EQ(SummarySortCount(3 * 114 + 57), 4); // 3.5 too
    EXPECT_EQ(SummarySortCount(3 * 114 + 50), 3);
    EXPECT_EQ(SummarySortCount(119u * 32767), 32767);
    // 32767 is the largest count a 16-bit Integer holds, so one record more has to raise overflow,
    // error 6.
    try {
        SummarySortCount(119u * 32768);
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
}

TEST_F(SortFixture, EqualKeysFollowThePartition) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> ascending;
        std::vector<int> descending;
    };
    // Equal keys do not keep their file order: for 5, 5, 3 a stable sort would give {3, 1, 2}, but
    // {3, 2, 1} is expected. In these cases the descending order is the ascending one read
    // backwards, ties included. Replacing the sort by a stable one would change what users see.
    const std::vector<Case> cases{
        {{"5", "5", "3"}, {3, 2, 1}, {1, 2, 3}},
        {{"5", "3", "5"}, {2, 1, 3}, {3, 1, 2}},
        {{"1", "2", "2", "1"}, {1, 4, 3, 2}, {2, 3, 4, 1}},
        {{"4", "4", "4", "4"}, {1, 2, 3, 4}, {4, 3, 2, 1}},
        {{"10.0", "9.5", "-3", "        "}, {3, 4, 2, 1}, {1, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortKeys(c.keys, false), c.ascending);
        EXPECT_EQ(SortKeys(c.keys, true), c.descending);
    }
}

TEST_F(SortFixture, MddDateAscendingWidensTheYear) {
    // The records are written latest date first, so ascending order must turn the file round
    // completely. In widened years it runs blank, 1981, 1999, 2000, 2080.
    Write(Record(1, 6, "12/31/80") + Record(2, 6, "01/05/00") + Record(3, 6, "06/30/99") +
          Record(4, 6, "01/02/81") + Record(5, 6, "        "));
    SortSummaryFile(5, false, 6, path);
    EXPECT_EQ(Order(ReadFileBytes(path)), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST_F(SortFixture, OneRecordIsWrittenBackUnchanged) {
    const std::string one = Record(7);
    Write(one);
    SortSummaryFile(1, true, 0, path);
    // Compared byte for byte, which also shows that separators and padding survive being read and
    // written.
    EXPECT_EQ(Read(), one);
}

TEST_F(SortFixture, EmptyFileStaysEmpty) {
    Write("");
    SortSummaryFile(0, false, 0, path);
    EXPECT_EQ(Read(), "");
}

TEST_F(SortFixture, LegacyFileBecomesCurrentRecordsLastOneIncluded) {
    // Three legacy records: the first 90 bytes of a current record, then 24 bytes of the
    // old layout that are not carried over.
    std::string legacy;
    for (int id : {3, 1, 2}) legacy += Record(id).substr(0, 90) + std::string(24, 'x');
    Write(legacy);
    SortSummaryFile(SummarySortCount(legacy.size()), false, 0, path);
    const std::string out = Read();
    // Three records grow from 342 to 357 bytes. In the converted record, bytes 0 to 89 stay as
    // they were, and 29 new ones supply zero texts for the last four fields and the closing bytes.
    ASSERT_EQ(out.size(), 3u * 119);
    EXPECT_EQ(Order(Bytes(out.begin(), out.end())), (std::vector<int>{1, 2, 3}));
    const std::string converted = Record(2).substr(0, 90) + " 0.0\t0.00  \t  0.00\t  0.00\r\n  ";
    EXPECT_EQ(out.substr(119, 119), converted);
}

TEST_F(SortFixture, LengthAMultipleOfBothIsReadAsCurrentRecords) {
    std::string file;
    // Descending numbers going in let the front and back of the result show that the records were
    // truly moved. 13566 bytes divide by both 119 and 114, and the count must come out as 114.
    for (int i = 114; i >= 1; --i) file += Record(i);
    ASSERT_EQ(file.size(), 119u * 114);
    Write(file);
    SortSummaryFile(SummarySortCount(file.size()), false, 0, path);
    const std::vector<int> ids = Order(ReadFileBytes(path));
    ASSERT_EQ(ids.size(), 114u);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 114);
}

TEST_F(SortFixture, DamagedLegacyFileKeepsOnlyItsWholeRecords) {
    // 2 whole legacy records and 70 bytes: counted as 3, but only two are written back.
    std::string file = Record(2).substr(0, 90) + std::string(24, ' ') + Record(1).substr(0, 90) +
                       std::string(24, ' ') + std::string(70, 'z');
    Write(file);
    SortSummaryFile(SummarySortCount(file.size()), false, 0, path);
    const std::string out = Read();
    // The length, 298 bytes, rounds to 3 records by 114, yet the result is sized by the two that
    // are whole. The 70 loose bytes are neither kept nor padded into a third record.
    ASSERT_EQ(out.size(), 2u * 119);
    EXPECT_EQ(Order(Bytes(out.begin(), out.end())), (std::vector<int>{1, 2}));
}

// Input already in order is the well-known hard case for sorts that work by partition, so 3000
// such records check that the sort gets through it.
TEST_F(SortFixture, AnOrderedFileIsSortedAsWell) {
    std::string file;
    for (int i = 1; i <= 3000; ++i) file += Record(i % 10000);
    Write(file);
    SortSummaryFile(3000, true, 0, path);
    const std::vector<int> ids = Order(ReadFileBytes(path));
    ASSERT_EQ(ids.size(), 3000u);
    EXPECT_EQ(ids.front(), 3000);
    EXPECT_EQ(ids.back(), 1);
}

TEST_F(SortFixture, TooManyRecordsIsAnOverflowAndTheFileIsKept) {
    const std::string one = Record(1);
    Write(one);
    try {
        // The count is passed in by hand, far above the one record on disk, to reach the overflow
        // without a huge file. The error must come before the file is replaced, as its bytes are
        // compared afterwards.
        SortSummaryFile(32767, false, 0, path);
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 6);
    }
    EXPECT_EQ(Read(), one);
}

TEST_F(SortFixture, NoStagingFileIsLeftBehind) {
    Write(Record(2) + Record(1));
    SortSummaryFile(2, false, 0, path);
    // The folder must hold a single entry, the summary file itself, once the sort has replaced it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace kv
