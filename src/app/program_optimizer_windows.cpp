#include "app/program_optimizer_windows.h"

#include "app/frm_main.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/app_settings.h"
#include "strategy/apply_for_run.h"

namespace kv {

ProgramOptimizerWindows::ProgramOptimizerWindows(FrmTab& frmTab, FrmMainForm& form, FrmMain& main,
                                                 const MarketData& market,
                                                 const AppSettings& settings,
                                                 std::function<void()> showResults)
    : frmTab_(frmTab), form_(form), main_(main), market_(market), settings_(settings),
      showResults_(std::move(showResults)) {}

void ProgramOptimizerWindows::ShowStrategy(const StrategyRecord& record,
                                           const std::string& workingFile,
                                           const EvaluationDays& days) {
    ApplyDefaultsTarget target{frmTab_, &form_, market_, settings_.DataDirectory,
                               settings_.ProgramDirectory};
    ApplyDefaultsForRun(record, workingFile, target, days.FirstDay, days.LastDay);
}

void ProgramOptimizerWindows::Execute() {
    main_.cmdExecute_Click();
}

void ProgramOptimizerWindows::RefreshFamilyList() {
    // Choosing the family option lists the family files afresh.
    frmTab_.optSelect[1].SetValue(true);
    frmTab_.optSelect[0].SetValue(true);
}

void ProgramOptimizerWindows::EnableStartCommands(bool on) {
    form_.cmdVexil.SetEnabled(on);
    form_.mnuVexilExecute.SetEnabled(on);
}

void ProgramOptimizerWindows::ShowResults() {
    if (showResults_) showResults_();
}

} // namespace kv
