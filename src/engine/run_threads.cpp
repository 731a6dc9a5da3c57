#include "engine/run_threads.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace kv {

int RunThreadCount(Integer setting) {
    if (setting > 0) return setting;
    if (const char* text = std::getenv(ThreadsVariable)) {
        const std::string_view v(text);
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec == std::errc{} && end == v.data() + v.size() && n > 0) return n;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

} // namespace kv
