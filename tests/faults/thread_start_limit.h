// Makes the system refuse threads for a stretch of a test: while a limit lives, every thread
// started after the first few fails to start, as when the system has no room for more.
// The test program that links thread_start_limit.cpp starts every thread through it.
#pragma once

namespace kv::testing {

/// While it lives, threads after the first `allowed` fail to start (EAGAIN).
class ThreadStartLimit {
public:
    explicit ThreadStartLimit(int allowed);
    ~ThreadStartLimit();
    ThreadStartLimit(const ThreadStartLimit&) = delete;
    ThreadStartLimit& operator=(const ThreadStartLimit&) = delete;

    /// Threads refused so far.
    int Refused() const;
};

} // namespace kv::testing
