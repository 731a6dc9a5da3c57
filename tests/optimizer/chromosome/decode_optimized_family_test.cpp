// The optimized family: the family characters brought up to the minimum size with the
// scripted draws, and the working family file compared byte for byte with records laid
// out by hand (116-byte header: code 8, title 72, count 2, reserved 34; 19-byte members:
// symbol 5, data 14).
#include "decode_later_test_support.h"

#include "optimizer/chromosome/decode_optimized_family.h"
#include "optimizer/chromosome/decode_steps.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::temp_directory_path() / "kv_optimized_family_tests" /
                            (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void Append(Bytes& bytes, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        bytes.push_back(i < text.size() ? std::uint8_t(text[i]) : std::uint8_t(' '));
}

// The header bytes the shared buffer is set to give: reserved byte i holds 100 + i.
Bytes Header(std::uint16_t count) {
    Bytes bytes;
    Append(bytes, "kvpro", 8);
    Append(bytes, "Family created by DI Vud", 72);
    bytes.push_back(std::uint8_t(count & 0xFF));
    bytes.push_back(std::uint8_t(count >> 8));
    for (int i = 0; i < 34; ++i) bytes.push_back(std::uint8_t(100 + i));
    return bytes;
}

// A member record with the shared buffer's data bytes: data byte i holds 200 + i.
void Member(Bytes& bytes, const std::string& symbol) {
    Append(bytes, symbol, 5);
    for (int i = 0; i < 14; ++i) bytes.push_back(std::uint8_t(200 + i));
}

// A family of four funds at characters 3 to 6 (after a two-character gene 5), the spare
// character 7 after it; the data folder with its USERDEF folder; Min Family Size `minSize`.
struct FamilyBench : DecodeBench {
    fs::path data = FreshFolder();

    FamilyBench(const std::string& family, const std::string& minSize, Integer held) {
        fs::create_directories(data / "USERDEF");
        ctx.OptimizerDataDirectory = data.string();
        o1.chkOptFamily.SetValue(1);
        o1.txtNumFunds.SetText(minSize);
        record.NumFundsHeld = held;
        state.FamilyFundSymbols = {"AAAAA", "BB   ", "CCC  ", "DDDD ", "     "};
        for (int i = 0; i < 34; ++i)
            buffers.FamilyHeader.HeaderReserved[std::size_t(i)] = std::uint8_t(100 + i);
        for (int i = 0; i < 14; ++i)
            buffers.FamilyMember.MemberData[std::size_t(i)] = std::uint8_t(200 + i);
        Lay({{5, "00"}, {36, family}, {NoGene, "0"}});
    }

    fs::path File() const { return data / "USERDEF" / "kvpro.fam"; }

    std::string Bits() const {
        std::string bits;
        for (int j = 1; j <= state.GeneBits.UBound(); ++j) bits += state.GeneBits(j);
        return bits;
    }
};

TEST(DecodeOptimizedFamily, RedrawThresholds) {
    EXPECT_EQ(FamilyRedrawThreshold(20, 15), 0.125f); // 1 - 35/40
    EXPECT_EQ(FamilyRedrawThreshold(4, 3), 0.125f);   // 1 - 7/8
    EXPECT_EQ(FamilyRedrawThreshold(10, 10), 0.0f);
    EXPECT_EQ(FamilyRedrawThreshold(10, 0), 0.5f);
}

TEST(DecodeOptimizedFamily, ShortFamilyIsRedrawnWholeUntilItIsLargeEnough) {
    // Threshold 0.125. First redraw 0.5 0.1 0.2 0.124 gives 1010, still two funds; the
    // second, 0.125 0.9 0.0 0.3, gives 1101.
    FamilyBench b("1010", "3", 1);
    b.random = ScriptedRandom({0.5f, 0.1f, 0.2f, 0.124f, 0.125f, 0.9f, 0.0f, 0.3f});
    DecodeOptimizedFamily(b.ctx);
    EXPECT_EQ(b.random.Used(), 8u);
    EXPECT_EQ(b.state.Chromosome, "0011010");
    EXPECT_EQ(b.Bits(), "0011010");
    Bytes want = Header(3);
    Member(want, "AAAAA");
    Member(want, "BB");
    Member(want, "DDDD");
    EXPECT_EQ(ReadFileBytes(b.File()), want);
    EXPECT_EQ(b.buffers.FamilyHeader.MemberCount, 3);
}

TEST(DecodeOptimizedFamily, FamilyLargeEnoughDrawsNothing) {
    FamilyBench b("0111", "3", 3); // the scripted source has no draws to give
    DecodeOptimizedFamily(b.ctx);
    EXPECT_EQ(b.random.Used(), 0u);
    Bytes want = Header(3);
    Member(want, "BB");
    Member(want, "CCC");
    Member(want, "DDDD");
    EXPECT_EQ(ReadFileBytes(b.File()), want);
}

TEST(DecodeOptimizedFamily, TheFundsHeldAtOnceAlsoSetTheMinimum) {
    // Min Family Size "abc" reads 0; two funds held; threshold 1 - 4/8 = 0.5.
    FamilyBench b("1000", "abc", 2);
    b.random = ScriptedRandom({0.6f, 0.4f, 0.5f, 0.1f});
    DecodeOptimizedFamily(b.ctx);
    EXPECT_EQ(b.state.Chromosome, "0010100");
    Bytes want = Header(2);
    Member(want, "AAAAA");
    Member(want, "CCC");
    EXPECT_EQ(ReadFileBytes(b.File()), want);
}

TEST(DecodeOptimizedFamily, AFamilyThatMustHoldEveryFundIsDrawnWhole) {
    // Min Family Size 1, four funds held: at the odds of the Min Family Size (threshold
    // 1 - 5/8) every fund must be drawn at once, and these draws never do; after a million
    // redraws the odds of the four funds held (threshold 0) draw them all.
    FamilyBench b("1000", "1", 4);
    constexpr std::size_t Redraws = 1000000;
    b.random = ScriptedRandom(std::vector<Single>(4 * Redraws + 4, 0.1f));
    DecodeOptimizedFamily(b.ctx);
    EXPECT_EQ(b.random.Remaining(), 0u);
    EXPECT_EQ(b.state.Chromosome, "0011110");
    EXPECT_EQ(b.Bits(), "0011110");
}

TEST(DecodeOptimizedFamily, OlderLongerFileKeepsItsTail) {
    FamilyBench b("1100", "2", 1);
    WriteFileBytes(b.File(), Bytes(300, 0xEE));
    DecodeOptimizedFamily(b.ctx);
    Bytes want = Header(2);
    Member(want, "AAAAA");
    Member(want, "BB");
    ASSERT_EQ(want.size(), 154u);
    want.resize(300, 0xEE);
    EXPECT_EQ(ReadFileBytes(b.File()), want);
}

TEST(DecodeOptimizedFamily, FailedWriteLeavesTheOldFamilyWhole) {
    FamilyBench b("1100", "2", 1);
    const Bytes old = {'O', 'L', 'D'};
    WriteFileBytes(b.File(), old);
    const FileWriter failing = [](const fs::path& path, std::span<const std::uint8_t> bytes) {
        WriteFileBytes(path, bytes.first(bytes.size() / 2));
        RaiseError(err::DiskFull);
    };
    try {
        WriteOptimizedFamilyFile(b.File(), b.state.Chromosome, 3, 4, b.state.FamilyFundSymbols,
                                 b.buffers, failing);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::DiskFull);
    }
    EXPECT_EQ(ReadFileBytes(b.File()), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(b.data / "USERDEF"), fs::directory_iterator()),
              1);
}

TEST(DecodeOptimizedFamily, FolderAndFileAreFoundWhateverTheirCase) {
    FamilyBench b("0011", "2", 1);
    fs::remove_all(b.data / "USERDEF");
    fs::create_directories(b.data / "UserDef");
    WriteFileBytes(b.data / "UserDef" / "KVPRO.FAM", Bytes(10, 0));
    EXPECT_EQ(OptimizedFamilyPath(b.data), b.data / "UserDef" / "KVPRO.FAM");
    DecodeOptimizedFamily(b.ctx);
    Bytes want = Header(2);
    Member(want, "CCC");
    Member(want, "DDDD");
    EXPECT_EQ(ReadFileBytes(b.data / "UserDef" / "KVPRO.FAM"), want);
    EXPECT_EQ(std::distance(fs::directory_iterator(b.data / "UserDef"), fs::directory_iterator()),
              1);
}

TEST(DecodeOptimizedFamily, MissingUserFamilyFolderIsReported) {
    FamilyBench b("1100", "2", 1);
    fs::remove_all(b.data / "USERDEF");
    try {
        DecodeOptimizedFamily(b.ctx);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Number(), err::PathNotFound);
        EXPECT_EQ(e.Gene(), 36);
    }
}

struct ImpossibleCase {
    const char* minSize;
    Integer held;
    const char* control;
};

TEST(DecodeOptimizedFamily, FamilyThatCanNeverBeLargeEnoughIsRefusedBeforeDrawing) {
    const ImpossibleCase cases[] = {
        {"5", 1, "txtNumFunds"},       // more than the family's four funds
        {"2", 5, "txtNumFundsMax"},    // more funds held than the family has
        {"-100", 1, "txtNumFundsMax"}, // threshold 13: every redraw gives no fund at all
    };
    for (const ImpossibleCase& c : cases) {
        FamilyBench b("0000", c.minSize, c.held);
        try {
            DecodeOptimizedFamily(b.ctx);
            FAIL() << "no error for " << c.minSize;
        } catch (const ChromosomeDecodeError& e) {
            EXPECT_NE(e.Control().find(c.control), std::string::npos) << e.Control();
            EXPECT_EQ(e.Gene(), 36);
        }
        EXPECT_EQ(b.random.Used(), 0u);
        EXPECT_FALSE(fs::exists(b.File()));
    }
}

TEST(DecodeOptimizedFamily, FamilyWithoutMembers) {
    FamilyBench b("", "0", 0);
    DecodeOptimizedFamily(b.ctx);
    EXPECT_EQ(ReadFileBytes(b.File()), Header(0));

    FamilyBench c("", "0", 1);
    EXPECT_THROW(DecodeOptimizedFamily(c.ctx), ChromosomeDecodeError);
    EXPECT_FALSE(fs::exists(c.File()));
}

TEST(DecodeOptimizedFamily, NothingIsWrittenWhileTheFamilyIsNotOptimized) {
    FamilyBench b("0000", "3", 1);
    b.o1.chkOptFamily.SetValue(0);
    DecodeOptimizedFamily(b.ctx);
    EXPECT_EQ(b.state.Chromosome, "0000000");
    EXPECT_FALSE(fs::exists(b.File()));
}

} // namespace
} // namespace kv::test
