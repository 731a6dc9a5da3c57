// Whole files of bytes and the run-time errors of failed file operations.
#include "platform/ordinary_user.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Runs whole-file reads, writes, overwrites and deletes against real files in a directory made
// anew for each test. SetUp creates the directory and TearDown removes it, even after a test has
// taken permissions away. ErrorOf turns a raised RuntimeError into its number, with 0 for no
// error, so failures compare as plain values. The later tests show that names padded with blanks
// reach the same files.
class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test programs that run at the same time out of
        // each other's files.
        dir_ = fs::temp_directory_path() /
               ("kv_file_bytes_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The owner's rights come back first, because the entries of a directory without write
        // permission can't be removed. Most tests have no "locked"; the error code swallows that
        // failure.
        fs::permissions(dir_ / "locked", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    static int ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.Number();
        }
        return 0;
    }
    fs::path dir_;
};

TEST_F(FileBytesTest, WritesAndReadsBack) {
    const Bytes bytes = {1, 2, 3, 0, 255};
    WriteFileBytes(dir_ / "a.bin", bytes);
    EXPECT_EQ(ReadFileBytes(dir_ / "a.bin"), bytes);
    WriteFileBytes(dir_ / "a.bin", Bytes{9});
    EXPECT_EQ(ReadFileBytes(dir_ / "a.bin"), Bytes{9}); // truncated
    WriteFileBytes(dir_ / "empty.bin", Bytes{});
    EXPECT_TRUE(ReadFileBytes(dir_ / "empty.bin").empty());
}

// The last argument is the offset where writing starts: 7 at offset 4 replaces the fifth byte
// alone. A file that doesn't exist is created.
TEST_F(FileBytesTest, OverwriteInPlaceKeepsTheLongerTail) {
    WriteFileBytes(dir_ / "b.bin", Bytes{1, 2, 3, 4, 5});
    OverwriteFileBytes(dir_ / "b.bin", Bytes{9, 9});
    EXPECT_EQ(ReadFileBytes(dir_ / "b.bin"), (Bytes{9, 9, 3, 4, 5}));
    OverwriteFileBytes(dir_ / "b.bin", Bytes{7}, 4);
    EXPECT_EQ(ReadFileBytes(dir_ / "b.bin"), (Bytes{9, 9, 3, 4, 7}));
    OverwriteFileBytes(dir_ / "new.bin", Bytes{6});
    EXPECT_EQ(ReadFileBytes(dir_ / "new.bin"), Bytes{6});
}

// A missing file in an existing directory differs from a missing directory. A plain file used as a
// directory, as in "f/x.bin", counts as a missing path, and a directory opened as a file is an
// access error.
TEST_F(FileBytesTest, FailuresRaiseTheirNumbers) {
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir_ / "missing.bin"); }), err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir_ / "nodir" / "x.bin"); }), err::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { WriteFileBytes(dir_ / "nodir" / "x.bin", Bytes{1}); }),
              err::PathNotFound);
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir_); }), err::PathFileAccessError);
    EXPECT_EQ(ErrorOf([&] { WriteFileBytes(dir_, Bytes{1}); }), err::PathFileAccessError);
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(""); }), err::BadFileNameOrNumber);
    WriteFileBytes(dir_ / "f", Bytes{1});
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir_ / "f" / "x.bin"); }), err::PathNotFound);
}

TEST_F(FileBytesTest, DeniedAccessIsPermissionDenied) {
    fs::create_directories(dir_ / "locked");
    WriteFileBytes(dir_ / "locked" / "x.bin", Bytes{1});
    // Others may still list and enter the outer directory, so the refusal comes from "locked" or
    // the file in it and not from the way there.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(dir_ / "locked" / "x.bin", fs::perms::none);
    // Made after the files and permissions are set up, and destroyed at the end of the test body,
    // before TearDown runs.
    testing::OrdinaryUser user; // the super-user may read and write any file
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir_ / "locked" / "x.bin"); }), err::PermissionDenied);
    EXPECT_EQ(ErrorOf([&] { WriteFileBytes(dir_ / "locked" / "y.bin", Bytes{1}); }),
              err::PermissionDenied);
}

// The second call finds no file and still returns true: the result says that the file is gone, not
// that this call removed it.
TEST_F(FileBytesTest, DeleteQuietly) {
    WriteFileBytes(dir_ / "d.bin", Bytes{1});
    EXPECT_TRUE(DeleteFileQuietly(dir_ / "d.bin"));
    EXPECT_TRUE(DeleteFileQuietly(dir_ / "d.bin"));
    EXPECT_FALSE(fs::exists(dir_ / "d.bin"));
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// A leading blank belongs to the name. A name of blanks alone becomes the empty path, which the
// file functions refuse as a bad file name.
TEST(FileNamed, TrailingBlanksAreNoPartOfTheName) {
    EXPECT_EQ(FileNamed("/tmp/A.SUM" + std::string(35, ' ')), std::filesystem::path("/tmp/A.SUM"));
    EXPECT_EQ(FileNamed(" lead.sum"), std::filesystem::path(" lead.sum"));
    EXPECT_EQ(FileNamed("      "), std::filesystem::path());
}

TEST_F(FileBytesTest, APaddedNameReachesTheSameFile) {
    const std::string padded = (dir_ / "A.SUM").string() + std::string(35, ' ');
    WriteFileBytes(padded, Bytes{4, 2});
    EXPECT_TRUE(fs::exists(dir_ / "A.SUM"));
    EXPECT_EQ(ReadFileBytes(padded), (Bytes{4, 2}));
    OverwriteFileBytes(padded, Bytes{5});
    EXPECT_EQ(ReadFileBytes(dir_ / "A.SUM"), (Bytes{5, 2}));
    EXPECT_TRUE(DeleteFileQuietly(padded));
    EXPECT_FALSE(fs::exists(dir_ / "A.SUM"));
    EXPECT_EQ(ErrorOf([&] { WriteFileBytes(std::string(8, ' '), Bytes{1}); }),
              err::BadFileNameOrNumber);
}

} // namespace
} // namespace kv
