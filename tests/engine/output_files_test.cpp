// The signal and FNU files as text, and the record files' appends.
#include "engine/output_files.h"
#include "engine/run_end.h"
#include "engine_context_fixture.h"
#include "platform/file_size_limit.h"
#include "platform/fsync_log.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "results/detail_records.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

std::string Read(const std::string& path) {
    const Bytes b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

TEST(OutputFilesTest, SignalFileHoldsOnlyTheChanges) {
    test::TempFolder folder;
    RunFiles files;
    const std::string path = folder.File("TEST.SIG");
    OpenOutputFile(files.Signal, path);
    WriteSignalHeader(files, "Test");
    EXPECT_FALSE(WriteSignalChange(files, 'B', DateSerial(2000, 1, 4)));
    EXPECT_TRUE(WriteSignalChange(files, 'S', DateSerial(2000, 1, 5)));
    EXPECT_FALSE(WriteSignalChange(files, 'S', DateSerial(2000, 1, 6)));
    EXPECT_TRUE(WriteSignalChange(files, 'B', DateSerial(2000, 2, 7)));
    files.CloseAll();
    EXPECT_EQ(Read(path), "\"314Test\"\r\nB,09/01/1988\r\nS,01/05/2000\r\nB,02/07/2000\r\n");
}

// The FNU file's last lines wait in its buffer until the run closes it: a full disk then
// is reported, not taken for a whole file.
TEST(OutputFilesTest, AFullDiskAtCloseIsReported) {
    test::TempFolder folder;
    RunFiles files;
    files.FnuPath = folder.File("TEST.FNU");
    OpenOutputFile(files.Fnu, files.FnuPath);
    OpenOutputFile(files.Summary, folder.File("TEST.SUM"));
    WriteFnuHeader(files, "KVFNU", "My title");
    const testing::FileSizeLimit disk(100);
    for (int d = 1; d <= 20; ++d) WriteFnuDayLine(files, DateSerial(2000, 1, d), 1.5f);
    try {
        files.CloseAll();
        ADD_FAILURE() << "the lines that did not fit were taken as written";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 61);
        EXPECT_NE(e.Description().find("TEST.FNU"), std::string::npos) << e.Description();
    }
    EXPECT_FALSE(files.Fnu.is_open());
    EXPECT_FALSE(files.Summary.is_open());
}

// Every file a run writes reaches the disk when the run closes it, bytes first and then its
// folder (which keeps the new file's name): once per file, never while its lines are written.
TEST(OutputFilesTest, EveryOutputFileReachesTheDiskWithItsFolderWhenClosed) {
    test::TempFolder folder;
    RunFiles files;
    std::vector<std::string> paths;
    for (OutputFile* f : files.All()) {
        paths.push_back(folder.File("OUT" + std::to_string(paths.size())));
        OpenOutputFile(*f, paths.back());
    }
    files.FnuPath = paths[1];
    testing::FsyncLog& log = testing::FsyncLog::Get();
    log.Take();
    WriteSignalHeader(files, "Test");
    WriteFnuHeader(files, "KVFNU", "My title");
    for (int d = 1; d <= 20; ++d) {
        WriteSignalChange(files, d % 2 ? 'S' : 'B', DateSerial(2000, 1, d));
        WriteFnuDayLine(files, DateSerial(2000, 1, d), 1.5f);
        AppendDetailTradeRecord(files, DetailTradeRecord{});
        AppendSummaryRecord(files, SummaryRecord{});
    }
    EXPECT_TRUE(log.Take().empty()) << "a file was flushed to the disk line by line";
    files.CloseAll();
    const auto synced = log.Take();
    const auto folderSyncs = testing::FsyncLog::Of(synced, folder.path);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto fileSyncs = testing::FsyncLog::Of(synced, path);
        ASSERT_EQ(fileSyncs.size(), 1u);
        EXPECT_EQ(synced[fileSyncs[0]].size, static_cast<long long>(Read(path).size()));
        EXPECT_TRUE(std::any_of(folderSyncs.begin(), folderSyncs.end(), [&](std::size_t at) {
            return at > fileSyncs[0];
        })) << "the folder was not flushed after the file";
    }
}

// A flush that fails at close is reported naming the file, as written but perhaps not on the
// disk; every file is still closed.
TEST(OutputFilesTest, AFlushThatFailsAtCloseIsReported) {
    test::TempFolder folder;
    for (std::size_t failing = 0; failing < RunFiles().All().size(); ++failing) {
        RunFiles files;
        std::vector<std::string> paths;
        for (OutputFile* f : files.All()) {
            paths.push_back(folder.File("OUT" + std::to_string(paths.size())));
            OpenOutputFile(*f, paths.back());
            *f << "a line\r\n";
        }
        SCOPED_TRACE(paths[failing]);
        testing::FsyncLog& log = testing::FsyncLog::Get();
        log.failFor = paths[failing];
        try {
            files.CloseAll();
            ADD_FAILURE() << "a file that did not reach the disk was taken as written";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::DeviceIoError);
            EXPECT_NE(e.Description().find(paths[failing]), std::string::npos) << e.Description();
            EXPECT_TRUE(e.FileWritten()); // every line is in it: only the disk is in doubt
        }
        log.failFor.clear();
        for (OutputFile* f : files.All()) EXPECT_FALSE(f->is_open());
    }
}

// The end of a run whose file's flush failed says the file was written but may not be on the
// disk, naming it; the run's end is reported as ever.
TEST(OutputFilesTest, ARunWhoseFileFlushFailsSaysItWasWritten) {
    test::EngineFixture f;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    const std::string path = f.folder.File("RUN.SIG");
    OpenOutputFile(f.ctx.Files.Signal, path);
    f.ctx.Files.Signal << "a line\r\n";
    testing::FsyncLog::Get().failFor = path;
    CleanUpRun(f.ctx);
    testing::FsyncLog::Get().failFor.clear();
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{std::string(FileWrittenText) +
                                       "\n\nDevice I/O error (flushing " + path + ")"});
    EXPECT_FALSE(f.ctx.Files.Signal.is_open());
}

// When the folder that keeps a run's files cannot be flushed, every file is named, not the
// first alone.
TEST(OutputFilesTest, ARunWhoseFolderFlushFailsNamesEveryFile) {
    test::EngineFixture f;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    const std::string signal = f.folder.File("RUN.SIG"), detail = f.folder.File("RUN.DET"),
                      summary = f.folder.File("RUN.SUM");
    OpenOutputFile(f.ctx.Files.Signal, signal);
    OpenOutputFile(f.ctx.Files.Detail, detail);
    OpenOutputFile(f.ctx.Files.Summary, summary);
    for (OutputFile* file : {&f.ctx.Files.Signal, &f.ctx.Files.Detail, &f.ctx.Files.Summary})
        *file << "a line\r\n";
    testing::FsyncLog::Get().failFor = std::filesystem::path(signal).parent_path().string();
    CleanUpRun(f.ctx);
    testing::FsyncLog::Get().failFor.clear();
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{std::string(FileWrittenText) +
                                       "\n\nDevice I/O error (flushing " + signal + ", " + detail +
                                       " and " + summary + ")"});
}

TEST(OutputFilesTest, FnuLinesAndRestart) {
    test::TempFolder folder;
    RunFiles files;
    files.FnuPath = folder.File("TEST.FNU");
    OpenOutputFile(files.Fnu, files.FnuPath);
    WriteFnuHeader(files, "KVFNU", "My title");
    WriteFnuDayLine(files, DateSerial(2000, 1, 4), 1.5f);
    WriteFnuDayLine(files, DateSerial(2000, 1, 5), 0.25f);
    files.Fnu.flush();
    EXPECT_EQ(Read(files.FnuPath),
              "KVFNU\r\nMy title\r\n\"01/04/2000\",1.5,0\r\n\"01/05/2000\",0.25,0\r\n");
    RestartFnuFile(files);
    WriteFnuDayLine(files, DateSerial(2000, 1, 4), 2.0f);
    files.CloseAll();
    EXPECT_EQ(Read(files.FnuPath), "KVFNU\r\nMy title\r\n\"01/04/2000\",2,0\r\n");
}

TEST(OutputFilesTest, FnuNumbersArePlainShortestDecimals) {
    EXPECT_EQ(FnuNumberText(1.5f), "1.5");
    EXPECT_EQ(FnuNumberText(1.1f), "1.1");
    EXPECT_EQ(FnuNumberText(-3.0f), "-3");
    EXPECT_EQ(FnuNumberText(0.00001f), "0.00001");
}

TEST(OutputFilesTest, OpenFailuresCarryTheirErrorNumbers) {
    test::TempFolder folder;
    std::ofstream f;
    try {
        OpenOutputFile(f, folder.File("missing/TEST.SUM"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::PathNotFound);
    }
}

TEST(OutputFilesTest, FullDiskIsDiskFullNamingTheFile) {
    // Each file in turn lies on a full disk.
    struct Case {
        const char* name;
        OutputFile RunFiles::*file;
        std::function<void(RunFiles&)> write;
    };
    const Case cases[] = {
        {"Summary", &RunFiles::Summary,
         [](RunFiles& f) { AppendSummaryRecord(f, SummaryRecord{}); }},
        {"DetailTrade", &RunFiles::Detail,
         [](RunFiles& f) { AppendDetailTradeRecord(f, DetailTradeRecord{}); }},
        {"DetailFund", &RunFiles::Detail,
         [](RunFiles& f) { AppendDetailFundRecord(f, DetailFundRecord{}); }},
        {"SignalHeader", &RunFiles::Signal, [](RunFiles& f) { WriteSignalHeader(f, "Test"); }},
        {"FnuHeader", &RunFiles::Fnu, [](RunFiles& f) { WriteFnuHeader(f, "KVFNU", "Title"); }},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::string path = folder.File("FULL.OUT");
        std::filesystem::create_symlink("/dev/full", path);
        RunFiles files;
        OpenOutputFile(files.*c.file, path + "  "); // trailing blanks are no part of the name
        try {
            c.write(files);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::DiskFull) << c.name;
            EXPECT_EQ(e.Description(), "Disk full (writing " + path + ")") << c.name;
        }
    }
}

} // namespace
} // namespace kv
