// The optimizer's windows over a test's own strategy screen and main window controls:
// candidates go onto the screen as the program puts them there; Execute and the
// best-results window do what the test chooses.
#pragma once

#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "optimizer/run/optimizer_windows.h"
#include "strategy/apply_for_run.h"

#include <functional>
#include <string>

namespace kv::test {

struct OptimizerWindowsDouble : OptimizerWindows {
    FrmTab& frmTab;
    FrmMainForm& frmMain;
    const MarketData& market;
    std::string DataDirectory;            ///< where generated FNU files go
    std::string ProgramDirectory;         ///< where generated detail files go
    std::function<void()> execute;        ///< the test's Execute; none runs nothing
    std::function<void()> showResults;    ///< the test's best-results window
    std::function<std::string()> refusal; ///< the test's Execute check; none refuses nothing
    int shown = 0;                        ///< ShowResults calls

    OptimizerWindowsDouble(FrmTab& t, FrmMainForm& m, const MarketData& md, std::string data,
                           std::string program)
        : frmTab(t), frmMain(m), market(md), DataDirectory(std::move(data)),
          ProgramDirectory(std::move(program)) {}

    void ShowStrategy(const StrategyRecord& record, const std::string& workingFile,
                      const EvaluationDays& days) override {
        ApplyDefaultsTarget target{frmTab, &frmMain, market, DataDirectory, ProgramDirectory};
        ApplyDefaultsForRun(record, workingFile, target, days.FirstDay, days.LastDay);
    }
    void Execute() override {
        if (execute) execute();
    }
    std::string ExecuteRefusal() const override { return refusal ? refusal() : std::string(); }
    void RefreshFamilyList() override {
        frmTab.optSelect[1].SetValue(true);
        frmTab.optSelect[0].SetValue(true);
    }
    void EnableStartCommands(bool on) override {
        frmMain.cmdVexil.SetEnabled(on);
        frmMain.mnuVexilExecute.SetEnabled(on);
    }
    void ShowResults() override {
        ++shown;
        if (showResults) showResults();
    }
};

} // namespace kv::test
