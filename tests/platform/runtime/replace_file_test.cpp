// Replacing a file safely: the save reaches the disk with its folder, fits wherever the file
// does, clears what crashed saves left behind (and nothing else), and a folder that refuses
// the save is named with why.
#include "platform/file_size_limit.h"
#include "platform/fsync_log.h"
#include "platform/ordinary_user.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kv {
namespace {

// The shared record of the test program's flushes.
testing::FsyncLog& Syncs() {
    return testing::FsyncLog::Get();
}

std::string Whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kv_replace_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        Syncs().Reset();
    }
    void TearDown() override {
        Syncs().Reset();
        std::error_code ec;
        fs::permissions(dir_ / "f", fs::perms::all, ec); // a folder a failed case left read-only
        fs::remove_all(dir_, ec);
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static void Save(const fs::path& path, const std::string& text,
                     ReplaceKind kind = ReplaceKind::PersonsFile, const FileWriter& writer = {}) {
        ReplaceFileSafely(
            path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            writer, kind);
    }
    // The names in the folder, sorted.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void MakeOld(const fs::path& path) {
        const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 2 * 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << path;
    }
    fs::path dir_;
};

TEST_F(ReplaceFileTest, ASaveReachesTheDiskWithItsFolderAfterTheRename) {
    struct Case {
        const char* kind;
        ReplaceKind replace;
        bool ownWriter;
    };
    const Case cases[] = {
        {"person's file", ReplaceKind::PersonsFile, false},
        {"person's file, written by a writer", ReplaceKind::PersonsFile, true},
        {"working file", ReplaceKind::ProgramsFile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const fs::path file = dir_ / "A.DFT";
        Write(file, "old");
        Syncs().Reset();
        Syncs().watched = file.string();
        const FileWriter writer = [](const fs::path& p, std::span<const std::uint8_t> bytes) {
            WriteFileBytes(p, bytes);
        };
        Save(file, "new", c.replace, c.ownWriter ? writer : FileWriter{});
        Syncs().watched.clear();
        const auto& log = Syncs().entries;
        // The new bytes first, then the folder, once the rename has made them the file.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_FALSE(log[0].folder);
        EXPECT_EQ(log[0].watchedBytes, "old");
        EXPECT_TRUE(log[1].folder);
        EXPECT_EQ(fs::path(log[1].path), fs::canonical(dir_));
        EXPECT_EQ(log[1].watchedBytes, "new");
    }
}

// A file written in place reaches the disk with the folder that holds its name: a file only
// its writer may write, and one reached through a link, whose folder is the link's target's.
// A pipe has nothing to flush and is never waited on.
TEST_F(ReplaceFileTest, AFileWrittenInPlaceReachesTheDiskWithItsFolder) {
    fs::create_directories(dir_ / "elsewhere");
    Write(dir_ / "elsewhere" / "T.SUM", "target");
    fs::create_symlink(dir_ / "elsewhere" / "T.SUM", dir_ / "L.SUM");
    Write(dir_ / "W.SIG", "write-only");
    fs::permissions(dir_ / "W.SIG", fs::perms::owner_write);
    Write(dir_ / "A.DET", "plain");
    struct Case {
        fs::path file;
        fs::path synced;
        fs::path folder;
    };
    const Case cases[] = {
        {dir_ / "A.DET", dir_ / "A.DET", dir_},
        {dir_ / "W.SIG", dir_ / "W.SIG", dir_},
        {dir_ / "L.SUM", dir_ / "elsewhere" / "T.SUM", dir_ / "elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Syncs().Reset();
        FlushWrittenFile(c.file);
        const auto& log = Syncs().entries;
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(fs::path(log[0].path), fs::canonical(c.synced));
        EXPECT_FALSE(log[0].folder);
        EXPECT_EQ(fs::path(log[1].path), fs::canonical(c.folder));
        EXPECT_TRUE(log[1].folder);
    }
    ASSERT_EQ(::mkfifo((dir_ / "P.FNU").c_str(), 0600), 0);
    Syncs().Reset();
    FlushWrittenFile(dir_ / "P.FNU");
    EXPECT_TRUE(Syncs().entries.empty());
}

TEST_F(ReplaceFileTest, AFileOfAnyNameTheSystemAllowsCanBeSaved) {
    for (const std::size_t length : {1u, 100u, 200u, 248u, 249u, 250u, 252u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path folder = dir_ / std::to_string(length);
        fs::create_directories(folder);
        const fs::path file = folder / std::string(length, 'n');
        Write(file, "old");
        for (ReplaceKind kind : {ReplaceKind::PersonsFile, ReplaceKind::ProgramsFile}) {
            EXPECT_NO_THROW(Save(file, "new"));
            EXPECT_EQ(Whole(file), "new");
            Save(file, "again", kind);
            EXPECT_EQ(Whole(file), "again");
            EXPECT_EQ(Names(folder), std::vector<std::string>{file.filename()}); // nothing left
        }
    }
}

// A save that fails part-way (a writer that fails, a disk that fills) leaves the old file and
// nothing else.
TEST_F(ReplaceFileTest, AFailedSaveLeavesTheOldFileAndNothingBeside) {
    const fs::path file = dir_ / std::string(255, 'n');
    Write(file, "old");
    const FileWriter failing = [](const fs::path& p, std::span<const std::uint8_t> bytes) {
        WriteFileBytes(p, bytes.first(2));
        RaiseError(err::DiskFull);
    };
    int error = 0;
    try {
        Save(file, std::string(100, 'x'), ReplaceKind::PersonsFile, failing);
    } catch (const RuntimeError& e) {
        error = e.Number();
    }
    EXPECT_EQ(error, err::DiskFull);
    error = 0;
    {
        testing::FileSizeLimit full(50); // a real write that fills the disk
        try {
            Save(file, std::string(100, 'x'));
        } catch (const RuntimeError& e) {
            error = e.Number();
        }
    }
    EXPECT_EQ(error, err::DiskFull);
    EXPECT_EQ(Whole(file), "old");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{file.filename()});
}

// A flush that fails before the rename leaves the old file and says the save failed; one of
// the folder after the rename cannot take the new file back, and says it was replaced.
TEST_F(ReplaceFileTest, AFolderFlushFailingAfterTheRenameSaysTheFileWasReplaced) {
    struct Case {
        const char* what;
        bool folderFails;    ///< the folder's flush fails, else the new bytes'
        const char* content; ///< what the file holds afterwards
        bool replaced;       ///< the error says the file was replaced
    };
    const Case cases[] = {{"the new bytes' flush fails", false, "old", false},
                          {"the folder's flush fails", true, "new", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_ / "A.DFT";
        Write(file, "old");
        Syncs().Reset();
        std::optional<RuntimeError> failure;
        if (c.folderFails) Syncs().failFor = dir_.string();
        // Writes the temporary file, whose flush then fails as a device fault would.
        const FileWriter failingFlush = [](const fs::path& p, std::span<const std::uint8_t> b) {
            WriteFileBytes(p, b);
            Syncs().failFor = p.string();
        };
        try {
            Save(file, "new", ReplaceKind::PersonsFile,
                 c.folderFails ? FileWriter{} : failingFlush);
        } catch (const RuntimeError& e) {
            failure = e;
        }
        Syncs().Reset();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->Number(), err::DeviceIoError);
        EXPECT_EQ(failure->FileReplaced(), c.replaced);
        EXPECT_EQ(Whole(file), c.content);
        EXPECT_EQ(Names(dir_), std::vector<std::string>{"A.DFT"});
        const std::string text = SaveFailureText("Default file not saved", file, *failure);
        if (c.replaced) {
            EXPECT_EQ(text, std::string(FileReplacedText) + "\n\n" + file.string() + ": " +
                                failure->Description());
        } else {
            EXPECT_EQ(text,
                      "Default file not saved\n\n" + file.string() + ": " + failure->Description());
        }
    }
}

// A file written in place whose own flush or its folder's fails holds what was written, and
// says so; a working file replaced before its folder's flush failed holds its new bytes and
// is answered as written, with the flush named apart.
TEST_F(ReplaceFileTest, AFlushFailingAfterTheBytesAreWrittenSaysTheyWereWritten) {
    const fs::path file = dir_ / "A.SUM";
    for (const bool folderFails : {false, true}) {
        SCOPED_TRACE(folderFails ? "the folder's flush fails" : "the file's flush fails");
        Write(file, "written");
        Syncs().Reset();
        Syncs().failFor = folderFails ? dir_.string() : file.string();
        std::optional<RuntimeError> failure;
        try {
            FlushWrittenFile(file);
        } catch (const RuntimeError& e) {
            failure = e;
        }
        Syncs().Reset();
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->FileWritten());
        EXPECT_FALSE(failure->FileReplaced());
        EXPECT_EQ(Whole(file), "written");
        EXPECT_EQ(SaveFailureText("Summary file not written", file, *failure),
                  std::string(FileWrittenText) + "\n\n" + file.string() + ": " +
                      failure->Description());
    }

    const fs::path working = dir_ / ".working";
    Write(working, "old");
    bool notFlushed = false;
    Syncs().failFor = dir_.string();
    EXPECT_TRUE(ReplaceWorkingFile(working, "new", &notFlushed));
    Syncs().Reset();
    EXPECT_TRUE(notFlushed);
    EXPECT_EQ(Whole(working), "new");
    EXPECT_TRUE(ReplaceWorkingFile(working, "newer", &notFlushed));
    EXPECT_FALSE(notFlushed);
    EXPECT_FALSE(ReplaceWorkingFile(dir_ / "none" / "x", "bytes", &notFlushed));
    EXPECT_FALSE(notFlushed);
}

// What a crashed save left: removed only when it is certainly ours and no save is using it.
TEST_F(ReplaceFileTest, LeftoversOfCrashedSavesAreRemovedAndNothingElse) {
    const std::string ours = std::string(SaveTempPrefix) + "0123456789ab";
    const fs::path victim = dir_ / "victim.txt";
    struct Case {
        const char* kind;
        std::string name;
        std::function<void(const fs::path&)> make;
        bool removed;
    };
    const auto file = [](const fs::path& p) { Write(p, "half a save"); };
    const bool root = ::geteuid() == 0;
    const std::vector<Case> cases = {
        {"ours, untouched for two hours", ours, file, true},
        {"ours, written just now (a save under way)", ours,
         [](const fs::path& p) { Write(p, "x"); }, false},
        {"a link at our name", ours, [&](const fs::path& p) { fs::create_symlink(victim, p); },
         false},
        {"a folder at our name", ours, [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a file with a second name", ours,
         [&](const fs::path& p) {
             Write(p, "x");
             fs::create_hard_link(p, dir_ / "second name");
         },
         false},
        {"upper-case digits", std::string(SaveTempPrefix) + "0123456789AB", file, false},
        {"a digit short", std::string(SaveTempPrefix) + "0123456789a", file, false},
        {"more after the digits", ours + ".DFT", file, false},
        {"the person's own file", "A.DFT.saving", file, false},
        {"another user's", ours,
         [root](const fs::path& p) {
             Write(p, "x");
             if (root) {
                 ASSERT_EQ(::lchown(p.c_str(), 65534, 65534), 0);
             }
         },
         !root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write(victim, "mine");
        const fs::path left = dir_ / c.name;
        c.make(left);
        if (std::string_view(c.kind).find("just now") == std::string_view::npos) MakeOld(left);
        Save(dir_ / "A.DFT", "saved");
        EXPECT_EQ(!fs::exists(fs::symlink_status(left)), c.removed);
        EXPECT_EQ(Whole(victim), "mine");
        EXPECT_EQ(Whole(dir_ / "A.DFT"), "saved");
    }
}

// A file the person may write, in a folder that will not let it be replaced: the folder is
// named, with why. The file itself is left as it was.
TEST_F(ReplaceFileTest, AFolderThatRefusesTheSaveIsNamedWithWhy) {
    using P = fs::perms;
    const P readOnlyFolder = P::owner_read | P::owner_exec | P::group_read | P::group_exec |
                             P::others_read | P::others_exec;
    const P sharedFolder = P::all | P::sticky_bit;
    const P everyone = P::owner_read | P::owner_write | P::group_read | P::group_write |
                       P::others_read | P::others_write;
    const P readOnlyFile = P::owner_read | P::group_read | P::others_read;
    struct Case {
        const char* kind;
        P folder;
        P file;
        int error;          // 0: saved
        std::string blamed; // "" for the file itself
        std::string why;
    };
    const std::string folderText = "Permission denied (the folder is read-only: no file can be "
                                   "saved in it)";
    const Case cases[] = {
        {"read-only folder", readOnlyFolder, everyone, err::PermissionDenied, "folder", folderText},
        {"shared folder, another user's file", sharedFolder, everyone, err::PermissionDenied,
         "folder",
         "Permission denied (in this folder only a file's owner may replace it, and A.DFT "
         "belongs to another user)"},
        {"read-only file", P::all, readOnlyFile, err::PermissionDenied, "",
         "Permission denied (the file is read-only)"},
        {"writable file and folder", P::all, everyone, 0, "", ""},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without the super-user the test's own files cannot be another user's.
        if (!root && c.folder == sharedFolder) continue;
        const fs::path folder = dir_ / "f";
        std::error_code ec;
        fs::permissions(folder, P::all, ec);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "A.DFT";
        Write(file, "old");
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);
        int error = 0;
        std::string text;
        {
            testing::OrdinaryUser user; // the super-user may write anywhere
            try {
                Save(file, "new");
            } catch (const RuntimeError& e) {
                error = e.Number();
                text = SaveFailureText("Default file not saved", file, e);
            }
        }
        EXPECT_EQ(error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(Whole(file), "new");
            continue;
        }
        const fs::path named = c.blamed.empty() ? file : folder;
        EXPECT_EQ(text, "Default file not saved\n\n" + named.string() + ": " + c.why);
        EXPECT_EQ(Whole(file), "old");
        EXPECT_EQ(Names(folder), std::vector<std::string>{"A.DFT"});
    }
    // A store written by way of a new file beside it: the folder is what refuses.
    const fs::path folder = dir_ / "f";
    fs::permissions(folder, P::all);
    fs::permissions(folder / "A.DFT", everyone);
    fs::permissions(folder, readOnlyFolder);
    {
        testing::OrdinaryUser user;
        EXPECT_EQ(WhyNotReplaceable(folder / "A.DFT").Number(), err::PermissionDenied);
        EXPECT_EQ(WhyNotWritable(folder / "A.DFT").Number(), err::DeviceIoError);
    }
    fs::permissions(folder, P::all);
}

} // namespace
} // namespace kv
