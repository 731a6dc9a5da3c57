#include "thread_start_limit.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace {

// The limit in force: -1 when none. Threads are started by the test's own thread, so the
// counts need no more than atomics.
std::atomic<int> allowedThreads{-1};
std::atomic<int> startedThreads{0};
std::atomic<int> refusedThreads{0};

using StartFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

} // namespace

// Every thread of the program starts here; the system's own start (or a sanitizer's) is
// the next one the loader finds.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) {
    static const auto next = reinterpret_cast<StartFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    const int allowed = allowedThreads.load();
    if (allowed >= 0 && startedThreads.load() >= allowed) {
        ++refusedThreads;
        return EAGAIN;
    }
    const int result = next(thread, attr, start, arg);
    if (result == 0) ++startedThreads;
    return result;
}

namespace kv::testing {

ThreadStartLimit::ThreadStartLimit(int allowed) {
    startedThreads = 0;
    refusedThreads = 0;
    allowedThreads = allowed;
}

ThreadStartLimit::~ThreadStartLimit() {
    allowedThreads = -1;
}

int ThreadStartLimit::Refused() const {
    return refusedThreads.load();
}

} // namespace kv::testing
