// The running program: its state, its seams and its main window, put together once.
#pragma once

#include "app/frm_main.h"
#include "app/frm_main_view.h"
#include "app/program_optimizer_windows.h"
#include "app/program_runs.h"
#include "app/run_command_rules.h"
#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "optimizer/run/frm_os_view.h"
#include "optimizer/run/frm_results_view.h"
#include "optimizer/run/optimizer_parts.h"
#include "optimizer/run/progress_chart_view.h"
#include "optimizer/settings/opt_screen_view.h"
#include "optimizer/settings/option_screens.h"
#include "platform/dataservice/data_service.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/qt_user_interface.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/frm_cancel_view.h"
#include "results/frm_order.h"
#include "results/frm_order_handlers.h"
#include "results/frm_order_view.h"
#include "results/frm_sort.h"
#include "results/frm_sort_handlers.h"
#include "results/frm_sort_view.h"
#include "results/summary_grid.h"
#include "strategy/strategy_record.h"
#include "ui/batch/batch_run.h"
#include "ui/batch/frm_batch.h"
#include "ui/batch/frm_batch_handlers.h"
#include "ui/batch/frm_batch_view.h"
#include "ui/batch/frm_pref.h"
#include "ui/batch/frm_pref_handlers.h"
#include "ui/batch/frm_pref_view.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/screen_services.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace kv {

/// What a test gives the program in place of the person's dialogs and the installed data.
struct ProgramSeams {
    UserInterface* ui = nullptr; ///< null: the Qt dialogs; else it must outlive the program
    std::optional<std::filesystem::path> dataFolder; ///< the data service's folder
    std::string programDirectory; ///< where the program writes its files ("" : per user)
};

/// Owner of the program's state and windows. A QApplication must exist.
class Program {
public:
    /// Builds the main window and its handlers (nothing is shown yet).
    explicit Program(ProgramSeams seams = {});
    ~Program();

    /// Shows the main window maximised and runs its load. With `withStartup` the strategy
    /// screen's load is the program's start-up (data service, calendar, lists, start-up
    /// strategy file); without it the screen only opens (tests of the window alone).
    void Start(bool withStartup = false);
    /// The main window on screen.
    FrmMainView& Window() { return *view_; }
    /// The main window's controls.
    FrmMainForm& MainForm() { return form_; }
    /// The main window's handlers.
    FrmMain& Handlers() { return *handlers_; }

    /// The seams to the person.
    UserInterface& Ui() { return ui_; }
    /// The market-data service (opened by the strategy screen's start-up).
    DataService& Data() { return dataService_; }
    /// The run words.
    RunControl& Run() { return run_; }
    /// The strategy screen's controls.
    FrmTab& StrategyScreen() { return frmTab_; }
    /// The calendar and the loaded prices.
    MarketData& Market() { return market_; }
    /// The program's folders and strategy files.
    AppSettings& Settings() { return settings_; }
    /// The optimizer's state and windows' controls.
    OptimizerParts& Optimizer() { return *optimizer_; }
    /// The optimizer's option screens.
    OptionScreens& Options() { return *optionScreens_; }
    /// The keeper of the person's presses of every window's commands.
    const RunCommandGate& Gate() const { return *gate_; }
    /// What is under way: an Execute, a batch run, the optimizer running, long work the
    /// person started (a printout, a grid load, a window's work), the optimizer paused.
    RunUnderWay RunNow() const;
    /// Every window whose menu items or buttons are the person's commands, the main window
    /// first.
    std::vector<Form*> CommandWindows();
    /// True while the person has typed into a box of a window and not left it.
    bool PersonTyping();

private:
    FrmMainHooks Hooks();
    /// The report, sort and fund-rank commands' windows and hooks.
    void AddResultCommands(FrmMainHooks& h);
    /// The batch commands' window, handlers and run.
    void AddBatchCommands(FrmMainHooks& h);
    /// The optimizer's commands, windows and charts.
    void AddOptimizerCommands(FrmMainHooks& h);
    /// Follows a requested pause: a note in the status bar, the Best Results window with
    /// Continue and Stop brought forward once the run waits.
    void FollowPause();
    /// The optimizer's commands' context over the program's current folders.
    OptimizerContext OptimizerCommandContext();
    /// The child window `name`, loaded first when it is not; null for an unknown name.
    QMdiSubWindow* LoadWindow(const std::string& name);
    /// Opens the strategy screen and runs the program's start-up in it.
    void LoadStrategyScreen();
    /// Names the next printed document (the Qt printer proposes it as the PDF file's name).
    void NameDocument(const std::string& name);
    /// Makes every window's commands ask the gate before a person's press runs them.
    void GuardCommands();
    /// Runs `work` as the long work `kind`: the command rules know it for exactly its
    /// duration, and an Exit asked meanwhile ends the program once it returned.
    void AsWork(RunUnderWay kind, const std::function<void()>& work);
    /// Makes the person's long work started from a window's own controls known as such.
    void MarkWindowWork();
    /// Puts back, and explains, a person's edit of option screen `screen` that the
    /// optimizer run under way cannot follow.
    void GuardOptionEdits(Form& screen);

    std::unique_ptr<QtUserInterface> ownUi_; ///< the Qt dialogs, unless a test gave seams
    UserInterface& ui_;
    /// Asked by every window's commands, so it goes after them.
    std::unique_ptr<RunCommandGate> gate_;
    DataService dataService_;
    RunControl run_;
    MarketData market_;
    AppSettings settings_;
    StrategyRecord record_;
    FrmTab frmTab_;
    FrmTabHandlers frmTabHandlers_{frmTab_, market_, ui_};
    FrmMainForm form_;
    FrmPref frmPref_;
    std::unique_ptr<FrmPrefWindow> prefWindow_;
    std::unique_ptr<FrmPrefHandlers> prefHandlers_;
    std::unique_ptr<ProgramRuns> runs_;
    std::unique_ptr<FrmCancel> frmCancel_;
    std::unique_ptr<FrmCancelView> cancelView_;
    std::unique_ptr<SummaryLoadContext> summaryLoad_;
    std::unique_ptr<DetailLoadContext> detailLoad_;
    FrmSort frmSort_;
    std::unique_ptr<FrmSortHandlers> sortHandlers_;
    std::unique_ptr<FrmSortView> sortView_;
    FrmOrder frmOrder_;
    std::unique_ptr<FrmOrderWindow> orderWindow_;
    std::unique_ptr<FrmOrderHandlers> orderHandlers_;
    std::unique_ptr<OptionScreens> optionScreens_;
    std::unique_ptr<OptionScreenWindows> optionWindows_;
    FrmBatch frmBatch_;
    std::unique_ptr<FrmBatchWindow> batchWindow_;
    std::unique_ptr<FrmBatchHandlers> batchHandlers_;
    std::unique_ptr<BatchRunContext> batchRun_;
    std::unique_ptr<OptimizerParts> optimizer_;
    std::unique_ptr<ProgramOptimizerWindows> optimizerWindows_;
    std::unique_ptr<FrmResultsWindow> resultsWindow_;
    std::unique_ptr<FrmOsWindow> osWindow_;
    std::unique_ptr<ProgressChartWindows> chartWindows_;
    bool withStartup_ = false;
    bool batchRunning_ = false;
    /// The long work under way, innermost last.
    std::vector<RunUnderWay> work_;
    QTimer* pauseWatch_ = nullptr;
    /// How each child window that the program has is made, by name.
    std::map<std::string, std::function<QMdiSubWindow*()>> windowMakers_;
    std::unique_ptr<FrmMainView> view_;
    std::unique_ptr<FrmMain> handlers_;
};

/// Runs Kelvidore: the application, the main window and the event loop.
int RunProgram(int argc, char** argv);

} // namespace kv
