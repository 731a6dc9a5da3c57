#include "platform/runtime/file_bytes.h"

#include "platform/runtime/runtime_error.h"

#include <cerrno>
#include <cstdio>
#include <memory>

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
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path target = fs::canonical(path, ec);
        if (!ec) return target;
    }
    return path;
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

void ReplaceFileSafely(const fs::path& requested, std::span<const std::uint8_t> bytes,
                       const FileWriter& writer) {
    if (FileNamed(requested).empty()) RaiseError(err::BadFileNameOrNumber);
    const fs::path path = SaveTarget(FileNamed(requested));
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (exists) {
        if (fs::is_directory(path, ec)) RaiseError(err::PathFileAccessError);
        // An old file that may not be written stays as it is, even where the folder
        // would let a new file be renamed over it.
        if (IsReadOnlyFile(path)) RaiseError(err::PermissionDenied);
    }

    fs::path temp = path;
    temp += ".saving";
    try {
        if (writer)
            writer(temp, bytes);
        else
            WriteFileBytes(temp, bytes);
        if (exists) fs::permissions(temp, fs::status(path).permissions(), ec);
        fs::rename(temp, path, ec);
        if (ec) RaiseFileError(ec);
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
}

} // namespace kv
