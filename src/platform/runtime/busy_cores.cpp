#include "platform/runtime/busy_cores.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kv {

namespace {

// The tasks running or ready to run now, the caller among them (the fourth field of the
// load average: running/all).
std::optional<int> RunningTasks() {
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen, tasks;
    if (!(loadavg >> one >> five >> fifteen >> tasks)) return std::nullopt;
    try {
        return std::stoi(tasks.substr(0, tasks.find('/')));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

int CoresBusyElsewhere() {
    // A few looks, the middle one taken: a task that runs for a moment is not a busy core.
    std::vector<int> counts;
    for (int k = 0; k < 5; ++k) {
        if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::optional<int> n = RunningTasks();
        if (!n) return 0;
        counts.push_back(*n);
    }
    std::nth_element(counts.begin(), counts.begin() + 2, counts.end());
    return std::max(counts[2] - 1, 0);
}

} // namespace kv
