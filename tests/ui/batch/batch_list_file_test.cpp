// The batch list file: a list laid out by hand read item by item and written back byte for
// byte; the flags; the reader's item rules; a failed save keeps the old file.
#include "ui/batch/batch_list_file.h"

#include "batch_test_support.h"
#include "platform/runtime/runtime_error.h"
#include "random_seeds.h"
#include "random_typed_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>

namespace kv {
namespace {

// The editor's list with a results file, summary and rank chosen, three entries.
const std::string kHandLaid = "/home/me/kv/batch out.txt\r\n"
                              "101\r\n"
                              " 3 \r\n"
                              "/home/me/kv/growth.dft\r\n"
                              "/home/me/kv/value.dft\r\n"
                              "//root.dft\r\n";

std::vector<std::string> AllItems(const std::string& text) {
    std::istringstream in(text);
    BatchListReader reader(in);
    std::vector<std::string> items;
    while (auto item = reader.ReadItem()) items.push_back(*item);
    return items;
}

TEST(BatchListFile, HandLaidListReadsItemByItem) {
    std::istringstream in(kHandLaid);
    BatchListReader reader(in);
    EXPECT_EQ(reader.ReadRequiredItem(), "/home/me/kv/batch out.txt");
    EXPECT_EQ(reader.ReadRequiredItem(), "101");
    EXPECT_EQ(reader.ReadCount(), 3);
    EXPECT_EQ(reader.ReadRequiredItem(), "/home/me/kv/growth.dft");
    EXPECT_EQ(reader.ReadRequiredItem(), "/home/me/kv/value.dft");
    EXPECT_EQ(reader.ReadRequiredItem(), "//root.dft");
    EXPECT_EQ(reader.ReadItem(), std::nullopt);
    try {
        reader.ReadRequiredItem();
        FAIL() << "read past the end";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::InputPastEndOfFile);
    }
}

TEST(BatchListFile, WrittenBackByteForByte) {
    BatchList list{"/home/me/kv/batch out.txt",
                   "101",
                   {"/home/me/kv/growth.dft", "/home/me/kv/value.dft", "//root.dft"}};
    EXPECT_EQ(BatchListText(list), kHandLaid);
    test::BatchTempFolder folder;
    WriteBatchListFile(folder.File("L.KVB"), list);
    EXPECT_EQ(test::ReadWhole(folder.File("L.KVB")), kHandLaid);
}

TEST(BatchListFile, NoResultsFileAndNoEntries) {
    const std::string text = "   \r\n000\r\n 0 \r\n";
    EXPECT_EQ(BatchListText(BatchList{NoResultsLine, "000", {}}), text);
    std::istringstream in(text);
    BatchListReader reader(in);
    EXPECT_EQ(reader.ReadRequiredItem(), ""); // the blanks before an item are skipped
    EXPECT_EQ(reader.ReadRequiredItem(), "000");
    EXPECT_EQ(reader.ReadCount(), 0);
}

TEST(BatchListFile, ItemRules) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"  a b  \r\n", {"a b  "}},                 // leading blanks go, trailing stay
        {"a,b\r\nc\r\n", {"a", "b", "c"}},          // a comma ends an item
        {"\"x, y\" tail,z\r\n", {"x, y", "z"}},     // quoted: to the next quote
        {"\"open\r\nx\r\n", {"open", "x"}},         // an unclosed quote runs to its line's end
        {"\"a \"\"b\"\", c\"\r\n", {"a \"b\", c"}}, // two quotes in a quoted item are one
        {"a\nb\rc", {"a", "b", "c"}},               // LF, CR and no end at all end lines
        {"\r\n\r\nx\r\n", {"", "", "x"}},           // an empty line is an empty item
    };
    for (const Case& c : cases) EXPECT_EQ(AllItems(c.text), c.items) << c.text;
}

TEST(BatchListFile, BareCommaPathReadsAsTwoItems) {
    // A list written by hand (or by an older editor) with a comma in a path.
    std::istringstream in("   \r\n111\r\n 2 \r\n/k/a,b.dft\r\n/k/c.dft\r\n");
    BatchListReader reader(in);
    reader.ReadRequiredItem();
    reader.ReadRequiredItem();
    ASSERT_EQ(reader.ReadCount(), 2);
    EXPECT_EQ(reader.ReadRequiredItem(), "/k/a");
    EXPECT_EQ(reader.ReadRequiredItem(), "b.dft"); // /k/c.dft is never read
}

TEST(BatchListFile, CommaPathIsQuotedAndReadsBackWhole) {
    const BatchList list{"/k/out,1.txt", "111", {"/k/a,b.dft", "/k/c.dft"}};
    const std::string text = BatchListText(list);
    EXPECT_EQ(text, "\"/k/out,1.txt\"\r\n111\r\n 2 \r\n\"/k/a,b.dft\"\r\n/k/c.dft\r\n");
    EXPECT_EQ(AllItems(text),
              (std::vector<std::string>{"/k/out,1.txt", "111", "2 ", "/k/a,b.dft", "/k/c.dft"}));
}

// Paths with quotes, commas, blanks and tabs in them, as a results file and as entries:
// written as the editor saves them, they read back as the same texts, each in its place.
TEST(BatchListFile, AnyPathReadsBackAsItself) {
    const std::vector<std::string> typed = {"/k/Q \"q\", x, \"y\".dft",
                                            "\"",
                                            "\",",
                                            " lead",
                                            "trail  ",
                                            "\ttab",
                                            "\xE9t\xE9.dft",
                                            "\"quoted\""};
    const auto readBack = [](const BatchList& list) {
        std::istringstream in(BatchListText(list));
        BatchListReader reader(in);
        BatchList back{reader.ReadRequiredItem(), reader.ReadRequiredItem(), {}};
        for (Integer n = reader.ReadCount(); n > 0; --n)
            back.Entries.push_back(reader.ReadRequiredItem());
        EXPECT_EQ(reader.ReadItem(), std::nullopt);
        return back;
    };
    for (const std::string& path : typed) {
        const BatchList list{path, "101", {path, "/k/plain.dft", path}};
        const BatchList back = readBack(list);
        EXPECT_EQ(back.ResultsLine, list.ResultsLine) << path;
        EXPECT_EQ(back.Entries, list.Entries) << path;
    }
    for (unsigned seed : test::RandomSeedsFrom({1u, 2u, 85u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (int run = 0; run < test::RandomRuns(50); ++run) {
            BatchList list{test::RandomTypedText(rng), "011", {}};
            for (int n = std::uniform_int_distribution<int>(0, 4)(rng); n > 0; --n)
                list.Entries.push_back(test::RandomTypedText(rng));
            const BatchList back = readBack(list);
            // Blanks alone name no file: they keep their bytes and read back as none.
            const auto same = [](const std::string& a, const std::string& b) {
                return a.find_first_not_of(' ') == std::string::npos ? b.empty() : a == b;
            };
            EXPECT_TRUE(same(list.ResultsLine, back.ResultsLine))
                << list.ResultsLine << " read back as " << back.ResultsLine;
            ASSERT_EQ(back.Entries.size(), list.Entries.size()) << BatchListText(list);
            for (std::size_t i = 0; i < list.Entries.size(); ++i)
                EXPECT_TRUE(same(list.Entries[i], back.Entries[i]))
                    << list.Entries[i] << " read back as " << back.Entries[i];
        }
    }
}

TEST(BatchListFile, Flags) {
    struct Case {
        const char* flags;
        bool summary, detail, rank;
    } cases[] = {{"101", true, false, true},   {"010", false, true, false},
                 {"000", false, false, false}, {"111", true, true, true},
                 {"121", true, false, true},   {"1x", true, false, false},
                 {"", false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(BatchFlagSet(c.flags, BatchSection::Summary), c.summary) << c.flags;
        EXPECT_EQ(BatchFlagSet(c.flags, BatchSection::Detail), c.detail) << c.flags;
        EXPECT_EQ(BatchFlagSet(c.flags, BatchSection::Rank), c.rank) << c.flags;
    }
    EXPECT_EQ(BatchFlagsText(true, false, true), "101");
    EXPECT_EQ(BatchFlagsText(false, true, false), "010");
}

TEST(BatchListFile, CountBeyondSixteenBitsIsOverflow) {
    std::istringstream in(" 40000 \r\n");
    BatchListReader reader(in);
    try {
        reader.ReadCount();
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::Overflow);
    }
}

TEST(BatchListFile, FailedSaveKeepsTheOldFile) {
    test::BatchTempFolder folder;
    const std::string path = folder.File("L.KVB");
    test::WriteWhole(path, kHandLaid);
    // The disk fills after the first bytes of the new list.
    const FileWriter failing = [](const std::filesystem::path& p, std::span<const std::uint8_t> b) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 4);
        RaiseError(err::DiskFull);
    };
    try {
        WriteBatchListFile(path, BatchList{NoResultsLine, "000", {}}, failing);
        FAIL() << "the failure was not reported";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::DiskFull);
    }
    EXPECT_EQ(test::ReadWhole(path), kHandLaid);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1); // no half-written neighbour left behind
}

} // namespace
} // namespace kv
