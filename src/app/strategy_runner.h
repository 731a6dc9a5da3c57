// What the main window's Execute runs: one simulation of the strategy screen as it stands.
#pragma once

namespace kv {

/// The runs behind the main window's Execute.
class StrategyRunner {
public:
    virtual ~StrategyRunner() = default;
    /// One Execute over the strategy screen as it stands (reports its own failures).
    virtual void ExecuteStrategy() = 0;
};

} // namespace kv
