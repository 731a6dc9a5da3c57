// A run's report shown on the windows: the strategy screen's summary grid, pointer and
// Cancel button, and the main window's action panel, meter and sort commands.
#pragma once

#include "results/run_report.h"

namespace kv {

class FrmTab;
class UserInterface;
struct FrmMainForm;
struct RunFlags;

/// The windows' side of a run.
class ScreenRunReport final : public RunReport {
public:
    /// Reports onto `frmTab` and `frmMain`; Cancel is the request in `control`.
    ScreenRunReport(FrmTab& frmTab, FrmMainForm& frmMain, RunFlags& control, UserInterface& ui);

    void RunStarting() override;
    void RunRefused(const std::string& message) override;
    void RunStopped() override;
    void StartDayMoved(int day, const std::string& date) override;
    void Progress(int percent) override;
    void TestCasesStarting(bool interactive) override;
    void CancelOffered() override;
    void TestCaseFinished(const SummaryRecord& record, long testCaseNumber) override;
    void RunEnded() override;
    bool CancelRequested() const override;
    void PumpEvents() override;
    bool ProgramClosing() const override;

private:
    FrmTab& frmTab_;
    FrmMainForm& frmMain_;
    RunFlags& control_;
    UserInterface& ui_;
};

/// Binds the strategy screen's Cancel button: "Cancelling execution..." in pnlAction and
/// CancelRequested set; the run sees it at the next test case.
void WireRunCancel(FrmTab& frmTab, FrmMainForm& frmMain, RunFlags& control);

} // namespace kv
