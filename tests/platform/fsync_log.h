// Records every fsync of a test program, so a test can see which files and folders reached
// the disk and when. Include in exactly one file of a test program: it defines the program's
// fsync, which takes the C library's place and then asks the system as before. Other files
// of the program define KV_FSYNC_LOG_ELSEWHERE before including it, for the log alone.
#pragma once

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kv::testing {

struct FsyncLog {
    struct Entry {
        std::string path; // what the descriptor names, links resolved
        bool folder = false;
        long long size = 0;       // the file's size when it was flushed
        std::string watchedBytes; // the watched file's bytes when the flush was asked
    };
    std::mutex lock;
    std::vector<Entry> entries;
    std::string failFor; // set: a flush of this file fails as a device fault would
    std::string watched; // set: each entry keeps what this file holds at that moment

    static FsyncLog& Get() {
        static FsyncLog log;
        return log;
    }
    /// Forgets what was recorded and what was watched or made to fail.
    void Reset() {
        std::lock_guard guard(lock);
        entries.clear();
        failFor.clear();
        watched.clear();
    }
    std::vector<Entry> Take() {
        std::lock_guard guard(lock);
        std::vector<Entry> taken;
        taken.swap(entries);
        return taken;
    }
    // Where the flushes of `path` (a file or folder) stand in `entries`.
    static std::vector<std::size_t> Of(const std::vector<Entry>& entries,
                                       const std::filesystem::path& path) {
        const std::string wanted = std::filesystem::weakly_canonical(path).string();
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].path == wanted) at.push_back(i);
        return at;
    }
};

} // namespace kv::testing

#ifndef KV_FSYNC_LOG_ELSEWHERE
extern "C" int fsync(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    struct stat st {};
    ::fstat(fd, &st);
    const std::string path = n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "";
    kv::testing::FsyncLog& log = kv::testing::FsyncLog::Get();
    {
        std::lock_guard guard(log.lock);
        std::string watchedBytes;
        if (!log.watched.empty()) {
            if (std::FILE* in = std::fopen(log.watched.c_str(), "rb")) {
                char buffer[4096];
                for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                    watchedBytes.append(buffer, got);
                std::fclose(in);
            }
        }
        log.entries.push_back({path, S_ISDIR(st.st_mode), static_cast<long long>(st.st_size),
                               std::move(watchedBytes)});
        if (!log.failFor.empty() &&
            path == std::filesystem::weakly_canonical(log.failFor).string()) {
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
#endif
