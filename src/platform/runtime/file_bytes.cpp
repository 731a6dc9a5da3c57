#include "platform/runtime/file_bytes.h"

#include "platform/runtime/runtime_error.h"

#include <cerrno>
#include <cstdio>
#include <memory>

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

bool DeleteFileQuietly(const std::filesystem::path& text) {
    const std::filesystem::path path = FileNamed(text);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}

} // namespace kv
