// Execute over the program's state: the engine's tables and results, kept between runs,
// and the market-data loaders the runs call.
#pragma once

#include "app/strategy_runner.h"

#include <memory>

namespace kv {

class DataServiceApi;
class FrmTab;
class UserInterface;
struct AppSettings;
struct EngineState;
struct FrmMainForm;
struct MarketData;
struct RunControl;
class ScreenRunReport;

/// The program's runs. Everything it is given must outlive it.
class ProgramRuns : public StrategyRunner {
public:
    /// Runs over the program's market, service, seams, windows, run words and settings.
    ProgramRuns(MarketData& market, DataServiceApi& service, UserInterface& ui, FrmTab& frmTab,
                FrmMainForm& frmMain, RunControl& run, const AppSettings& settings);
    ~ProgramRuns();
    ProgramRuns(const ProgramRuns&) = delete;
    ProgramRuns& operator=(const ProgramRuns&) = delete;

    /// One Execute over the strategy screen as it stands (reports its own failures).
    void ExecuteStrategy() override;
    /// The engine's state: the last run's rankings, holdings and records.
    EngineState& Engine() { return *engine_; }

private:
    MarketData& market_;
    DataServiceApi& service_;
    UserInterface& ui_;
    FrmTab& frmTab_;
    RunControl& run_;
    const AppSettings& settings_;
    std::unique_ptr<EngineState> engine_;
    std::unique_ptr<ScreenRunReport> report_; ///< the runs' report onto both windows
};

} // namespace kv
