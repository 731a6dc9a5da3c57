#include "platform/runtime/file_bytes.h"

#include "platform/runtime/runtime_error.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kv {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A missing file in a missing folder is "Path not found", not "File not found".
[[noreturn]] void RaiseOpenError(const std::filesystem::path& path, int errnoValue) {
    if (errnoValue == ENOENT) {
        std::error_code ec;
        const auto parent = path.parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            RaiseError(err::PathNotFound);
        RaiseError(err::FileNotFound);
    }
    RaiseError(ErrorNumberForErrno(errnoValue));
}

FilePtr Open(const std::filesystem::path& text, const char* mode) {
    const std::filesystem::path path = FileNamed(text);
    if (path.empty()) RaiseError(err::BadFileNameOrNumber);
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), mode));
    if (!file) RaiseOpenError(path, errno);
    return file;
}

void WriteAll(std::FILE* file, std::span<const std::uint8_t> bytes) {
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        RaiseError(errno ? ErrorNumberForErrno(errno) : err::DeviceIoError);
}

void Finish(FilePtr file) {
    errno = 0;
    const int flushed = std::fflush(file.get());
    const int flushErrno = errno;
    std::FILE* raw = file.release();
    const int closed = std::fclose(raw);
    if (flushed != 0 || closed != 0)
        RaiseError(flushErrno ? ErrorNumberForErrno(flushErrno)
                   : errno    ? ErrorNumberForErrno(errno)
                              : err::DeviceIoError);
}

} // namespace

std::filesystem::path FileNamed(const std::filesystem::path& text) {
    std::string s = text.string();
    const auto last = s.find_last_not_of(' ');
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

Bytes ReadFileBytes(const std::filesystem::path& text) {
    const std::filesystem::path path = FileNamed(text);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) RaiseError(err::PathFileAccessError);
    FilePtr file = Open(path, "rb");
    Bytes bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (n < sizeof buffer) {
            if (std::ferror(file.get())) RaiseError(err::DeviceIoError);
            break;
        }
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FilePtr file = Open(path, "wb");
    WriteAll(file.get(), bytes);
    Finish(std::move(file));
}

void OverwriteFileBytes(const std::filesystem::path& text, std::span<const std::uint8_t> bytes,
                        std::uintmax_t offset) {
    const std::filesystem::path path = FileNamed(text);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    FilePtr file = Open(path, exists ? "r+b" : "w+b");
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0)
        RaiseError(err::DeviceIoError);
    WriteAll(file.get(), bytes);
    Finish(std::move(file));
}

void CreateFileIfMissing(const std::filesystem::path& text) {
    const std::filesystem::path path = FileNamed(text);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        WriteFileBytes(path, {});
}

bool DeleteFileQuietly(const std::filesystem::path& text) {
    const std::filesystem::path path = FileNamed(text);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}

fs::path SaveTarget(const fs::path& path) {
    // Followed link by link, so that a link to a file not made yet still leads to where the
    // file belongs rather than being replaced by it.
    constexpr int MaxLinks = 40;
    fs::path target = path;
    std::error_code ec;
    for (int i = 0; i < MaxLinks && fs::is_symlink(target, ec); ++i) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

bool IsReadOnlyFile(const fs::path& text) {
    const fs::path path = SaveTarget(FileNamed(text));
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    // The marking counts even for a user whom the system would let write anyway.
    constexpr auto writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & writable) == fs::perms::none) return true;
    std::FILE* probe = std::fopen(path.c_str(), "r+b");
    if (!probe) return true;
    std::fclose(probe);
    return false;
}

namespace {

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes it, raising what the close reports (a full disk can show only here).
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) RaiseError(ErrorNumberForErrno(errno));
    }

private:
    int fd_;
};

// The folder a file stands in ("." for a bare name).
fs::path FolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// "<SaveTempPrefix><12 hex digits>": as short whatever the file's own name, so it fits
// wherever the file does.
constexpr std::size_t TempDigits = 12;

bool IsTempName(std::string_view name) {
    const std::string_view prefix = SaveTempPrefix;
    if (name.size() != prefix.size() + TempDigits || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Creates a new, empty file of our own name in `folder` to write the file in. Never opened
// through a link and never over a file already there, so nobody's file can be reached
// through the name.
Descriptor CreateTempIn(const fs::path& folder, fs::path& temp) {
    constexpr int Tries = 100;
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device random;
    for (int i = 0; i < Tries; ++i) {
        std::string name = SaveTempPrefix;
        for (std::size_t d = 0; d < TempDigits; ++d) name += Hex[random() % 16u];
        temp = folder / name;
        errno = 0;
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return Descriptor(fd);
        if (errno != EEXIST && errno != ELOOP) RaiseOpenError(temp, errno);
    }
    RaiseError(err::PathFileAccessError);
}

// Temporary files of ours that a save stopped half-way (a crash, a power cut) left in
// `folder`: only a plain file of our name, of the user who saves (`owner`), untouched for
// an hour, so that no save still under way and no one else's file is removed.
void RemoveStaleTemps(const fs::path& folder, uid_t owner) {
    constexpr auto StaleAfter = std::chrono::hours(1);
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!IsTempName(path.filename().string())) continue;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != owner ||
            st.st_nlink != 1)
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
        if (now - modified < StaleAfter) continue;
        ::unlink(path.c_str());
    }
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) RaiseError(ErrorNumberForErrno(errno));
        if (n == 0) RaiseError(err::DeviceIoError);
        done += static_cast<std::size_t>(n);
    }
}

// The new bytes reach the disk before the rename makes them the file: a machine that stops
// just after the rename must not come back to an empty file where the old one was.
void SyncDescriptor(int fd) {
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        RaiseError(ErrorNumberForErrno(errno));
}

void SyncFile(const fs::path& temp) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) RaiseOpenError(temp, errno);
    Descriptor file(fd);
    SyncDescriptor(fd);
}

// The rename is kept by the folder: until the folder reaches the disk, a machine that stops
// may come back to the old file after the save was reported done.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // a folder we may write but not read: the system's own flush must do
    Descriptor dir(fd);
    SyncDescriptor(fd);
}

// The written file, then the folder that names it, reach the disk.
void FlushFileAndFolder(const fs::path& path) {
    // Read-only or write-only, whichever the file allows; never waits for a pipe's writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseOpenError(path, errno);
    Descriptor file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
    SyncDescriptor(fd);
    file.Close();
    // A link's file gets its name in the folder it stands in.
    SyncFolder(FolderOf(SaveTarget(path)));
}

} // namespace

void ReplaceFileSafely(const fs::path& requested, std::span<const std::uint8_t> bytes,
                       const FileWriter& writer, ReplaceKind kind) {
    if (FileNamed(requested).empty()) RaiseError(err::BadFileNameOrNumber);
    const bool persons = kind == ReplaceKind::PersonsFile;
    const fs::path path = persons ? SaveTarget(FileNamed(requested)) : FileNamed(requested);
    std::error_code ec;
    const fs::file_status old = persons ? fs::status(path, ec) : fs::symlink_status(path, ec);
    const bool exists = fs::exists(old);
    if (exists) {
        if (fs::is_directory(old)) RaiseError(err::PathFileAccessError);
        // An old file that may not be written stays as it is, even where the folder
        // would let a new file be renamed over it.
        if (persons && IsReadOnlyFile(path)) RaiseError(err::PermissionDenied);
    }

    const fs::path folder = FolderOf(path);
    fs::path temp;
    Descriptor file = CreateTempIn(folder, temp);
    struct stat made {};
    const bool madeKnown = ::fstat(file.Get(), &made) == 0;
    try {
        if (persons && exists)
            ::fchmod(file.Get(), static_cast<mode_t>(old.permissions() & fs::perms::all));
        if (writer) {
            file.Close();
            writer(temp, bytes);
            SyncFile(temp);
        } else {
            WriteAll(file.Get(), bytes);
            SyncDescriptor(file.Get());
            file.Close();
        }
        fs::rename(temp, path, ec);
        if (ec) RaiseFileError(ec);
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
    try {
        SyncFolder(folder);
    } catch (RuntimeError& e) {
        // Too late to keep the old file: the new one stands, perhaps not yet on the disk.
        e.MarkFileReplaced();
        throw;
    }
    // The file we made says who we are to the file system.
    if (madeKnown) RemoveStaleTemps(folder, made.st_uid);
}

void FlushWrittenFile(const fs::path& text) {
    try {
        FlushFileAndFolder(FileNamed(text));
    } catch (RuntimeError& e) {
        // What was written stands in the file; only its way to the disk is in doubt.
        e.MarkFileWritten();
        throw;
    }
}

namespace {

// Why a file's folder will not let it be replaced, found by trying: a file of ours is made
// there and removed again.
enum class FolderRefusal { None, ReadOnly, OwnersOnly };

FolderRefusal WhyFolderRefuses(const fs::path& file) {
    const fs::path folder = FolderOf(file);
    fs::path probe;
    struct stat me {};
    try {
        Descriptor made = CreateTempIn(folder, probe);
        const bool known = ::fstat(made.Get(), &me) == 0;
        ::unlink(probe.c_str());
        if (!known) return FolderRefusal::None;
    } catch (const RuntimeError& e) {
        const bool refused =
            e.Number() == err::PermissionDenied || e.Number() == err::PathFileAccessError;
        return refused ? FolderRefusal::ReadOnly : FolderRefusal::None;
    }
    // A shared folder (the sticky bit) lets a file be replaced only by its owner or the
    // folder's, however writable the file itself is.
    struct stat dir {};
    struct stat old {};
    if (::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) &&
        ::lstat(file.c_str(), &old) == 0 && old.st_uid != me.st_uid && dir.st_uid != me.st_uid)
        return FolderRefusal::OwnersOnly;
    return FolderRefusal::None;
}

} // namespace

std::string SaveFailureText(std::string_view message, const fs::path& file,
                            const RuntimeError& error) {
    fs::path named = FileNamed(file);
    std::string reason = error.Description();
    // The save did replace the file: saying it was not would be untrue.
    if (error.FileReplaced())
        return std::string(FileReplacedText) + "\n\n" + named.string() + ": " + reason;
    if (error.FileWritten())
        return std::string(FileWrittenText) + "\n\n" + named.string() + ": " + reason;
    const bool refused =
        error.Number() == err::PermissionDenied || error.Number() == err::PathFileAccessError;
    std::error_code ec;
    if (refused && !named.empty() && !fs::is_directory(named, ec)) {
        const fs::path target = SaveTarget(named);
        if (error.Number() == err::PermissionDenied && IsReadOnlyFile(named)) {
            reason += " (the file is read-only)";
        } else {
            // The file itself may be written: the folder is what refuses, so it is named.
            switch (WhyFolderRefuses(target)) {
            case FolderRefusal::ReadOnly:
                named = FolderOf(target);
                reason += " (the folder is read-only: no file can be saved in it)";
                break;
            case FolderRefusal::OwnersOnly:
                named = FolderOf(target);
                reason += " (in this folder only a file's owner may replace it, and " +
                          target.filename().string() + " belongs to another user)";
                break;
            case FolderRefusal::None:
                break;
            }
        }
    }
    return std::string(message) + "\n\n" + named.string() + ": " + reason;
}

RuntimeError WhyNotWritable(const fs::path& text) {
    const fs::path path = FileNamed(text);
    std::error_code ec;
    if (path.empty()) return RuntimeError(err::BadFileNameOrNumber);
    if (fs::is_directory(path, ec)) return RuntimeError(err::PathFileAccessError);
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    errno = 0;
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (existed ? 0 : O_CREAT | O_EXCL), 0666);
    if (fd < 0) {
        try {
            RaiseOpenError(path, errno);
        } catch (const RuntimeError& e) {
            return e;
        }
    }
    ::close(fd);
    if (!existed) fs::remove(path, ec);
    return RuntimeError(err::DeviceIoError);
}

RuntimeError WhyNotReplaceable(const fs::path& text) {
    const RuntimeError why = WhyNotWritable(text);
    if (why.Number() != err::DeviceIoError) return why;
    return WhyFolderRefuses(SaveTarget(FileNamed(text))) == FolderRefusal::None
               ? why
               : RuntimeError(err::PermissionDenied);
}

bool ReplaceWorkingFile(const fs::path& path, std::string_view bytes, bool* notFlushed) noexcept {
    if (notFlushed) *notFlushed = false;
    try {
        ReplaceFileSafely(
            path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), {},
            ReplaceKind::ProgramsFile);
        return true;
    } catch (const RuntimeError& e) {
        if (!e.FileReplaced()) return false;
        if (notFlushed) *notFlushed = true;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace kv
