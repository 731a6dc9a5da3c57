/*
 * Checks how rows of the best list become numbered strategy files, with a family copy beside them
 * when the optimized family is switched on. Each test builds rows, runs WriteBestStrategyFiles
 * over them in a folder of its own, and compares the bytes on disk and the outcome's counts and
 * messages with expected ones. The decoder fills one shared record per row, which is then encoded
 * and written, so what a file holds depends on the decode just before it. Failures are provoked
 * with blocked names, read-only files, size limits and failing flushes, to show which of them end
 * the pass and which let it go on.
 */
#include "optimizer/run/best_strategy_files.h"

#include "marketdata/family_file.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/result_lines.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/strategy_record.h"

#include "platform/file_size_limit.h"

#define KV_FSYNC_LOG_ELSEWHERE // the program's fsync is param_restart_commands_test.cpp's
#include "platform/fsync_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <string>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kv {
namespace {

// Parallel test processes each get their own folder.
inline std::string TestFolderName(const std::string& stem) {
    // Google Test gives a null test info when no test is running, so this may only be called from
    // inside a test, which also holds for building a TempDir.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return stem + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "." +
           info->name();
}

namespace fs = std::filesystem;
using Bytes8 = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error, so a missing file shows up as
// a size or content mismatch.
Bytes8 ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes8(std::istreambuf_iterator<char>(in), {});
}

// Writes exactly `width` bytes: longer text is cut and shorter text is filled with blanks, so
// "BBB" in a width of 5 becomes "BBB" and two blanks.
void Put(Bytes8& b, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        b.push_back(i < text.size() ? std::uint8_t(text[i]) : std::uint8_t(' '));
}

// Low byte first: a count of 2 is stored as 2, 0.
void PutInt16(Bytes8& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

// A family file laid out byte by byte: header, members, and one record past the count.
Bytes8 FamilyBytes(const std::string& name, const std::string& title,
                   const std::vector<std::string>& symbols, bool tail) {
    // The header takes 8 + 72 + 2 + 34 = 116 bytes and each member 5 + 14 = 19, so two members
    // make 154 bytes, or 173 with the tail.
    Bytes8 b;
    Put(b, name, 8);
    Put(b, title, 72);
    // The count leaves out the tail record, which is how a reader can tell that the tail is no
    // member.
    PutInt16(b, int(symbols.size()));
    // The filler bytes differ by position, and below by member too, so a copy that shifts or swaps
    // them fails the byte comparison.
    for (int i = 0; i < 34; ++i) b.push_back(std::uint8_t(100 + i));
    for (std::size_t m = 0; m < symbols.size(); ++m) {
        Put(b, symbols[m], 5);
        for (int i = 0; i < 14; ++i) b.push_back(std::uint8_t(m * 20 + i));
    }
    if (tail) {
        Put(b, "ZZZZZ", 5);
        for (int i = 0; i < 14; ++i) b.push_back(0xEE);
    }
    return b;
}

std::string Row(const std::string& chromosome) {
    ListingValues v;
    v.typeCode = "Rank ";
    v.chromosome = chromosome;
    return BuildResultLine(v, 0);
}

// Starts from an empty folder even if an earlier run left one behind, and creates the userdef
// folder where the working family and its copies go. The path is set before the constructor body
// runs, so the body can rely on it.
struct TempDir {
    fs::path path = fs::temp_directory_path() / TestFolderName("kv_t2_best_files");
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path / "userdef");
    }
    ~TempDir() {
        // The error_code overloads keep the destructor from throwing, which would end the whole
        // test program; the file named here need not exist.
        std::error_code ec;
        fs::permissions(path / "best3.dft", fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

// The current generation is always the first choice and past ones follow, so generation 4 offers
// the current one and 1 to 3. Filling again replaces the earlier entries.
TEST(BestStrategyFiles, GenerationChoices) {
    ComboBox cbo(nullptr, "cboGen");
    FillGenerationChoices(cbo, 0);
    EXPECT_EQ(cbo.ListCount(), 1);
    EXPECT_EQ(cbo.List(0), "Current Generation");
    FillGenerationChoices(cbo, 4);
    ASSERT_EQ(cbo.ListCount(), 4);
    EXPECT_EQ(cbo.List(1), "Generation 1");
    EXPECT_EQ(cbo.List(3), "Generation 3");
    EXPECT_EQ(cbo.ListIndex(), 0);
}

// Both kinds of path separator are understood and the extension matches in either case. The stem
// keeps the folder while the base name drops it, and a name without the extension gives an empty
// base.
TEST(BestStrategyFiles, BaseNameAndStem) {
    EXPECT_EQ(DftBaseName("C:\\opt\\best.dft"), "best");
    EXPECT_EQ(DftPathStem("C:\\opt\\best.dft"), "C:\\opt\\best");
    EXPECT_EQ(DftBaseName("/home/me/opt/strategy.DFT"), "strategy");
    EXPECT_EQ(DftBaseName("/home/me/opt/noext"), "");
    EXPECT_EQ(DftBaseName("best.dft"), "best");
}

// Generation 0 reads the list itself. A past generation g reads ten history slots from (g - 1) x
// 10, so 2 gives h10 to h19, and 4 would start at 30, past the end of the history, and gives
// blanks.
TEST(BestStrategyFiles, RowsOfTheCurrentOrAPastGeneration) {
    ListBox lstBest(nullptr, "lstBest");
    for (int i = 0; i < 3; ++i) lstBest.AddItem("row" + std::to_string(i));
    EXPECT_EQ(BestResultRows(lstBest, {}, 0), (std::vector<std::string>{"row0", "row1", "row2"}));
    std::vector<std::string> history(30);
    for (std::size_t i = 0; i < history.size(); ++i) history[i] = "h" + std::to_string(i);
    const auto rows = BestResultRows(lstBest, history, 2);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), "h10");
    EXPECT_EQ(rows.back(), "h19");
    EXPECT_EQ(BestResultRows(lstBest, history, 4).front(), "");
}

// Writes the files of `rows` with a stand-in decoder that puts the result number and the
// chromosome's length into the record, as the real decoder's copied fields would.
struct Writing {
    // The writer's callbacks capture `this`, and the writer works on the record declared above it,
    // so a Writing must stay where it was built: a copy's callbacks would still act on the first
    // object.
    TempDir dir;
    StrategyRecord record;
    FamilyFileBuffers buffers;
    CheckBox chkOptFamily{nullptr, "chkOptFamily"};
    std::vector<Integer> decoded;
    BestFilesWriter writer{record,
                           buffers,
                           chkOptFamily,
                           [this](const std::string& chromosome, Integer k) {
                               // Noted before the error below is raised, so `decoded` also lists
                               // the row whose decoding failed.
                               decoded.push_back(k);
                               if (chromosome == "bad") RaiseError(err::Overflow);
                               record.Strategy = Integer(chromosome.size());
                               record.GenFnuRequested = 1;
                               record.GenResultIndex = k;
                               // Each decode puts the working family's code back, so a code set
                               // for the previous row's family copy does not carry over into the
                               // next decode.
                               record.FamilyCode = "kvpro";
                           },
                           [this] { return dir.path / "userdef" / "kvpro.fam"; },
                           {}};
};

// The chromosomes are 4, 3 and 2 characters long, so file k must hold Strategy 4 - k; this ties
// each file's number to its row's place. With the family box off, no family copy appears and the
// record keeps the code "kvpro".
TEST(BestStrategyFiles, OneStrategyFilePerRowBestFirst) {
    Writing w;
    const std::vector<std::string> rows = {Row("0101"), Row("011"), Row("01")};
    const auto out = WriteBestStrategyFiles(rows, (w.dir.path / "best.dft").string(), w.writer);
    EXPECT_EQ(out.written, 3);
    EXPECT_FALSE(out.endedBy);
    for (int k = 0; k < 3; ++k) {
        const Bytes8 bytes = ReadAll(w.dir.path / ("best" + std::to_string(k) + ".dft"));
        ASSERT_EQ(bytes.size(), 873u);
        StrategyRecord expected;
        expected.Strategy = Integer(4 - k);
        expected.GenFnuRequested = 1;
        expected.GenResultIndex = Integer(k);
        expected.FamilyCode = "kvpro";
        const Bytes enc = EncodeStrategyRecord(expected);
        EXPECT_EQ(bytes, Bytes8(enc.begin(), enc.end()));
        EXPECT_EQ(bytes[0], 4 - k); // Strategy, the record's first 16-bit field
        EXPECT_EQ(bytes[1], 0);
    }
    EXPECT_FALSE(fs::exists(w.dir.path / "best3.dft"));
    EXPECT_FALSE(fs::exists(w.dir.path / "userdef" / "best0.fam"));
}

// The copy gets a new code and title, keeps the members' bytes, and ends at the counted members,
// without the tail record.
TEST(BestStrategyFiles, FamilyCopiesWithTheOptimizedFamily) {
    Writing w;
    w.chkOptFamily.SetValue(1);
    const auto working = w.dir.path / "userdef" / "kvpro.fam";
    {
        const Bytes8 b = FamilyBytes("kvpro", "Family created by DI Vud", {"AAAAA", "BBB"}, true);
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the writer reads it.
        std::ofstream(working, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    const std::vector<std::string> rows = {Row("0101"), Row("0110")};
    const auto out = WriteBestStrategyFiles(rows, (w.dir.path / "strategy.dft").string(), w.writer);
    EXPECT_EQ(out.written, 2);
    EXPECT_FALSE(out.familyError);
    // The base and digit keep the whole base in the file name, eight characters in codes.
    EXPECT_EQ(
        ReadAll(w.dir.path / "userdef" / "strategy1.fam"),
        FamilyBytes("strategy", "Optimized Family created by DI Vud", {"AAAAA", "BBB"}, false));
    // "strategy" already fills the eight characters of a code, so the digit is lost there and both
    // copies carry the same code, though their file names differ.
    EXPECT_EQ(w.record.FamilyCode, "strategy");
    const Bytes8 dft = ReadAll(w.dir.path / "strategy0.dft");
    StrategyRecord expected;
    // The chromosome "0101" has four characters. The result index is left at its default because
    // this is result 0.
    expected.Strategy = 4;
    expected.GenFnuRequested = 1;
    expected.FamilyCode = "strategy";
    const Bytes enc = EncodeStrategyRecord(expected);
    EXPECT_EQ(dft, Bytes8(enc.begin(), enc.end()));
}

TEST(BestStrategyFiles, ShortBaseGivesCodesOfBaseAndDigit) {
    Writing w;
    w.chkOptFamily.SetValue(1);
    const auto working = w.dir.path / "userdef" / "kvpro.fam";
    {
        const Bytes8 b = FamilyBytes("kvpro", "x", {"CCCCC"}, false);
        std::ofstream(working, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    WriteBestStrategyFiles({Row("1"), Row("1"), Row("1")}, (w.dir.path / "best.dft").string(),
                           w.writer);
    // "best" and the digit fit into eight characters, so the code keeps the digit and is filled up
    // with three blanks.
    EXPECT_EQ(w.record.FamilyCode, "best2   ");
    EXPECT_EQ(ReadAll(w.dir.path / "userdef" / "best2.fam"),
              FamilyBytes("best2", "Optimized Family created by DI Vud", {"CCCCC"}, false));
}

// Both rows fail to get a family copy, yet the text is exactly one message and both strategy files
// are still written.
TEST(BestStrategyFiles, MissingWorkingFamilyIsReportedButFilesGoOn) {
    Writing w;
    w.chkOptFamily.SetValue(1);
    const auto out =
        WriteBestStrategyFiles({Row("1"), Row("10")}, (w.dir.path / "best.dft").string(), w.writer);
    EXPECT_EQ(out.written, 2);
    ASSERT_TRUE(out.familyError);
    // Named: the working family that could not be read.
    EXPECT_EQ(*out.familyError, "error: 53 File not found\n\n" +
                                    (w.dir.path / "userdef" / "kvpro.fam").string() +
                                    ": File not found");
}

// The read-only file counts as skipped, not as written, and does not stop the pass: the row after
// it still gets its file.
TEST(BestStrategyFiles, ReadOnlyFileIsKeptAndTheNextWritten) {
    Writing w;
    const auto ro = w.dir.path / "best1.dft";
    std::ofstream(ro) << "keep me";
    fs::permissions(ro, fs::perms::owner_read);
    const auto out = WriteBestStrategyFiles({Row("1"), Row("10"), Row("100")},
                                            (w.dir.path / "best.dft").string(), w.writer);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.skipped, 1);
    fs::permissions(ro, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(ro), (Bytes8{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_TRUE(fs::exists(w.dir.path / "best2.dft"));
}

TEST(BestStrategyFiles, FailedWriteKeepsTheOldFile) {
    Writing w;
    const auto old = w.dir.path / "best0.dft";
    std::ofstream(old) << "old";
    // Replacing the write step makes it fail without touching the disk, so the old content
    // survives only if nothing clears the target before this call.
    w.writer.writer = [](const fs::path&, std::span<const std::uint8_t>) {
        RaiseError(err::DiskFull);
    };
    const auto out =
        WriteBestStrategyFiles({Row("1")}, (w.dir.path / "best.dft").string(), w.writer);
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(ReadAll(old), (Bytes8{'o', 'l', 'd'}));
}

// Best strategy files that cannot be written are all named, each with why, in one message
// after the others are written: a folder standing at a file's name, a file marked read-only,
// a full disk. The family error and the files not written make one message.
// A file replaced before its folder's flush failed is written: counted so, and named apart
// with why after the files not written, which keep their own message whole.
TEST(BestStrategyFiles, FilesWhoseFolderFlushFailsAreWrittenAndNamedApart) {
    Writing w;
    // A folder already at the name blocks this one file from being written, while the other two
    // get as far as the flush.
    fs::create_directories(w.dir.path / "best1.dft");
    testing::FsyncLog::Get().Reset();
    testing::FsyncLog::Get().failFor = w.dir.path.string();
    const BestFilesOutcome out = WriteBestStrategyFiles(
        {Row("1"), Row("10"), Row("100")}, (w.dir.path / "best.dft").string(), w.writer);
    // Reset before the checks: a failing ASSERT leaves the test at once, and the failure set above
    // would then still be in force for later tests.
    testing::FsyncLog::Get().Reset();
    EXPECT_EQ(out.written, 2);
    const auto file = [&](int k) {
        return (w.dir.path / ("best" + std::to_string(k) + ".dft")).string();
    };
    EXPECT_EQ(ReadAll(file(0)).size(), 873u);
    EXPECT_EQ(ReadAll(file(2)).size(), 873u);
    ASSERT_TRUE(out.notWritten);
    EXPECT_EQ(*out.notWritten,
              std::string(BestFilesNotWrittenText) + "\n\n" + file(1) + ": Path/File access error");
    ASSERT_TRUE(out.notFlushed);
    // Files replaced but not flushed are listed on consecutive lines under one heading, while
    // files not written are set apart by blank lines.
    EXPECT_EQ(*out.notFlushed, std::string(FileReplacedText) + "\n\n" + file(0) +
                                   ": Device I/O error\n" + file(2) + ": Device I/O error");
    EXPECT_EQ(BestFilesOutcomeText(out), *out.notWritten + "\n\n" + *out.notFlushed);
}

// Each case runs the same three rows in a fresh folder. The first two cases block only best1.dft,
// so its neighbours must come out whole; the full disk stops all three.
TEST(BestStrategyFiles, FilesNotWrittenAreNamedWithWhyInOneMessage) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& folder)> spoil; // before the files are written
        std::string reason;
        bool fullDisk = false;
    };
    const std::vector<Case> cases = {
        {"folder at the name", [](const fs::path& d) { fs::create_directories(d / "best1.dft"); },
         "Path/File access error"},
        {"read-only file",
         [](const fs::path& d) {
             std::ofstream(d / "best1.dft") << "keep me";
             fs::permissions(d / "best1.dft", fs::perms::owner_read);
         },
         "Permission denied (the file is read-only)"},
        {"full disk", [](const fs::path&) {}, "Disk full", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Writing w;
        c.spoil(w.dir.path);
        BestFilesOutcome out;
        {
            // The limit exists only inside this block and only for the full-disk case, so it is
            // gone before the checks run.
            std::optional<testing::FileSizeLimit> full;
            if (c.fullDisk) full.emplace(100); // a strategy file is 873 bytes
            out = WriteBestStrategyFiles({Row("1"), Row("10"), Row("100")},
                                         (w.dir.path / "best.dft").string(), w.writer);
        }
        const auto named = [&](int k) {
            return (w.dir.path / ("best" + std::to_string(k) + ".dft")).string() + ": " + c.reason;
        };
        ASSERT_TRUE(out.notWritten);
        if (c.fullDisk) {
            EXPECT_EQ(out.written, 0);
            EXPECT_EQ(*out.notWritten, std::string(BestFilesNotWrittenText) + "\n\n" + named(0) +
                                           "\n\n" + named(1) + "\n\n" + named(2));
            // Not even a cut-off file may remain under the final name.
            for (int k = 0; k < 3; ++k)
                EXPECT_FALSE(fs::exists(w.dir.path / ("best" + std::to_string(k) + ".dft")));
        } else {
            EXPECT_EQ(out.written, 2);
            EXPECT_EQ(*out.notWritten, std::string(BestFilesNotWrittenText) + "\n\n" + named(1));
            EXPECT_EQ(ReadAll(w.dir.path / "best0.dft").size(), 873u);
            EXPECT_EQ(ReadAll(w.dir.path / "best2.dft").size(), 873u);
        }
        EXPECT_EQ(BestFilesOutcomeText(out), *out.notWritten);
        // The full-disk case has no best1.dft, so the error is taken into `ec` rather than thrown.
        std::error_code ec;
        fs::permissions(w.dir.path / "best1.dft", fs::perms::owner_all, ec);
    }
    // What ended the pass comes first, then the files not written, in one text.
    BestFilesOutcome both;
    // Built by hand to check only how the texts are joined: a blank line between them, and an
    // empty text when there is nothing to tell.
    both.familyError = "error: 53 File not found";
    both.notWritten = "Best strategy files not written\n\n/a/best0.dft: Disk full";
    EXPECT_EQ(
        BestFilesOutcomeText(both),
        "error: 53 File not found\n\nBest strategy files not written\n\n/a/best0.dft: Disk full");
    EXPECT_EQ(BestFilesOutcomeText(BestFilesOutcome{}), "");
}

// A file's number is its row's position, not a running count: the empty slot 1 is passed over
// without decoding and "bad" is still number 2. Its error ends the pass, so row 3 is never decoded
// and only best0.dft is written.
TEST(BestStrategyFiles, EmptySlotsAreSkippedAndADecodeErrorEndsThePass) {
    Writing w;
    const auto out = WriteBestStrategyFiles({Row("1"), "", Row("bad"), Row("11")},
                                            (w.dir.path / "best.dft").string(), w.writer);
    EXPECT_EQ(w.decoded, (std::vector<Integer>{0, 2}));
    EXPECT_EQ(out.written, 1);
    ASSERT_TRUE(out.endedBy);
    EXPECT_EQ(*out.endedBy, "error: 6 Overflow");
    EXPECT_FALSE(fs::exists(w.dir.path / "best3.dft"));
}

// Both choices start switched off, and pressing the button closes the window through the Hide
// callback, which the test replaces to see the call.
TEST(BestStrategyFiles, GenerationWindowDesign) {
    FrmGen frm;
    EXPECT_EQ(frm.Caption(), "Choose Generation");
    EXPECT_EQ(frm.chkCreateGenFNU.Caption(), "Create FNU ");
    EXPECT_EQ(frm.chkCreateGenFNU.Value(), 0);
    EXPECT_EQ(frm.chkCreateGenDetail.Value(), 0);
    bool hidden = false;
    frm.Hide = [&] { hidden = true; };
    frm.cmdGen.Press();
    EXPECT_TRUE(hidden);
}

} // namespace
} // namespace kv
