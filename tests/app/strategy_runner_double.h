// The runs behind the main window's Execute as a test sets them.
#pragma once

#include "app/strategy_runner.h"

#include <functional>

namespace kv::test {

/// Runs what the test puts in `run` (nothing when empty).
struct StrategyRunnerDouble : StrategyRunner {
    std::function<void()> run;
    void ExecuteStrategy() override {
        if (run) run();
    }
};

} // namespace kv::test
