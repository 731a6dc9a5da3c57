/*
 * Gives fuzz targets their input as a file on disk, and holds the one list of price files that the
 * cache seed is written with and the cache target reads with.
 */
#include "fuzz_support.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace kv::fuzz {

namespace {

/// The process's scratch folder, removed when the process ends.
struct ScratchFolder {
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() / ("kv-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // The error_code form reports a file error without throwing, since an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

} // namespace

std::filesystem::path ScratchFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.path / std::string(name);
    // Truncating drops the tail of a longer earlier input; the stream closes on return, before the
    // caller reads the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
}

const std::vector<IssueFile>& CacheSeedFiles() {
    static const std::vector<IssueFile> files{
        {"A", "A.csv", 64, 1700000000},
        {"B", "b.csv", 80, 1700000001},
        {"BAD", "BAD.csv", 20, 1700000002},
    };
    return files;
}

} // namespace kv::fuzz
