// The optimizer's windows as the program has them: its candidates go onto the strategy
// screen and run through the main window's own Execute.
#pragma once

#include "optimizer/run/optimizer_windows.h"
#include "strategy/screen_controls.h"

#include <functional>
#include <optional>

namespace kv {

class FrmMain;
class FrmTab;
class ProgramRuns;
struct AppSettings;
struct FrmMainForm;
struct MarketData;

/// The program's strategy screen, main window and best-results window for the optimizer.
class ProgramOptimizerWindows : public OptimizerWindows {
public:
    /// Windows over the program's screens, its main window's handlers, its calendar and its
    /// folders; `showResults` brings the best-results window forward. With `runs`, the
    /// evaluations may run ahead on its worker threads. All must outlive it.
    ProgramOptimizerWindows(FrmTab& frmTab, FrmMainForm& form, FrmMain& main,
                            const MarketData& market, const AppSettings& settings,
                            std::function<void()> showResults, ProgramRuns* runs = nullptr);

    void ShowStrategy(const StrategyRecord& record, const std::string& workingFile,
                      const EvaluationDays& days) override;
    void LookAhead(const std::function<void()>& work) override;
    void ShowStrategyAhead(const StrategyRecord& record, const std::string& workingFile,
                           const EvaluationDays& days) override;
    Integer RunFirstDay(const StrategyRecord& record, const std::string& workingFile) override;
    void Execute() override;
    std::string ExecuteRefusal() const override;
    void RefreshFamilyList() override;
    void EnableStartCommands(bool on) override;
    void ShowResults() override;
    bool ArmReadWatch(bool armed) override;
    std::unique_ptr<EvaluationQueue> StartEvaluationQueue() override;

private:
    // Puts the record and the days on the strategy screen; `withMain`: the main window's
    // commands follow it.
    void Apply(const StrategyRecord& record, const std::string& workingFile,
               const EvaluationDays& days, bool withMain = true);

    FrmTab& frmTab_;
    FrmMainForm& form_;
    FrmMain& main_;
    const MarketData& market_;
    const AppSettings& settings_;
    std::function<void()> showResults_;
    ProgramRuns* runs_;
    ScreenControlCache controls_; ///< the strategy screen's controls, found once
    bool lookingAhead_ = false;   ///< inside LookAhead
    /// The screen as it stood before the look-ahead under way first changed it.
    std::optional<FormState> aheadSaved_;
};

} // namespace kv
