// The cores other work keeps busy are seen: threads that never sleep count, the caller
// does not.
#include "platform/runtime/busy_cores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kv {
namespace {

TEST(CoresBusyElsewhere, CountsTheThreadsThatKeepACoreBusy) {
    std::atomic<bool> stop{false};
    std::vector<std::jthread> spinners;
    for (int k = 0; k < 2; ++k)
        spinners.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    // Running or waiting for a core, each counts; other work only adds.
    EXPECT_GE(CoresBusyElsewhere(), 2);
    stop = true;
}

} // namespace
} // namespace kv
